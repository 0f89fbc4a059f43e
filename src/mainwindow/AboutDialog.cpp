/*
 * Shows program, update and team information on three tabs and fetches the change list while the
 * dialog is open. The constructor builds the tabs and starts the request; slot_netObj() then
 * gathers the reply piece by piece in changeListData, converts it from RTF to HTML and adds it as
 * a web view to the second tab. Until that succeeds, the tab offers a plain link to the list. A
 * non-null changeListRequest means that a download is running, and dropRequest() is the one way it
 * is ended.
 */
#include "mainwindow/AboutDialog.h"

#include "app/PrefStore.h"
#include "items/RtfToHtml.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "net/http/NetObj.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace vq {

namespace {

const char *const aboutProgramTitle = "Folvex 3 Obri+";
const char *const aboutHomePage = "https://www.folvex.cz";

const char *const aboutLicenceHtml =
    "<html><body><h3>Licenční ujednání</h3>"
    "<p>Program Folvex smíte používat k výuce a k přípravě výuky podle podmínek licence, "
    "kterou jste získali spolu s programem. Program se poskytuje tak, jak je, bez záruky.</p>"
    "</body></html>";

// The name is read as UTF-8 but the mail as Latin-1, so the mail must stay within that set. The
// role holds the untranslated source text; tr() looks it up when the credits are built, under the
// same context that QT_TRANSLATE_NOOP names.
struct AboutAuthor {
    const char *name;
    const char *mail;
    const char *role;
};

const AboutAuthor aboutAuthors[] = {
    {"Jana Veselá", "jana.vesela@folvex.cz", QT_TRANSLATE_NOOP("vq::AboutDialog", "vedoucí vývoje")},
    {"Petr Kolář", "petr.kolar@folvex.cz", QT_TRANSLATE_NOOP("vq::AboutDialog", "programátor")},
    {"Eva Málková", "eva.malkova@folvex.cz", QT_TRANSLATE_NOOP("vq::AboutDialog", "grafika a testování")},
};

// In tablet mode the view gets a fixed size in units of the tool size: a tabletToolsSize of 40
// gives 680 by 200 pixels. Otherwise the layout decides.
void fixTouchSize(QWidget *view)
{
    if (prefs.flag(PrefFlag::tabletOpt))
        view->setFixedSize(17 * prefs.tabletToolsSize, 5 * prefs.tabletToolsSize);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent, bool updatePage)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    resize(640, 480);
    setWindowTitle(QCoreApplication::translate("AboutDialog", "O aplikaci"));
    auto *verticalLayout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("tab1"));
    tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("tab2"));
    tab3 = new QWidget;
    tab3->setObjectName(QStringLiteral("tab3"));
    tabWidget->addTab(tab1, QCoreApplication::translate("AboutDialog", "O aplikaci"));
    tabWidget->addTab(tab2, QCoreApplication::translate("AboutDialog", "Aktualizace"));
    tabWidget->addTab(tab3, QCoreApplication::translate("AboutDialog", "Vývojový tým"));
    verticalLayout->addWidget(tabWidget);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(QCoreApplication::translate("AboutDialog", "OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);

    QString error;
    QNetworkRequest request(changeListAddress());
    // A null result is no error for the user: the dialog opens as usual and the second tab keeps
    // its link to the list.
    changeListRequest = NetObj::get(error, request);
    if (changeListRequest) {
        // The list is collected in memory: no larger than the news.
        changeListRequest->setSizeCap(maxChangeListBytes);
        // With a direct connection the slot runs inside the signal's emission, so it reads the
        // request's data() before the emitter goes on.
        connect(changeListRequest, &NetObj::notif, this, &AboutDialog::slot_netObj, Qt::DirectConnection);
    }

    const QPixmap logo(QStringLiteral(":/general/resources/images/logo.png"));
    auto *about = new QLabel(QStringLiteral("<h2>%1</h2>").arg(QLatin1String(aboutProgramTitle))
                             + QStringLiteral("<p><a href=\"%1\">%1</a>").arg(QLatin1String(aboutHomePage))
                             + QStringLiteral("</p>")
                             + QStringLiteral("<hr/><table width=\"100%\"><tr><td align=\"right\"><small>build %1")
                                   .arg(QLatin1String(MainWindow::buildText))
                             + QStringLiteral(" ") + QLatin1String(MainWindow::editionText)
                             + QStringLiteral("</small></td></tr></table>"));
    QVBoxLayout *first = makeTabLayout(tab1, logo, about);
    first->addWidget(makeSafeView(QString::fromUtf8(aboutLicenceHtml)), 0, Qt::AlignTop | Qt::AlignHCenter);

    // Kept as a member because slot_netObj() rewrites the text once the list has arrived.
    // updatesLayout is kept for the same moment, to take the view below it.
    updateLabel = new QLabel(updateInfoHtml(true));
    updatesLayout = makeTabLayout(tab2, logo, updateLabel);

    QString credits = QStringLiteral("&nbsp;<br/><dl>");
    // The three-argument arg() fills all places in one pass, so a percent sign inside a value is
    // not taken for a placeholder.
    for (const AboutAuthor &author : aboutAuthors)
        credits += QStringLiteral("<dt><a href=\"mailto:%1\">%2</a></dt><dd>%3<br/></dd>")
                       .arg(QLatin1String(author.mail), QString::fromUtf8(author.name), tr(author.role));
    credits += QStringLiteral("</dl>");
    makeTabLayout(tab3, logo, new QLabel(credits));

    if (updatePage)
        tabWidget->setCurrentWidget(tab2);
    // Matches on_butOK_clicked() to the child named "butOK", so it has to come after the button
    // has been created and named.
    QMetaObject::connectSlotsByName(this);
}

// Covers closing by a way other than OK; after OK the request is already gone and this does
// nothing.
AboutDialog::~AboutDialog()
{
    dropRequest();
}

// The scheme is forced to https whatever changeListUrl() gives, for the download as well as for
// the link shown in the tab.
QUrl AboutDialog::changeListAddress()
{
    QUrl url(MainWindow::changeListUrl());
    url.setScheme(QStringLiteral("https"));
    return url;
}

QString AboutDialog::downloadUrl(bool withQuery)
{
    return MainWindow::downloadPageUrl(withQuery);
}

// The download link leads to the address with the query but displays the one without it. The build
// text is escaped because the label renders HTML, and an empty one is shown as not found out. The
// caller passes false once the list itself is visible, which drops the row with the link.
QString AboutDialog::updateInfoHtml(bool withChangeListLink)
{
    const QString latest = MainWindow::latestBuild();
    QString html = QStringLiteral("<br/><br/><dl><dt style=\"margin-bottom: 5px;\">");
    html += tr("Poslední aktualizaci si můžete stáhnout na adrese") + QStringLiteral("</dt>");
    html += QStringLiteral("<dd><a href=\"%1\">%2</a>").arg(downloadUrl(true), downloadUrl(false));
    html += QStringLiteral("</dd><br/><dt>&nbsp;<br/><table cellspacing='3' cellpadding='0' border='0'><tr><td>");
    html += tr("Nejnovější uvolněná aktualizace:") + QStringLiteral("</td><td>");
    html += (latest.isEmpty() ? tr("Nezjištěno") : latest.toHtmlEscaped()) + QStringLiteral("</td></tr>");
    if (withChangeListLink)
        html += QStringLiteral("<tr><td></td><td><a href='") + changeListAddress().toString() + QStringLiteral("'>")
            + tr("Seznam změn") + QStringLiteral("</a></td></tr>");
    html += QStringLiteral("</table></dt></dl>");
    return html;
}

// Puts logo and text side by side at the top of the tab and returns the outer layout, so that a
// caller can add more below. The layouts make the tab the parent of both labels, which is why the
// text label may be created without one.
QVBoxLayout *AboutDialog::makeTabLayout(QWidget *tab, const QPixmap &logo, QLabel *text)
{
    auto *vertical = new QVBoxLayout(tab);
    auto *horizontal = new QHBoxLayout;
    vertical->addLayout(horizontal);
    auto *logoLabel = new QLabel(tab);
    logoLabel->setPixmap(logo);
    logoLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontal->addWidget(logoLabel, 0, Qt::AlignTop);
    text->setOpenExternalLinks(true);
    horizontal->addWidget(text, 0, Qt::AlignTop | Qt::AlignHCenter);
    return vertical;
}

// The encoding and the charset in the MIME type have to agree, or accented letters would be shown
// wrongly.
QWebView *AboutDialog::makeSafeView(const QString &html)
{
    return makeSafeView(html.toUtf8(), QStringLiteral("text/html; charset=utf-8"));
}

QWebView *AboutDialog::makeSafeView(const QByteArray &html, const QString &mimeType)
{
    auto *view = new QWebView(this);
    QWebPage *page = view->page();
    // The page is restricted before setContent(), so the limits already hold while the HTML loads.
    // Scripts, plugins and automatic image loading are off, and delegating all links makes a click
    // emit linkClicked instead of navigating inside the view.
    isolateWebPage(page);
    page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    page->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
    page->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(view, &QWebView::linkClicked, this, &AboutDialog::slot_linkClicked);
    view->setContent(html, mimeType, QUrl());
    fixTouchSize(view);
    return view;
}

void AboutDialog::on_butOK_clicked()
{
    dropRequest();
    accept();
}

// A positive count is the size of the piece waiting in data(), zero ends the list, and a negative
// count discards what was gathered. Calls that come after the request was dropped are ignored.
void AboutDialog::slot_netObj(int count)
{
    if (!changeListRequest)
        return;
    if (count > 0) {
        changeListData.append(changeListRequest->data(), count);
        // A longer list is no change list: nothing is shown.
        if (changeListData.size() > maxChangeListBytes) {
            changeListData.clear();
            dropRequest();
            return;
        }
        // Each piece has to be followed by start() to go on to the next. If that fails, the
        // request is dropped and the partial list is never shown.
        if (!changeListRequest->start())
            dropRequest();
        return;
    }
    dropRequest();
    if (count < 0 || changeListData.size() > maxChangeListBytes) {
        changeListData.clear();
        return;
    }
    // The bytes go to the view as they are: the HTML names its charset.
    const QByteArray html = rtfToHtml(changeListData);
    changeListData.clear();
    // Leaving here keeps the label with its link, so the list stays reachable when the conversion
    // yields nothing.
    if (html.isEmpty())
        return;
    updateLabel->setText(updateInfoHtml(false));
    changeListView = makeSafeView(html);
    updatesLayout->addWidget(changeListView, 0, Qt::AlignTop | Qt::AlignHCenter);
}

// The scheme is compared in lower case; a mailto: or file: link is silently ignored. Without a
// main window there is nothing to hand the address to, so exists() is asked before instance().
void AboutDialog::slot_linkClicked(const QUrl &url)
{
    // The list may hold links of any kind: only web addresses are opened,
    // and those through the program's link checks.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    if (!MainWindow::exists())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MainWindow::instance()->slot_openLink(url);
    QApplication::restoreOverrideCursor();
}

// The help context sees each event first, but its result is not used: QDialog handles the event in
// any case.
bool AboutDialog::event(QEvent *event)
{
    helpContext.helpEvent(event);
    return QDialog::event(event);
}

// May be called repeatedly, as a null pointer ends it at once. deleteLater() is needed because
// slot_netObj() gets here from within the request's own signal, where deleting it directly would
// destroy the object still emitting. Clearing the pointer makes late notifications return early.
void AboutDialog::dropRequest()
{
    if (!changeListRequest)
        return;
    changeListRequest->deleteLater();
    changeListRequest = nullptr;
}

} // namespace vq

#include "moc_AboutDialog.cpp"
