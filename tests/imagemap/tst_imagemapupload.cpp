// Sending an exercise map: the halves and their checks, the recognition
// data, the multipart body and its boundary, and the uploads and the
// createRecogData calls against a loopback upload server and the fake web
// service, with the editor's OK, cancelling and refusals.
#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogUpload.h"
#include "imagemap/ImageMapEntry.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapUploadForm.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// "kind@x,y;x,y;...[$x,y;...][=text]" entries joined by blanks.
QList<vq::ImageMapEntry> uploadEntries(const QString &layout)
{
    QList<vq::ImageMapEntry> entries;
    for (const QString &part : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        vq::ImageMapEntry entry;
        // The part "3@10,70;70,70;70,85;10,85=abc" gives kind 3, the text "abc" and one cycle of
        // four points. The kind is not checked here, so a row can pass an unknown one such as 4.
        entry.kind = part.section(QLatin1Char('@'), 0, 0).toInt();
        QString rest = part.section(QLatin1Char('@'), 1);
        // The first equals sign ends the points, so a text may hold further ones. It cannot hold a
        // blank, because the layout was already split at blanks.
        const int eq = rest.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            entry.texts << rest.mid(eq + 1);
            rest = rest.left(eq);
        }
        // Each "$" starts another cycle. Empty parts are skipped, so "2@" gives an entry with no
        // cycles at all, which one row of sides_data() needs.
        for (const QString &ring : rest.split(QLatin1Char('$'), Qt::SkipEmptyParts))
            entry.cycles << vq::ImageMapCycle(-1, -1, ring);
        entries << entry;
    }
    return entries;
}

// Takes a width and a height but writes corners, clockwise from the top left: (10, 20, 100, 40)
// becomes "10,20;110,20;110,60;10,60". The expected strings in the tests hold these far corners,
// not the sizes.
QString rectPoints(int x, int y, int w, int h)
{
    return QStringLiteral("%1,%2;%3,%2;%3,%4;%1,%4").arg(x).arg(y).arg(x + w).arg(y + h);
}

// boundaryAvoidsPicture() compares these bytes whole with the uploaded ones, so the format and the
// quality given here must lead to the same encoding as in the upload code.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return bytes;
}

// The parts of a multipart body by the boundary its header names; each part
// as its header block and its content.
QList<QPair<QByteArray, QByteArray>> multipartParts(const QByteArray &body, const QByteArray &boundary)
{
    QList<QPair<QByteArray, QByteArray>> parts;
    const QByteArray first = "--" + boundary + "\r\n";
    // A body that lacks the opening or the closing delimiter gives an empty list, so the caller's
    // check of the part count fails rather than a later access.
    if (!body.startsWith(first) || !body.endsWith("\r\n--" + boundary + "--\r\n"))
        return parts;
    // The line break before the dashes belongs to the delimiter and not to the part. Searching for
    // both together returns binary content without two extra bytes at its end.
    const QByteArray delimiter = "\r\n--" + boundary;
    int at = first.size();
    while (true) {
        const int end = body.indexOf(delimiter, at);
        if (end < 0)
            break;
        const QByteArray part = body.mid(at, end - at);
        // The first blank line ends the headers. Later ones belong to the content, which matters
        // for a picture that may hold the same four bytes.
        const int split = part.indexOf("\r\n\r\n");
        parts << qMakePair(part.left(split), part.mid(split + 4));
        at = end + delimiter.size();
        // After a delimiter come either two dashes, which close the body, or a line break of two
        // bytes, which is stepped over to reach the next part's headers.
        if (body.mid(at, 2) == "--")
            break;
        at += 2;
    }
    return parts;
}

// The top left quarter is blue and the rest is cream. At 400 by 200 the blue covers 200 by 100
// pixels, the upper part of the left page, and halfPage() samples above and below that border.
QImage uploadPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(250, 240, 220));
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(20, 90, 160));
    return picture;
}

} // namespace

// The window, the upload server and the web service live for the whole run, while init() gives
// each test its own title, user and web service log. The server's request list is never emptied,
// so tests count from a mark. The upload address is a stored setting shared by the tests: one that
// changes it puts it back before its first check that follows the upload.
class TstImageMapUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sides_data();
    void sides();
    void resultMessages_data();
    void resultMessages();
    void fileNameRefused_data();
    void fileNameRefused();
    void boundaryAvoidsPicture();
    void startsOnTenthCall();

    void uploadAddresses_data();
    void uploadAddresses();
    void halfPage_data();
    void halfPage();
    void sentOnOk();
    void sentFromCloseQuestion();
    void checksStopSending_data();
    void checksStopSending();
    void unknownUserStopsRightSide();
    void cancelledUpload_data();
    void cancelledUpload();
    void editorClosedMidUpload();
    void redirectNotFollowed();
    void quotedTitlePathRefused();

private:
    bool openTitleIn(const QString &folderName);
    void closeTitle();
    std::unique_ptr<vq::ImageMapDialog> exerciseDialog(const QString &layout, bool intoModel = true);
    QList<vqtest::LoopbackHttpServer::Request> uploads() const;
    QString prefix() const;

    vq::MainWindow *window = nullptr;
    vqtest::LoopbackHttpServer server;
    vqtest::FakeWsService service;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    QString titleFolder;
    // Owned here and also published as vq::openTitle, so the two must be set and cleared together,
    // as openTitleIn() and closeTitle() do.
    vq::VarnelFile *title = nullptr;
    // Set by openTitleIn() and handed to each dialog that is built. A test may overwrite it before
    // building its dialog, and the next init() sets it again.
    int pageId = -1;
    int imageId = -1;
    // Length of the server's request list when the test began. uploads() returns what came after
    // it.
    int uploadsBefore = 0;
    // The dialogs get a pointer to this list, so it is a member that outlives them and not a
    // temporary.
    QList<vq::ImageMapRegion> noRegions;
};

