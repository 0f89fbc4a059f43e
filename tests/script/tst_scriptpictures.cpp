// Page scripts that make and change pictures, place the instruments, open
// the dice and publish a test page, run through the real script host on a
// page of a title made by the test.

#include "FakeWsService.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "editors/EditImage.h"
#include "items/GraphicsFileItem.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "scene/VarnelScene.h"
#include "script/ScriptHost.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/AbstractSVG.h"
#include "tools/Compass.h"
#include "tools/Marker.h"
#include "tools/Roulette.h"
#include "util/LinkText.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGraphicsView>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <climits>
#include <memory>

using vq::MainWindow;

namespace {

// Counts through the default database connection, so a title must be open. The answer is -1 when
// no row can be read, which keeps a failed query apart from a count of 0. mapImg() compares the
// counts before and after its call, flipImg() expects 0.
int fillMarkers()
{
    QSqlQuery query;
    query.exec(QStringLiteral("select count(*) from undolog where statement = 'FILL_UNDO'"));
    return query.next() ? query.value(0).toInt() : -1;
}

// Reads the open title's item table as fillMarkers() reads the undo log, with the same -1 for a
// failed query. Tests take the count after their own pictures are in, so a difference of 1 means
// one item made by the script.
int imageRows()
{
    QSqlQuery query;
    query.exec(QStringLiteral("select count(*) from items where type = 'image'"));
    return query.next() ? query.value(0).toInt() : -1;
}

// Column c of the picture has the colour c (red: low byte, green: high byte).
QImage columnCoded(int width, int height, int base)
{
    // The base shifts the code, so that pictures made with distant bases share no colour: base
    // 1000, column 0 gives 1000 = 0x3E8, red 0xE8 and green 3, while column 299 of a base 0
    // picture has red 0x2B and green 1. A pixel therefore tells both its picture and its column.
    // qRgb() makes opaque pixels, which PNG keeps exactly.
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((base + x) & 0xff, ((base + x) >> 8) & 0xff, 0x40));
    return picture;
}

// Saves the picture shown in the editor as it is, through its save button.
vqtest::ModalAnswerer::DialogFiller saveInEditor(int *opened = nullptr)
{
    // The counter's address is copied into the filler, so the int has to live as long as the
    // answerer may call it. A dialog of another kind is answered with 0, which equals
    // QDialog::Rejected, and is not counted.
    return [opened](QWidget *dialog) {
        auto *editor = qobject_cast<vq::EditImage *>(dialog);
        if (!editor)
            return 0;
        if (opened)
            ++*opened;
        // The save slot is called directly, without a mouse click, and has to run before the
        // filler returns the dialog's result.
        editor->slot_butSave_clicked();
        return int(QDialog::Accepted);
    };
}

// Counts the editor and leaves it without saving. Unlike in saveInEditor(), the counter must be
// given: it is written without a null check. Other dialogs are rejected too, but not counted.
vqtest::ModalAnswerer::DialogFiller closeEditor(int *opened)
{
    return [opened](QWidget *dialog) {
        if (qobject_cast<vq::EditImage *>(dialog))
            ++*opened;
        return int(QDialog::Rejected);
    };
}

} // namespace

// Qt Test runs the private slots: initTestCase() once, then init() and cleanup() around each data
// row of each test. A slot whose name ends in _data only fills the table for the test of the same
// name. The title, its folder, the view and the scene come from the inherited fixture and are new
// for each row, while the window and the service stay the same for the whole run, so what a test
// changes in them has to be put back in cleanup().
class TstScriptPictures : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyNewImgSaved();
    void copyNewImgRefused_data();
    void copyNewImgRefused();
    void unwritableFolder();
    void newImgSizes_data();
    void newImgSizes();
    void flipImg_data();
    void flipImg();
    void mapImg_data();
    void mapImg();
    void instruments_data();
    void instruments();
    void instrumentEdges_data();
    void instrumentEdges();
    void hideCompassIsQueued();
    void diceNearTheRightEdge();
    void pubTestResults_data();
    void pubTestResults();
    void pubTestPublishes();

private:
    // Evaluates one expression in a script host of its own and returns the result as text.
    QString probe(const QString &expression);
    // Puts the image on the page as an item at x, y; null when the image file could not be saved.
    vq::ImageItem *picture(const QString &name, const QImage &image, double x, double y);
    QString userImages() const { return dir->filePath(QStringLiteral("images/user_images")); }
    void logIn(const QString &role, bool remote);

    // Folder for the source pictures, apart from the title's own folder, so that they do not mix
    // with the files the scripts make there. Replaced before each row.
    std::unique_ptr<vqtest::TempTitleDir> outside;
    // The application's single window, borrowed from MainWindow::instance() and not deleted here.
    MainWindow *window = nullptr;
    // Stands in for the web service during the whole run; init() empties its prepared answers and
    // its log.
    vqtest::FakeWsService service;
};

// The order matters: the service is started before its address is read, and the window's client is
// made again only after the new address has been set.
void TstScriptPictures::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    window->recreateWsClient();
}

