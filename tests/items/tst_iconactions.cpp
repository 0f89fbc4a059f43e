// What icon items do when they are clicked: links (the catalogue's title
// pages, the question before an address is opened, the addresses that are
// refused), links to other titles and their insertion, and external files,
// which reach the desktop only from the title's folders and never as a
// program.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "dialogs/RadioButtonsDialog.h"
#include "items/AlbumItem.h"
#include "scene/VarnelView.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/JumpItem.h"
#include "items/LinkItem.h"
#include "items/VQItem.h"
#include "mainwindow/MainWindow.h"
#include "net/Browser.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "props/ItemProp.h"
#include "props/VQItemEdit.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/DesktopOpen.h"
#include "util/LinkText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

// Stands in for the desktop: records what it was asked to open.
class DesktopRecorder : public QObject
{
    Q_OBJECT
public:
    // In the order of the requests. init() empties it, so a test sees the openings of its own data
    // row.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by the name "open", so this must stay a slot of that name
    // taking one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Refused schemes are listed as well: if one were opened by mistake, it would be recorded and fail
// the test instead of starting a program on the machine. A scheme missing here would go to the
// real desktop.
const char *const recordedSchemes[] = {"http", "https", "file", "javascript", "ftp", "mailto", "data", "smb"};

// Puts all openings into one text for a single comparison. Local files appear as plain paths,
// other addresses as URLs. No opening gives "", and a second one makes the text longer, so an
// unexpected extra opening fails too.
QString openedText(const QList<QUrl> &opened)
{
    QStringList texts;
    for (const QUrl &url : opened)
        texts << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return texts.join(QLatin1Char(' '));
}

} // namespace

// The recorder, the outside folder and the link target last for the whole run, while the title is
// made anew for each data row. The main window is a single instance too, so whatever a test
// changes in it or in the title context has to be put back.
class TstIconActions : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Qt Test finds its functions among the private slots by name: the two TestCase functions run
    // once around the whole run, init() and cleanup() around each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table of the test without that ending; renaming one of the
    // pair alone would leave the test without its rows.
    void catalogueTitle_data();
    void catalogueTitle();
    void confirmationText_data();
    void confirmationText();
    void linkOpens_data();
    void linkOpens();
    void titleLinkTarget_data();
    void titleLinkTarget();
    void titleLinkBesideOnlyInsideDocuments();
    void insertTitleLink_data();
    void insertTitleLink();
    void desktopWouldRun_data();
    void desktopWouldRun();
    void externalFile_data();
    void externalFile();
    void linkEdit_data();
    void linkEdit();
    void linkPropertiesName_data();
    void linkPropertiesName();
    void jumpToolTip_data();
    void jumpToolTip();
    void albumStartsSlideShow_data();
    void albumStartsSlideShow();
    void albumKeepsAskedHeight_data();
    void albumKeepsAskedHeight();
    void albumPictureOfHomeCopy_data();
    void albumPictureOfHomeCopy();
    void flashOpens_data();
    void flashOpens();
    void exerciseCopiedHome_data();
    void exerciseCopiedHome();
    void embeddedFileFetched_data();
    void embeddedFileFetched();

private:
    // The helpers are kept out of the slots section, since Qt Test would otherwise take a slot
    // without parameters for a test.
    int addRow(const QString &type, const QString &src, const QString &name = QString(),
               const QString &region = QString());
    QGraphicsItem *makeItem(int id);

    DesktopRecorder recorder;
    // Files in here belong to no folder of the title. It is shared by the whole run, so files
    // written by one test can be met by a later one.
    QTemporaryDir outside;
    // Goes back to 1 with each new title. Rows inserted by hand need an id it does not reach, such
    // as the 50 of the album's picture.
    int nextId = 1;
    // The target of the new title links: a folder below the documents folder
    // with a title of one page, printed 3.
    QString linkFolder;
    // The entry the chosen page adds to the region column of a new title link; insertTitleLink()
    // puts it in place of %2.
    QString linkSyncEntry;
};

// Sets up what the whole run shares: the URL handlers and a second title that links can point to.
// That title is changed through the sqlite command line, so it is never opened as the current
// title here.
void TstIconActions::initTestCase()
{
    for (const char *scheme : recordedSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    QVERIFY(outside.isValid());
    vq::MainWindow::instance();
    // The process id keeps the folders of test processes running at the same time apart.
    linkFolder = QStringLiteral("odkaz-") + QString::number(QCoreApplication::applicationPid());
    const QString target = vq::titlecontext::documentsDir() + QLatin1Char('/') + linkFolder;
    QVERIFY(QDir().mkpath(target));
    QVERIFY(vqtest::makeTitleFile(target + QStringLiteral("/b.vq"), QStringLiteral("Béčko"), 800, 600));
    // Makes the title's one page carry the printed number 3, which insertTitleLink() looks up in
    // the page list. Any other number here would have to be changed there and in the expected
    // links too.
    const vqtest::CliResult numbered =
        vqtest::sqliteCli(target + QStringLiteral("/b.vq"), QStringLiteral("update documents set start_page = 3;"));
    QVERIFY2(numbered.ok, qPrintable(numbered.err));
    // The id is read as hex digits because raw bytes would not survive the text output of the
    // command line. fromHex() below turns them back: "4142" becomes the two bytes "AB".
    const vqtest::CliResult syncId =
        vqtest::sqliteCli(target + QStringLiteral("/b.vq"), QStringLiteral("select hex(sync_id) from pages;"));
    QVERIFY2(syncId.ok && !syncId.out.trimmed().isEmpty(), qPrintable(syncId.err));
    linkSyncEntry = QStringLiteral("OpenPageSyncId:")
        + QString::fromUtf8(vq::encodeLinkText(QByteArray::fromHex(syncId.out.trimmed().toLatin1())));
}

void TstIconActions::cleanupTestCase()
{
    for (const char *scheme : recordedSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // When initTestCase() stops early, linkFolder is still empty. Without this check the path
    // would then be the documents folder itself, and that would be removed with all it holds.
    if (!linkFolder.isEmpty())
        QDir(vq::titlecontext::documentsDir() + QLatin1Char('/') + linkFolder).removeRecursively();
}

// The order matters for the counters: the recorder is emptied after the title has been opened and
// shown, so nothing that happens on opening counts as a click's doing.
void TstIconActions::init()
{
    vq::MainWindow::instance();
    vq::titlecontext::setTitleWritable(true);
    // The title's author is the same 'autor' that addRow() writes into created_by and that the
    // editing tests log in as.
    QVERIFY(openNewTitle(QStringLiteral("Akce"), 1000, 800, QStringLiteral("autor")));
    showPage(QSize(800, 600));
    recorder.opened.clear();
    nextId = 1;
}

// The login belongs to the one main window and would otherwise pass from an editing test to the
// next row, where albumKeepsAskedHeight() for one counts on nobody being logged in.
void TstIconActions::cleanup()
{
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    closeTitle();
}

// Inserts a 32 x 32 icon at 10, 10 of page 1 and returns its id, or -1 when the insert fails. The
// query uses the default database connection, that of the open title. Only the database is
// touched; makeItem() creates the item from the row.
int TstIconActions::addRow(const QString &type, const QString &src, const QString &name, const QString &region)
{
    // The id is used up even if the insert fails.
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "name, region, created_by, angle) values(?, 1, ?, 10, 10, 32, 32, 112, ?, ?, ?, "
                                 "'autor', 0)"));
    // The values go in the order of the question marks: id, type, src, name, region. The other
    // columns are written into the statement. A name or region left at its default is a null
    // string and is stored as NULL.
    query.addBindValue(id);
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    query.addBindValue(region);
    return query.exec() ? id : -1;
}