void TstImageMapUpload::initTestCase()
{
    vq::prefs.load();
    window = vq::MainWindow::instance();
    // The addresses stored below are asked of the server once it listens. They must be stored
    // before a test uploads anything, because an empty setting falls back to the maker's server,
    // as uploadAddresses() shows.
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply accepted;
    accepted.body = "OK";
    // The reply is registered without the query, while the recorded request path keeps it:
    // sentOnOk() expects "?replace=true" there.
    server.setReply("/upload/upload.php", accepted);
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  server.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadFilesUrl"),
                                  server.url(QStringLiteral("/upload/files/")).toString());
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    answers.reset(new vqtest::ModalAnswerer);
}

void TstImageMapUpload::init()
{
    answers->clear();
    // Taken before the title is opened, so requests of earlier tests are left out of what
    // uploads() returns.
    uploadsBefore = server.requests().size();
    service.clearScripts();
    service.clearLog();
    // Code 0 leads to no message, so a test that sets no other answer sees a web service that
    // accepts the record.
    service.answerInteger(QStringLiteral("createRecogData"), 0);
    // The random part gives each test a folder of its own, so a title left behind by an aborted
    // run cannot be met again.
    QVERIFY(openTitleIn(QStringLiteral("Upl152-") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.id = 3;
    user.remote = true;
    user.role = QStringLiteral("teacher");
    // The user carries the MD5 of the password in hex, and the window gets the plain one beside
    // it. sentOnOk() checks that neither form appears in what is sent.
    user.passwd = QString::fromLatin1(QCryptographicHash::hash("heslo", QCryptographicHash::Md5).toHex());
    window->setCurrentUser(user, QStringLiteral("heslo"));
}

// Runs after failed tests too, so an anonymous user or a replaced title does not reach the next
// test.
void TstImageMapUpload::cleanup()
{
    window->setCurrentUser(vq::FileUser(), QString());
    closeTitle();
}

bool TstImageMapUpload::openTitleIn(const QString &folderName)
{
    // init() has already opened a title, so a test that calls this again first has that one closed
    // and its folder removed.
    closeTitle();
    // The server names the title by its path below the documents folder.
    titleFolder = QDir::isAbsolutePath(folderName) ? folderName
                                                   : vq::titlecontext::documentsDir() + QLatin1Char('/') + folderName;
    const QString path = titleFolder + QStringLiteral("/titul.vq");
    // mkpath() makes the missing parents as well, so asking for the images folder also creates the
    // title's folder, in which the file is written next.
    if (!QDir().mkpath(titleFolder + QStringLiteral("/images")) || !vqtest::makeTitleFile(path, QStringLiteral("Titul"), 800, 600))
        return false;
    vq::titlecontext::setDocFolder(titleFolder, 0);
    title = new vq::VarnelFile(path);
    // Published before the checks below. If one of them fails, the title stays set and
    // closeTitle() in cleanup() still releases it and removes the folder.
    vq::openTitle = title;
    if (!title->hasConnection() || title->pageIdsInOrder().isEmpty())
        return false;
    pageId = title->pageIdsInOrder().first();
    // The row names a picture that this function does not write to disk. The dialogs get their
    // picture from memory, so the item is needed for its id.
    vq::FileItem row = vq::newInsertRow(QStringLiteral("image"), 0, 0, 400, 200, QStringLiteral("images/spread.png"));
    imageId = title->insertItem(row, pageId);
    return imageId > 0;
}

void TstImageMapUpload::closeTitle()
{
    // The shared pointer is cleared before the object is deleted, so nothing that runs during the
    // deletion finds a dying title through it. Deleting a null title is harmless, which lets this
    // run before any title was opened.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    // An empty path means the current directory to QDir, so without this test a call with no title
    // open would delete the working directory with its contents.
    if (!titleFolder.isEmpty())
        QDir(titleFolder).removeRecursively();
    titleFolder.clear();
}

// Builds an editor over a 400 by 200 spread, whose middle is therefore x = 200. With intoModel the
// entries also go straight into the model, for tests that call uploadExerciseMap() themselves. The
// tests that press OK or close the editor pass false, so that saving has to bring the regions
// there.
std::unique_ptr<vq::ImageMapDialog> TstImageMapUpload::exerciseDialog(const QString &layout, bool intoModel)
{
    std::unique_ptr<vq::ImageMapDialog> dialog(new vq::ImageMapDialog(
        imageId, pageId, uploadPicture(QSize(400, 200)), QSize(400, 200), QString(), &noRegions));
    const QList<vq::ImageMapEntry> entries = uploadEntries(layout);
    dialog->model().addKindRegions(entries);
    if (intoModel)
        dialog->model().itemRegion = entries;
    dialog->refreshVisibility(false);
    return dialog;
}

QList<vqtest::LoopbackHttpServer::Request> TstImageMapUpload::uploads() const
{
    return server.requests().mid(uploadsBefore);
}

// The expected start of an uploaded file's name: the folder's name, "OCR" and the page's key, each
// followed by "###". The key is the encoded sync id or, where that is empty, "id=" and the page
// id, as in "Folder###OCR###id=5###".
QString TstImageMapUpload::prefix() const
{
    const vq::FilePage *page = title->cachedPage(pageId);
    const QString key = page && !page->syncId.isEmpty()
                            ? QString::fromLatin1(vq::encodeLinkText(page->syncId).constData())
                            : QStringLiteral("id=%1").arg(pageId);
    return QFileInfo(titleFolder).fileName() + QStringLiteral("###OCR###") + key + QStringLiteral("###");
}

void TstImageMapUpload::sides_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");    // recognition data, "-" without a page
    QTest::addColumn<QString>("right");

    // The tests split a map 400 wide, so the left page covers x from 0 to 200 and the right one
    // from 200 to 400.
    const QString leftPage = QStringLiteral("1@") + rectPoints(0, 0, 200, 200);
    const QString rightPage = QStringLiteral("1@") + rectPoints(200, 0, 200, 200);
    // The box at 10,70 with size 60 by 15 is sent by its corners as 10,70,70,85. In its text the
    // escape \v becomes "|" and the doubled backslash a single one.
    QTest::newRow("left page with an exercise and a box")
        << leftPage + QStringLiteral(" 2@") + rectPoints(10, 20, 100, 40) + QStringLiteral(" 3@")
               + rectPoints(10, 70, 60, 15) + QStringLiteral("=a\\vb\\\\c")
        << QString() << QStringLiteral("ANSWERS:10,70,70,85=a|b\\c#EXERCISES:10,20,110,60#PAGES:0,0,200,200")
        << QStringLiteral("-");
    // The exercises keep the order of the entries and are joined by semicolons. A box without text
    // still gets its equals sign, with nothing after it.
    QTest::newRow("box without text, entries in order")
        << rightPage + QStringLiteral(" 3@") + rectPoints(210, 5, 20, 10) + QStringLiteral(" 2@")
               + rectPoints(220, 30, 30, 30) + QStringLiteral(" 2@") + rectPoints(300, 30, 10, 10)
        << QString() << QStringLiteral("-")
        << QStringLiteral("ANSWERS:210,5,230,15=#EXERCISES:220,30,250,60;300,30,310,40#PAGES:200,0,400,200");
    // Both sides of the border: 150 + 50 ends exactly on 200 and still counts as left, while a
    // region that starts at 200 counts as right. Each half gets a record with its own page.
    QTest::newRow("ends on the middle: left; starts there: right")
        << leftPage + QStringLiteral(" ") + rightPage + QStringLiteral(" 2@") + rectPoints(150, 0, 50, 10)
               + QStringLiteral(" 2@") + rectPoints(200, 0, 50, 10)
        << QString() << QStringLiteral("ANSWERS:#EXERCISES:150,0,200,10#PAGES:0,0,200,200")
        << QStringLiteral("ANSWERS:#EXERCISES:200,0,250,10#PAGES:200,0,400,200");
    // The corners are uneven, so the record takes the extremes: x from 10 to 50 and y from 10 to
    // 40.
    QTest::newRow("four points of no rectangle: their box")
        << leftPage + QStringLiteral(" 2@10,10;50,12;48,40;12,38") << QString()
        << QStringLiteral("ANSWERS:#EXERCISES:10,10,50,40#PAGES:0,0,200,200") << QStringLiteral("-");
    // No cycle or a single point is passed over without a word, unlike three points, which stop
    // the sending with a message.
    QTest::newRow("entries without cycles or with one point are skipped")
        << leftPage + QStringLiteral(" 2@ 2@5,5") << QString()
        << QStringLiteral("ANSWERS:#EXERCISES:#PAGES:0,0,200,200") << QStringLiteral("-");
    // This region runs from 150 to 250, past the middle on both sides, so it belongs to neither
    // half.
    QTest::newRow("across the middle")
        << leftPage + QStringLiteral(" 2@") + rectPoints(150, 0, 100, 10)
        << QStringLiteral("Na server neodesláno protože region zasahuje obě poloviny dvoustránky.") << QString()
        << QString();
    QTest::newRow("unknown kind") << QStringLiteral("4@") + rectPoints(0, 0, 10, 10)
                                  << QStringLiteral("Na server neodesláno protože je v datech region neznámého typu.")
                                  << QString() << QString();
    QTest::newRow("two cycles")
        << QStringLiteral("2@") + rectPoints(0, 0, 10, 10) + QLatin1Char('$') + rectPoints(20, 0, 10, 10)
        << QStringLiteral(
               "Na server neodesláno protože regiony sestávající z více cyklů nejsou na serveru podporovány.")
        << QString() << QString();
    QTest::newRow("three points") << QStringLiteral("2@0,0;10,0;10,10")
                                  << QStringLiteral("Na server neodesláno protože server podporuje jen obdélníkové cykly.")
                                  << QString() << QString();
    // All four points have x = 5, so the region has height but no width. The message names its top
    // left point, (5, 7).
    QTest::newRow("no area")
        << QStringLiteral("2@5,7;5,20;5,20;5,7")
        << QStringLiteral("Na server neodesláno protože na pozici (5, 7) je region mající nulovou plochu.") << QString()
        << QString();
    QTest::newRow("two pages left") << leftPage + QStringLiteral(" ") + leftPage
                                    << QStringLiteral("Na server neodesláno protože na levé straně je víc regionů "
                                                      "značících stránku.")
                                    << QString() << QString();
    // With the fault on both sides there is one message naming both, not one for each side.
    QTest::newRow("two pages on each side")
        << leftPage + QStringLiteral(" ") + leftPage + QStringLiteral(" ") + rightPage + QStringLiteral(" ") + rightPage
        << QStringLiteral("Na server neodesláno protože na levé i pravé straně je víc regionů značících stránku.")
        << QString() << QString();
    QTest::newRow("two pages right")
        << rightPage + QStringLiteral(" ") + rightPage
        << QStringLiteral("Na server neodesláno protože na pravé straně je víc regionů značících stránku.") << QString()
        << QString();
    // The page on the left does not serve the right half: a half with a box or an exercise needs a
    // page region of its own.
    QTest::newRow("right box, page only left")
        << leftPage + QStringLiteral(" 3@") + rectPoints(250, 10, 20, 10)
        << QStringLiteral("Na server neodesláno protože na pravé straně je region bez regionu stránky.") << QString()
        << QString();
    QTest::newRow("right box, no page at all")
        << QStringLiteral("3@") + rectPoints(250, 10, 20, 10)
        << QStringLiteral("Na server neodesláno protože na pravé straně je region bez regionu stránky.") << QString()
        << QString();
    QTest::newRow("regions on both sides, no page")
        << QStringLiteral("3@") + rectPoints(250, 10, 20, 10) + QStringLiteral(" 2@") + rectPoints(10, 10, 20, 10)
        << QStringLiteral("Na server neodesláno protože na levé i pravé straně je region bez regionu stránky.")
        << QString() << QString();
    QTest::newRow("left exercise, page only right")
        << rightPage + QStringLiteral(" 2@") + rectPoints(10, 10, 20, 10)
        << QStringLiteral("Na server neodesláno protože na levé straně je region bez regionu stránky.") << QString()
        << QString();
    // No entries and no message, yet the sending is still refused: an empty message alone does not
    // mean that there is something to send.
    QTest::newRow("nothing to send") << QString() << QString() << QString() << QString();
}

void TstImageMapUpload::sides()
{
    QFETCH(QString, entries);
    QFETCH(QString, message);
    QFETCH(QString, left);
    QFETCH(QString, right);
    vq::ImageMapUploadSide sides[2];
    QString said;
    const bool sending = vq::collectImageMapUploadSides(uploadEntries(entries), 400, sides, said);
    QCOMPARE(said, message);
    // A row that sends has something in its left column, at least "-", while a refused row leaves
    // it empty. The column thus holds the expected return value as well.
    QCOMPARE(sending, !left.isEmpty());
    if (!sending)
        return;
    // Index 0 is the left half and index 1 the right. A half without a page is not turned into a
    // record and is compared as "-".
    QCOMPARE(sides[0].pages.isEmpty() ? QStringLiteral("-") : vq::imageMapRecogData(sides[0]), left);
    QCOMPARE(sides[1].pages.isEmpty() ? QStringLiteral("-") : vq::imageMapRecogData(sides[1]), right);
}

void TstImageMapUpload::resultMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << 0 << 0 << QString();
    // Side 0 is the left half and side 1 the right. Code -7 is as silent as 0, although the other
    // negative codes listed here have a text.
    QTest::newRow("-7") << -7 << 1 << QString();
    QTest::newRow("-1 left") << -1 << 0 << QStringLiteral("Odeslání dat levé stránky skončilo neznámou chybou.");
    QTest::newRow("-2 right") << -2 << 1
                              << QStringLiteral("Odeslání dat pravé stránky skončilo chybou při zavírání databázového spojení.");
    // This text names no side, unlike its neighbours. unknownUserStopsRightSide() shows the
    // matching behaviour: after -3 the other half is not tried.
    QTest::newRow("-3 right") << -3 << 1
                              << QStringLiteral("Odeslání dat skončilo chybou - uživatel je neznámý nebo má jiné heslo.");
    QTest::newRow("-4 left") << -4 << 0
                             << QStringLiteral("Server data levé stránky nepřijal protože není nastaven povinný parametr.");
    QTest::newRow("-5 right") << -5 << 1
                              << QStringLiteral("Server data pravé stránky nepřijal protože je neplatný parametr.");
    QTest::newRow("-6 left") << -6 << 0
                             << QStringLiteral("Odeslání dat levé stránky skončilo chybou při vkládání záznamu.");
    // A positive code has no text of its own and is shown by its number.
    QTest::newRow("12 right") << 12 << 1 << QStringLiteral("Odeslání dat pravé stránky skončilo chybou 12.");
}

