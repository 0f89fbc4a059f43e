// The title library's records, header and tables, and the catalogue's
// records, model and icon downloads: the sort comparisons, the update
// answers and states, the missing workbooks, the cell button's hit test,
// header clicks and resizing, the models' texts and colours, both tables
// painted offscreen over prepared records, a press on a download's pause
// button, and icons fetched from loopback documents servers.

#include "CraftedPictures.h"
#include "DeletableTitle.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/VarnelSettings.h"
#include "titledb/TitleContext.h"
#include "util/BalancedSortTree.h"
#include "mainwindow/MainWindow.h"
#include "net/ModalDownload.h"
#include "titles/CellButton.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/DelTitle.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexDataV.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/ShowDocIndexSID1.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexSID3.h"
#include "titles/ShowDocIndexSID4.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogIconDownload.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogSID0.h"
#include "titles/TitleCatalogSID1.h"
#include "titles/TitleCatalogTV.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "util/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using vq::CommonDocIndexData;
using vq::StudentDocIndexData;
using vq::TitleCatalogTitleDownload;

namespace {

// A click on a table: the kinetic scroller takes the press and hands a
// press and release that did not drag back to the view as posted events.
void clickThroughScroller(QWidget *viewport, const QPoint &at)
{
    // The posted press and release are delivered before the function returns, so a caller can
    // check the outcome on its next line.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::sendPostedEvents();
}


// A student record: infoState, grade, subject, name, file name.
std::unique_ptr<StudentDocIndexData> student(int infoState, int grade, const QString &subject, const QString &name,
                                             const QString &fileName = QStringLiteral("t.vq"))
{
    // The name is no constructor argument; it is normally read from the title file, so the helper
    // sets it afterwards. State, grade and file name go in directly, which lets a test build any
    // record without a file on disk.
    std::unique_ptr<StudentDocIndexData> record(new StudentDocIndexData(
        QDir(), QStringLiteral("f"), fileName, infoState, grade, subject, QStringLiteral("f/t.zip"), QString()));
    record->name = name;
    return record;
}

// Delivers the event at once, past the event queue. The buttons argument is the state after the
// event: a press passes the left button, a release passes none.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Share of the opaque pixels of icon that the picture shows unchanged at
// offset.
double iconMatch(const QImage &picture, const QPoint &offset, const QImage &icon)
{
    // This format keeps colours unmultiplied by alpha, so an opaque icon pixel can be compared
    // directly with the painted one.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // Half transparent pixels were blended with the cell's background and would not match,
            // so they count neither for nor against.
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            // The mask drops the alpha byte and leaves red, green and blue. The caller must keep
            // offset plus icon size inside the picture.
            if ((picture.pixel(offset.x() + x, offset.y() + y) & 0xffffff) == (pixel & 0xffffff))
                ++same;
        }
    // An icon without opaque pixels, or a null one, gives 0 instead of a division by zero, so it
    // fails a check for a high share.
    return opaque ? double(same) / opaque : 0.0;
}

// Pixels of the rectangle whose colour differs from the cell's background.
int inkIn(const QImage &picture, const QRect &rect, QRgb background)
{
    // Both loops include the last line and column, because bottom() and right() of a QRect name
    // the last pixel inside it. Only colour is compared, as in iconMatch.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) != (background & 0xffffff))
                ++ink;
    return ink;
}

// Pixels that differ between two rectangles of the same size.
int differingPixels(const QImage &picture, const QRect &a, const QRect &b)
{
    // The size comes from the first rectangle; the second lends only its corner. Two cells of the
    // same column share their horizontal position, so equal contents give exactly 0.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (picture.pixel(a.left() + x, a.top() + y) != picture.pixel(b.left() + x, b.top() + y))
                ++differing;
    return differing;
}

// True when red, green and blue stay within 3 of their neighbour: (120, 122, 124) passes, (120,
// 125, 125) does not. Plain grey or white background passes too, so callers also ask inkIn whether
// something was painted.
bool greyOnly(const QImage &picture, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (qAbs(c.red() - c.green()) > 3 || qAbs(c.green() - c.blue()) > 3)
                return false;
        }
    return true;
}

// Receives the queued calls of the icon downloads.
class IconReceiver : public QObject
{
    Q_OBJECT
public:
    // The ids in the order of delivery. Their number tells how many downloads reported back, so an
    // empty list means that none did.
    QList<int> ids;
public slots:
    // Calls arrive through the event loop. A test that expects none must therefore process events
    // first, or it would merely see a call that is still queued.
    void iconDownloaded(int id) { ids << id; }
};

} // namespace

// The two servers are replaced before each test and each data row, so replies and request lists
// start empty. Downloads made by heldDownload are not deleted by the tests that start them;
// cleanup() destroys them all. Records and catalogue rows find such a download through the folder
// name it was started with.
class TestTitleLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    // Plays the second source: downloads turn to it after the first server answered 404, and its
    // request list shows whether they did.
    std::unique_ptr<vqtest::LoopbackHttpServer> mirror;

    static QString home() { return vq::titlecontext::homeDocumentsDir(); }

    // A download of the title "folder" whose database request the server
    // holds, so that it keeps running.
    TitleCatalogTitleDownload *heldDownload(const QString &folder)
    {
        // With holdAfter at 0 the server holds the reply back from its first byte. The body of
        // 5000 bytes agrees with the size given to the file list below.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = QByteArray(5000, 'x');
        held.holdAfter = 0;
        // The folder serves as file name too: "run" is asked for as /documents/run/run.vq, and its
        // temporary file is run/run.vq.tmp below home().
        server->setReply(QByteArray("/documents/") + folder.toUtf8() + '/' + folder.toUtf8() + ".vq", held);
        QString message;
        QFile *temp = vq::openTitleTempFile(message, home() + folder + QLatin1Char('/') + folder + QStringLiteral(".vq.tmp"),
                                            false, nullptr);
        if (!temp)
            qWarning("no temporary file: %s", qPrintable(message));
        // The caller gets a plain pointer for looking at the state and must not delete it, since
        // destroyAll() in cleanup() ends it. Tests therefore keep it no longer than their own run.
        return new TitleCatalogTitleDownload(folder, temp, vq::TitleFileList((folder + QLatin1Char('/') + folder + QStringLiteral(".vq")).toUtf8(), 5000),
                                             false, false, false, true);
    }

private slots:
    void initTestCase();
    void delTitleChoices();
    void delTitleModes_data();
    void delTitleModes();
    void init();
    void cleanup();

    void recordOrder_data();
    void recordOrder();
    void sortKeyMove_data();
    void sortKeyMove();
    void updateAnswers_data();
    void updateAnswers();
    void settledAndPending_data();
    void settledAndPending();
    void findByStateWalksPreOrder();
    void missingWorkbooks();
    void refreshInfoAndSearch();
    void catalogueOrder_data();
    void catalogueOrder();
    void catalogueModelRows_data();
    void catalogueModelRows();
    void cellButtonHits();
    void headerClicksAndResizing();
    void headerTitlesFitTheirColumns();
    void modelTexts_data();
    void modelTexts();
    void tablesPaintTheirRecords();
    void pauseButtonPressTogglesWithoutClick();
    void toolTipsShowDownloadStatus();
    void flickScrollsTheTable();
    void modalDownloads_data();
    void modalDownloads();
    void iconDownloads_data();
    void iconDownloads();
    void iconStopFlagDropsTheRequest();
    void iconDownloadsTakeTurns();
};

void TestTitleLibrary::initTestCase()
{
    // Preferences come before the first use of the main window, and both before any test that asks
    // for the home folder.
    vq::loadPreferences();
    // The downloads write below the main window's home documents folder.
    QVERIFY(vq::MainWindow::instance());
    // Pixel comparisons later rely on this picture. If the resources were not linked in, the run
    // stops here with a clear cause instead of in a painting test.
    QVERIFY(QFile::exists(QStringLiteral(":/panel/resources/images/pause.png")));
}

// Goes through three dialogs: a title inside the home folder, one elsewhere, and one whose
// database does not exist. The first may offer the whole title, the second may not, the third must
// refuse to work.
void TestTitleLibrary::delTitleChoices()
{
    // Inside the home documents folder the whole title may go; only handed back.
    const QString home = QDir::cleanPath(vq::titlecontext::homeDocumentsDir()) + QStringLiteral("/deltitle_home");
    // The guard also runs when a check fails and leaves the function early, so no test title stays
    // behind in the home folder.
    const auto cleanHome = qScopeGuard([&] { QDir(home).removeRecursively(); });
    const QString homeTitle = vqtest::makeDeletableTitle(home, true);
    QVERIFY(!homeTitle.isEmpty());
    // Taken before the dialog opens and compared after it is gone: accepting the whole-title
    // choice sets a flag, and the files themselves stay until the caller acts on it.
    const QStringList before = vqtest::filesBelow(home);
    {
        vq::DelTitle dialog(homeTitle, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Odstranit titul"));
        QVERIFY(dialog.rbDelVQ->isEnabled());
        QVERIFY(dialog.rbDelVQ->isChecked());
        // With Cancel as the default button, pressing Return does not start a deletion.
        QVERIFY(dialog.butCancel->isDefault());
        dialog.butOK->click();
        // The flag is the dialog's whole answer for this choice. The partial modes, tested in
        // delTitleModes, remove their files themselves and leave it false.
        QVERIFY(dialog.deleteWhole);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(vqtest::filesBelow(home), before);
    // Elsewhere the whole-title choice is closed.
    QTemporaryDir box;
    const QString shared = vqtest::makeDeletableTitle(box.path() + QStringLiteral("/t"), true);
    QVERIFY(!shared.isEmpty());
    vq::DelTitle dialog(shared, nullptr);
    QVERIFY(!dialog.rbDelVQ->isEnabled());
    // With the whole-title choice disabled, the preselection moves to the mildest of the partial
    // ones, so the dialog never opens with a closed choice checked.
    QVERIFY(dialog.rbKeepBase->isChecked());
    // A database that cannot be opened removes nothing and keeps the dialog.
    vq::DelTitle missing(box.path() + QStringLiteral("/none/x.vq"), nullptr);
    // Must exist before the click. The message is modal, and without something to answer it the
    // click would not return.
    vqtest::ModalAnswerer answers;
    missing.butOK->click();
    QVERIFY(!missing.deleteWhole);
    // A result of 0 means the dialog was not accepted: after the failure the user can still choose
    // or cancel.
    QCOMPARE(missing.result(), 0);
    QCOMPARE(answers.last().title, QStringLiteral("Nelze otevřít databázi"));
    QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se otevřít databázi %1.\nŽádné mazání neproběhlo.")
                                      .arg(QDir::toNativeSeparators(box.path() + QStringLiteral("/none/x.vq"))));
    QVERIFY(!QFile::exists(box.path() + QStringLiteral("/none/x.vq")));
}

// Each row names a radio button, whether the title is published, and the files that must remain.
// The lists stand in sorted order because the test sorts what it finds before comparing.
void TestTitleLibrary::delTitleModes_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("published");
    QTest::addColumn<QStringList>("left");
    const QStringList all = vqtest::deletableTitleFiles();
    // audio/song.mp3 and images/pic.png, still present in the videos row, are gone here, while
    // both page pictures and the film stay. The user's own recording and the database survive in
    // every mode.
    QTest::newRow("keep base") << "rbKeepBase" << true
                               << QStringList{"audio/user.mp3", "images/t_page_12.png",
                                              "images/t_page_12_without_text-0003.png", "swf/v/film.flv",
                                              "swf/v/jarisflvplayer.html", "t.vq"};
    // Compared with the row above, the two page pictures go as well.
    QTest::newRow("without base pages") << "rbDelBase" << true
                                        << QStringList{"audio/user.mp3", "swf/v/film.flv",
                                                       "swf/v/jarisflvplayer.html", "t.vq"};
    // Only the film goes; the player page beside it stays, as do the sounds and pictures that the
    // other modes remove.
    QTest::newRow("videos") << "rbDelVideo" << true
                            << QStringList{"audio/song.mp3", "audio/user.mp3", "images/pic.png",
                                           "images/t_page_12.png", "images/t_page_12_without_text-0003.png",
                                           "swf/v/jarisflvplayer.html", "t.vq"};
    // The same button as in the second row, but for an unpublished title every file remains.
    QTest::newRow("unpublished") << "rbDelBase" << false << all;
}