// Reads the row back from the database instead of building it in memory, so the item starts from
// what is really stored. The class depends on the row's type, so callers cast the result and check
// it.
QGraphicsItem *TstIconActions::makeItem(int id)
{
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return title->createItem(scene, row);
}

// ---- links

void TstIconActions::catalogueTitle_data()
{
    // The accepted form of address. The rows vary one part at a time: folder, suffix, page,
    // protocol and host.
    const QString base = QStringLiteral("https://www.folvex.cz/vq/?");
    // The address carries the id encoded, while the expected value further down is the plain
    // "page-7", so decoding is covered too.
    const QByteArray sync = vq::encodeLinkText("page-7");
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("syncId");
    QTest::addColumn<int>("pageId");
    QTest::newRow("title and page") << base + "opentitle=dejepis/dejepis6.vq&pageid=12" << true
                                    << "dejepis/dejepis6.vq" << QByteArray() << 12;
    QTest::newRow("index.php") << "https://www.folvex.cz/vq/index.php?opentitle=dir/b.vq&pageid=12" << true
                               << "dir/b.vq" << QByteArray() << 12;
    QTest::newRow("sync id") << base + "opentitle=dir/b.vq&pagesyncid=" + QString::fromLatin1(sync) << true
                             << "dir/b.vq" << QByteArray("page-7") << 0;
    QTest::newRow("upper-case suffix") << base + "opentitle=dir/B.VQ" << true << "dir/B.VQ" << QByteArray() << 0;
    // A path needs a folder before the file name; a slash at the very start does not count as one,
    // as the next row shows.
    QTest::newRow("no folder") << base + "opentitle=dejepis6.vq" << false << "" << QByteArray() << 0;
    QTest::newRow("slash at the start") << base + "opentitle=/dejepis6.vq" << false << "" << QByteArray() << 0;
    QTest::newRow("not a title") << base + "opentitle=a/b.zip" << false << "" << QByteArray() << 0;
    // A page that is 0, negative or no number does not refuse the title: it is accepted with page
    // 0, as if no page had been given.
    QTest::newRow("page 0") << base + "opentitle=a/b.vq&pageid=0" << true << "a/b.vq" << QByteArray() << 0;
    QTest::newRow("negative page") << base + "opentitle=a/b.vq&pageid=-3" << true << "a/b.vq" << QByteArray() << 0;
    QTest::newRow("page not a number") << base + "opentitle=a/b.vq&pageid=x" << true << "a/b.vq" << QByteArray()
                                       << 0;
    QTest::newRow("last title wins") << base + "opentitle=a/b.vq&opentitle=c/d.vq" << true << "c/d.vq"
                                     << QByteArray() << 0;
    // The path is taken as written: "a%20b" stays as it is and does not become "a b".
    QTest::newRow("not percent-decoded") << base + "opentitle=a%20b/c.vq" << true << "a%20b/c.vq" << QByteArray()
                                         << 0;
    // The host is right here and only the protocol differs from the accepted rows, so http alone
    // is enough for a refusal.
    QTest::newRow("http") << "http://www.folvex.cz/vq/?opentitle=a/b.vq" << false << "" << QByteArray() << 0;
    QTest::newRow("other host") << "https://example.test/vq/?opentitle=a/b.vq" << false << "" << QByteArray() << 0;
}

void TstIconActions::catalogueTitle()
{
    QFETCH(QString, src);
    QFETCH(bool, accepted);
    QFETCH(QString, path);
    QFETCH(QByteArray, syncId);
    QFETCH(int, pageId);
    QString gotPath;
    QByteArray gotSync;
    // Starts at -1, which no row expects. Refused rows expect 0, so the function has to set the
    // page even when it returns false.
    int gotPage = -1;
    QCOMPARE(vq::LinkItem::catalogueTitle(src, QStringLiteral("www.folvex.cz"), gotPath, gotSync, gotPage),
             accepted);
    QCOMPARE(gotPath, path);
    QCOMPARE(gotSync, syncId);
    QCOMPARE(gotPage, pageId);
}

void TstIconActions::confirmationText_data()
{
    // The part common to all texts; %1 is the address as shown, which may be shortened or escaped.
    const QString tail = QStringLiteral("<div><b>Odkaz:</b>&nbsp;%1</div><br/>Spustit www prohlížeč?<br/>");
    const QString src36 = QStringLiteral("https://example.test/abcdefghijklmno");
    const QString src37 = src36 + QLatin1Char('p');
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("text");
    QTest::newRow("36 characters whole") << "" << src36 << tail.arg(src36);
    // From 37 characters on, the first 32 and three dots are shown, 35 characters in all.
    QTest::newRow("37 characters shortened") << "" << src37 << tail.arg(src37.left(32) + "...");
    // The name is split at its first hash into a heading and a description.
    QTest::newRow("title and description") << "Mapa#Evropa 1914" << "https://a.test"
                                           << "<h2>Mapa</h2><div>Evropa 1914</div><br/>" + tail.arg("https://a.test");
    // With nothing before the hash the heading is left out altogether, not shown empty.
    QTest::newRow("description only") << "#jen popis" << "https://a.test"
                                      << "<div>jen popis</div><br/>" + tail.arg("https://a.test");
    QTest::newRow("further hashes stay") << "A#B#C" << "https://a.test"
                                         << "<h2>A</h2><div>B#C</div><br/>" + tail.arg("https://a.test");
    // Name and address come from the title, so their markup must appear as characters and not be
    // rendered by the message box.
    QTest::newRow("markup is text") << "<b>x</b>#<img src=y>" << "https://a.test/?a=1&b=<2>"
                                    << "<h2>&lt;b&gt;x&lt;/b&gt;</h2><div>&lt;img src=y&gt;</div><br/>"
                                           + tail.arg("https://a.test/?a=1&amp;b=&lt;2&gt;");
}