void TstImageMapUpload::resultMessages()
{
    QFETCH(int, code);
    QFETCH(int, side);
    QFETCH(QString, message);
    QCOMPARE(vq::imageMapRecogResultMessage(code, side), message);
}

void TstImageMapUpload::fileNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    // Letters outside ASCII, the "#" separators and the equals sign of the page key must pass,
    // because real names contain them.
    QTest::newRow("plain") << QStringLiteral("Čítanka###OCR###id=5###page.png") << true;
    QTest::newRow("double quote") << QStringLiteral("a\"b###page.png") << false;
    QTest::newRow("carriage return") << QStringLiteral("a\rb###page.png") << false;
    QTest::newRow("line feed") << QStringLiteral("a\nContent-Type: text/html###page.png") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb###page.png") << false;
    // The zero is put in afterwards at index 1, so it stands inside the name with text behind it.
    // A check that stopped at a zero would miss it.
    QTest::newRow("zero") << QString(QStringLiteral("ab###page.png")).insert(1, QChar(0)) << false;
}

// The file name stands in a quoted header line of the form: one that could
// end the line or the quotes is refused, any other goes in UTF-8.
void TstImageMapUpload::fileNameRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QByteArray body;
    QByteArray boundary;
    QCOMPARE(vq::buildImageMapUploadBody(body, boundary, name, uploadPicture(QSize(8, 8))), allowed);
    if (!allowed) {
        // A refusal must leave the body empty, so a caller has no half-built form to send.
        QVERIFY(body.isEmpty());
        return;
    }
    QVERIFY(body.contains("filename=\"" + name.toUtf8() + "\"\r\n"));
}