void TestTitleLibrary::delTitleModes()
{
    QFETCH(QString, choice);
    QFETCH(bool, published);
    QFETCH(QStringList, left);
    QTemporaryDir box;
    const QString folder = box.path() + QStringLiteral("/t");
    const QString path = vqtest::makeDeletableTitle(folder, published);
    QVERIFY(!path.isEmpty());
    vqtest::ModalAnswerer answers;
    vq::DelTitle dialog(path, nullptr);
    // The row's text is the object name of the button. It has to match exactly, because findChild
    // returns null for an unknown name. Checking one button releases the others of its group.
    dialog.findChild<QRadioButton *>(choice)->setChecked(true);
    dialog.butOK->click();
    // These modes do their work inside the dialog, so the caller is not asked to remove the title.
    QVERIFY(!dialog.deleteWhole);
    QStringList files = vqtest::filesBelow(folder);
    // The order in which a directory lists its files is not fixed, so it is made comparable with
    // the expected list.
    files.sort();
    QCOMPARE(files, left);
    if (published) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        // Refused: the dialog stays unaccepted and explains itself, and the file comparison above
        // has already shown that nothing was removed.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(answers.last().title, QStringLiteral("Dokument není vypublikován"));
        QCOMPARE(answers.last().text, QStringLiteral("Dokument %1 není vypublikován.\nŽádné mazání neproběhlo.")
                                          .arg(QDir::toNativeSeparators(path)));
    }
    // Checked on both ways out. A connection left under this name would still hold the database
    // when the next dialog opens one.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("del_title_connection")));
}

// Qt Test calls this before each test function and again before each data row. New servers give
// empty request lists, which the checks on exact numbers of requests depend on.
void TestTitleLibrary::init()
{
    server.reset(new vqtest::LoopbackHttpServer);
    mirror.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(server->listen());
    QVERIFY(mirror->listen());
    // The settings must name the servers of this very run, since a new server may listen on
    // another port than the one before it.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror->url(QString()).toString());
}

void TestTitleLibrary::cleanup()
{
    // The downloads end while their server still exists; only then are the held replies dropped,
    // so that no download takes the broken connection for a failure and turns elsewhere.
    TitleCatalogTitleDownload::destroyAll();
    if (server)
        server->dropHeld();
}

void TestTitleLibrary::recordOrder_data()
{
    // Each side: installed (infoState 0) or not (-1), grade, subject, name,
    // file name; the sign of a against b under 0x1324.
    QTest::addColumn<int>("stateA");
    QTest::addColumn<int>("gradeA");
    QTest::addColumn<QString>("subjectA");
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("fileA");
    QTest::addColumn<int>("stateB");
    QTest::addColumn<int>("gradeB");
    QTest::addColumn<QString>("subjectB");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("fileB");
    QTest::addColumn<int>("expected");
    // Keys are read from the lowest nibble, so 0x1324 means installed (4), grade (2), subject (3),
    // name (1). The first record has grade 0, which sorts last, yet wins because the state is
    // compared earlier.
    QTest::newRow("installed first, whatever the grade") << 0 << 0 << "" << "Z" << "z.vq" << -1 << 1 << "A" << "A" << "a.vq" << -1;
    // Grade 0 means no grade and goes behind 9, although it is the smaller number. Kindergarten,
    // -1, does come before 1.
    QTest::newRow("grade 0 last") << 0 << 0 << "M" << "A" << "a.vq" << 0 << 9 << "M" << "B" << "b.vq" << 1;
    QTest::newRow("kindergarten first") << 0 << -1 << "M" << "B" << "b.vq" << 0 << 1 << "M" << "A" << "a.vq" << -1;
    QTest::newRow("grades ascend") << 0 << 3 << "" << "B" << "b.vq" << 0 << 7 << "" << "A" << "a.vq" << -1;
    // A missing subject sorts behind any named one, although an empty string would normally come
    // first. The names A and B would decide the other way and are not reached.
    QTest::newRow("empty subject last") << 0 << 5 << "" << "A" << "a.vq" << 0 << 5 << "Zeměpis" << "B" << "b.vq" << 1;
    QTest::newRow("subjects by locale") << 0 << 5 << "Biologie" << "B" << "b.vq" << 0 << 5 << "Dějepis" << "A" << "a.vq" << -1;
    QTest::newRow("then names") << 0 << 5 << "M" << "Algebra" << "z.vq" << 0 << 5 << "M" << "Geometrie" << "a.vq" << -1;
    // The empty name loses against "Zz" even though its file name a.vq sorts before z.vq. File
    // names count only when both names are missing, as in the next row.
    QTest::newRow("no name after a name") << 0 << 5 << "M" << "" << "a.vq" << 0 << 5 << "M" << "Zz" << "z.vq" << 1;
    QTest::newRow("two without names by file") << 0 << 5 << "M" << "" << "a.vq" << 0 << 5 << "M" << "" << "b.vq" << -1;
    // Two titles that are both not installed are equal in the first key, and equal everywhere
    // else, so the result is 0.
    QTest::newRow("equal") << -1 << 2 << "M" << "A" << "a.vq" << -1 << 2 << "M" << "A" << "a.vq" << 0;
}

void TestTitleLibrary::recordOrder()
{
    QFETCH(int, stateA);
    QFETCH(int, gradeA);
    QFETCH(QString, subjectA);
    QFETCH(QString, nameA);
    QFETCH(QString, fileA);
    QFETCH(int, stateB);
    QFETCH(int, gradeB);
    QFETCH(QString, subjectB);
    QFETCH(QString, nameB);
    QFETCH(QString, fileB);
    QFETCH(int, expected);
    auto a = student(stateA, gradeA, subjectA, nameA, fileA);
    auto b = student(stateB, gradeB, subjectB, nameB, fileB);
    QCOMPARE(a->compare(b.get(), 0x1324), expected);
    // Swapping the sides must flip the sign. A comparison without this symmetry would give a sort
    // that depends on the starting order.
    QCOMPARE(b->compare(a.get(), 0x1324), -expected);
    // With the name first, a title without a name goes last whatever else.
    if (nameA.isEmpty() != nameB.isEmpty())
        QCOMPARE(a->compare(b.get(), 0x4321), nameA.isEmpty() ? 1 : -1);
}

// An order is a number whose nibbles are keys, the first key lowest. Moving one to the front
// shifts the keys that stood before it up by one place and leaves the rest.
void TestTitleLibrary::sortKeyMove_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Read from the lowest nibble, 4 2 3 1 becomes 2 4 3 1, which is written 0x1342.
    QTest::newRow("second key") << 0x1324 << 2 << 0x1342;
    QTest::newRow("last key") << 0x1324 << 1 << 0x3241;
    QTest::newRow("already first") << 0x1324 << 4 << 0x1324;
    // The keys 1 2 3 4 5 become 3 1 2 4 5: only 1 and 2 move up, 4 and 5 keep their places.
    QTest::newRow("keys after it stay") << 0x54321 << 3 << 0x54213;
    // The key sits in the highest nibble, so all others shift. The zero in the lowest nibble moves
    // along like a key: 0 6 5 4 3 2 1 7 becomes 7 0 6 5 4 3 2 1.
    QTest::newRow("eighth nibble") << int(0x71234560) << 7 << 0x12345607;
    QTest::newRow("absent: unchanged") << 0x1324 << 9 << 0x1324;
}

void TestTitleLibrary::sortKeyMove()
{
    QFETCH(int, order);
    QFETCH(int, key);
    QFETCH(int, expected);
    // The order is changed in place through its first parameter, so the same variable is compared
    // afterwards.
    vq::moveSortCriterionToFront(order, key);
    QCOMPARE(order, expected);
}

// State 1 means an answer is awaited. The rows lead from it to 0x40 for an accepted answer, 0x20
// for a malformed one and 0x10 for an empty table. The version starts as "old", so a row shows
// whether it was replaced.
void TestTitleLibrary::updateAnswers_data()
{
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<bool>("emptyTable");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("version");
    // The version is the run of eight digits at the start; what follows from "#" on is cut off.
    QTest::newRow("eight digits and more") << 1 << false << true << "20240131#abc" << 0x40 << "20240131";
    QTest::newRow("eight digits") << 1 << false << true << "20240131" << 0x40 << "20240131";
    QTest::newRow("seven digits") << 1 << false << true << "2024013" << 0x20 << "old";
    // Eight digits are not enough, the first one is checked too: 3 is turned down where 2 is
    // accepted.
    QTest::newRow("begins with another digit") << 1 << false << true << "30240131" << 0x20 << "old";
    // A ninth digit makes the answer malformed. It is not shortened to the first eight.
    QTest::newRow("nine digits") << 1 << false << true << "202401311" << 0x20 << "old";
    // An empty answer for a listed title is valid and clears the version, unlike a table without
    // any entries in the next row.
    QTest::newRow("empty answer") << 1 << false << true << "" << 0x40 << "";
    QTest::newRow("empty table") << 1 << true << false << "" << 0x10 << "old";
    // The table has entries but none for this title, so the record keeps waiting in state 1.
    QTest::newRow("not listed") << 1 << false << false << "" << 1 << "old";
    // The record was not waiting, so even a well-formed answer leaves its state and version alone.
    QTest::newRow("not asked") << 0x40 << false << true << "20240131" << 0x40 << "old";
}