void TstScriptPictures::init()
{
    // The preferences are global and outlive a row, so the flag is set again each time.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    outside.reset(new vqtest::TempTitleDir(QStringLiteral("elsewhere")));
    vq::titlecontext::setTitleWritable(true);
    // The page has the size of the scene rectangle set below. instruments() needs wider pages and
    // replaces this title by its own.
    QVERIFY(openNewTitle(QStringLiteral("Obrázky skriptem"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    // This login is what mapImg() relies on: targets created by "ucitel" may be changed, a target
    // created by "jiny" may not.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
    view->setSceneRect(0, 0, 800, 600);
    title->showActPage();
    // Cleared last, so that requests sent while the title was being opened do not count in tests
    // that compare the number of requests.
    service.clearScripts();
    service.clearLog();
}

void TstScriptPictures::cleanup()
{
    // Checked instruments would come back on the next test's page.
    window->slot_hideMarker();
    window->slot_hideRuler();
    window->slot_hideTrigRuler();
    window->slot_hideProtractor();
    // The action pointer can be null, so it is tested before use here and in the tests.
    if (window->compassAction)
        window->compassAction->setChecked(false);
    // logIn() sets the user in two places, in the window and in the global credentials; both are
    // emptied, or the next test would start logged in.
    window->setCurrentUser(vq::FileUser(), QString());
    vq::setCurrentUser(vq::UserCredentials());
    window->clearItemTable();
    closeTitle();
    outside.reset();
    // The dice are top-level widgets and do not go away with the page. One left over could be
    // found by the next search through the top-level widgets. The loop runs over a copy of the
    // list, so deleting inside it does not disturb it.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<vq::Roulette *>(top))
            delete top;
}

// The call is synchronous: a dialog opened by the script blocks it, so answers have to be pushed
// before probe() is called. Callers turn the text into a number with toInt(), which gives 0 for
// text that is not a number.
QString TstScriptPictures::probe(const QString &expression)
{
    vq::ScriptHost host(1);
    return host.page()->mainFrame()->evaluateJavaScript(expression).toString();
}

// The picture goes through a real PNG file, as an inserted picture would. Names must differ within
// one test, because a second picture of the same name would overwrite the first file in the
// outside folder.
vq::ImageItem *TstScriptPictures::picture(const QString &name, const QImage &image, double x, double y)
{
    const QString file = outside->filePath(name);
    if (!image.save(file, "PNG"))
        return nullptr;
    return window->insertImageFile(nullptr, 1, file, x, y);
}

// The role and the remote flag are what the publishing tests vary: a remote student gets -1002, a
// teacher who is not remote gets -1003. Login and password are the same in the window's user and
// in the global credentials.
void TstScriptPictures::logIn(const QString &role, bool remote)
{
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.id = 3;
    user.remote = remote;
    user.role = role;
    user.passwd = QStringLiteral("tajne");
    window->setCurrentUser(user, QStringLiteral("tajne"));
    // This local hides the member of the same name: up to the end of the method, service means the
    // credentials and not the fake web service.
    vq::UserCredentials service;
    service.name = QStringLiteral("Jana");
    service.login = user.login;
    service.password = user.passwd;
    vq::setCurrentUser(service);
}

// Two copies saved in the editor: two files, two rows with the asked place
// and size, stored with the title.
void TstScriptPictures::copyNewImgSaved()
{
    vq::ImageItem *source = picture(QStringLiteral("zdroj.png"), columnCoded(60, 40, 0), 300, 300);
    QVERIFY(source);
    vqtest::ModalAnswerer answers;
    // One answer for each of the two calls below, since each opens its own editor.
    answers.pushDialog(saveInEditor());
    answers.pushDialog(saveInEditor());
    // Both calls ask for the same place and size, so only the ids and the file names can tell the
    // copies apart. A refused call would give -1, hence the test for positive ids.
    const int first = probe(QStringLiteral("q.copyNewImg(%1, 10, 20, 200, 100)").arg(source->id)).toInt();
    const int second = probe(QStringLiteral("q.copyNewImg(%1, 10, 20, 200, 100)").arg(source->id)).toInt();
    QVERIFY2(first > 0 && second > 0 && first != second, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
    for (int id : {first, second}) {
        vq::GraphicsFileItem *made = scene->getFileItemById(id);
        QVERIFY(made && made->graphicsItem());
        QCOMPARE(made->graphicsItem()->scenePos(), QPointF(10, 20));
        QCOMPARE(made->width, 200);
    }
    // Only the first file's name is fixed. The second one is known just by its prefix, so it is
    // looked up from this sorted list.
    const QStringList files = QDir(userImages()).entryList({QStringLiteral("newimage*")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QVERIFY(files.contains(QStringLiteral("newimage.png")));
    // The file keeps the 60 x 40 pixels of the source; the asked 200 x 100 is the size of the item
    // alone.
    QCOMPARE(QImage(QDir(userImages()).filePath(QStringLiteral("newimage.png"))).size(), QSize(60, 40));
    // The rows are read below from the title's file and not through the open connection, so the
    // title has to be saved first.
    window->on_actionSave_triggered();
    const vqtest::CliResult rows = vqtest::sqliteCli(
        title->fileName(), QStringLiteral("select src, left, top, width, height from items where id in (%1, %2) "
                                          "order by id;")
                               .arg(first)
                               .arg(second));
    QVERIFY2(rows.ok, qPrintable(rows.err));
    const QStringList lines = rows.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QStringList srcs;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 5);
        // Compared as text, in the order of the select after src: left, top, width, height. A
        // value stored as 10.0 would not match "10".
        QCOMPARE(fields.mid(1), (QStringList{"10", "20", "200", "100"}));
        srcs << fields.at(0);
    }
    QCOMPARE(srcs.first(), QStringLiteral("images/user_images/newimage.png"));
    // Picks whichever of the two files is not newimage.png: index 1 when that name sorts first,
    // otherwise index 0. The rows are ordered by id, so the later copy is expected to own it.
    QCOMPARE(srcs.last(), QStringLiteral("images/user_images/") + files.at(files.at(0) == "newimage.png" ? 1 : 0));
}

// A refused call returns -1 and leaves neither a row nor a file. Sizes of 0 or less and unsuitable
// ids are refused before the editor opens, whereas closing the editor refuses the copy afterwards.
void TstScriptPictures::copyNewImgRefused_data()
{
    QTest::addColumn<QString>("call");     // %1: the picture's id, %2: a text item's id
    QTest::addColumn<QString>("editor");   // "save", "close" or "" (not opened)
    QTest::addColumn<bool>("made");
    QTest::newRow("closed without saving") << "q.copyNewImg(%1, 10, 20, 200, 100)" << "close" << false;
    QTest::newRow("no such item") << "q.copyNewImg(987654, 10, 20, 200, 100)" << "" << false;
    QTest::newRow("not a picture") << "q.copyNewImg(%2, 10, 20, 200, 100)" << "" << false;
    QTest::newRow("width 0") << "q.copyNewImg(%1, 10, 20, 0, 100)" << "" << false;
    QTest::newRow("height -5") << "q.copyNewImg(%1, 10, 20, 30, -5)" << "" << false;
    // With true as the sixth argument the copy exists even though the editor is closed without
    // saving.
    QTest::newRow("auto-save closed without saving") << "q.copyNewImg(%1, 10, 20, 200, 100, true)" << "close"
                                                     << true;
    // With false as the eighth argument no editor opens and the copy is made at once.
    QTest::newRow("no editor") << "q.copyNewImg(%1, 10, 20, 200, 100, false, '', false)" << "" << true;
}

void TstScriptPictures::copyNewImgRefused()
{
    QFETCH(QString, call);
    QFETCH(QString, editor);
    QFETCH(bool, made);
    vq::ImageItem *source = picture(QStringLiteral("zdroj.png"), columnCoded(60, 40, 0), 300, 300);
    vq::ImageItem *other = picture(QStringLiteral("text.png"), columnCoded(20, 20, 0), 500, 300);
    QVERIFY(source && other);
    // The second item is inserted as a picture and only its row is changed to text. The script
    // then gets an id that exists but is not of type image. This comes before the rows are
    // counted, because imageRows() no longer includes the item.
    QSqlQuery retype;
    retype.prepare(QStringLiteral("update items set type = 'text' where id = ?"));
    retype.addBindValue(other->id);
    QVERIFY(retype.exec());
    const int rowsBefore = imageRows();
    int opened = 0;
    vqtest::ModalAnswerer answers;
    // Pushed for each row, also where no editor is expected: an editor opened by mistake is then
    // closed and counted instead of blocking the test.
    answers.pushDialog(editor == QLatin1String("save") ? saveInEditor(&opened) : closeEditor(&opened));
    // replace() is used and not arg(), because arg() fills the lowest marker present: in the row
    // with only %2 the first arg() would put the picture's id there. The copy of call is needed
    // since replace() changes the string in place.
    const int id = probe(QString(call)
                             .replace(QLatin1String("%1"), QString::number(source->id))
                             .replace(QLatin1String("%2"), QString::number(other->id))).toInt();
    QCOMPARE(opened, editor.isEmpty() ? 0 : 1);
    if (made) {
        QVERIFY2(id > 0, qPrintable(QString::number(id)));
        QCOMPARE(imageRows(), rowsBefore + 1);
        QVERIFY(QFile::exists(QDir(userImages()).filePath(QStringLiteral("newimage.png"))));
    } else {
        QCOMPARE(id, -1);
        QCOMPARE(imageRows(), rowsBefore);
        QVERIFY(QDir(userImages()).entryList({QStringLiteral("newimage*")}, QDir::Files).isEmpty());
    }
}

// A picture that cannot be written makes no item.
void TstScriptPictures::unwritableFolder()
{
    vq::ImageItem *source = picture(QStringLiteral("zdroj.png"), columnCoded(60, 40, 0), 300, 300);
    QVERIFY(source);
    // The folder has to exist before it can be listed and locked; mkpath() also succeeds when it
    // is there already.
    QDir().mkpath(userImages());
    const QStringList before = QDir(userImages()).entryList(QDir::Files);
    // Lives to the end of the test, so the folder stays locked during the call and the checks.
    // Where the lock has no effect the test is skipped, since the write would succeed.
    vqtest::LockedFolder locked(userImages());
    if (!locked.isLocked())
        QSKIP("this system lets the test write into any folder");
    // Rows, scene items and files are all noted before the call. The editor is answered with a
    // save, so the refusal has to come from the writing, and none of the three may change.
    const int rowsBefore = imageRows();
    const int sceneItems = scene->items().size();
    vqtest::ModalAnswerer answers;
    answers.pushDialog(saveInEditor());
    QCOMPARE(probe(QStringLiteral("q.copyNewImg(%1, 10, 20, 200, 100)").arg(source->id)).toInt(), -1);
    QCOMPARE(imageRows(), rowsBefore);
    QCOMPARE(scene->items().size(), sceneItems);
    QCOMPARE(QDir(userImages()).entryList(QDir::Files), before);
}

// Builds each pair of a call and a size, 3 calls by 7 sizes, which gives 21 rows.
void TstScriptPictures::newImgSizes_data()
{
    QTest::addColumn<QString>("call");   // %1: a picture's id, %w and %h: the size
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("asked");   // the kinds of what was shown, in order
    QTest::addColumn<bool>("made");
    // warned and accepted are never both true; both false means a refusal without any message.
    struct Size {
        const char *name;
        int width;
        int height;
        bool warned;
        bool accepted;
    };
    // The first two sizes exceed one limit each, with the other side at 10, so that width and
    // height are tested separately. INT_MAX and INT_MIN are there for arithmetic on the size that
    // could overflow. Sizes of 0 or less are refused silently, too large ones with a warning.
    const Size sizes[] = {
        {"too wide", 6401, 10, true, false},
        {"too high", 10, 4801, true, false},
        {"largest int", INT_MAX, INT_MAX, true, false},
        {"no width", 0, 10, false, false},
        {"negative height", 10, -1, false, false},
        {"smallest int", INT_MIN, INT_MIN, false, false},
        {"small", 30, 20, false, true},
    };
    const struct {
        const char *name;
        const char *call;
        const char *asks;   // what an accepted size opens
    } calls[] = {
        {"new", "q.newImg(40, 50, %w, %h)", "dialog"},
        {"copy", "q.copyNewImg(%1, 40, 50, %w, %h)", "dialog"},
        // The chosen file would get the asked size too; the file dialog is
        // not answered here, so nothing is made.
        {"chosen file", "q.newImg(40, 50, %w, %h, true)", "getOpenFileName"},
    };
    for (const auto &call : calls) {
        for (const Size &size : sizes) {
            // A warned size shows just the warning, an accepted one opens what the call asks for,
            // and the rest show nothing.
            const QStringList asked = size.warned     ? QStringList{QStringLiteral("critical")}
                                      : size.accepted ? QStringList{QString::fromLatin1(call.asks)}
                                                      : QStringList();
            // Only an accepted size whose call opens the editor makes an item. The texts are
            // wrapped in QLatin1String because comparing two const char pointers would compare
            // addresses.
            QTest::addRow("%s, %s", call.name, size.name)
                << QString::fromLatin1(call.call) << size.width << size.height << asked
                << (size.accepted && QLatin1String(call.asks) == QLatin1String("dialog"));
        }
    }
}

// Both calls take the same sizes: the item row and its file have the asked
// size, a size beyond the largest picture is refused with a warning before
// anything else opens.
void TstScriptPictures::newImgSizes()
{
    QFETCH(QString, call);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, asked);
    QFETCH(bool, made);
    const QImage original = columnCoded(60, 40, 0);
    vq::ImageItem *source = picture(QStringLiteral("zdroj.png"), original, 300, 300);
    QVERIFY(source);
    const int rowsBefore = imageRows();
    int opened = 0;
    vqtest::ModalAnswerer answers;
    // Answers the editor only. The rows that end in a warning or a file dialog leave the counter
    // at 0.
    answers.pushDialog(saveInEditor(&opened));
    vq::ScriptHost host(1);
    // The placeholders are replaced in call itself; its function name stays and is used below to
    // tell a copy from a new picture.
    host.run(call.replace(QLatin1String("%1"), QString::number(source->id))
                 .replace(QLatin1String("%w"), QString::number(width))
                 .replace(QLatin1String("%h"), QString::number(height)));
    QStringList kinds;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        kinds << shown.kind;
    // Compares the whole list with its order, so an extra window after the warning would fail the
    // row as well.
    QCOMPARE(kinds, asked);
    if (asked.contains(QStringLiteral("critical"))) {
        QCOMPARE(answers.shown().first().title, QStringLiteral("Příliš velký obrázek"));
        QCOMPARE(answers.shown().first().text, QStringLiteral("Vytvářený obrázek je moc velký."));
    }
    QCOMPARE(opened, made ? 1 : 0);
    QCOMPARE(imageRows(), rowsBefore + (made ? 1 : 0));
    const QStringList files = QDir(userImages()).entryList({QStringLiteral("newimage*")}, QDir::Files);
    QCOMPARE(files.size(), made ? 1 : 0);
    if (!made)
        return;
    const QImage written(QDir(userImages()).filePath(files.first()));
    // A copy's file keeps the source's pixels, 60 x 40 even though the item is asked to be 30 x
    // 20. A new picture's file has the asked size and is white, looked at in the middle, at 15,
    // 10.
    if (call.contains(QLatin1String("copyNewImg"))) {
        QCOMPARE(written.convertToFormat(QImage::Format_ARGB32), original);
    } else {
        QCOMPARE(written.size(), QSize(width, height));
        QCOMPARE(written.pixel(width / 2, height / 2), qRgb(255, 255, 255));
    }
    QSqlQuery row;
    // The source is an image row too, so it is left out by its id; the highest id among the others
    // is the item just made.
    row.prepare(QStringLiteral("select width, height from items where type = 'image' and id <> ? order by id desc"));
    row.addBindValue(source->id);
    QVERIFY(row.exec() && row.next());
    QCOMPARE(row.value(0).toInt(), width);
    QCOMPARE(row.value(1).toInt(), height);
}

void TstScriptPictures::flipImg_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("neither") << false << false;
    QTest::newRow("left-right") << true << false;
    QTest::newRow("top-bottom") << false << true;
    QTest::newRow("both") << true << true;
}

void TstScriptPictures::flipImg()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QImage original = columnCoded(60, 40, 0);
    // All rows of the coded picture are alike, so a top-bottom flip would not show. A first row in
    // another colour makes it visible.
    for (int x = 0; x < 60; ++x)
        original.setPixel(x, 0, qRgb(255, 0, 255));
    vq::ImageItem *item = picture(QStringLiteral("otoc.png"), original, 100, 100);
    QVERIFY(item);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.flipImg(%1, %2, %3)")
                 .arg(item->id)
                 .arg(horizontal ? "true" : "false", vertical ? "true" : "false"));
    // Takes the picture the item holds for display. Both sides are brought to ARGB32, because the
    // comparison below should not depend on the format used by the item.
    const QImage shown = item->cachedImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), original.size());
    QCOMPARE(shown, original.mirrored(horizontal, vertical));
    // Nothing is stored.
    QCOMPARE(fillMarkers(), 0);
}