// A picture whose bytes hold "--margin" is sent under another boundary that
// they do not hold, and a reader of the header's boundary gets it whole.
void TstImageMapUpload::boundaryAvoidsPicture()
{
    QImage picture = uploadPicture(QSize(16, 16));
    // QImage writes this text into the PNG itself. The check for "--margin" below proves that it
    // stands there uncompressed; without that the test would pass and show nothing.
    picture.setText(QStringLiteral("Comment"), QStringLiteral("\r\n--margin\r\n--margin--\r\n"));
    const QByteArray png = pngBytes(picture);
    QVERIFY(png.contains("--margin"));
    // uploadImage() needs no editor, so it is called without a parent. It returns once the
    // transfer is over, which is why the server's list can be read directly afterwards.
    QVERIFY(vq::ImageMapDialog::uploadImage(nullptr, QStringLiteral("T###OCR###id=1###"), QStringLiteral("page.png"),
                                            picture));
    QCOMPARE(uploads().size(), 1);
    const vqtest::LoopbackHttpServer::Request sent = uploads().first();
    const QByteArray type = sent.headers.value("content-type");
    QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
    // The rest of the header is taken as the boundary, so the test also requires that it stands
    // last and without quotes.
    const QByteArray boundary = type.mid(int(qstrlen("multipart/form-data; boundary=")));
    QVERIFY(boundary != "margin");
    QVERIFY(!png.contains(boundary));
    const auto parts = multipartParts(sent.body, boundary);
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).second, QByteArray("upload.php"));
    QCOMPARE(parts.at(1).second, png);
    QVERIFY(parts.at(1).first.contains("filename=\"T###OCR###id=1###page.png\""));
    // The length in the header must count the form's own lines as well as the picture, because the
    // server reads the body by it.
    QCOMPARE(sent.headers.value("content-length"), QByteArray::number(sent.body.size()));
    QVERIFY(answers->shown().isEmpty());
}