void TstIconActions::confirmationText()
{
    QFETCH(QString, name);
    QFETCH(QString, src);
    QFETCH(QString, text);
    QCOMPARE(vq::LinkItem::confirmationText(name, src), text);
}

// The refused addresses are given Yes as the answer, so it is the scheme that stops them and not
// the user. They still expect the question: the refusal comes after it.
void TstIconActions::linkOpens_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("refused");
    QTest::newRow("https, yes") << "https://example.test" << int(QMessageBox::Yes) << true << "https://example.test"
                                << false;
    QTest::newRow("https, no") << "https://example.test" << int(QMessageBox::No) << true << "" << false;
    QTest::newRow("mailto") << "mailto:ucitel@example.test" << int(QMessageBox::Yes) << true
                            << "mailto:ucitel@example.test" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << int(QMessageBox::Yes) << true << "" << true;
    QTest::newRow("ftp") << "ftp://example.test/x" << int(QMessageBox::Yes) << true << "" << true;
    QTest::newRow("data") << "data:text/html,x" << int(QMessageBox::Yes) << true << "" << true;
    // The file scheme is not refused as such, this place is: embeddedFileFetched() opens a file
    // address within the title.
    QTest::newRow("file outside the title") << "file:///bin/sh" << int(QMessageBox::Yes) << true << "" << true;
    // An empty address ends without a question and without a refusal; the prepared answer stays
    // unused.
    QTest::newRow("empty") << "" << int(QMessageBox::Yes) << false << "" << false;
}

void TstIconActions::linkOpens()
{
    QFETCH(QString, src);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, opened);
    QFETCH(bool, refused);
    auto *link = dynamic_cast<vq::LinkItem *>(makeItem(addRow(QStringLiteral("link"), src, QStringLiteral("Web"))));
    QVERIFY(link);
    // Checked before the click because the expected question depends on it; a new link item has to
    // ask without being told to.
    QVERIFY(link->askBeforeOpen);
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    link->doAction(false);
    // Lets work queued by the click run before the results are read.
    QCoreApplication::processEvents();
    // The list is checked for being empty before first() is called on it. The title tells the
    // question apart from the refusal message, which is a box of its own.
    const bool sawQuestion = !answerer.shown().isEmpty()
        && answerer.shown().first().title == QStringLiteral("Spuštění www prohlížeče");
    QCOMPARE(sawQuestion, asked);
    QCOMPARE(openedText(recorder.opened), opened);
    QCOMPARE(answerer.sawText(QStringLiteral("Odkaz nelze otevřít")), refused);
}

// ---- links to other titles

void TstIconActions::titleLinkTarget_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageMode");
    // A page number in the link comes with mode -1, a link without one with page 0 and mode 0.
    QTest::newRow("page 12") << "documents/dejepis/dejepis6.vq#12" << "OpenReplace:1" << true << "dejepis/dejepis6.vq"
                             << 12 << -1;
    QTest::newRow("no page") << "documents/dejepis/dejepis6.vq" << "OpenReplace:1" << true << "dejepis/dejepis6.vq"
                             << 0 << 0;
    // Only a number after the last hash is a page. "z" is none, so "#z" stays in the path, as does
    // the hash in the folder's name.
    QTest::newRow("hash in a folder") << "documents/a#b/x.vq#z" << "OpenReplace:1" << true << "a#b/x.vq#z" << 0
                                      << 0;
    // Paths written with backslashes come out with slashes, and the leading "documents" is
    // dropped.
    QTest::newRow("backslashes") << "documents\\dir\\b.vq#3" << "OpenReplace:1" << true << "dir/b.vq" << 3 << -1;
    QTest::newRow("not in place") << "documents/dir/b.vq" << "" << false << "" << 0 << 0;
    // The options are entries parted by "|". The first OpenReplace entry counts, so the later 1
    // does not overrule the 0.
    QTest::newRow("first entry decides") << "documents/dir/b.vq" << "OpenReplace:0|OpenReplace:1" << false << ""
                                         << 0 << 0;
    QTest::newRow("outside documents") << "C:\\tituly\\dejepis6.vq" << "OpenReplace:1" << false << "" << 0 << 0;
}

void TstIconActions::titleLinkTarget()
{
    QFETCH(QString, src);
    QFETCH(QString, options);
    QFETCH(bool, inPlace);
    QFETCH(QString, path);
    QFETCH(int, page);
    QFETCH(int, pageMode);
    QString gotPath;
    // The start values -1 and -2 are not expected in any row for page and mode, so a value left
    // unset shows as a failure.
    int gotPage = -1;
    int gotMode = -2;
    QCOMPARE(vq::VQItem::inPlaceTarget(src, options, gotPath, gotPage, gotMode), inPlace);
    // When the title does not open in place, the other results are not compared.
    if (!inPlace)
        return;
    QCOMPARE(gotPath, path);
    QCOMPARE(gotPage, page);
    QCOMPARE(gotMode, pageMode);
}

// A title beside the open one is opened only from the documents folders and
// only when it is a title.
void TstIconActions::titleLinkBesideOnlyInsideDocuments()
{
    // The row has no region and so no OpenReplace entry, which leads doAction() to the opening of
    // a title beside this one. On a usual Unix system the file is there, yet the message has to
    // call it missing, and nothing may reach the desktop.
    auto *link = dynamic_cast<vq::VQItem *>(makeItem(addRow(QStringLiteral("vq"), QStringLiteral("/etc/passwd"))));
    QVERIFY(link);
    vqtest::ModalAnswerer answerer;
    link->doAction(false);
    QVERIFY(answerer.sawText(QStringLiteral("Dokument /etc/passwd neexistuje.")));
    QVERIFY(recorder.opened.isEmpty());
}