// The source covers the first target and half of the second. The rows vary who owns the second,
// whether a third follows, and whether the first has anything to change.
void TstScriptPictures::mapImg_data()
{
    QTest::addColumn<QString>("secondOwner");   // created_by of the second target
    QTest::addColumn<int>("thirdWidth");        // 0: no third target
    QTest::addColumn<bool>("equalFirst");       // the first target already equals its strip
    QTest::newRow("two targets") << "ucitel" << 0 << false;
    QTest::newRow("no owner") << "" << 0 << false;
    QTest::newRow("another user's target") << "jiny" << 80 << false;
    QTest::newRow("three targets") << "ucitel" << 80 << false;
    QTest::newRow("first already equal") << "ucitel" << 0 << true;
}

// A 300-pixel source cut into strips over 200-pixel targets.
void TstScriptPictures::mapImg()
{
    QFETCH(QString, secondOwner);
    QFETCH(int, thirdWidth);
    QFETCH(bool, equalFirst);
    // The source is 30 rows high and the targets 40, so rows 30 to 39 of a target have nothing to
    // receive. The targets start at code 1000, and the source's codes end at 299, so old and new
    // pixels cannot be confused.
    const QImage source = columnCoded(300, 30, 0);
    const QImage blank = columnCoded(200, 40, 1000);
    vq::ImageItem *sourceItem = picture(QStringLiteral("zdroj.png"), source, 0, 0);
    // The copied rectangle reaches 10 rows below the source, and QImage::copy() fills those with
    // transparent pixels. The upper 30 rows equal the strip, so there is nothing to change.
    vq::ImageItem *first = picture(QStringLiteral("a.png"), equalFirst ? source.copy(0, 0, 200, 40) : blank, 0, 100);
    vq::ImageItem *second = picture(QStringLiteral("b.png"), blank, 200, 100);
    vq::ImageItem *third = thirdWidth ? picture(QStringLiteral("c.png"), columnCoded(thirdWidth, 40, 2000), 400, 100)
                                      : nullptr;
    QVERIFY(sourceItem && first && second && (third || !thirdWidth));
    QSqlQuery owner;
    owner.prepare(QStringLiteral("update items set created_by = ? where id = ?"));
    // A null QString variant is bound as SQL NULL, so the "no owner" row tests a target without a
    // creator and not one with an empty name.
    owner.addBindValue(secondOwner.isEmpty() ? QVariant(QVariant::String) : QVariant(secondOwner));
    owner.addBindValue(second->id);
    QVERIFY(owner.exec());
    const int markersBefore = fillMarkers();
    vq::ScriptHost host(1);
    // An id of 0 stands for no third target.
    host.run(QStringLiteral("q.mapImg(%1, %2, %3, %4)")
                 .arg(sourceItem->id)
                 .arg(first->id)
                 .arg(second->id)
                 .arg(third ? third->id : 0));

    // Reads the item's picture back through the window. The tests below take a null image as the
    // sign that nothing was stored for the item.
    auto stored = [this](vq::ImageItem *item) {
        return window->pixmapOfItem(item->id, false, item->src).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const bool secondChanges = secondOwner != QLatin1String("jiny");
    // One undo marker for each target that really changes: 2 for "two targets", 1 + 0 for another
    // user's target, 0 + 1 when the first already equals its strip.
    const int expectedMarkers = (equalFirst ? 0 : 1) + (secondChanges ? 1 : 0);
    QCOMPARE(fillMarkers() - markersBefore, expectedMarkers);
    if (equalFirst) {
        QVERIFY(stored(first).isNull());
    } else {
        const QImage a = stored(first);
        QCOMPARE(a.size(), QSize(200, 40));
        // Columns at both ends and inside, in the first and the last row of the source; a strip
        // shifted by one column would give another colour.
        for (int x : {0, 1, 150, 199}) {
            QCOMPARE(a.pixel(x, 0), source.pixel(x, 0));
            QCOMPARE(a.pixel(x, 29), source.pixel(x, 29));
            // Rows below the source stay.
            QCOMPARE(a.pixel(x, 35), blank.pixel(x, 35));
        }
    }
    // The second strip starts where the first target ends: its column x gets source column 200 +
    // x. The source stops at 299, so columns 0 to 99 change and 100 to 199 keep their pixels. A
    // refused second target still uses up its 200 columns, since the third gets nothing then
    // either.
    if (secondChanges) {
        const QImage b = stored(second);
        QCOMPARE(b.size(), QSize(200, 40));
        for (int x : {0, 50, 99})
            QCOMPARE(b.pixel(x, 10), source.pixel(200 + x, 10));
        for (int x : {100, 150, 199})
            QCOMPARE(b.pixel(x, 10), blank.pixel(x, 10));
    } else {
        QVERIFY(stored(second).isNull());
    }
    // The source ends within the second target: a third gets nothing.
    if (third)
        QVERIFY(stored(third).isNull());
}

// The same call is made on pages of two widths, and the instrument is expected at scale 1 on 1200
// and 2 on 1600.
void TstScriptPictures::instruments_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("scale");
    QTest::newRow("marker on 1200") << 1200 << "q.showMarker(100, 200)" << 1.0;
    QTest::newRow("marker on 1600") << 1600 << "q.showMarker(100, 200)" << 2.0;
    QTest::newRow("compass to 5") << 1200 << "q.showCompass(300, 300, 0, 5)" << 1.0;
    QTest::newRow("compass on 1600") << 1600 << "q.showCompass(300, 300, 0, 5)" << 2.0;
}