void TestTitleLibrary::updateAnswers()
{
    QFETCH(int, stateBefore);
    QFETCH(bool, emptyTable);
    QFETCH(bool, listed);
    QFETCH(QString, answer);
    QFETCH(int, state);
    QFETCH(QString, version);
    auto record = student(0, 1, QString(), QStringLiteral("A"));
    record->updateState = stateBefore;
    record->serverVersion = QStringLiteral("old");
    QHash<QString, QString> table;
    // Answers are looked up by the record's relative path. The foreign key makes a table that is
    // filled but does not know this title.
    if (!emptyTable)
        table.insert(listed ? record->relativePath() : QStringLiteral("other/o.vq"), answer);
    record->applyUpdateAnswer(table);
    QCOMPARE(record->updateState, state);
    QCOMPARE(record->serverVersion, version);
}

// The two answers are not opposites: a title may be neither settled nor pending, as the downloaded
// row shows. A title with workbooks depends on their states as well as on its own.
void TestTitleLibrary::settledAndPending_data()
{
    QTest::addColumn<int>("infoState");
    QTest::addColumn<int>("updateState");
    QTest::addColumn<int>("workbookInfo");   // -9: no workbook
    QTest::addColumn<int>("workbookUpdate");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("pending");
    // A title that is not installed has nothing to ask the server, so it is settled with update
    // state 0, which is pending for an installed one.
    QTest::newRow("not installed") << -1 << 0 << -9 << 0 << true << false;
    QTest::newRow("being read") << 1 << 0 << -9 << 0 << false << true;
    QTest::newRow("read, new") << 0 << 0 << -9 << 0 << false << true;
    QTest::newRow("asked") << 0 << 0x40 << -9 << 0 << false << true;
    // State 0x1000 is neither: nothing is left to wait for, yet the record does not count as
    // settled.
    QTest::newRow("downloaded") << 0 << 0x1000 << -9 << 0 << false << false;
    QTest::newRow("no info") << 0 << 0x10 << -9 << 0 << true << false;
    // The title alone would be settled at 0x10; its workbook, still being read, keeps the whole
    // record pending.
    QTest::newRow("no info, workbook being read") << 0 << 0x10 << 1 << 0 << false << true;
    QTest::newRow("no info, workbook settled") << 0 << 0x10 << 0 << 0x20 << true << false;
    QTest::newRow("update available") << 0 << 0x200 << -9 << 0 << false << true;
    // The title's own failure, 0x800, is final, but the workbook has not been asked yet. Once that
    // has its answer, in the next row, the record is settled.
    QTest::newRow("update failed, workbook new") << 0 << 0x800 << 0 << 0 << false << true;
    QTest::newRow("update failed, workbook answered") << 0 << 0x800 << 0 << 0x10 << true << false;
}

void TestTitleLibrary::settledAndPending()
{
    QFETCH(int, infoState);
    QFETCH(int, updateState);
    QFETCH(int, workbookInfo);
    QFETCH(int, workbookUpdate);
    QFETCH(bool, settled);
    QFETCH(bool, pending);
    auto record = student(infoState, 1, QString(), QStringLiteral("A"));
    record->updateState = updateState;
    // Built in every row but attached only when the row has a workbook. The list holds plain
    // pointers, so the object must live until both questions are asked.
    auto workbook = student(workbookInfo, 1, QString(), QStringLiteral("PS"));
    workbook->updateState = workbookUpdate;
    if (workbookInfo != -9)
        record->workbooks << workbook.get();
    QCOMPARE(record->isSettled(), settled);
    QCOMPARE(record->isPending(), pending);
}

// The tree is T with the workbooks W1 and W2, and W1a below W1. The walk visits T, W1, W1a, W2,
// each parent before its children.
void TestTitleLibrary::findByStateWalksPreOrder()
{
    auto title = student(0, 1, QString(), QStringLiteral("T"));
    auto first = student(0, 1, QString(), QStringLiteral("W1"));
    auto inner = student(0, 1, QString(), QStringLiteral("W1a"));
    auto second = student(0, 1, QString(), QStringLiteral("W2"));
    title->workbooks << first.get() << second.get();
    first->workbooks << inner.get();
    inner->updateState = 0x200;
    second->updateState = 0x200;
    // Both W1a and W2 carry the state. W1a comes first because the walk goes down into W1 before
    // it moves on to its neighbour.
    QCOMPARE(title->findByState(0x200, nullptr), static_cast<CommonDocIndexData *>(inner.get()));
    // Passing the last hit continues behind it, so repeated calls visit each match once. A null
    // start begins at the root.
    QCOMPARE(title->findByState(0x200, inner.get()), static_cast<CommonDocIndexData *>(second.get()));
    QCOMPARE(title->findByState(0x800, nullptr), static_cast<CommonDocIndexData *>(nullptr));
    title->updateState = 0x200;
    // The root is part of its own search and, being visited first, hides the matches below it.
    QCOMPARE(title->findByState(0x200, nullptr), static_cast<CommonDocIndexData *>(title.get()));
    QVERIFY(!title->anyUpdateDownloading());
    // 0x200 did not count as downloading, 0x400 does. The question covers workbooks too, since the
    // title's own state is still 0x200.
    second->updateState = 0x400;
    QVERIFY(title->anyUpdateDownloading());
}

void TestTitleLibrary::missingWorkbooks()
{
    QTemporaryDir box;
    QVERIFY(box.isValid());
    // Ends with a slash, so relative paths can be put straight behind it.
    const QString documents = box.filePath(QStringLiteral("documents/"));
    QVERIFY(QDir().mkpath(documents + QStringLiteral("alg")));
    QFile present(documents + QStringLiteral("alg/algps.vq"));
    // An empty file is enough: the question is whether the path exists, not whether it is a usable
    // title.
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    const QString assoc = QStringLiteral(
        "documents/geops/geops.vq:"          // kept
        "other/x/x.vq:"                      // no documents/ prefix
        "documents/onlyfolder/:"             // a folder only
        "documents/alg/algps.vq:"            // exists
        "documents/geops/geops.vq:"          // the same again
        "::"                                 // empty parts
        "documents/../outside/o.vq:"         // leaves the documents folder
        "documents/top.vq:"                  // in the documents folder itself
        "documents\\bio\\bio_PL.vq");        // backslashes count as "/"
    QCOMPARE(CommonDocIndexData::missingWorkbooks(documents, assoc),
             QStringList({QStringLiteral("geops/geops.vq"), QStringLiteral("bio/bio_PL.vq")}));
}

// One record goes through three states of its file: readable, deleted and replaced by plain text.
// Each refresh starts with the fields the step before left behind, so the order of the steps
// matters.
void TestTitleLibrary::refreshInfoAndSearch()
{
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const QString path = box.filePath(QStringLiteral("mat/Matematika7.vq"));
    QVERIFY(QDir().mkpath(box.filePath(QStringLiteral("mat"))));
    QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Matematika 7"), 800, 600));
    StudentDocIndexData record(QDir(box.filePath(QStringLiteral("mat"))), QStringLiteral("mat"),
                               QStringLiteral("Matematika7.vq"), 1, 7, QString(), QStringLiteral("mat/x.zip"), QString());
    // The record starts in state 1 with no name; the refresh reads the file and returns 0.
    QCOMPARE(record.refreshInfo(), 0);
    QCOMPARE(record.name, QStringLiteral("Matematika 7"));
    QVERIFY(record.infoLabel);
    // The label shows the name in bold above the description, while infoText holds the description
    // alone.
    QVERIFY(record.infoLabel->text().startsWith(QStringLiteral("<b>Matematika 7</b><br/>")));
    QCOMPARE(record.infoText, record.description);
    // The search: name, file name and the description's plain text, any case.
    record.description = QStringLiteral("Kapitola o <i>zlomcích</i><br/>a rovnicích");
    QVERIFY(record.matches(QStringLiteral("matematika")));
    // Found in the file name Matematika7.vq regardless of case; the title's name contains no dot.
    QVERIFY(record.matches(QStringLiteral("7.VQ")));
    QVERIFY(record.matches(QStringLiteral("ZLOMCÍCH")));
    // Markup is removed before the search, so a tag is not found although the description contains
    // it.
    QVERIFY(!record.matches(QStringLiteral("<i>")));
    QVERIFY(!record.matches(QStringLiteral("fyzika")));
    // A deleted file: the stored fields go, the label stays.
    record.publishedText = QStringLiteral("Vydáno 31.05.2012");
    record.updatedOn = QStringLiteral("2012-05-31");
    record.assocFiles = QStringLiteral("documents/a/a.vq");
    QLabel *label = record.infoLabel;
    QVERIFY(QFile::remove(path));
    // The fields were filled by hand just before, so finding them empty proves that the failed
    // refresh cleared them.
    QCOMPARE(record.refreshInfo(), -1);
    QVERIFY(record.publishedText.isEmpty());
    QVERIFY(record.updatedOn.isEmpty());
    QVERIFY(record.assocFiles.isEmpty());
    // Compares the pointer kept earlier: the label is the same object, neither deleted nor built
    // anew.
    QCOMPARE(record.infoLabel, label);
    // A file that is no database: the label goes, so column 1 shows the
    // model's error text.
    QFile junk(path);
    // Writing recreates the file at the path that was just removed, now with content SQLite cannot
    // read.
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("no database at all");
    junk.close();
    QCOMPARE(record.refreshInfo(), -3);
    QVERIFY(!record.infoLabel);
}