// The uploads go to the configured http or https address, or else to the
// maker's server; no other kind of address is taken.
void TstImageMapUpload::uploadAddresses_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("used");
    const QString maker = QStringLiteral("http://upload.folvex.cz/upload/upload.php?replace=true");
    QTest::newRow("http") << "http://127.0.0.1:8080/u.php?replace=true" << "http://127.0.0.1:8080/u.php?replace=true";
    QTest::newRow("https") << "https://up.example.test/upload/upload.php" << "https://up.example.test/upload/upload.php";
    QTest::newRow("empty") << "" << maker;
    QTest::newRow("file") << "file:///etc/passwd" << maker;
    // The scheme is an accepted one, but there is no host, so looking at the scheme alone would
    // not be enough.
    QTest::newRow("no host") << "http:///upload.php" << maker;
    QTest::newRow("ftp") << "ftp://up.example.test/upload.php" << maker;
}

void TstImageMapUpload::uploadAddresses()
{
    QFETCH(QString, setting);
    QFETCH(QString, used);
    // The setting is kept and put back before the comparison. A failed QCOMPARE leaves the
    // function at once, and later tests would then upload to the row's address.
    const QVariant kept = vq::settingsStore()->value(QStringLiteral("imageMapUploadUrl"));
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"), setting);
    const QString address = vq::imageMapUploadUrl();
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"), kept);
    QCOMPARE(address, used);
}

// A page half is 768 pixels wide, as high as its rectangle's proportion
// gives (halves away from zero), cut from the picture in its own pixels.
void TstImageMapUpload::halfPage_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QSize>("size");
    QTest::newRow("square half") << QSize(400, 200) << QRect(0, 0, 200, 200) << QSize(768, 768);
    // The page is given in map units, while the picture has two pixels for each. The result must
    // have the same size as in the row above.
    QTest::newRow("picture twice the map") << QSize(800, 400) << QRect(0, 0, 200, 200) << QSize(768, 768);
    // 768 * 101 / 300 is 258.56, which gives 259. In the next row 768 * 1 / 400 is 1.92, which
    // gives 2.
    QTest::newRow("rounded height") << QSize(400, 200) << QRect(0, 0, 300, 101) << QSize(768, 259);
    QTest::newRow("thin strip") << QSize(400, 200) << QRect(0, 0, 400, 1) << QSize(768, 2);
}

void TstImageMapUpload::halfPage()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, page);
    QFETCH(QSize, size);
    std::unique_ptr<vq::ImageMapDialog> dialog(new vq::ImageMapDialog(
        imageId, pageId, uploadPicture(pictureSize), QSize(400, 200), QString(), &noRegions));
    const QImage half = dialog->halfPageImage(page);
    QCOMPARE(half.size(), size);
    // The picture's top-left quarter is blue: the top of the left half.
    if (page == QRect(0, 0, 200, 200)) {
        // In the 768 by 768 result the blue fills the upper 384 rows, so row 150 is blue and row
        // 600 is cream. Both points lie well away from the border, where scaling may blend the
        // colours.
        QCOMPARE(QColor(half.pixel(384, 150)), QColor(20, 90, 160));
        QCOMPARE(QColor(half.pixel(384, 600)), QColor(250, 240, 220));
    }
}

// The request starts on the tenth queued call after the dialog is shown,
// so that the dialog is painted before the transfer begins.
void TstImageMapUpload::startsOnTenthCall()
{
    QByteArray body;
    QByteArray boundary;
    QVERIFY(vq::buildImageMapUploadBody(body, boundary, QStringLiteral("T###OCR###id=1###page.png"),
                                        uploadPicture(QSize(8, 8))));
    vq::ImageMapDialogUpload dialog(body, nullptr, boundary);
    QPushButton *button = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // isHidden() is asked rather than isVisible(), which would be false for a button in a dialog
    // that is not shown yet, whatever its own state.
    QVERIFY(button->isHidden());
    dialog.show();
    int calls = 0;
    // Each pass delivers the dialog's queued calls and nothing else. A call queued during a pass
    // waits for the next one, so the passes count the steps. The limit of 20 ends the loop if the
    // sending never starts.
    while (!dialog.isSending() && calls < 20) {
        QCoreApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
        ++calls;
    }
    QCOMPARE(calls, 10);
    QVERIFY(!button->isHidden());
    // The spy is set up before the event loop runs again, so an early end of the transfer cannot
    // be missed.
    QSignalSpy done(&dialog, &QDialog::accepted);
    QVERIFY(done.wait(vqtest::waitMs));
    QCOMPARE(uploads().size(), 1);
    QCOMPARE(uploads().first().body, body);
}