void TstScriptPictures::instruments()
{
    QFETCH(int, pageWidth);
    QFETCH(QString, call);
    QFETCH(double, scale);
    // The page width is fixed when a title is made, so the title from init() is closed and a new
    // one opened. The scene must be looked at only after that.
    closeTitle();
    QVERIFY(openNewTitle(QStringLiteral("Nástroje"), pageWidth, 900));
    showPage(QSize(400, 300));
    title->showActPage();
    auto *page = qobject_cast<vq::VarnelScene *>(scene);
    QVERIFY(page);
    vq::ScriptHost host(1);
    host.run(call);
    vq::Marker *marker = nullptr;
    vq::Compass *compass = nullptr;
    // QGraphicsItem is not a QObject, so the instruments are recognised with dynamic_cast.
    for (QGraphicsItem *item : scene->items()) {
        if (auto *m = dynamic_cast<vq::Marker *>(item))
            marker = m;
        if (auto *c = dynamic_cast<vq::Compass *>(item))
            compass = c;
    }
    if (call.contains(QLatin1String("Marker"))) {
        QVERIFY(marker);
        QCOMPARE(marker->zoom(), scale);
        QCOMPARE(marker->rotation(), 0.0);
        // The asked point is where the rotation centre lies, not the item's origin. It has to hit
        // 100, 200 at scale 2 as well, so scaling must not move it.
        const QPointF anchor = marker->mapToScene(marker->rotationCentre());
        QVERIFY2(qAbs(anchor.x() - 100) < 0.01 && qAbs(anchor.y() - 200) < 0.01,
                 qPrintable(QStringLiteral("%1,%2").arg(anchor.x()).arg(anchor.y())));
        QVERIFY(window->formAction("actionShowMarker")->isChecked());
    } else {
        QVERIFY(compass);
        QVERIFY(window->compassAction && window->compassAction->isChecked());
        QPointF pivot;
        double angle = 0;
        double distance = 0;
        double fourth = 0;
        compass->state(pivot, angle, distance, fourth);
        // The last argument of 5 gives a distance of 50 on both page widths; the doubled scale is
        // found in the transform alone.
        QVERIFY2(qAbs(distance - 50) < 0.5, qPrintable(QString::number(distance)));
        QVERIFY2(qAbs(pivot.x() - 300) < 0.5 && qAbs(pivot.y() - 300) < 0.5,
                 qPrintable(QStringLiteral("%1,%2").arg(pivot.x()).arg(pivot.y())));
        QCOMPARE(compass->transform().m11(), scale);
    }
}