// In this comparison 4 stands for the grade, 5 for the subject and 0 for the code. As in the
// library, keys are read from the lowest nibble.
void TestTitleLibrary::catalogueOrder_data()
{
    QTest::addColumn<int>("gradeA");
    QTest::addColumn<QString>("subjectA");
    QTest::addColumn<int>("gradeB");
    QTest::addColumn<QString>("subjectB");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("expected");
    // Grade 0 goes behind the real grades here too, and the next row checks the reverse direction.
    QTest::newRow("5 before 0") << 5 << "" << 0 << "" << 4 << -1;
    QTest::newRow("0 after 5") << 0 << "" << 5 << "" << 4 << 1;
    QTest::newRow("3 before 7") << 3 << "" << 7 << "" << 4 << -1;
    // Key 5 finds two empty subjects equal. The next nibble is 0, so the codes A1 and B1 decide.
    QTest::newRow("empty subjects equal, code decides") << 1 << "" << 1 << "" << 0x05 << -1;
    QTest::newRow("subject before empty") << 1 << "M" << 1 << "" << 5 << -1;
    QTest::newRow("zero nibble compares the code") << 1 << "" << 1 << "" << 0 << -1;
    // The lowest nibble is 0, so the code decides at once. The test also tries 0x4444444, where
    // equal grades decide nothing: without a limit on the rounds the code would be reached after
    // the last nibble and give -1, but the result is 0.
    QTest::newRow("seventh key never read") << 1 << "" << 1 << "" << 0x4444440 << -1;
}

void TestTitleLibrary::catalogueOrder()
{
    QFETCH(int, gradeA);
    QFETCH(QString, subjectA);
    QFETCH(int, gradeB);
    QFETCH(QString, subjectB);
    QFETCH(int, order);
    QFETCH(int, expected);
    IconReceiver receiver;
    QFont font;
    // Both titles share the name and the version. Path and code differ, so a result other than 0
    // can be traced to the key in question.
    vq::TitleCatalogData a(&receiver, QStringLiteral("alg/alg.zip"), QStringLiteral("Algebra"), QString(), QString(),
                           QStringLiteral("20240101"), QStringLiteral("A1"), gradeA, subjectA, QString(), font);
    vq::TitleCatalogData b(&receiver, QStringLiteral("geo/geo.zip"), QStringLiteral("Algebra"), QString(), QString(),
                           QStringLiteral("20240101"), QStringLiteral("B1"), gradeB, subjectB, QString(), font);
    QCOMPARE(a.compare(b, order), expected);
    if (order == 0x4444440)
        QCOMPARE(a.compare(b, 0x4444444), 0);   // six grade rounds, the seventh nibble unread
}

// Each title takes four rows, the last one without its closing row: 4 * 3 - 1 = 11. The title line
// itself is the second of the four, at row 4 * i + 1.
void TestTitleLibrary::catalogueModelRows_data()
{
    QTest::addColumn<int>("titles");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 3;
    QTest::newRow("three") << 3 << 11;
}