// The expected text is type, src and region joined by "|". The region uses the same sign between
// its own entries, so one link can have four parts. An empty text means that no row was stored.
void TstIconActions::insertTitleLink_data()
{
    QTest::addColumn<int>("kindResult");
    QTest::addColumn<int>("editResult");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("homeMode");
    // %1: the target's folder below the documents folder, %2 the chosen
    // page's sync id entry.
    QTest::newRow("both accepted") << 1 << 1 << true << "vq|documents/%1/b.vq#3|OpenReplace:1|%2" << 0;
    // Switching the box off leaves out the whole entry instead of writing OpenReplace:0; the
    // page's sync id is kept.
    QTest::newRow("replace switched off") << 1 << 1 << false << "vq|documents/%1/b.vq#3|%2" << 0;
    QTest::newRow("first cancelled") << 0 << 1 << true << "" << 0;
    QTest::newRow("second cancelled") << 1 << 0 << true << "" << 0;
    QTest::newRow("title edited in its home copy") << 1 << 1 << true << "vq|documents/%1/b.vq#3|OpenReplace:1|%2"
                                                   << 1;
}

// Triggers the menu action and answers its two dialogs in turn, first the kind of link, then its
// properties. The functions pushed here run later, while the action waits in the dialogs, and use
// the local variables by reference, so these have to live until the action returns.
void TstIconActions::insertTitleLink()
{
    QFETCH(int, kindResult);
    QFETCH(int, editResult);
    QFETCH(bool, replace);
    QFETCH(QString, stored);
    QFETCH(int, homeMode);
    const QString source = QStringLiteral("documents/%1/b.vq").arg(linkFolder);
    vqtest::ModalAnswerer answerer;
    bool secondChoiceOff = false;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *kind = qobject_cast<vq::RadioButtonsDialog *>(dialog);
        // An unexpected dialog is cancelled. secondChoiceOff then stays false, which fails the
        // test further down instead of leaving it stuck in a dialog.
        if (!kind)
            return 0;
        // The second choice has to exist but be disabled, with the first one checked. The result
        // is kept in a variable because a failed QVERIFY in this function could not end the test.
        secondChoiceOff = kind->windowTitle() == QStringLiteral("Vložit odkaz na VQ soubor") && kind->choice(1)
            && !kind->choice(1)->isEnabled() && kind->checkedIndex() == 0;
        return kindResult;
    });
    answerer.pushDialog([&](QWidget *dialog) {
        auto *edit = dynamic_cast<vq::VQItemEdit *>(dialog);
        if (!edit)
            return 0;
        // The path has to be set first: the page list is then searched for the pages of that
        // title.
        edit->findChild<QLineEdit *>(QStringLiteral("src"))->setText(source);
        auto *pages = edit->findChild<QComboBox *>(QStringLiteral("cbPage"));
        // findText() gives -1 when there is no such page. Index 0 is not accepted either, as the
        // page has to come after a first entry.
        if (!pages || pages->findText(QStringLiteral("3")) < 1)
            return 0;
        pages->setCurrentIndex(pages->findText(QStringLiteral("3")));
        auto *box = edit->findChild<QCheckBox *>(QStringLiteral("cbOpenReplace"));
        // The box has to be checked at the start, so the row "replace switched off" tests a real
        // change.
        if (!box || !box->isChecked())
            return 0;
        box->setChecked(replace);
        return editResult;
    });
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
    // Pending layout and scroll events are handled first, as they could still move the view and
    // with it the centre read next.
    QCoreApplication::processEvents();
    const QPointF centre = vq::MainWindow::instance()->viewCenterScenePos();
    // The mode is a global. A failed check returns from the test at once, so it is the destructor
    // that puts the mode back to 0 on all ways out.
    struct HomeMode {
        explicit HomeMode(int mode) { vq::titlecontext::homeMode = mode; }
        ~HomeMode() { vq::titlecontext::homeMode = 0; }
    } inHomeCopy(homeMode);
    // Started by name through the meta object. The call returns after the dialogs are closed, so
    // the row can be read straight away.
    QVERIFY(QMetaObject::invokeMethod(vq::MainWindow::instance(), "on_actionInsVQLink_triggered"));
    QVERIFY(secondChoiceOff);
    QSqlQuery query(QStringLiteral("select type, src, region, home, left, top, width, height, layer, created_by "
                                   "from items where type = 'vq'"));
    QString got;
    if (query.next()) {
        got = query.value(0).toString() + '|' + query.value(1).toString() + '|' + query.value(2).toString();
        // The row of every insert: in the home copy when the title is
        // edited there, centred on the view, made by the current user.
        QCOMPARE(query.value(3).toInt(), homeMode != 0 ? 1 : 0);
        // The icon is 32 x 32, so its corner lies 16 before the centre. The conversion cuts the
        // fraction off: a centre at 400.7 gives 384.
        QCOMPARE(QRect(query.value(4).toInt(), query.value(5).toInt(), query.value(6).toInt(), query.value(7).toInt()),
                 QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32));
        QCOMPARE(query.value(8).toInt(), 112);
        QCOMPARE(query.value(9).toString(), QStringLiteral("autor"));
    }
    // Both places are filled by one call of arg(), so a percent sign within the first text is not
    // taken for a place mark. Texts without %1 are used as they are, since arg() would complain
    // about them.
    QCOMPARE(got, stored.contains(QLatin1String("%1")) ? stored.arg(linkFolder, linkSyncEntry) : stored);
}

// ---- external files

void TstIconActions::desktopWouldRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("runs");
    QTest::newRow("pdf") << "a.pdf" << QByteArray("%PDF-1.4") << false << false;
    QTest::newRow("text") << "notes.txt" << QByteArray("hello") << false << false;
    // The same name as in the first row, yet refused: the permission counts more than a harmless
    // suffix.
    QTest::newRow("execute permission") << "a.pdf" << QByteArray("%PDF") << true << true;
    QTest::newRow("launcher") << "start.desktop" << QByteArray("[Desktop Entry]") << false << true;
    QTest::newRow("launcher in capitals") << "START.DESKTOP" << QByteArray("[Desktop Entry]") << false << true;
    QTest::newRow("shell script by name") << "run.sh" << QByteArray("echo") << false << true;
    // There is no suffix and no permission to go by here, just the "#!" at the start of the
    // content.
    QTest::newRow("script by its first line") << "readme" << QByteArray("#!/bin/sh\necho") << false << true;
    QTest::newRow("python") << "x.py" << QByteArray("print()") << false << true;
    // Refused although the file lacks execute permission, and so on any platform, not just where
    // the suffix would start it.
    QTest::newRow("windows program") << "setup.exe" << QByteArray("MZ") << false << true;
}