// Compass heights below 255 count as 255, so 100 gives 255 - 210.5 = 44.5 and 300 gives 89.5. The
// last row's 0.0 only marks that a compass is expected: its value depends on the window and is
// worked out in the test.
void TstScriptPictures::instrumentEdges_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("legs");   // the compass's arm-length parameter; -1 no compass
    QTest::newRow("ruler of scale 0.05") << "q.showRuler(100, 100, 0, 0.05)" << -1.0;
    QTest::newRow("triangle of scale 0.05") << "q.showTrigRuler(100, 100, 0, 0.05)" << -1.0;
    QTest::newRow("compass height 100") << "q.showCompass(300, 300, 0, 5, 100)" << 255 - 210.5;
    QTest::newRow("compass height 300") << "q.showCompass(300, 300, 0, 5, 300)" << 300 - 210.5;
    QTest::newRow("compass height beyond the window") << "q.showCompass(300, 300, 0, 5, 100000)" << 0.0;
}

// A ruler of too small a scale leaves the page without one, its action
// checked; the compass's legs follow the height rule.
void TstScriptPictures::instrumentEdges()
{
    QFETCH(QString, call);
    QFETCH(double, legs);
    vq::ScriptHost host(1);
    host.run(call);
    if (legs < 0) {
        const bool trig = call.contains(QLatin1String("Trig"));
        QVERIFY(window->formAction(trig ? "actionShowTrigRuler" : "actionShowRuler")->isChecked());
        // Compass and marker share the base class AbstractSVG with the rulers, so they are let
        // through; anything else derived from it would be a ruler that should not be there.
        for (QGraphicsItem *item : scene->items()) {
            QVERIFY(!dynamic_cast<vq::AbstractSVG *>(item)
                    || dynamic_cast<vq::Compass *>(item) || dynamic_cast<vq::Marker *>(item));
        }
        return;
    }
    // The height is capped by the window's: with integer division a window 900 high gives (899 * 2
    // + 2) / 3 = 600, so the legs are 600 - 210.5 = 389.5.
    if (call.contains(QLatin1String("100000")))
        legs = qMin(100000, ((window->height() - 1) * 2 + 2) / 3) - 210.5;
    vq::Compass *compass = nullptr;
    for (QGraphicsItem *item : scene->items())
        if (auto *c = dynamic_cast<vq::Compass *>(item))
            compass = c;
    QVERIFY(compass);
    // The expected length is held at 0 or more, as a low window could make the difference
    // negative.
    QCOMPARE(compass->legExtension(), qMax(0.0, legs));
}