// OK saves the map and hands it over: the spread and the left half go up
// with the form's body byte for byte, then one record of the left half.
void TstImageMapUpload::sentOnOk()
{
    // The entries stay out of the model's saved regions, so the map can reach the server only if
    // OK stores them first.
    auto dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(0, 0, 200, 200) + QStringLiteral(" 2@")
                                     + rectPoints(10, 20, 100, 40) + QStringLiteral(" 3@") + rectPoints(10, 70, 60, 15)
                                     + QStringLiteral("=a\\vb\\\\c"),
                                 false);
    dialog->show();
    // The click returns after the uploads and the web service call have finished, so the checks
    // below need no waiting.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("butOK")), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().text));
    QCOMPARE(dialog->zoom(), 1.0);

    const QList<vqtest::LoopbackHttpServer::Request> sent = uploads();
    QCOMPARE(sent.size(), 2);
    // The whole spread goes first in its own size, 400 by 200. The left half follows, scaled to
    // 768 wide; there is no right half, because no region lies there.
    const QStringList names{QStringLiteral("page.png"), QStringLiteral("pageL.png")};
    const QList<QSize> sizes{QSize(400, 200), QSize(768, 768)};
    const QByteArray password = QCryptographicHash::hash("heslo", QCryptographicHash::Md5).toHex();
    for (int i = 0; i < 2; ++i) {
        const vqtest::LoopbackHttpServer::Request &request = sent.at(i);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/upload/upload.php?replace=true"));
        // Without a clash in the picture's bytes the boundary is plain "margin".
        // boundaryAvoidsPicture() covers the other case.
        QCOMPARE(request.headers.value("content-type"), QByteArray("multipart/form-data; boundary=margin"));
        QCOMPARE(request.headers.value("content-length"), QByteArray::number(request.body.size()));
        const QByteArray head = "--margin\r\n"
                                "Content-Disposition: form-data; name=\"action\"\r\n\r\n"
                                "upload.php\r\n"
                                "--margin\r\n"
                                "Content-Disposition: form-data; name=\"upload_file\"; filename=\""
                                + (prefix() + names.at(i)).toUtf8() + "\"\r\nContent-Type: image/png\r\n\r\n";
        const QByteArray tail = "\r\n--margin--\r\n";
        QVERIFY(request.body.startsWith(head));
        QVERIFY(request.body.endsWith(tail));
        // What remains between the two fixed parts must be the picture alone. The starts and ends
        // are checked first, since the lengths mean nothing otherwise.
        const QByteArray png = request.body.mid(head.size(), request.body.size() - head.size() - tail.size());
        QImage picture;
        QVERIFY(picture.loadFromData(png, "PNG"));
        QCOMPARE(picture.size(), sizes.at(i));
        QVERIFY(!request.body.contains("heslo") && !request.body.contains(password));
    }

    const QList<vqtest::FakeWsService::Request> calls = service.requests(QStringLiteral("createRecogData"));
    QCOMPARE(calls.size(), 1);
    const vqtest::FakeWsService::Request &call = calls.first();
    const vq::FilePage *page = title->cachedPage(pageId);
    QVERIFY(page);
    QCOMPARE(call.value(QStringLiteral("userName")), QStringLiteral("jana@skola.cz"));
    // The title is named by its path below the documents folder, so the folder's name and the
    // file's name are expected, not a full path.
    QCOMPARE(call.value(QStringLiteral("titleResource")), QFileInfo(titleFolder).fileName() + QStringLiteral("/titul.vq"));
    QCOMPARE(call.value(QStringLiteral("pageId")), QString::number(pageId));
    QCOMPARE(call.value(QStringLiteral("pageSyncId")),
             page->syncId.isEmpty() ? QString() : QString::fromLatin1(vq::encodeLinkText(page->syncId).constData()));
    // The half being sent: 0 for the left one, 1 for the right one, as sentFromCloseQuestion()
    // checks.
    QCOMPARE(call.value(QStringLiteral("pageOrd")), QStringLiteral("0"));
    // The address follows from the uploaded name, with each "###" turned into a slash, as in
    // "Folder/OCR/id=5/page.png". It names the whole spread and not the half, because the record's
    // coordinates are those of the spread.
    QCOMPARE(call.value(QStringLiteral("url")),
             server.url(QStringLiteral("/upload/files/")).toString()
                 + QString(prefix()).replace(QLatin1String("###"), QLatin1String("/")) + QStringLiteral("page.png"));
    QCOMPARE(call.value(QStringLiteral("encData")),
             QStringLiteral("ANSWERS:10,70,70,85=a|b\\c#EXERCISES:10,20,110,60#PAGES:0,0,200,200"));
    // The printed number of the half comes from the page's order and the side, with false for the
    // left half and true for the right.
    QCOMPARE(call.value(QStringLiteral("displayPageOrd")), QString::number(title->halfPageNumber(page->ord, false)));
    // The elements in the service's order; the password only signs the call.
    QCOMPARE(call.children(),
             (QStringList{"hash", "userName", "titleResource", "pageId", "pageSyncId", "pageOrd", "url", "encData",
                          "displayPageOrd"}));
    QVERIFY(!call.value(QStringLiteral("hash")).isEmpty());
    QVERIFY(!call.raw.contains("heslo") && !call.raw.contains(password));
}

// Closing the editor and saving at its question sends the map too.
void TstImageMapUpload::sentFromCloseQuestion()
{
    auto dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(200, 0, 200, 200) + QStringLiteral(" 2@")
                                     + rectPoints(220, 20, 50, 50),
                                 false);
    dialog->show();
    // The answer is queued before close(), because the question is asked and answered inside that
    // call.
    answers->push(QMessageBox::Yes);
    dialog->close();
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->last().text, QStringLiteral("Uložit změny?"));
    QCOMPARE(uploads().size(), 2);
    QVERIFY(uploads().at(1).body.contains("###pageR.png\"\r\n"));
    const QList<vqtest::FakeWsService::Request> calls = service.requests(QStringLiteral("createRecogData"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().value(QStringLiteral("pageOrd")), QStringLiteral("1"));
    // The coordinates stay those of the whole spread: the exercise at x = 220 is not moved to the
    // right page's own origin. Its far corner is 220 + 50 and 20 + 50.
    QCOMPARE(calls.first().value(QStringLiteral("encData")),
             QStringLiteral("ANSWERS:#EXERCISES:220,20,270,70#PAGES:200,0,400,200"));
    QCOMPARE(calls.first().value(QStringLiteral("displayPageOrd")),
             QString::number(title->halfPageNumber(title->cachedPage(pageId)->ord, true)));
}