void TstIconActions::desktopWouldRun()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, runs);
    const QString path = vqtest::writeFileAt(outside.filePath(name), content);
    QVERIFY(!path.isEmpty());
    QFile file(path);
    // Set explicitly so that the result does not depend on the permissions a new file gets. Owner
    // and User flags go together because the test's user owns the file.
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(file.setPermissions(executable ? plain | QFile::ExeOwner | QFile::ExeUser : plain));
    // The question alone must open nothing: the count below allows a single opening, that of
    // openFileOnDesktop() on the next line.
    QCOMPARE(vq::isDesktopDocument(path), !runs);
    QCOMPARE(vq::openFileOnDesktop(path), !runs);
    QCOMPARE(recorder.opened.size(), runs ? 0 : 1);
    // The folder outlives the row, and "a.pdf" is used by two rows with different permissions.
    QFile::remove(path);
}

// An answer of 0 means that none is prepared. OUTSIDE stands for the temporary folder, whose path
// is known only at run time. Each refused row expects an empty text, whatever the reason for the
// refusal.
void TstIconActions::externalFile_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("opened");
    QTest::newRow("document in ext") << "ext/a.pdf" << 0 << false << "ext/a.pdf";
    QTest::newRow("backslash") << "ext\\a.pdf" << 0 << false << "ext/a.pdf";
    QTest::newRow("script in ext") << "ext/run.sh" << 0 << false << "";
    QTest::newRow("executable in ext") << "ext/tool" << 0 << false << "";
    // The path begins in ext but climbs out of it; it is the place it leads to that counts.
    QTest::newRow("leaving ext") << "ext/../../../../etc/hostname" << 0 << false << "";
    QTest::newRow("missing") << "ext/none.pdf" << 0 << false << "";
    // Yes is prepared, but the question must not appear: a program is refused before the user
    // could agree to it.
    QTest::newRow("system program") << "/bin/sh" << int(QMessageBox::Yes) << false << "";
    QTest::newRow("outside file, yes") << "OUTSIDE/b.pdf" << int(QMessageBox::Yes) << true << "OUTSIDE/b.pdf";
    QTest::newRow("outside file, no") << "OUTSIDE/b.pdf" << int(QMessageBox::No) << true << "";
}

// Lays out the files anew for each row, clicks the icon and compares both the question and what
// reached the recorder.
void TstIconActions::externalFile()
{
    QFETCH(QString, src);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, opened);
    dir->writeFile(QStringLiteral("ext/a.pdf"), "%PDF-1.4\n");
    dir->writeFile(QStringLiteral("ext/run.sh"), "#!/bin/sh\n");
    // The literal is in two parts because E is a hex digit: written in one piece, "\x7fE" would be
    // read as a single escape.
    QFile tool(dir->writeFile(QStringLiteral("ext/tool"), "\x7f" "ELF"));
    // The file has no suffix and no "#!" line, so the permission is set to mark it as a program.
    QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner | QFile::ExeUser));
    vqtest::writeFileAt(outside.filePath(QStringLiteral("b.pdf")), "%PDF-1.4\n");
    QString row = src;
    row.replace(QStringLiteral("OUTSIDE"), outside.path());
    auto *item = dynamic_cast<vq::ExtAppItem *>(makeItem(addRow(QStringLiteral("extapp"), row)));
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    if (answer)
        answerer.push(QMessageBox::StandardButton(answer));
    item->doAction(false);
    // The text belongs to the question about files outside the title's folder, so files in ext
    // must not bring it up.
    QCOMPARE(answerer.sawText(QStringLiteral("neleží ve složce titulu")), asked);
    QString expected = opened;
    expected.replace(QStringLiteral("OUTSIDE"), outside.path());
    // The recorder holds absolute paths, so an expected path of the title is completed with its
    // folder.
    if (expected.startsWith(QLatin1String("ext/")))
        expected = dir->filePath(expected);
    QCOMPARE(openedText(recorder.opened), expected);
}

// ---- editing links

void TstIconActions::linkEdit_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("typed");   // "-": cancelled
    QTest::addColumn<QString>("stored");
    QTest::newRow("bare host") << "https://a.test" << "www.example.test" << "http://www.example.test";
    QTest::newRow("same text") << "https://a.test" << "https://a.test" << "https://a.test";
    QTest::newRow("cancelled") << "https://a.test" << "-" << "https://a.test";
    // A relative path to an exercise page looks much like a bare host but must not get a protocol,
    // or it would no longer point into the title.
    QTest::newRow("exercise page unchanged") << "https://a.test" << "swf/user_swf/exc0002/tmpl3.html"
                                             << "swf/user_swf/exc0002/tmpl3.html";
    QTest::newRow("spaces encoded") << "https://a.test" << "https://b.test/a b" << "https://b.test/a%20b";
}

void TstIconActions::linkEdit()
{
    QFETCH(QString, src);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The rows are the author's own.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
    auto *link = dynamic_cast<vq::LinkItem *>(makeItem(addRow(QStringLiteral("link"), src, QStringLiteral("Web"))));
    QVERIFY(link);
    vqtest::ModalAnswerer answerer;
    // For "-" no value is pushed, and the input dialog then ends as cancelled.
    if (typed != QLatin1String("-"))
        answerer.pushValue(typed);
    link->edit();
    // One dialog means that the new address was stored without a further question or an error
    // message.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Zdroj"));
    QCOMPARE(link->src, stored);
    // Item and database are compared separately: a change made in memory alone would be lost when
    // the page is loaded again.
    QCOMPARE(vq::VarnelFile::getItem(link->id).src, stored);
}

void TstIconActions::linkPropertiesName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("stored");
    // Accepting the dialog unchanged still rewrites the name: title and description are joined
    // with a hash even if the description is empty.
    QTest::newRow("no hash") << "Foo" << "Foo" << "" << "Foo#";
    // Only the first hash parts the two fields, so joining "A" and "B#C" gives back the same name.
    QTest::newRow("further hashes") << "A#B#C" << "A" << "B#C" << "A#B#C";
}

// Opens the property dialog, notes what its two fields show and accepts it without a change. This
// checks splitting and joining of the name in one go.
void TstIconActions::linkPropertiesName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, stored);
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
    auto *link = dynamic_cast<vq::LinkItem *>(makeItem(addRow(QStringLiteral("link"), QStringLiteral("https://a.test"),
                                                               name)));
    QVERIFY(link);
    vqtest::ModalAnswerer answerer;
    QString shownTitle;
    QString shownDescription;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        shownTitle = prop->nameText();
        shownDescription = prop->desc();
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(link, "editProp"));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownDescription, description);
    QCOMPARE(vq::VarnelFile::getItem(link->id).name, stored);
    QCOMPARE(link->name, stored);
}