void TestTitleLibrary::catalogueModelRows()
{
    QFETCH(int, titles);
    QFETCH(int, rows);
    IconReceiver receiver;
    std::vector<std::unique_ptr<vq::TitleCatalogData>> owned;
    QVector<vq::TitleCatalogData *> array;
    for (int i = 0; i < titles; ++i) {
        // The grades run -1, 0, 1, which covers the three kinds of label checked at the end:
        // kindergarten, empty and a number.
        owned.emplace_back(new vq::TitleCatalogData(&receiver, QStringLiteral("t%1/t.zip").arg(i), QStringLiteral("T"),
                                                    QString(), QString(), QString(), QString(), i - 1, QString(),
                                                    QString(), QFont()));
        array << owned.back().get();
    }
    // The model gets the bare array with its length. The vector must not grow afterwards, or the
    // pointer would go stale.
    vq::TitleCatalogModel model(array.data(), titles);
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.columnCount(), 9);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refreshColumns(0, 8);
    // A refresh sends one signal for the whole range of columns, and none for a model without
    // rows.
    QCOMPARE(changed.count(), titles ? 1 : 0);
    if (!titles)
        return;
    QCOMPARE(model.data(model.index(1, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Row 0 is a dividing line above the first title and has a grey ground; row 1, the title line,
    // has no colour of its own.
    QCOMPARE(model.data(model.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(154, 154, 154));
    QVERIFY(!model.data(model.index(1, 3), Qt::BackgroundRole).isValid());
    QVERIFY(!model.data(model.index(1, 7), Qt::ForegroundRole).isValid());
    // A row of -1 gives an invalid index, for which even the alignment comes back empty.
    QVERIFY(!model.data(model.index(-1, 3), Qt::TextAlignmentRole).isValid());
    // The grade labels: kindergarten "MŠ", a grade with a dot, 0 nothing.
    QCOMPARE(owned.front()->label(2)->text(), QStringLiteral("MŠ"));
    if (titles == 3) {
        QCOMPARE(owned[1]->label(2)->text(), QString());
        QCOMPARE(owned[2]->label(2)->text(), QStringLiteral("1."));
    }
}

void TestTitleLibrary::cellButtonHits()
{
    QStandardItemModel model(3, 3);
    QTableView view;
    // With the grid on, visualRect would be one pixel narrower and lower than the section, and the
    // numbers below would be off.
    view.setShowGrid(false);
    view.setModel(&model);
    view.resize(400, 300);
    for (int c = 0; c < 3; ++c)
        view.setColumnWidth(c, 100);
    for (int r = 0; r < 3; ++r)
        view.setRowHeight(r, 40);
    const QRect cell = view.visualRect(model.index(1, 1));
    QPixmap target(400, 300);
    QPainter painter(&target);
    vq::CellButton button;
    QVERIFY(!button.contains(&view, cell.center()));   // nothing recorded
    QPixmap icon(20, 10);
    icon.fill(Qt::red);
    // The button goes to the right end of the span: 80 - 20 = 60 from the span's left edge. The
    // returned offset tells the caller how much room is left for other content.
    const int left = button.draw(&painter, cell, cell.left(), 80, icon);
    QCOMPARE(left, 60);
    // The height is centred in the cell: (40 - 10) / 2 = 15 below its top.
    const QRect drawn(cell.left() + 60, cell.top() + (40 - 10) / 2, 20, 10);
    QVERIFY(button.contains(&view, drawn.topLeft()));
    QVERIFY(button.contains(&view, drawn.bottomRight()));
    QVERIFY(button.contains(&view, drawn.center()));
    // From here each side is probed one pixel outside, against the corners above that still hit.
    // An error of one in any comparison would show.
    QVERIFY(!button.contains(&view, drawn.topLeft() - QPoint(1, 0)));
    QVERIFY(!button.contains(&view, drawn.bottomRight() + QPoint(1, 0)));
    QVERIFY(!button.contains(&view, drawn.topLeft() - QPoint(0, 1)));
    QVERIFY(!button.contains(&view, drawn.bottomRight() + QPoint(0, 1)));
    // Clearing forgets the place, so a button that is no longer drawn cannot be pressed.
    button.clear();
    QVERIFY(!button.contains(&view, drawn.center()));
    // Too large for the span and the cell: scaled into 30 x 40, aspect kept,
    // and the caller's pixmap is the scaled copy.
    QPixmap large(120, 60);
    large.fill(Qt::blue);
    // The width is the tighter limit: 30 / 120 is a quarter, and 60 / 4 gives 15. The picture then
    // fills the span, which leaves an offset of 0.
    QCOMPARE(button.draw(&painter, cell, cell.left(), 30, large), 0);
    QCOMPARE(large.size(), QSize(30, 15));
}

void TestTitleLibrary::headerClicksAndResizing()
{
    QList<CommonDocIndexData *> records;
    vq::StudentDocIndexModel model(&records);
    auto record = student(0, 1, QString(), QStringLiteral("A"));
    // Added after the model was built: the model keeps the address of the list and sees the new
    // record.
    records << record.get();
    QTableView view;
    view.setModel(&model);
    view.resize(800, 200);
    for (int c = 0; c < 8; ++c)
        view.setColumnWidth(c, 90);
    vq::CommonDocIndexColumn columns[8];
    const char *titles[] = {"", "Název", "Roč.", "Předmět", "Stav", "", "", ""};
    // Columns 1 to 3 are sortable. Their numbers are also the keys in the sort order, so a click
    // on column 2 moves key 2.
    for (int c = 0; c < 8; ++c)
        columns[c].setColumn(QString::fromUtf8(titles[c]), c >= 1 && c <= 3, c <= 6);
    vq::CommonDocIndexHeader header(&view, columns, 8, 0x1324);
    header.resize(800, header.sizeHint().height());
    QVERIFY(header.sizeHint().height() >= 20);
    QCOMPARE(header.sizeHint().width(), 65000);
    // Painting is what computes the place of each title. The clicks below need titleX and
    // titleWidth, so the header must be painted before them.
    header.grab();
    QSignalSpy changed(&header, &vq::CommonDocIndexHeader::compareOrdChanged);
    // The four columns with a text must have got a width by now, otherwise the clicks would aim at
    // nothing.
    for (int c = 1; c <= 4; ++c)
        QVERIFY2(columns[c].titleWidth > 0, qPrintable(QString::number(c)));

    // A click on the grade title makes it the first key; the others keep
    // their order.
    const auto clickTitle = [&](int column) {
        // Aims at the middle of the title as last painted; the values are read at the time of the
        // click.
        const QPoint at(columns[column].titleX + columns[column].titleWidth / 2, 5);
        sendMouse(&header, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(&header, QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
    clickTitle(2);
    QCOMPARE(header.sortOrder(), 0x1342);
    QCOMPARE(changed.count(), 1);
    // An order that stays the same sends no signal, so the table is not sorted again for nothing.
    clickTitle(2);   // already the first key
    QCOMPARE(header.sortOrder(), 0x1342);
    QCOMPARE(changed.count(), 1);
    clickTitle(4);   // "Stav" does not sort
    QCOMPARE(header.sortOrder(), 0x1342);
    QCOMPARE(changed.count(), 1);
    // From 0x1342, key 1 moves from the last place to the first, giving 0x3421. The grade is now
    // second, so earlier choices still order the equal names.
    clickTitle(1);
    QCOMPARE(header.sortOrder(), 0x3421);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(header.mode(), 0);

    // Dragging the separator right of column 2.
    header.grab();
    // The separator lies where the column ends. A press there starts resizing, mode 1, instead of
    // a click on a title.
    const int edge = columns[2].x + columns[2].width;
    sendMouse(&header, QEvent::MouseButtonPress, QPoint(edge, 5), Qt::LeftButton);
    QCOMPARE(header.mode(), 1);
    // 25 pixels to the right of the edge: 90 + 25 = 115.
    sendMouse(&header, QEvent::MouseMove, QPoint(edge + 25, 5), Qt::LeftButton);
    QCOMPARE(view.columnWidth(2), 115);
    // Far left of the column's left edge: 0, never negative.
    sendMouse(&header, QEvent::MouseMove, QPoint(columns[2].x - 40, 5), Qt::LeftButton);
    // The pointer is 40 pixels left of the column's own edge, which would make the width -40.
    QCOMPARE(view.columnWidth(2), 0);
    sendMouse(&header, QEvent::MouseButtonRelease, QPoint(columns[2].x - 40, 5), Qt::NoButton);
    QCOMPARE(header.mode(), 0);
    // The drag passed over titles and ended among them, yet no sort was triggered.
    QCOMPARE(changed.count(), 2);
}

// Eight columns carry the same text at different widths. Four cases matter: the title fits, it is
// shortened, the column is too narrow to try, and not even one dot fits.
void TestTitleLibrary::headerTitlesFitTheirColumns()
{
    QList<CommonDocIndexData *> records;
    vq::StudentDocIndexModel model(&records);
    std::atomic<bool> closing{false};
    vq::CommonDocIndexTV view(&records, &closing);
    view.setModel(&model);
    view.resize(800, 200);
    vq::CommonDocIndexColumn columns[8];
    for (int c = 0; c < 8; ++c)
        columns[c].setColumn(QStringLiteral("Předmět"), true, true);
    vq::CommonDocIndexHeader header(&view, columns, 8, 0x1324);
    header.resize(800, header.sizeHint().height());
    // Measures the title as the header does, with the header's font and the underline, so no pixel
    // width is fixed in the test and other fonts work as well.
    QLabel probe(QStringLiteral("Předmět"));
    QFont font = header.font();
    font.setUnderline(true);
    probe.setFont(font);
    const int full = probe.sizeHint().width();
    probe.setText(QStringLiteral("."));
    const int dot = probe.sizeHint().width();
    // One pixel of the column is not available to the title. With ten to spare, 9 remain, half of
    // that is 4, and the title starts 5 pixels from the column's left edge.
    view.setColumnWidth(0, full + 10);   // fits whole
    view.setColumnWidth(1, full / 2);    // shortened
    view.setColumnWidth(2, 3);           // too narrow to try
    // The column is as wide as the dot itself, and less the one pixel the dot no longer fits. The
    // lower limit of 4 keeps it out of the case tested by column 2.
    view.setColumnWidth(3, qMax(4, dot)); // not even "." fits
    for (int c = 4; c < 8; ++c)
        view.setColumnWidth(c, 60);
    // Paints the header and thereby fills in the title widths that are checked next.
    header.grab();
    QCOMPARE(columns[0].titleWidth, full);
    QVERIFY(columns[1].titleWidth > 0);
    QVERIFY(columns[1].titleWidth <= columns[1].width - 1);
    // Shorter than the whole title but not empty: the text was cut, not left out.
    QVERIFY(columns[1].titleWidth < full);
    QCOMPARE(columns[2].titleWidth, 0);
    // With a font whose dot is narrower than 4 pixels, column 3 has room for it and nothing can be
    // expected here.
    if (dot >= 4)
        QCOMPARE(columns[3].titleWidth, 0);
    // Centred in its column.
    QCOMPARE(columns[0].titleX, columns[0].x + ((columns[0].width - 1 - full) >> 1) + 1);
}

void TestTitleLibrary::modelTexts_data()
{
    // table: 0 teacher, 1 student, 2 teacher catalogue entry
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("infoState");
    QTest::addColumn<bool>("withLabel");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // An invalid colour stands for "no foreground expected"; the test checks for validity before
    // it compares.
    const QColor none;
    QTest::newRow("teacher missing") << 0 << -1 << false << 0 << 1 << "Databáze Matematika7.vq na disku není!" << QColor(Qt::red);
    // The teacher's table leaves the text out when a label exists, since the label is drawn in the
    // same cell. The red stays.
    QTest::newRow("teacher missing with label") << 0 << -1 << true << 0 << 1 << "" << QColor(Qt::red);
    QTest::newRow("teacher unopenable") << 0 << -2 << false << 0 << 1 << "Databázi Matematika7.vq nelze otevřít!" << QColor(Qt::red);
    QTest::newRow("teacher damaged") << 0 << -3 << false << 0 << 1 << "Databáze Matematika7.vq je poškozená!" << QColor(Qt::red);
    QTest::newRow("teacher loading") << 0 << 1 << false << 0 << 1 << "Matematika7.vq - informace se načítají..." << QColor(Qt::gray);
    QTest::newRow("teacher read") << 0 << 0 << false << 0 << 1 << "" << none;
    QTest::newRow("teacher catalogue entry") << 2 << -1 << false << 0 << 1 << "" << none;
    // For a student a title that is not on disk is merely on offer, so there is no error text and
    // no red.
    QTest::newRow("student not installed") << 1 << -1 << false << 0 << 1 << "" << none;
    // Unlike the teacher's table, the student's shows the error even when the record has a label.
    QTest::newRow("student unopenable with label") << 1 << -2 << true << 0 << 1 << "Databázi Matematika7.vq nelze otevřít!" << QColor(Qt::red);
    QTest::newRow("student damaged") << 1 << -3 << false << 0 << 1 << "Databáze Matematika7.vq je poškozená!" << QColor(Qt::red);
    QTest::newRow("student loading") << 1 << 1 << false << 0 << 1 << "Matematika7.vq - informace se načítají..." << QColor(Qt::gray);
    QTest::newRow("teacher kindergarten") << 0 << 0 << false << -1 << 2 << "MŠ" << none;
    QTest::newRow("teacher grade 7") << 0 << 0 << false << 7 << 2 << "7." << none;
    // Grade 0 means none was given and shows an empty cell instead of "0.".
    QTest::newRow("teacher grade 0") << 0 << 0 << false << 0 << 2 << "" << none;
    QTest::newRow("student kindergarten") << 1 << -1 << false << -1 << 2 << "MŠ" << none;
    QTest::newRow("student grade 7") << 1 << 0 << false << 7 << 2 << "7." << none;
    QTest::newRow("teacher subject") << 0 << 0 << false << 0 << 3 << "Fyzika" << none;
    QTest::newRow("teacher published") << 0 << 0 << false << 0 << 5 << "Vydáno 31.05.2012" << none;
    // The record does have a published text, set by the test, but this table does not show it.
    QTest::newRow("student column 5 empty") << 1 << 0 << false << 0 << 5 << "" << none;
}

void TestTitleLibrary::modelTexts()
{
    QFETCH(int, table);
    QFETCH(int, infoState);
    QFETCH(bool, withLabel);
    QFETCH(int, grade);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QList<CommonDocIndexData *> records;
    std::unique_ptr<CommonDocIndexData> record;
    if (table == 2) {
        // The catalogue entry is built from a list of fields and needs all of them present, even
        // if empty.
        QStringList fields;
        for (int i = 0; i < 13; ++i)
            fields << QString();
        record.reset(new vq::ShowDocIndexDataV(fields, QStringLiteral("mat7"), 1));
    } else if (table == 0) {
        record.reset(new vq::ShowDocIndexData(QDir(), QStringLiteral("mat7"), QStringLiteral("Matematika7.vq"), 1,
                                              QStringList(), QString()));
    } else {
        record.reset(new StudentDocIndexData(QDir(), QStringLiteral("mat7"), QStringLiteral("Matematika7.vq"), infoState,
                                             0, QString(), QStringLiteral("mat7/Matematika7.zip"), QString()));
    }
    // A catalogue entry keeps the state its constructor gave it; the other two kinds take the
    // state of the data row.
    if (table != 2)
        record->infoState = infoState;
    record->grade = grade;
    record->subject = QStringLiteral("Fyzika");
    record->publishedText = QStringLiteral("Vydáno 31.05.2012");
    if (withLabel)
        record->setInfoText(QStringLiteral("popis"));
    if (table == 2)
        QVERIFY(record->infoLabel);   // the entry's own label
    // The same record is listed twice, so there are two title rows and two spacers: 4 rows. Row 2
    // then belongs to the second entry, which shows that rows are halved to find the record.
    records << record.get() << record.get();
    std::unique_ptr<vq::CommonDocIndexModel> model;
    if (table == 1)
        model.reset(new vq::StudentDocIndexModel(&records));
    else
        model.reset(new vq::ShowDocIndexModel(&records));
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 8);
    const QModelIndex cell = model->index(2, column);
    // Column 3 is expected to show the subject that was set above, whatever the row's text says.
    QCOMPARE(model->data(cell, Qt::DisplayRole).toString(), column == 3 ? QStringLiteral("Fyzika") : text);
    const QVariant foreground = model->data(cell, Qt::ForegroundRole);
    QCOMPARE(foreground.isValid(), colour.isValid());
    if (colour.isValid())
        QCOMPARE(foreground.value<QColor>(), colour);
    // A spacer row answers only the alignment.
    const QModelIndex spacer = model->index(3, column);
    QVERIFY(!model->data(spacer, Qt::DisplayRole).isValid());
    QVERIFY(!model->data(spacer, Qt::ForegroundRole).isValid());
    // 0x81 is left alignment, 1, together with vertical centring, 0x80.
    QCOMPARE(model->data(spacer, Qt::TextAlignmentRole).toInt(), 0x81);
    QVERIFY(!model->data(model->index(-1, column), Qt::TextAlignmentRole).isValid());
}

// Six records, each in a state of its own, are painted into one picture, and cells are then
// compared by pixels. The records, models and downloads are prepared in full before the single
// grab, because nothing is repainted afterwards.
void TestTitleLibrary::tablesPaintTheirRecords()
{
    std::atomic<bool> closing{false};
    QList<CommonDocIndexData *> records;
    std::vector<std::unique_ptr<CommonDocIndexData>> owned;
    // Takes ownership and returns the plain pointer, so a record can be created and still be
    // changed by the caller.
    const auto add = [&](CommonDocIndexData *record) {
        owned.emplace_back(record);
        records << record;
        return record;
    };
    // An installed, fully read title. Its name is the folder in capitals, and the info text gives
    // column 1 something to paint.
    const auto teacher = [&](const QString &folder) {
        auto *record = new vq::ShowDocIndexData(QDir(), folder, folder + QStringLiteral(".vq"), 1, QStringList(), QString());
        record->infoState = 0;
        record->name = folder.toUpper();
        record->setInfoText(QStringLiteral("Popis titulu ") + folder);
        return add(record);
    };
    CommonDocIndexData *withIcon = teacher(QStringLiteral("alg"));
    QPixmap icon(40, 40);
    icon.fill(QColor(200, 0, 0));
    withIcon->icon = icon;
    withIcon->setStatusText(QStringLiteral("Nainstalováno"));
    CommonDocIndexData *updating = teacher(QStringLiteral("geo"));
    // Gives the record its progress bar, which exists from this call on and can be set to the
    // half.
    updating->showUpdateDownloadStart();
    updating->progressBar->setRange(0, 100);
    updating->progressBar->setValue(50);
    QStringList fields;
    for (int i = 0; i < 13; ++i)
        fields << QString();
    fields[6] = QStringLiteral("Biologie");
    CommonDocIndexData *entry = add(new vq::ShowDocIndexDataV(fields, QStringLiteral("bio"), 1));
    CommonDocIndexData *deleting = teacher(QStringLiteral("che"));
    // Ten steps with three files still listed: a deletion in progress.
    deleting->deleteSteps = 10;
    deleting->filesToDelete << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("c");
    CommonDocIndexData *running = teacher(QStringLiteral("run"));
    CommonDocIndexData *paused = teacher(QStringLiteral("pau"));
    // The folder names match those of the last two records, and that is how column 5 finds the
    // downloads.
    TitleCatalogTitleDownload *runningDownload = heldDownload(QStringLiteral("run"));
    TitleCatalogTitleDownload *pausedDownload = heldDownload(QStringLiteral("pau"));
    QVERIFY(pausedDownload->togglePause());
    QVERIFY(runningDownload->downloadState() != 0);
    // The state is a set of bits. The download must be under way with neither of these two set, or
    // the wrong button would be painted.
    QVERIFY(!(runningDownload->downloadState() & (TitleCatalogTitleDownload::Paused | TitleCatalogTitleDownload::Failed)));
    QVERIFY(pausedDownload->downloadState() & TitleCatalogTitleDownload::Paused);

    vq::ShowDocIndexModel model(&records);
    // A view does not own its delegates. Declared before it, they are destroyed after it.
    vq::ShowDocIndexSID iconDelegate(&records);
    vq::ShowDocIndexSID1 infoDelegate(&records);
    vq::ShowDocIndexSID2 statusDelegate(&records);
    vq::ShowDocIndexSID3 downloadDelegate(&records);
    vq::ShowDocIndexSID4 trashDelegate(&records);
    vq::ShowDocIndexTV view(&records, &closing, nullptr);
    statusDelegate.setView(&view, nullptr);
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &iconDelegate);
    view.setItemDelegateForColumn(1, &infoDelegate);
    view.setItemDelegateForColumn(4, &statusDelegate);
    view.setItemDelegateForColumn(5, &downloadDelegate);
    view.setItemDelegateForColumn(6, &trashDelegate);
    const int widths[] = {50, 200, 40, 80, 150, 220, 40, 10};
    for (int c = 0; c < 8; ++c)
        view.setColumnWidth(c, widths[c]);
    // Even rows hold titles, odd rows are the narrow gaps between them.
    for (int r = 0; r < model.rowCount(); ++r)
        view.setRowHeight(r, r % 2 ? 5 : 65);
    // Large enough for everything: six titles take 6 * 70 = 420 pixels in height and the columns
    // add up to 790. No cell is cut off and no pixel is read outside the picture.
    view.resize(900, 500);
    // The grab paints without a window on screen. The format has no transparency, which lets
    // pixels be compared as plain colours.
    const QImage picture = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // When the variable is set, the picture is stored for a look by eye; the checks do not depend
    // on it.
    const QByteArray keep = qgetenv("FOLVEX_LIBRARY_PNG");
    if (!keep.isEmpty())
        picture.save(QString::fromLocal8Bit(keep));
    // The record at position i stands in row 2 * i, the spacers lying between.
    const auto cellOf = [&](const CommonDocIndexData *record, int column) {
        return view.visualRect(model.index(2 * records.indexOf(const_cast<CommonDocIndexData *>(record)), column));
    };
    // Column 7 has no delegate and no text, so its centre gives the plain ground that the ink
    // counts are measured against.
    const QRgb background = picture.pixel(cellOf(withIcon, 7).center());

    // The icon at the cell's left edge, vertically centred.
    const QRect iconCell = cellOf(withIcon, 0);
    QCOMPARE(QColor(picture.pixel(iconCell.left() + 20, iconCell.top() + 32)), QColor(200, 0, 0));
    // The icon is 40 wide at the left edge of a cell of 50, so 45 lies beside it.
    QCOMPARE(QColor(picture.pixel(iconCell.left() + 45, iconCell.top() + 32)), QColor(background));
    // Info labels and the status label carry text.
    QVERIFY(inkIn(picture, cellOf(withIcon, 1), background) > 20);
    QVERIFY(inkIn(picture, cellOf(entry, 1), background) > 20);
    QVERIFY(inkIn(picture, cellOf(withIcon, 4), background) > 20);
    QVERIFY(inkIn(picture, cellOf(entry, 4), background) > 20);   // "Nestaženo"
    // The update's progress bar fills the status cell; without a window no
    // pause button narrows it.
    QVERIFY(inkIn(picture, cellOf(updating, 4), background) > cellOf(updating, 4).width() * 3);
    // The trash: greyed for the entry that is not installed, the plain one
    // for an installed title.
    const QRect trashArea = cellOf(withIcon, 6).adjusted(0, 20, 0, -20);
    // The trimmed area is the middle 25 lines of a cell of 65, where the picture stands.
    QVERIFY(inkIn(picture, trashArea, background) > 20);
    QVERIFY(greyOnly(picture, cellOf(entry, 6)));
    QVERIFY(inkIn(picture, cellOf(entry, 6), background) > 20);
    QVERIFY(differingPixels(picture, trashArea, cellOf(entry, 6).adjusted(0, 20, 0, -20)) > 20);
    // Both titles are installed and get the same picture at the same place in their cells, so not
    // a single pixel may differ.
    QCOMPARE(differingPixels(picture, trashArea, cellOf(updating, 6).adjusted(0, 20, 0, -20)), 0);
    // A running deletion shows its bar instead of the trash.
    QVERIFY(differingPixels(picture, trashArea, cellOf(deleting, 6).adjusted(0, 20, 0, -20)) > 20);
    // The downloads: the pause button for the running one, play for the
    // paused one, each where its cell button says; nothing for the others.
    auto *runningRecord = static_cast<vq::ShowDocIndexData *>(running);
    auto *pausedRecord = static_cast<vq::ShowDocIndexData *>(paused);
    // Painting records the button's place in the record. The value compared with is the one that
    // stays when no button was drawn, as the record without a download shows below.
    QVERIFY(runningRecord->cellButton.left != 1000000000);
    QVERIFY(pausedRecord->cellButton.left != 1000000000);
    QCOMPARE(static_cast<vq::ShowDocIndexData *>(withIcon)->cellButton.left, 1000000000);
    const QRect runCell = cellOf(running, 5);
    const QRect pauseCell = cellOf(paused, 5);
    const QImage pauseImage = vq::ShowDocIndexSID3::pauseIcon().toImage();
    const QImage playImage = vq::ShowDocIndexSID3::playIcon().toImage();
    // The recorded place is relative to the cell, so the cell's corner is added to find it in the
    // picture.
    const QPoint runAt = runCell.topLeft() + QPoint(runningRecord->cellButton.left, runningRecord->cellButton.top);
    const QPoint pauseAt = pauseCell.topLeft() + QPoint(pausedRecord->cellButton.left, pausedRecord->cellButton.top);
    // Most opaque pixels must agree. On failure the message carries the share reached, which tells
    // a slight shift from a wrong picture.
    QVERIFY2(iconMatch(picture, runAt, pauseImage) > 0.95, qPrintable(QString::number(iconMatch(picture, runAt, pauseImage))));
    QVERIFY(iconMatch(picture, pauseAt, playImage) > 0.95);
    // The counter-check: if play matched here as well, the comparison could not tell the two
    // buttons apart.
    QVERIFY(iconMatch(picture, runAt, playImage) < 0.9);
    // Left of the button the progress bar of the download.
    QVERIFY(inkIn(picture, QRect(runCell.left() + 6, runCell.top() + 20, runningRecord->cellButton.left - 12, 25),
                  background) > 100);

    // The student table over student records: the grey trash for a title
    // that is not installed, nothing in column 5.
    QList<CommonDocIndexData *> studentRecords;
    auto offered = student(-1, 3, QStringLiteral("Fyzika"), QStringLiteral("Fyzika 3"));
    offered->setInfoText(QStringLiteral("Nabízí server"));
    // A title that is on disk but cannot be opened. It has no name, so its texts use the file
    // name.
    auto broken = student(-2, 4, QString(), QString(), QStringLiteral("Rozbity.vq"));
    studentRecords << offered.get() << broken.get();
    vq::StudentDocIndexModel studentModel(&studentRecords);
    vq::ShowDocIndexSID4 studentTrash(&studentRecords);
    vq::ShowDocIndexSID1 studentInfo(&studentRecords);
    vq::CommonDocIndexTV studentView(&studentRecords, &closing);
    studentView.setModel(&studentModel);
    studentView.setItemDelegateForColumn(1, &studentInfo);
    studentView.setItemDelegateForColumn(6, &studentTrash);
    for (int c = 0; c < 8; ++c)
        studentView.setColumnWidth(c, widths[c]);
    for (int r = 0; r < studentModel.rowCount(); ++r)
        studentView.setRowHeight(r, r % 2 ? 5 : 65);
    studentView.resize(900, 300);
    const QImage studentPicture = studentView.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect offeredTrash = studentView.visualRect(studentModel.index(0, 6));
    // The ground colour was taken from the first table; both use the same palette.
    QVERIFY(inkIn(studentPicture, offeredTrash, background) > 20);
    QVERIFY(greyOnly(studentPicture, offeredTrash));
    // Row 2 is the second record. Its file exists and can be removed, so its trash is not the grey
    // one.
    QVERIFY(differingPixels(studentPicture, offeredTrash.adjusted(0, 20, 0, -20),
                            studentView.visualRect(studentModel.index(2, 6)).adjusted(0, 20, 0, -20)) > 20);
    QCOMPARE(inkIn(studentPicture, studentView.visualRect(studentModel.index(0, 5)), background), 0);
    QCOMPARE(studentModel.data(studentModel.index(2, 1)).toString(), QStringLiteral("Databázi Rozbity.vq nelze otevřít!"));
    // Not installed is no error for a student, so the model gives nothing and the label is left to
    // fill the cell.
    QVERIFY(!studentModel.data(studentModel.index(0, 1)).isValid());
}

void TestTitleLibrary::pauseButtonPressTogglesWithoutClick()
{
    std::atomic<bool> closing{false};
    QList<CommonDocIndexData *> records;
    vq::ShowDocIndexData record(QDir(), QStringLiteral("run"), QStringLiteral("run.vq"), 1, QStringList(), QString());
    record.infoState = 0;
    records << &record;
    TitleCatalogTitleDownload *download = heldDownload(QStringLiteral("run"));
    vq::ShowDocIndexModel model(&records);
    vq::ShowDocIndexSID3 downloadDelegate(&records);
    vq::ShowDocIndexTV view(&records, &closing, nullptr);
    view.setModel(&model);
    view.setItemDelegateForColumn(5, &downloadDelegate);
    // Column 5 needs room for the progress bar and the button; the others are kept small so that
    // all fit the window.
    for (int c = 0; c < 8; ++c)
        view.setColumnWidth(c, c == 5 ? 220 : 40);
    view.setRowHeight(0, 65);
    view.setRowHeight(1, 5);
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The hit test uses the place recorded while painting, so the cell must be painted before the
    // first press.
    view.viewport()->grab();
    QVERIFY(record.cellButton.left != 1000000000);
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);
    QSignalSpy pressed(&view, &QAbstractItemView::pressed);
    const QRect cell = view.visualRect(model.index(0, 5));
    // Ten pixels inside the button, clear of its edges.
    const QPoint onButton = cell.topLeft() + QPoint(record.cellButton.left + 10, record.cellButton.top + 10);
    const int before = download->downloadState();
    clickThroughScroller(view.viewport(), onButton);
    // Pausing adds one bit and leaves the rest of the state as it was.
    QCOMPARE(download->downloadState(), before | TitleCatalogTitleDownload::Paused);
    // The button takes the press for itself. If the view saw it too, the row would react as to a
    // normal click.
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(pressed.count(), 0);
    // A second press resumes it.
    view.viewport()->grab();
    clickThroughScroller(view.viewport(), onButton);
    // Equal to the state at the start, so resuming removes the bit and nothing else.
    QCOMPARE(download->downloadState(), before);
    QCOMPARE(clicked.count(), 0);
    // Beside the button the press is the view's.
    clickThroughScroller(view.viewport(), cell.topLeft() + QPoint(3, 3));
    QCOMPARE(download->downloadState(), before);
    // Shows that the spy works and that the zeros above are due to the button, not to lost events.
    QCOMPARE(clicked.count(), 1);
    // While the window closes the button is ignored.
    closing = true;
    view.viewport()->grab();
    clickThroughScroller(view.viewport(), onButton);
    // The view reads the flag through the pointer it was given, so setting it takes effect without
    // telling the view.
    QCOMPARE(download->downloadState(), before);
}

// First the library's table, then the catalogue's. In both, the tip starts as "x" and is replaced
// when a running download is under the pointer, so "x" means that the view did not touch it.
void TestTitleLibrary::toolTipsShowDownloadStatus()
{
    std::atomic<bool> closing{false};
    QList<CommonDocIndexData *> records;
    vq::ShowDocIndexData running(QDir(), QStringLiteral("run"), QStringLiteral("run.vq"), 1, QStringList(), QString());
    vq::ShowDocIndexData idle(QDir(), QStringLiteral("idle"), QStringLiteral("idle.vq"), 1, QStringList(), QString());
    records << &running << &idle;
    TitleCatalogTitleDownload *download = heldDownload(QStringLiteral("run"));
    const QString status = download->statusTitle();
    // An empty status would make the final comparison say little.
    QVERIFY(!status.isEmpty());
    vq::ShowDocIndexModel model(&records);
    vq::ShowDocIndexTV view(&records, &closing, nullptr);
    view.setModel(&model);
    for (int c = 0; c < 8; ++c)
        view.setColumnWidth(c, 80);
    for (int r = 0; r < 4; ++r)
        view.setRowHeight(r, r % 2 ? 5 : 65);
    view.resize(700, 300);
    QCOMPARE(view.toolTip(), QStringLiteral("x"));
    // Sends the event a resting pointer would cause and reads the view's own tool tip, which the
    // view sets while handling it.
    const auto tipAt = [&](const QModelIndex &index) {
        const QPoint at = view.visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
        return view.toolTip();
    };
    // Another column and a title without a download: nothing changes.
    QCOMPARE(tipAt(model.index(0, 4)), QStringLiteral("x"));
    QCOMPARE(tipAt(model.index(2, 5)), QStringLiteral("x"));
    QCOMPARE(tipAt(model.index(1, 5)), QStringLiteral("x"));   // spacer
    closing = true;
    // The right cell, but the window is closing, so the download is not consulted.
    QCOMPARE(tipAt(model.index(0, 5)), QStringLiteral("x"));
    closing = false;
    QCOMPARE(tipAt(model.index(0, 5)), status);

    // The catalogue's table: column 7 of a title line with a running download.
    IconReceiver receiver;
    vq::TitleCatalog catalogue;
    // The count and the array belong together: the model and the delegates get both, and
    // downloadOfRow checks its argument against the count.
    catalogue.titleCount = 2;
    catalogue.rows = new vq::TitleCatalogData *[2];
    catalogue.rows[0] = new vq::TitleCatalogData(&receiver, QStringLiteral("run/run.zip"), QStringLiteral("Run"), QString(),
                                                 QString(), QString(), QString(), 0, QString(), QString(), QFont());
    catalogue.rows[1] = new vq::TitleCatalogData(&receiver, QStringLiteral("idle/idle.zip"), QStringLiteral("Idle"),
                                                 QString(), QString(), QString(), QString(), 0, QString(), QString(), QFont());
    // The argument is the number of the title, not a row of the table. run/run.zip leads to the
    // download through its folder; 2 and -1 lie outside and give null.
    QCOMPARE(catalogue.downloadOfRow(0), download);
    QVERIFY(!catalogue.downloadOfRow(1));
    QVERIFY(!catalogue.downloadOfRow(2));
    QVERIFY(!catalogue.downloadOfRow(-1));
    vq::TitleCatalogModel catalogueModel(catalogue.rows, catalogue.titleCount);
    vq::TitleCatalogTV table(&catalogue);
    table.setModel(&catalogueModel);
    for (int c = 0; c < 9; ++c)
        table.setColumnWidth(c, 70);
    // Title lines are rows 1 and 5, the second of each group of four. They get the height for icon
    // and text.
    for (int r = 0; r < catalogueModel.rowCount(); ++r)
        table.setRowHeight(r, r % 4 == 1 ? 65 : 5);
    table.resize(800, 300);
    const auto catalogueTipAt = [&](const QModelIndex &index) {
        const QPoint at = table.visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(table.viewport(), &event);
        return table.toolTip();
    };
    // The icon and the labels on the title line.
    QPixmap icon(30, 20);
    icon.fill(QColor(0, 0, 200));
    catalogue.rows[0]->icon = icon;
    vq::TitleCatalogSID0 iconDelegate(catalogue.rows, catalogue.titleCount);
    vq::TitleCatalogSID1 titleDelegate(catalogue.rows, catalogue.titleCount, 0);
    table.setItemDelegateForColumn(1, &iconDelegate);
    table.setItemDelegateForColumn(2, &titleDelegate);
    const QImage shot = table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect iconCell = table.visualRect(catalogueModel.index(1, 1));
    // The icon of 20 lines is centred in the row of 65 and starts 22 below its top; five more lie
    // well inside it.
    QCOMPARE(QColor(shot.pixel(iconCell.left() + 10, iconCell.top() + (65 - 20) / 2 + 5)), QColor(0, 0, 200));
    const QRgb plain = shot.pixel(table.visualRect(catalogueModel.index(1, 8)).center());
    QVERIFY(inkIn(shot, table.visualRect(catalogueModel.index(1, 2)), plain) > 20);
    // Column 3 has no delegate here and stays empty, so the ink in column 2 comes from the
    // delegate and not from the model.
    QCOMPARE(inkIn(shot, table.visualRect(catalogueModel.index(1, 3)), plain), 0);
    QCOMPARE(catalogueTipAt(catalogueModel.index(1, 3)), QStringLiteral("x"));
    // Row 5 is the line of the title without a download.
    QCOMPARE(catalogueTipAt(catalogueModel.index(5, 7)), QStringLiteral("x"));
    QCOMPARE(catalogueTipAt(catalogueModel.index(1, 7)), status);
}

void TestTitleLibrary::flickScrollsTheTable()
{
    std::atomic<bool> closing{false};
    QList<CommonDocIndexData *> records;
    std::vector<std::unique_ptr<StudentDocIndexData>> owned;
    // Forty titles of 70 pixels make 2800, far more than the window's 300, so the drag cannot run
    // into the end.
    for (int i = 0; i < 40; ++i) {
        owned.push_back(student(0, 1, QString(), QStringLiteral("T%1").arg(i)));
        records << owned.back().get();
    }
    vq::StudentDocIndexModel model(&records);
    vq::CommonDocIndexTV view(&records, &closing);
    view.setModel(&model);
    for (int r = 0; r < model.rowCount(); ++r)
        view.setRowHeight(r, r % 2 ? 5 : 65);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);
    QWidget *viewport = view.viewport();
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    // A press at 250 and ten moves up to 60, as a finger would make them. The scroller works on
    // such moves, so one jump would test less.
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 250), Qt::LeftButton);
    for (int y = 240; y >= 60; y -= 20)
        sendMouse(viewport, QEvent::MouseMove, QPoint(100, y), Qt::LeftButton);
    // The contents follow the pointer exactly: 250 - 60 = 190. The stretch before the drag was
    // recognised is not lost, and the bar counts in pixels, not rows.
    QCOMPARE(view.verticalScrollBar()->value(), 190);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(100, 60), Qt::NoButton);
    QCOMPARE(clicked.count(), 0);   // a drag is no click
    // A press and release without a drag is a click.
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
    // The scroller gives the press and release back as posted events, so the click exists only
    // after these are delivered.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(clicked.count(), 1);
}