void TstImageMapUpload::checksStopSending_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("setting");   // 0 as it is, 1 a page id of no page, 2 a title outside the documents
    const QString leftPage = QStringLiteral("1@") + rectPoints(0, 0, 200, 200);
    QTest::newRow("across the middle")
        << leftPage + QStringLiteral(" 2@") + rectPoints(150, 0, 100, 10) << false << QStringLiteral("Chyba")
        << QStringLiteral("Na server neodesláno protože region zasahuje obě poloviny dvoustránky.") << 0;
    QTest::newRow("anonymous") << leftPage << true << QStringLiteral("Nepřihlášen")
                               << QStringLiteral("Na server neodesláno protože je anonymní uživatel.") << 0;
    QTest::newRow("no such page") << leftPage << false << QStringLiteral("Chyba")
                                  << QStringLiteral("Stránka mající id = 99999 nebyla nalezena.") << 1;
    QTest::newRow("title outside the documents")
        << leftPage << false << QStringLiteral("Chyba")
        << QStringLiteral("Nepodařilo se zjistit název tohoto zdrojového dokumentu.") << 2;
    QTest::newRow("nothing to send, nothing said") << QString() << false << QString() << QString() << 0;
}

void TstImageMapUpload::checksStopSending()
{
    QFETCH(QString, entries);
    QFETCH(bool, anonymous);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, setting);
    QTemporaryDir outside;
    // An absolute path makes openTitleIn() use the folder as it is, which puts the title outside
    // the documents folder.
    if (setting == 2)
        QVERIFY(openTitleIn(outside.filePath(QStringLiteral("Titul"))));
    // This must come before exerciseDialog(), which hands the id to the dialog when it is built.
    if (setting == 1)
        pageId = 99999;
    if (anonymous) {
        vq::FileUser user;
        user.login = QStringLiteral("Anonymous");
        window->setCurrentUser(user, QString());
    }
    auto dialog = exerciseDialog(entries);
    dialog->uploadExerciseMap();
    // A row with an empty message expects no box at all. The two comparisons below then hold
    // because last() gives empty texts when nothing was shown.
    QCOMPARE(answers->shown().size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(answers->last().title, title);
    QCOMPARE(answers->last().text, message);
    // The checks come before the first transfer, so a refused map leaves nothing on the server,
    // not even the picture of the spread.
    QVERIFY(uploads().isEmpty());
    QVERIFY(service.requests(QStringLiteral("createRecogData")).isEmpty());
}

// -3 for the left half: the right half is not sent.
void TstImageMapUpload::unknownUserStopsRightSide()
{
    service.answerInteger(QStringLiteral("createRecogData"), -3);
    // A page region on each half gives two records to send, so it can be seen whether the second
    // one is tried.
    auto dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(0, 0, 200, 200) + QStringLiteral(" 1@")
                                 + rectPoints(200, 0, 200, 200));
    dialog->uploadExerciseMap();
    // Two pictures arrived, the spread and the left half, before the web service was called. The
    // answer -3 then ends the sending: another half would fail for the same user.
    QCOMPARE(uploads().size(), 2);
    QCOMPARE(service.requests(QStringLiteral("createRecogData")).size(), 1);
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers->last().text, QStringLiteral("Odeslání dat skončilo chybou - uživatel je neznámý nebo má jiné heslo."));
    // Another code lets the right half follow.
    answers->clear();
    service.clearLog();
    // Code -5 concerns one half's data and not the user, so both halves are tried and each gets
    // its own message.
    service.answerInteger(QStringLiteral("createRecogData"), -5);
    dialog->uploadExerciseMap();
    const auto calls = service.requests(QStringLiteral("createRecogData"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(1).value(QStringLiteral("pageOrd")), QStringLiteral("1"));
    QCOMPARE(answers->shown().size(), 2);
    QCOMPARE(answers->shown().at(1).text, QStringLiteral("Server data pravé stránky nepřijal protože je neplatný parametr."));
}

// A server that never answers: "Zrušit" aborts the transfer, the request
// goes and the author is told which picture did not go up.
void TstImageMapUpload::cancelledUpload_data()
{
    QTest::addColumn<bool>("headersSent");
    QTest::newRow("never answers") << false;
    QTest::newRow("stops after the headers") << true;
}

void TstImageMapUpload::cancelledUpload()
{
    QFETCH(bool, headersSent);
    vqtest::LoopbackHttpServer silent;
    QVERIFY(silent.listen());
    vqtest::LoopbackHttpServer::Reply never;
    never.body = "OK";
    // Two ways to hang: the headers arrive and the body never does, or nothing comes for ten
    // minutes, far longer than the test runs.
    if (headersSent)
        never.holdAfter = 0;
    else
        never.delayMs = 600000;
    silent.setReply("/upload/upload.php", never);
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  silent.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    // Becomes null by itself when the dialog is destroyed, which shows after the upload that the
    // dialog was not left behind.
    QPointer<vq::ImageMapDialogUpload> seen;
    QStringList looks;
    QWidget *editorOfUpload = nullptr;
    // uploadExerciseMap() does not return while the upload dialog is open. The timer fires inside
    // that wait and is the test's way to look at the dialog and press its button.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *upload = qobject_cast<vq::ImageMapDialogUpload *>(widget);
            // Waits until the server has the request. Pressing the button earlier would test a
            // transfer that had not begun.
            if (upload && upload->isVisible() && upload->isSending() && !silent.requests().isEmpty()) {
                seen = upload;
                // The texts are collected while the dialog exists and compared after it has gone.
                // A failed QCOMPARE in here would leave the lambda alone and not the test.
                looks = QStringList{upload->windowTitle(),
                                    upload->findChild<QLabel *>(QStringLiteral("label"))->text(),
                                    upload->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(),
                                    QStringLiteral("%1x%2").arg(upload->width()).arg(upload->height()),
                                    upload->windowFlags().testFlag(Qt::FramelessWindowHint) ? QStringLiteral("frameless")
                                                                                            : QStringLiteral("framed"),
                                    upload->parentWidget() == editorOfUpload ? QStringLiteral("on the editor")
                                                                             : QStringLiteral("elsewhere")};
                upload->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
            }
        }
    });
    poll.start(20);
    auto dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(0, 0, 200, 200));
    // The lambda holds this variable by reference, so setting it after connect() but before the
    // upload is in time.
    editorOfUpload = dialog.get();
    dialog->uploadExerciseMap();
    poll.stop();
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  server.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    // One request in all: after the spread fails, the half is not sent and no record is created.
    QCOMPARE(silent.requests().size(), 1);
    QCOMPARE(looks, (QStringList{"Upload", "Probíhá nahrávání obrázku na server...", "Zrušit", "300x100", "frameless",
                                 "on the editor"}));
    QVERIFY(seen.isNull());
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->last().text, QStringLiteral("Nepodařilo se nahrát obrázek page.png na server."));
    QVERIFY(service.requests(QStringLiteral("createRecogData")).isEmpty());
    // The transfer was aborted: the connection the server held is closed.
    if (headersSent)
        VQ_WAIT_VERIFY(silent.heldCount() == 0, QStringLiteral("%1 connections still held").arg(silent.heldCount()));
}