// ---- jumps and albums

void TstIconActions::jumpToolTip_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("tip");
    QTest::newRow("previous page") << "-1" << "Skok na předchozí navštívenou stranu";
    // -999 is also a negative number but gets another text than -1, so the two must not be handled
    // alike.
    QTest::newRow("history") << "-999" << "Skok na jinou stranu";
    QTest::newRow("no such page") << "77" << "Skok na neexistující stranu 77";
    QTest::newRow("no number") << "x" << "";
}

void TstIconActions::jumpToolTip()
{
    QFETCH(QString, src);
    QFETCH(QString, tip);
    // The text is checked twice, from the function alone and then on an item, to make sure that
    // the item uses it.
    QCOMPARE(vq::JumpItem::targetToolTip(src), tip);
    auto *jump = dynamic_cast<vq::JumpItem *>(makeItem(addRow(QStringLiteral("jump"), src, QStringLiteral("Skok"))));
    QVERIFY(jump);
    // A target that is no number leaves the tool tip as it was: none.
    QCOMPARE(jump->toolTip(), tip);
}

// In each row the dock is there afterwards exactly if it was there before: the slide show takes
// away only a dock it made itself. The rows repeat this for the three ways of closing.
void TstIconActions::albumStartsSlideShow_data()
{
    QTest::addColumn<bool>("dockBefore");
    QTest::addColumn<bool>("dockAfter");
    QTest::addColumn<int>("closing");   // 0 closed by the program, 1 the panel's close button, 2 Escape
    QTest::newRow("dock made for the album goes with its slide show") << false << false << 0;
    QTest::newRow("open dock stays") << true << true << 0;
    QTest::newRow("the panel's close button takes a dock made for the album") << false << false << 1;
    QTest::newRow("the panel's close button leaves an open dock") << true << true << 1;
    QTest::newRow("Escape takes a dock made for the album") << false << false << 2;
    QTest::newRow("Escape leaves an open dock") << true << true << 2;
}

void TstIconActions::albumStartsSlideShow()
{
    QFETCH(bool, dockBefore);
    QFETCH(bool, dockAfter);
    QFETCH(int, closing);
    vq::MainWindow *window = vq::MainWindow::instance();
    // The main window is shared by the whole run, so a dock left by an earlier test would make the
    // row start in the wrong state.
    if (vq::PreviewDock *old = window->findChild<vq::PreviewDock *>()) {
        delete old;
    }
    QSqlQuery album;
    QVERIFY(album.exec(QStringLiteral("insert into photo_albums(id, name) values(7, 'Výlet')")));
    dir->writePicture(QStringLiteral("images/a.png"), 40, 30);
    QSqlQuery picture;
    // An album has no list of its own: this picture belongs to album 7 through its album_id. Its
    // id is 50 to stay clear of those given by addRow().
    QVERIFY(picture.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                        "album_id, created_by, angle) values(50, 1, 'image', 0, 0, 40, 30, 112, "
                                        "'images/a.png', 7, 'autor', 0)")));
    if (dockBefore)
        vq::PreviewDock::showPagePreview(window);
    QCOMPARE(vq::PreviewDock::exists(), dockBefore);
    const int id = addRow(QStringLiteral("album"), QString());
    QSqlQuery link;
    // addRow() does not write album_id, so the icon is tied to the album here, before makeItem()
    // reads the row.
    QVERIFY(link.exec(QStringLiteral("update items set album_id = 7 where id = %1").arg(id)));
    auto *item = dynamic_cast<vq::AlbumItem *>(makeItem(id));
    QVERIFY(item);
    item->doAction(false);
    QVERIFY(vq::PreviewDock::exists());
    QVERIFY(vq::SlideShowInstance::isOpen());
    QCOMPARE(vq::PreviewDock::existingDock()->shownAlbumId, 7);
    if (closing == 1) {
        auto *close = window->findChild<QPushButton *>(QStringLiteral("closeSlideShowBtn"));
        QVERIFY(close);
        close->click();
    } else if (closing == 2) {
        // The key goes to the main window's view and not to the slide show, so Escape has to work
        // from there.
        QTest::keyClick(window->view(), Qt::Key_Escape);
    } else {
        vq::SlideShowInstance::closeSlideShow();
    }
    QVERIFY(!vq::SlideShowInstance::isOpen());
    // The slide show is closed at once, as checked above, but the dock may go a little later,
    // hence the wait.
    VQ_WAIT_COMPARE(vq::PreviewDock::exists(), dockAfter);
    // Removes the dock of the rows that keep it. Without one, findChild() gives null, and deleting
    // null does nothing.
    delete window->findChild<vq::PreviewDock *>();
}

void TstIconActions::albumKeepsAskedHeight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("throughDialog");   // the album's property dialog rather than a call
    // One size makes the icon lower and the other taller than the 32 x 32 of addRow(), so neither
    // can pass because nothing was changed.
    QTest::newRow("wider, lower") << 64 << 20 << false;
    QTest::newRow("narrower, taller") << 16 << 90 << false;
    QTest::newRow("dialog: wider, lower") << 64 << 20 << true;
    QTest::newRow("dialog: narrower, taller") << 16 << 90 << true;
}

// A new size of an album icon: the icon is drawn at the new width in its
// picture's proportions, the row keeps the height asked for.
void TstIconActions::albumKeepsAskedHeight()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, throughDialog);
    const int id = addRow(QStringLiteral("album"), QString());
    // A row of nobody's: the current user may change it.
    QSqlQuery own;
    // Nobody is logged in during this test, so a row of 'autor' would belong to somebody else.
    QVERIFY(own.exec(QStringLiteral("update items set created_by = '' where id = %1").arg(id)));
    auto *item = dynamic_cast<vq::AlbumItem *>(makeItem(id));
    QVERIFY(item);
    vqtest::ModalAnswerer answerer;
    const QPixmap icon = vq::AlbumItem::plainIcon();
    QVERIFY(!icon.isNull());
    // The same size goes in through the dialog or straight through applyProp(); the checks after
    // it are shared, so both ways have to end alike.
    if (throughDialog) {
        answerer.pushDialog([width, height](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            prop->setWidth(width);
            prop->setHeight(height);
            return int(QDialog::Accepted);
        });
        item->editProp();
        QCOMPARE(answerer.shown().size(), 1);
        // Forgets the property dialog already counted, so that the last check finds messages that
        // came on top of it.
        answerer.clear();
    } else {
        vq::FileItem row = vq::VarnelFile::getItem(id);
        row.width = width;
        row.height = height;
        item->applyProp(row, true);
    }
    // With an icon of 32 x 24, for example, a width of 64 gives a drawn height of 48, while the
    // row keeps the 20 asked for. The bounding rectangle follows the first number, the item's
    // height field and the database the second.
    const int drawnHeight = int(std::lround(double(icon.height()) * width / icon.width()));
    QCOMPARE(item->boundingRect().size(), QSizeF(width, drawnHeight));
    QCOMPARE(item->width, width);
    QCOMPARE(item->height, height);
    const vq::FileItem stored = vq::VarnelFile::getItem(id);
    QCOMPARE(QSize(stored.width, stored.height), QSize(width, height));
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
}