// The compass is unchecked after the script has returned.
void TstScriptPictures::hideCompassIsQueued()
{
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.showCompass(300, 300, 0, 5);"));
    QVERIFY(window->compassAction && window->compassAction->isChecked());
    host.run(QStringLiteral("q.hideCompass();"));
    // Has to be checked straight after run(), before events are processed: the action is still
    // checked because hiding waits for the event loop. The next line lets the loop run until it is
    // done.
    QVERIFY(window->compassAction->isChecked());
    VQ_WAIT_VERIFY(!window->compassAction->isChecked(), "the compass action is still checked");
    for (QGraphicsItem *item : scene->items())
        QVERIFY(!dynamic_cast<vq::Compass *>(item));
}

void TstScriptPictures::diceNearTheRightEdge()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect area = screen->availableGeometry();
    vq::ScriptHost host(1);
    // The x lies far beyond the screen, so the dice must be held back at its edge.
    host.run(QStringLiteral("q.diceAtScenePos(100000, 10, 6)"));
    vq::Roulette *dice = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<vq::Roulette *>(top))
            dice = r;
    QVERIFY(dice);
    // QRect::right() is left + width - 1: on an area 1920 wide starting at 0 the dice stand at
    // 1919 - 40 = 1879.
    QCOMPARE(dice->pos().x(), area.right() - 40);
    QVERIFY(dice->isVisible());
}