// An expected size of -1 means that any size is accepted. The result is 1 for a complete file and
// 0 for a refused one.
void TestTitleLibrary::modalDownloads_data()
{
    QTest::addColumn<bool>("serverHasIt");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<int>("result");
    QTest::newRow("from the server") << true << qint64(-1) << 1;
    QTest::newRow("404, then the mirror") << false << qint64(-1) << 1;
    QTest::newRow("expected size matches") << true << qint64(3000) << 1;
    // One byte less than the body is enough to refuse it.
    QTest::newRow("expected size differs") << true << qint64(2999) << 0;
}

void TestTitleLibrary::modalDownloads()
{
    QFETCH(bool, serverHasIt);
    QFETCH(qint64, expectedSize);
    QFETCH(int, result);
    const QByteArray body(3000, 'd');
    if (serverHasIt)
        server->setReply("/documents/alg/alg.vq", body);
    // The mirror has the file in every row. In the row with the wrong size this shows that a
    // mismatch ends the download, while a 404 moves on to the second address.
    mirror->setReply("/documents/alg/alg.vq", body);
    QTemporaryDir box;
    QFile target(box.filePath(QStringLiteral("alg.vq")));
    QVERIFY(target.open(QIODevice::ReadWrite));
    const QList<QUrl> urls = {server->url(QStringLiteral("/documents/alg/alg.vq")),
                              mirror->url(QStringLiteral("/documents/alg/alg.vq"))};
    // Stands ready before the download runs, since a message about a wrong size would otherwise
    // wait for an answer.
    vqtest::ModalAnswerer answers;
    vq::ModalDownload download(&target, urls, 1, expectedSize);
    // Returns when the download has ended, so everything below can be checked without waiting.
    QCOMPARE(vq::StudentDocIndexModel::runModal(&download), result);
    // A wrong size is explained, and refused before anything was written.
    if (result == 1)
        QVERIFY(answers.shown().isEmpty());
    else
        QCOMPARE(answers.last().text, QStringLiteral("Soubor %1 má mít velikost %2 bytů, má však 3000 bytů.")
                                          .arg(urls.at(0).toString())
                                          .arg(expectedSize));
    // The target is emptied when valid data is about to be written. After a refusal it must be
    // untouched, so an older file would survive.
    QCOMPARE(download.targetEmptied(), result == 1);
    // The dialog has to take itself off the stack on success and on failure alike; a leftover
    // entry would point to a dialog that is gone.
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    // Brings bytes still in the file's buffer to disk before the size is compared.
    target.flush();
    if (result == 1)
        QCOMPARE(target.size(), qint64(body.size()));
}