void TstIconActions::albumPictureOfHomeCopy_data()
{
    QTest::addColumn<int>("homeMode");
    QTest::addColumn<QString>("entered");   // the picture field as the user leaves it
    QTest::addColumn<bool>("home");         // the row's home flag afterwards
    QTest::addColumn<QString>("prevImg");
    QTest::newRow("home copy's picture") << 1 << "user_images/pic.png" << true << "images/user_images/pic.png";
    QTest::newRow("title's picture in place") << 0 << "user_images/pic.png" << false
                                              << "images/user_images/pic.png";
    // Editing in the home copy alone does not move the album there; it takes a picture chosen from
    // that copy.
    QTest::newRow("no picture chosen") << 1 << "" << false << "";
}

// The picture of an album icon chosen in its property dialog: one of the
// copy being edited puts the album into that copy.
void TstIconActions::albumPictureOfHomeCopy()
{
    QFETCH(int, homeMode);
    QFETCH(QString, entered);
    QFETCH(bool, home);
    QFETCH(QString, prevImg);
    // Comes before docFolderPath(), which depends on it: with mode 0 the picture goes to the
    // title's own folder, with mode 1 to the home copy.
    vq::titlecontext::setDocFolder(dir->path(), homeMode);
    const QString folder = vq::titlecontext::docFolderPath(homeMode != 0);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("images/user_images")));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(folder + QStringLiteral("images/user_images/pic.png")));
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
    auto *album = dynamic_cast<vq::AlbumItem *>(makeItem(addRow(QStringLiteral("album"), QString())));
    QVERIFY(album);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([entered](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // An empty field is left untouched, so that row accepts the dialog without any choice.
        if (!entered.isEmpty())
            prop->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(entered);
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(album, "editProp"));
    const vq::FileItem row = vq::VarnelFile::getItem(album->id);
    // Put back before the first comparison, since a failed one returns at once and would leave the
    // home copy set for the tests that follow.
    vq::titlecontext::setDocFolder(dir->path(), 0);
    // With mode 0 the folder is the title's own and must stay for the fixture to close.
    if (homeMode != 0)
        QDir(folder).removeRecursively();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(row.home, home);
    QCOMPARE(row.prevImg, prevImg);
    QCOMPARE(album->home, home);
    // The qualified name reads the field of the row itself, even if a derived class has a member
    // of the same name.
    QCOMPARE(album->FileItem::prevImg, prevImg);
}

// ---- Flash pages

void TstIconActions::flashOpens_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("named");   // what the message names
    QTest::newRow("page of the title") << "swf/user_swf/a.html" << false << true << "";
    QTest::newRow("missing page") << "swf/user_swf/none.html" << false << false << "none.html";
    // flashOpens() really writes this file beside the title's folder, so it is refused for its
    // place and not for being absent.
    QTest::newRow("page out of the title") << "../venku.html" << false << false << "venku.html";
    // The title is not edited in a home copy: a row of one has its file in
    // the title's folder.
    QTest::newRow("a home copy's row, the title in its own folder") << "swf/user_swf/a.html" << true << true << "";
}

void TstIconActions::flashOpens()
{
    QFETCH(QString, src);
    QFETCH(bool, home);
    QFETCH(bool, opened);
    QFETCH(QString, named);
    dir->writeFile(QStringLiteral("swf/user_swf/a.html"), "<html><body>Flash</body></html>");
    vqtest::writeFileAt(dir->path() + QStringLiteral("/../venku.html"), "<html></html>");
    // openFlash() does not hand out its window. The windows present before the call are noted, so
    // the new one can be found as the difference.
    const QWidgetList tops = QApplication::topLevelWidgets();
    const QSet<QWidget *> before(tops.begin(), tops.end());
    vqtest::ModalAnswerer answerer;
    // Starts at -1 to show whether openFlash() writes to it: for a row of the title it becomes 0,
    // for a home copy's row it keeps the -1.
    int missing = -1;
    QCOMPARE(vq::FlashItem::openFlash(home, src, QStringLiteral("autor"), missing), opened);
    QList<QWidget *> browsers;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!before.contains(widget) && widget->isVisible())
            browsers << widget;
    QCOMPARE(browsers.size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(answerer.shown().size(), 0);
        auto *browser = qobject_cast<vq::Browser *>(browsers.first());
        QVERIFY(browser);
        QCOMPARE(browser->startUrl(), QUrl::fromLocalFile(dir->filePath(src)));
        QVERIFY(browsers.first()->isMaximized() || browsers.first()->windowState() & Qt::WindowMaximized);
        QCOMPARE(missing, home ? -1 : 0);
        // Removed here, or the open browser windows would pile up over the rows.
        delete browsers.first();
        return;
    }
    // A refusal is a single message. Its start, its end and the file name are checked, but not the
    // full path between them.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Soubor \"")), qPrintable(answerer.last().text));
    QVERIFY2(answerer.last().text.endsWith(QStringLiteral("\" nelze použít.")), qPrintable(answerer.last().text));
    QVERIFY2(answerer.last().text.contains(named), qPrintable(answerer.last().text));
}

// ---- an exercise link given a picture of the home copy

void TstIconActions::exerciseCopiedHome_data()
{
    QTest::addColumn<bool>("copyFails");
    QTest::newRow("exercise copied along") << false;
    QTest::newRow("copy fails") << true;
}