// The editor goes while its picture is on the way: the transfer ends with
// it, nothing more is sent and nobody is told.
void TstImageMapUpload::editorClosedMidUpload()
{
    vqtest::LoopbackHttpServer silent;
    QVERIFY(silent.listen());
    vqtest::LoopbackHttpServer::Reply never;
    never.delayMs = 600000;
    silent.setReply("/upload/upload.php", never);
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  silent.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    std::unique_ptr<vq::ImageMapDialog> dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(0, 0, 200, 200));
    // Watches the same dialog as the owning pointer, so it turns null on reset(). The lambda tests
    // it first and does nothing on later ticks.
    QPointer<vq::ImageMapDialog> editor(dialog.get());
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *upload = editor ? editor->findChild<vq::ImageMapDialogUpload *>() : nullptr;
        // reset() destroys the editor while its uploadExerciseMap() is still on the stack, waiting
        // for the upload. When the wait ends, that method must notice this and leave without
        // touching its members or showing a message.
        if (upload && upload->isSending() && !silent.requests().isEmpty())
            dialog.reset();
    });
    poll.start(20);
    editor->uploadExerciseMap();
    poll.stop();
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  server.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    QVERIFY(editor.isNull());
    QCOMPARE(silent.requests().size(), 1);
    QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().text));
    QVERIFY(service.requests(QStringLiteral("createRecogData")).isEmpty());
    // The released request finds no dialog to call back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // processEvents() does not by itself deliver the deferred deletions, which is why they are
    // asked for by type just above. This call runs what is still queued.
    QCoreApplication::processEvents();
}

// An answer that points elsewhere is a failure shown in the dialog: the
// picture goes to no other address than the configured one.
void TstImageMapUpload::redirectNotFollowed()
{
    vqtest::LoopbackHttpServer::Reply moved;
    // A 307 asks the client to repeat the POST with its body, so following it would send the
    // picture a second time.
    moved.status = 307;
    moved.headers.insert("Location", server.url(QStringLiteral("/elsewhere/upload.php")).toEncoded());
    server.setReply("/moved/upload.php", moved);
    // The second address would accept the picture. A redirect that was followed would therefore
    // end as a success and add a second path to the server's list.
    server.setReply("/elsewhere/upload.php", "OK");
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  server.url(QStringLiteral("/moved/upload.php")).toString());
    QString shownFailure;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *upload = qobject_cast<vq::ImageMapDialogUpload *>(widget);
            auto *button = upload ? upload->findChild<QPushButton *>(QStringLiteral("pushButton")) : nullptr;
            // After a failure the dialog stays open with the reason in its label and a button that
            // now says "OK". It must be pressed here, or uploadImage() would not return.
            if (upload && upload->isVisible() && !upload->isSending() && button && button->text() == QLatin1String("OK")) {
                shownFailure = upload->findChild<QLabel *>(QStringLiteral("label"))->text();
                button->click();
            }
        }
    });
    poll.start(20);
    const bool sent = vq::ImageMapDialog::uploadImage(nullptr, QStringLiteral("T###OCR###id=1###"),
                                                      QStringLiteral("pageR.png"), uploadPicture(QSize(8, 8)));
    poll.stop();
    vq::settingsStore()->setValue(QStringLiteral("imageMapUploadUrl"),
                                  server.url(QStringLiteral("/upload/upload.php?replace=true")).toString());
    QVERIFY(!sent);
    QVERIFY2(shownFailure.startsWith(QStringLiteral("Nahrávání obrázku na server skočilo")), qPrintable(shownFailure));
    // The list holds the one configured path, which proves that the picture went nowhere else on
    // this server.
    QCOMPARE(server.requestedPaths().mid(uploadsBefore), QList<QByteArray>{"/moved/upload.php"});
    // After the dialog with the cause is closed, a message box names the picture, as it does after
    // a cancelled upload.
    QCOMPARE(answers->last().text, QStringLiteral("Nepodařilo se nahrát obrázek pageR.png na server."));
}

// A title whose folder name holds a double quote would end the form's file
// name early: nothing is sent.
void TstImageMapUpload::quotedTitlePathRefused()
{
    // The folder's name opens the uploaded file's name, so the quotes in it reach the form's
    // header line. This replaces the title from init() and needs a file system that allows quotes
    // in names.
    QVERIFY(openTitleIn(QStringLiteral("Upl152 \"q\" ") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    auto dialog = exerciseDialog(QStringLiteral("1@") + rectPoints(0, 0, 200, 200));
    dialog->uploadExerciseMap();
    QCOMPARE(answers->shown().size(), 1);
    // The text speaks of putting the form together, not of a failed transfer. One message is
    // expected, so the half is not tried after the spread.
    QCOMPARE(answers->last().text, QStringLiteral("Nepodařilo se sestavit data pro nahrání obrázku page.png na server."));
    QVERIFY(uploads().isEmpty());
    QVERIFY(service.requests(QStringLiteral("createRecogData")).isEmpty());
}

// Supplies a main() with a QApplication, which the dialogs need. The moc file is included because
// the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstImageMapUpload)
#include "tst_imagemapupload.moc"
