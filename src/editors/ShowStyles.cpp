#include "editors/ShowStyles.h"
#include "ui_ShowStyles.h"

#include "net/IsolatedWebPage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWebFrame>
#include <QWebSettings>

namespace vq {

ShowStyles::ShowStyles(const QString &css, QWidget *parent)
    : QDialog(parent), ui(new Ui::ShowStyles)
{
    ui->setupUi(this);
    // Style texts come with titles, which may be downloaded: the page loads
    // nothing at all, neither from the network nor from files.
    isolateWebPage(ui->webView->page());
    ui->webView->settings()->setDefaultTextEncoding(QStringLiteral("utf-8"));
    if (css.isEmpty())
        return;
    QWebFrame *frame = ui->webView->page()->mainFrame();
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, &ShowStyles::addWindowObject);
    frame->setHtml(previewHtml(css), QUrl());
    addWindowObject();
    if (parent)
        connect(&js, SIGNAL(cssStyleSelected(QString)), parent, SLOT(cssStyleSelected(QString)),
                Qt::QueuedConnection);
}

ShowStyles::~ShowStyles()
{
    // The view names the window object in its page: it goes first.
    delete ui->webView;
    delete ui;
}

void ShowStyles::addWindowObject()
{
    ui->webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("o"), &js,
                                                                   QWebFrame::QtOwnership);
}

QStringList ShowStyles::cssClasses(const QString &css)
{
    static const QRegularExpression className(QStringLiteral("\\.(\\w+)[\\s\\n{]"));
    QStringList names;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch match = className.match(css, from);
        if (!match.hasMatch())
            break;
        names << match.captured(1);
        from = match.capturedStart() + 1;
    }
    return names;
}

QString ShowStyles::previewHtml(const QString &css)
{
    // The sample sentence is a text of the form.
    const QString sample = QCoreApplication::translate("ShowStyles", "Ukázka textu definovaného stylem.");
    const QString row = QStringLiteral("<tr><td on%2click=\"o.f(this.innerHTML);\">%3</td><td on%2click=\"o.f("
                                       "previousSibling.innerHTML);\" class=\"%3\">%1</td></tr>")
                            .arg(sample, QString());
    QString rows;
    for (const QString &name : cssClasses(css))
        rows += row.arg(name);
    // The style text goes in as it is, only never past an end of the style
    // element, which would let the rest of it into the page as markup.
    QString sheet = css;
    const int end = sheet.indexOf(QLatin1String("</style"), 0, Qt::CaseInsensitive);
    if (end >= 0)
        sheet.truncate(end);
    return QStringLiteral("<!DOCTYPE html><html><head><style>td {margin: 5px;padding: 5px;height: 50px;}\n"
                          "td:first-child {font-family: monospace;font-size: 12pt;border-bottom: 1px solid black;}\n"
                          "%2</style></head><body><table>%1</table></body></html>")
        .arg(rows, sheet);
}

} // namespace vq

#include "moc_ShowStyles.cpp"