void TstIconActions::exerciseCopiedHome()
{
    QFETCH(bool, copyFails);
    const QString exercise = QStringLiteral("swf/user_swf/exc0001/tmpl3.html");
    dir->writeFile(exercise, "<html><body>Cvičení</body></html>");
    // A second file beside the page, to tell a copy of the whole exercise folder from a copy of
    // the page alone.
    dir->writeFile(QStringLiteral("swf/user_swf/exc0001/data.js"), "var a = 1;");
    // The title is now edited in its home copy while the exercise lies in the title's own folder.
    // A link moved to the home copy would lose its page unless the exercise goes along.
    vq::titlecontext::setDocFolder(dir->path(), 1);
    const QString home = vq::titlecontext::docFolderPath(true);
    QVERIFY(QDir().mkpath(home + QStringLiteral("images/user_images")));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(home + QStringLiteral("images/user_images/pic.png")));
    // A plain file where the folder "swf" is needed: no folder can be made below it, so the
    // copying fails without any play with permissions.
    if (copyFails)
        vqtest::writeFileAt(home + QStringLiteral("swf"), "not a folder");
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
    auto *link = dynamic_cast<vq::LinkItem *>(makeItem(addRow(QStringLiteral("link"), exercise,
                                                              QStringLiteral("Cvičení"))));
    QVERIFY(link);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(QStringLiteral("user_images/pic.png"));
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(link, "editProp"));
    // The row is read and the copied files are looked up before the home folder is removed; the
    // checks come after that, so a failed one leaves neither the folder nor the mode behind.
    const vq::FileItem row = vq::VarnelFile::getItem(link->id);
    // The whole exercise folder, in the home copy.
    const bool copied = QFileInfo(home + row.src).isFile()
        && QFileInfo(QFileInfo(home + row.src).absolutePath() + QStringLiteral("/data.js")).isFile();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    QDir(home).removeRecursively();
    // The picture of the home copy puts the link into the home copy.
    QVERIFY(row.home);
    QCOMPARE(row.prevImg, QStringLiteral("images/user_images/pic.png"));
    // When the copying fails, the picture and the home flag are stored all the same, but src keeps
    // the old exercise and the user is told.
    if (copyFails) {
        QCOMPARE(row.src, exercise);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Cvičení nelze zkopírovat")),
                 qPrintable(answerer.last().text));
        return;
    }
    QCOMPARE(answerer.shown().size(), 1);
    // The copy may get another four-digit number than 0001, so only the form of the path is
    // checked; the page keeps its file name.
    QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4}/tmpl3\\.html$")).match(row.src).hasMatch(),
             qPrintable(row.src));
    QVERIFY(copied);
    QCOMPARE(link->src, row.src);
}

// ---- the file a Flash page embeds, fetched before the page opens

void TstIconActions::embeddedFileFetched_data()
{
    QTest::addColumn<QString>("embed");
    QTest::addColumn<bool>("inMirror");
    QTest::addColumn<QString>("written");   // the file the title folder gets, "" none
    QTest::newRow("copied from the local mirror") << "anim.swf" << true << "anim.swf";
    // The page lies three folders deep in the title, so four steps up lead just outside it.
    QTest::newRow("embed leaving the title") << "../../../../venku.swf" << true << "";
    QTest::newRow("download cancelled") << "anim.swf" << false << "";
}

void TstIconActions::embeddedFileFetched()
{
    QFETCH(QString, embed);
    QFETCH(bool, inMirror);
    QFETCH(QString, written);
    const QString folder = QStringLiteral("swf/user_swf/anim1/");
    const QString page = dir->writeFile(folder + QStringLiteral("swfplay.html"),
                                        QStringLiteral("<html><body><embed src=\"%1\" width=\"400\"></body></html>")
                                            .arg(embed)
                                            .toUtf8());
    QTemporaryDir mirror;
    QVERIFY(mirror.isValid());
    // The mirror is laid out by the name of the title's folder, followed by the path within the
    // title.
    const QString serverPath = QFileInfo(dir->path()).fileName() + QLatin1Char('/') + folder + embed;
    // For the embed leaving the title the dots are resolved to a file right in the mirror's
    // folder. It does exist there, so a missing source cannot be the reason why nothing is
    // written.
    const QString mirrored = QDir::cleanPath(mirror.path() + QLatin1Char('/') + serverPath);
    if (inMirror)
        vqtest::writeFileAt(mirrored, "FWS-mirror");
    // The setting is global. It is put back right after the click, before any check could end the
    // test.
    const QString saved = vq::prefs.localDocRootMirror;
    vq::prefs.localDocRootMirror = mirror.path();
    auto *link = dynamic_cast<vq::LinkItem *>(
        makeItem(addRow(QStringLiteral("link"), QUrl::fromLocalFile(page).toString(), QStringLiteral("Animace"))));
    QVERIFY(link);
    // As presented, not edited.
    link->editable = false;
    vqtest::ModalAnswerer answerer;
    // The one answer prepared. When the file is not in the mirror, the download gets no answer of
    // its own and ends as cancelled.
    answerer.push(QMessageBox::Yes);
    link->doAction(false);
    QCoreApplication::processEvents();
    vq::prefs.localDocRootMirror = saved;
    // The place the file would land in if the embed were followed blindly; for the leaving one
    // this is beside the title's folder.
    const QString outsideTarget = QDir::cleanPath(dir->path() + QLatin1Char('/') + folder + embed);
    // Hidden files are listed too, so a partial file left by a cancelled download would show up.
    QStringList files = QDir(dir->filePath(folder)).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QStringList expected{QStringLiteral("swfplay.html")};
    // Put in front to match the sorted list: "anim.swf" comes before "swfplay.html".
    if (!written.isEmpty())
        expected.prepend(written);
    QCOMPARE(files, expected);
    if (!written.isEmpty()) {
        QFile fetched(dir->filePath(folder + written));
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), QByteArray("FWS-mirror"));
    }
    // The slash at the end matters: without it a neighbouring folder whose name merely begins like
    // the title's would count as part of the title.
    if (!outsideTarget.startsWith(dir->path() + QLatin1Char('/')))
        QVERIFY2(!QFileInfo::exists(outsideTarget), qPrintable(outsideTarget));
    // Without a copy at hand the file is downloaded, and here cancelled.
    QCOMPARE(answerer.sawText(QStringLiteral("Stahování souboru anim.swf")), !inMirror);
    // The page itself opens on the desktop in every case.
    QCOMPARE(openedText(recorder.opened), page);
}

// Provides the QApplication that the windows and pictures need. The class is declared in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(TstIconActions)
#include "tst_iconactions.moc"