// Each refusal has its own code, and the request count shows how far the call got: the wrong role
// or a local user stops before any request, unusable groups or a cancelled dialog after one. A
// failed group exchange is seen twice by the service and gives -1000000 minus the code, so 503
// becomes -1000503.
void TstScriptPictures::pubTestResults_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("groups");     // the answer of getUserGroups; "http:N" a failed exchange
    QTest::addColumn<int>("dialog");         // answer of the dialog
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("requests");       // requests the service saw
    const QString pub = QStringLiteral("q.pubTest('cz/titul.vq', 3, '1;2', 'Test 1')");
    QTest::newRow("student") << "student" << true << "12:A" << 1 << pub << -1002 << 0;
    QTest::newRow("teacher only locally") << "teacher" << false << "12:A" << 1 << pub << -1003 << 0;
    QTest::newRow("groups failed with 503") << "teacher" << true << "http:503" << 1 << pub << -1000503 << 2;
    QTest::newRow("groups failed with 101") << "teacher" << true << "http:101" << 1 << pub << -1000101 << 2;
    // An entry needs a number before its colon to count as a group; neither ":x" nor "y" has one,
    // and letters do not count in the next row.
    QTest::newRow("no group") << "teacher" << true << ":x#y" << 1 << pub << -1004 << 1;
    QTest::newRow("letters before the colon") << "teacher" << true << "ab:x#:y#" << 1 << pub << -1004 << 1;
    QTest::newRow("cancelled") << "teacher" << true << "12:A#13:B" << 0 << pub << -1005 << 1;
    QTest::newRow("send results") << "teacher" << true << "12:A" << 1 << "q.sendRes('x')" << -1004 << 0;
    QTest::newRow("test id") << "teacher" << true << "12:A" << 1 << "q.getTestId()" << 0 << 0;
    QTest::newRow("test page") << "student" << true << "12:A" << 1 << "q.getTestPageOrd()" << 0 << 0;
}

void TstScriptPictures::pubTestResults()
{
    QFETCH(QString, role);
    QFETCH(bool, remote);
    QFETCH(QString, groups);
    QFETCH(int, dialog);
    QFETCH(QString, call);
    QFETCH(int, result);
    QFETCH(int, requests);
    logIn(role, remote);
    // The number after the five characters of "http:" is the status, so "http:503" answers with
    // 503.
    if (groups.startsWith(QLatin1String("http:"))) {
        vqtest::FakeWsService::Reply failure;
        failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
        failure.httpStatus = groups.mid(5).toInt();
        service.answer(QStringLiteral("genericRequest"), failure);
    } else {
        vq::GenericResult record;
        record.str = groups;
        service.answerRecords({record});
    }
    // Prepared though no row should reach it: if a test were published after all, the result would
    // be 77 and the request would show in the last check.
    service.answerInteger(QStringLiteral("pubTest"), 77);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([dialog](QWidget *) { return dialog; });
    QCOMPARE(probe(call).toInt(), result);
    QCOMPARE(service.requests().size(), requests);
    QVERIFY(service.requests(QStringLiteral("pubTest")).isEmpty());
}