void TestTitleLibrary::iconDownloads_data()
{
    QTest::addColumn<QString>("catalogPath");
    QTest::addColumn<QByteArray>("serverBody");   // empty: 404
    QTest::addColumn<QByteArray>("mirrorBody");
    QTest::addColumn<QSize>("size");               // invalid: no icon
    QTest::addColumn<QByteArray>("askedPath");
    QTest::addColumn<bool>("mirrorAsked");
    // Scaled by one half to a width of 1000, and the height follows: 130 / 2 = 65.
    QTest::newRow("large icon scaled down") << "alg/alg.zip" << vqtest::colourPng(2000, 130) << QByteArray()
                                            << QSize(1000, 65) << QByteArray("/documents/alg/index.png") << false;
    // The name of the archive plays no part in the address, only its folder does. Small pictures
    // are not enlarged.
    QTest::newRow("small icon kept") << "alg/dvd_alg.zip" << vqtest::colourPng(50, 20) << QByteArray() << QSize(50, 20)
                                     << QByteArray("/documents/alg/index.png") << false;
    QTest::newRow("404 goes to the mirror") << "geo/geo.zip" << QByteArray() << vqtest::colourPng(50, 20)
                                            << QSize(50, 20) << QByteArray("/documents/geo/index.png") << true;
    QTest::newRow("no folder: the top") << "top.zip" << vqtest::colourPng(10, 10) << QByteArray() << QSize(10, 10)
                                        << QByteArray("/documents/index.png") << false;
    // Each part of the path is encoded by itself, so the slash stays: the letter with the caron
    // becomes its two UTF-8 bytes, the blank becomes %20.
    QTest::newRow("segments encoded") << "Čj 1/cj.zip" << vqtest::colourPng(10, 10) << QByteArray() << QSize(10, 10)
                                      << QByteArray("/documents/%C4%8Cj%201/index.png") << false;
    // The body is tiny but claims a huge picture. It is refused without an icon, yet the download
    // still reports back, unlike in the next row.
    QTest::newRow("huge header refused") << "big/big.zip" << vqtest::pngHeaderClaiming(100000, 100000) << QByteArray()
                                         << QSize() << QByteArray("/documents/big/index.png") << false;
    // The body exceeds the limit by a clear margin. Such a download ends without reporting, which
    // the test treats as a case of its own.
    QTest::newRow("over the byte cap") << "cap/cap.zip"
                                       << QByteArray(vq::TitleCatalogIconDownload::maxIconBytes + 70000, 'x')
                                       << QByteArray() << QSize() << QByteArray("/documents/cap/index.png") << false;
}

