/*
 * Replaces the class of DIV elements in the chosen text and note items. The constructor fills both
 * lists from the title's style sheet, and the OK handler notes the choice before it passes each
 * item's HTML to restyle. There getOldLower gives the class to look for, and chngGetNew gives the
 * new one and marks the text as changed. Only changed texts are stored.
 */
#include "items/ChangeStyle.h"
#include "titledb/ItemKinds.h"
#include "ui_ChangeStyle.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "net/IsolatedWebPage.h"
#include "titledb/FileItem.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

QStringList ChangeStyle::styleClasses(const QString &styles)
{
    // The dot must directly follow a line break: ".red { }" on its own line gives "red", while
    // "p.red { }" or an indented rule gives nothing.
    static const QRegularExpression rule(QStringLiteral("[\\n\\r][.](\\w+)\\s*[{][^}]*[}]"));
    QStringList names;
    // The added line break lets a rule on the very first line match too.
    auto matches = rule.globalMatch(QLatin1Char('\n') + styles);
    while (matches.hasNext())
        names << matches.next().captured(1);
    return names;
}

ChangeStyle::ChangeStyle(const QList<int> &itemIds, QWidget *parent)
    : QDialog(parent), ui(new Ui::ChangeStyle), ids(itemIds)
{
    ui->setupUi(this);
    cbAll = ui->cbAll;
    cbOld = ui->cbOld;
    cbNew = ui->cbNew;
    butOK = ui->butOK;
    adjustComboBox(ui->cbOld);
    adjustComboBox(ui->cbNew);
    const QStringList classes = openTitle ? styleClasses(openTitle->styles()) : QStringList();
    ui->cbOld->addItems(classes);
    ui->cbNew->addItems(classes);
    ui->butOK->setEnabled(!classes.isEmpty());
    // Only Cancel is connected by hand. setupUi connects the on_..._... slots by their names, so a
    // further connect for OK would run its handler twice.
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ChangeStyle::~ChangeStyle()
{
    delete ui;
}

QString ChangeStyle::getOldLower()
{
    return oldClass;
}

QString ChangeStyle::chngGetNew()
{
    changed = true;
    return newClass;
}

void ChangeStyle::on_cbAll_toggled(bool checked)
{
    ui->cbOld->setEnabled(!checked);
}

bool ChangeStyle::restyle(QString &html, bool all)
{
    // The mark is reset for each text, otherwise one changed item would make all later ones count
    // as changed.
    changed = false;
    // The text is only parsed, never run: no script, plug-in, picture or
    // request of the title's HTML, and no object of the program is shown to
    // it. The elements are those the HTML parser made, nested ones included
    // and none from comments, scripts or attribute values.
    QWebPage page;
    // The limits are set before setHtml, so they already hold while the text is parsed.
    isolateWebPage(&page);
    switchOffPageScripts(&page);
    page.settings()->setAttribute(QWebSettings::AutoLoadImages, false);
    QWebFrame *frame = page.mainFrame();
    frame->setHtml(html, QUrl());
    const QString wanted = getOldLower();
    const QWebElementCollection divs = frame->findAllElements(QStringLiteral("div"));
    for (QWebElement div : divs) {
        if (!div.hasAttribute(QStringLiteral("class")))
            continue;
        const QString current = div.attribute(QStringLiteral("class"));
        // The whole attribute is compared, ignoring case: "RED" matches a wanted "red", but "red
        // big" does not. With all set, any non-empty class is replaced.
        if (current.isEmpty() || (!all && current.toLower() != wanted))
            continue;
        div.setAttribute(QStringLiteral("class"), chngGetNew());
    }
    // toHtml gives the parser's own rendering of the document, so the text is left alone unless a
    // class was replaced.
    if (changed)
        html = frame->toHtml();
    return changed;
}

void ChangeStyle::on_butOK_clicked()
{
    oldClass = ui->cbOld->currentText().toLower();
    // An old class is needed even when every class is to be replaced, though its list is then
    // disabled.
    if (oldClass.isEmpty())
        return;
    newClass = ui->cbNew->currentText();
    if (newClass.isEmpty() || !openTitle)
        return;
    const bool all = ui->cbAll->isChecked();
    // The two may be equal when all is checked, since other classes still change then.
    if (!all && newClass.toLower() == oldClass) {
        QMessageBox::warning(this, tr("Styly jsou stejné"), tr("Nový styl je stejný jako původní."),
                             QMessageBox::Ok);
        return;
    }
    bool anyChanged = false;
    QList<int> unread;
    for (int id : qAsConst(ids)) {
        const FileItem row = VarnelFile::getItem(id);
        if (row.type != itemkind::text && row.type != itemkind::note)
            continue;
        // Paragraphs of a text never read cannot be found.
        if (row.srcUnread) {
            unread.append(id);
            continue;
        }
        QString html = row.src;
        if (!restyle(html, all))
            continue;
        // A row of another user is refused by the title, which says so.
        openTitle->setItemSrc(id, row.home, html);
        anyChanged = true;
    }
    // The page is shown anew once, after the loop, rather than for each item.
    if (anyChanged)
        openTitle->showActPage();
    if (!unread.isEmpty())
        prompts::information(this, UnreadItemText::title(), UnreadItemText::leftAsTheyWere(unread));
    accept();
}

} // namespace vq

#include "moc_ChangeStyle.cpp"