void TstScriptPictures::pubTestPublishes()
{
    logIn(QStringLiteral("teacher"), true);
    vq::GenericResult record;
    // Groups are separated by #, each with its number before the colon and its name after it. The
    // dialog lists them as "12 - Třída A".
    record.str = QStringLiteral("12:Třída A#13:Třída B");
    service.answerRecords({record});
    service.answerInteger(QStringLiteral("pubTest"), 4711);
    const int ord = title->activePageOrd();
    const int pageId = title->activePageId();
    const vq::FilePage *page = title->cachedPage(pageId);
    QVERIFY(page);
    QStringList entries;
    const QDateTime start(QDate(2027, 3, 4), QTime(8, 15, 0));
    vqtest::ModalAnswerer answers;
    // The filler works on entries and start by reference, so both are declared before the
    // answerer. A dialog with another title is answered with 0, which cancels it.
    answers.pushDialog([&](QWidget *dialog) {
        if (dialog->windowTitle() != QStringLiteral("Zadání testu"))
            return 0;
        auto *groups = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxGroup"));
        for (int i = 0; groups && i < groups->count(); ++i)
            entries << groups->itemText(i);
        // Index 1 is the second group, so the request must carry 13; the first group would not
        // prove that the choice is used.
        if (groups)
            groups->setCurrentIndex(1);
        // The fields are found by their object names in the dialog; findChild() returns null for a
        // name that does not exist, so renaming one there has to be followed here.
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("validFrom"))->setDateTime(start);
        dialog->findChild<QSpinBox *>(QStringLiteral("durationHours"))->setValue(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("durationMinutes"))->setValue(30);
        dialog->findChild<QSpinBox *>(QStringLiteral("durationSeconds"))->setValue(0);
        return int(QDialog::Accepted);
    });
    const int published = probe(QStringLiteral("q.pubTest('cz/titul.vq', %1, '1;2', 'Test 1')").arg(ord)).toInt();
    // On failure the message names the last window shown, since a message box in place of the
    // dialog is the likeliest clue.
    QVERIFY2(published == 4711, qPrintable(QStringLiteral("%1 after %2 \"%3\"")
                                               .arg(published)
                                               .arg(answers.last().kind, answers.last().title)));
    QCOMPARE(entries, (QStringList{QStringLiteral("12 - Třída A"), QStringLiteral("13 - Třída B")}));
    const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("pubTest"));
    QCOMPARE(sent.size(), 1);
    const vqtest::FakeWsService::Request &request = sent.first();
    QCOMPARE(request.value(QStringLiteral("userName")), QStringLiteral("jana@skola.cz"));
    QCOMPARE(request.value(QStringLiteral("groupId")), QStringLiteral("13"));
    QCOMPARE(request.value(QStringLiteral("titleResource")), QStringLiteral("cz/titul.vq"));
    QCOMPARE(request.value(QStringLiteral("pageOrd")), QString::number(ord));
    QCOMPARE(request.value(QStringLiteral("rightResults")), QStringLiteral("1;2"));
    QCOMPARE(request.value(QStringLiteral("testName")), QStringLiteral("Test 1"));
    QCOMPARE(request.value(QStringLiteral("validFrom")), QStringLiteral("2027-03-04 08:15:00"));
    // validTo carries the duration and not an end time: 1 hour and 30 minutes are sent as
    // 01:30:00, whatever the start.
    QCOMPARE(request.value(QStringLiteral("validTo")), QStringLiteral("01:30:00"));
    QCOMPARE(request.value(QStringLiteral("pageId")), QString::number(pageId));
    // The page's sync id travels encoded, so the expected text is made with the same function.
    QCOMPARE(request.value(QStringLiteral("pageSyncId")).toLatin1(), vq::encodeLinkText(page->syncId));
    // The password went to the service and nowhere into the request's texts.
    QVERIFY(!request.body.contains("tajne"));

    // A page ord that names no page: published without page id and sync id.
    service.clearLog();
    // The first filler has been used up, so the next dialog needs a new one. It accepts the dialog
    // as it opens. The service's prepared answer 4711 still holds.
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    QCOMPARE(probe(QStringLiteral("q.pubTest('cz/titul.vq', 999, '', 'T')")).toInt(), 4711);
    const QList<vqtest::FakeWsService::Request> again = service.requests(QStringLiteral("pubTest"));
    QCOMPARE(again.size(), 1);
    // The two fields have to be absent from the request, not just empty.
    QVERIFY(!again.first().has(QStringLiteral("pageId")));
    QVERIFY(!again.first().has(QStringLiteral("pageSyncId")));

    // Publishing that fails with code 503.
    vqtest::FakeWsService::Reply failure;
    failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
    failure.httpStatus = 503;
    // Replaces the answer 4711 prepared for the same method; the groups are still answered, so
    // only the publishing fails.
    service.answer(QStringLiteral("pubTest"), failure);
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    // A failure while publishing counts from -2000000 and one while asking for groups from
    // -1000000, so a script can tell the step from the code: 503 gives -2000503 here and -1000503
    // there.
    QCOMPARE(probe(QStringLiteral("q.pubTest('cz/titul.vq', 1, '', 'T')")).toInt(), -2000503);
}

// Makes the application object and runs the class. The moc file is included after it because a
// class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TstScriptPictures)
#include "tst_scriptpictures.moc"