void TestTitleLibrary::iconDownloads()
{
    QFETCH(QString, catalogPath);
    QFETCH(QByteArray, serverBody);
    QFETCH(QByteArray, mirrorBody);
    QFETCH(QSize, size);
    QFETCH(QByteArray, askedPath);
    QFETCH(bool, mirrorAsked);
    // The 404 comes with a body, which must not be taken for a picture.
    if (serverBody.isEmpty())
        server->setReply(askedPath, QByteArray("gone"), 404);
    else
        server->setReply(askedPath, serverBody);
    if (!mirrorBody.isEmpty())
        mirror->setReply(askedPath, mirrorBody);
    IconReceiver receiver;
    vq::TitleCatalogData title(&receiver, catalogPath, QStringLiteral("T"), QString(), QString(), QString(), QString(), 0,
                               QString(), QString(), QFont());
    // A catalogue asks for the icon when the title's row is first painted.
    title.startIcon();
    // The capped case sends no call that could be waited for, so the test waits for the download
    // to stop running instead.
    const bool capped = serverBody.size() > vq::TitleCatalogIconDownload::maxIconBytes;
    if (capped) {
        VQ_WAIT_VERIFY(!title.iconDownload->isRunning(), QStringLiteral("running"));
        // Gives a call that was already queued the chance to arrive; without this the empty list
        // would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY(receiver.ids.isEmpty());
    } else {
        VQ_WAIT_VERIFY(receiver.ids.size() == 1, QString::number(receiver.ids.size()));
        // The id reported is 0, the one this single title was given.
        QCOMPARE(receiver.ids.first(), 0);
    }
    QCOMPARE(title.icon.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(title.icon.size(), size);
    // Exactly one request with the encoded path: a refused picture is not asked for again.
    QCOMPARE(server->requestedPaths(), QList<QByteArray>({askedPath}));
    QCOMPARE(mirror->requestedPaths().size(), mirrorAsked ? 1 : 0);
}

// The flag is tried at two moments: while a request is under way, and before a download is
// created.
void TestTitleLibrary::iconStopFlagDropsTheRequest()
{
    vqtest::LoopbackHttpServer::Reply held;
    held.body = vqtest::colourPng(50, 20);
    held.holdAfter = 0;
    server->setReply("/documents/alg/index.png", held);
    IconReceiver receiver;
    QPixmap pixmap;
    // The download keeps the address of this flag. Flag and pixmap are declared before it and so
    // outlive it.
    char stop = 0;
    vq::TitleCatalogIconDownload download(&receiver, &pixmap, QStringLiteral("alg/index.png"), QSize(128, 64), 7, &stop);
    // Waits until the request has reached the server. Setting the flag earlier would test the
    // other case, a download that does not start.
    VQ_WAIT_VERIFY(server->heldCount() == 1, QString::number(server->heldCount()));
    // The flag must be up before the reply is let go, or the icon could be delivered in between.
    stop = 1;
    server->releaseHeld();
    VQ_WAIT_VERIFY(!download.isRunning(), QStringLiteral("still running"));
    // Any queued call would arrive here, so the list and the pixmap are known to stay empty.
    QCoreApplication::processEvents();
    QVERIFY(receiver.ids.isEmpty());
    QVERIFY(pixmap.isNull());
    // With the flag already set nothing is asked at all.
    vq::TitleCatalogIconDownload never(&receiver, &pixmap, QStringLiteral("geo/index.png"), QSize(128, 64), 8, &stop);
    // Checked without waiting: with the flag up, the constructor does not start the download. The
    // request count stays at the one from before.
    QVERIFY(!never.isRunning());
    QCOMPARE(server->requestedPaths().size(), 1);
}

void TestTitleLibrary::iconDownloadsTakeTurns()
{
    // A catalogue of thousands of titles asks for a few icons at a time.
    const int cap = vq::TitleCatalogIconDownload::maxRunningIcons;
    // Three full rounds, so the limit is reached and downloads have to wait for their turn more
    // than once.
    const int count = 3 * cap;
    vqtest::LoopbackHttpServer::Reply held;
    held.body = vqtest::colourPng(20, 10);
    held.holdAfter = 0;
    // Each icon has its own path and each reply is held, so the number held at the server equals
    // the number running.
    for (int i = 0; i < count; ++i)
        server->setReply(QStringLiteral("/documents/turn%1/index.png").arg(i).toUtf8(), held);
    IconReceiver receiver;
    std::vector<std::unique_ptr<QPixmap>> pixmaps;
    std::vector<std::unique_ptr<vq::TitleCatalogIconDownload>> downloads;
    for (int i = 0; i < count; ++i) {
        // Allocated one by one, because the downloads keep these addresses while the vector grows.
        pixmaps.emplace_back(new QPixmap);
        downloads.emplace_back(new vq::TitleCatalogIconDownload(
            &receiver, pixmaps.back().get(), QStringLiteral("turn%1/index.png").arg(i), QSize(64, 64), i, nullptr));
    }
    int mostHeld = 0;
    while (receiver.ids.size() < count) {
        // The last round may be smaller than the limit. With a limit of 4 and 12 icons, the rounds
        // expect 4, 4 and 4.
        const int expected = qMin(cap, count - receiver.ids.size());
        // The first half of the expression notes the peak at every poll, so a brief excess during
        // the wait is caught as well.
        VQ_WAIT_VERIFY((mostHeld = qMax(mostHeld, server->heldCount()), server->heldCount() >= expected),
                       QStringLiteral("held %1, delivered %2").arg(server->heldCount()).arg(receiver.ids.size()));
        mostHeld = qMax(mostHeld, server->heldCount());
        // Read before the release, since deliveries begin as soon as the replies are let go.
        const int before = receiver.ids.size();
        server->releaseHeld();
        // Waits for the whole round. Each finished download makes room for a waiting one, which
        // the next pass then finds at the server.
        VQ_WAIT_VERIFY(receiver.ids.size() >= before + expected,
                       QStringLiteral("delivered %1 of %2").arg(receiver.ids.size()).arg(count));
    }
    // Equality checks both directions: the limit was not exceeded, and it was fully used.
    QCOMPARE(mostHeld, cap);
    int asked = 0;
    for (const QByteArray &path : server->requestedPaths())
        asked += path.startsWith("/documents/turn") ? 1 : 0;
    // As many requests as icons, so none was dropped while waiting and none was asked for twice.
    QCOMPARE(asked, count);
    // Every download filled its own pixmap, and the picture, smaller than the box of 64, kept its
    // size.
    for (const auto &pixmap : pixmaps)
        QCOMPARE(pixmap->size(), QSize(20, 10));
}

QTEST_MAIN(TestTitleLibrary)
#include "tst_titlelibrary.moc"
