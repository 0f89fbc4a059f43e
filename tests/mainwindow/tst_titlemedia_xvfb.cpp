// The program's main window on a real X display with a title this test
// builds: pictures edited while the title is edited in its home copy are
// saved into that copy and the rows follow them (read back with sqlite3);
// an old Flash exercise page is shown through the unpacked HTML5 player.
#include "TempTitleDir.h"
#include "titledb/ItemPictureState.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using vq::MainWindow;

namespace {

// The picture is encoded into memory, as the bytes an edit carries in ItemPictureVersion::png. PNG
// is lossless and RGB32 has no transparency, so the colour given here can be compared exactly with
// a pixel read back later.
QByteArray pngOf(const QSize &size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes through a pointer to bytes, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A failed QVERIFY in here records the failure and leaves only this helper; the calling test runs
// on to its next statement. The file format follows from the suffix of the path.
void writePicture(const QString &path, const QSize &size, QRgb colour)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

} // namespace

// Both tests work on the one title opened in initTestCase and run in the order of their slots.
// QObject has to stay the first base class, as moc requires.
class TestTitleMediaXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void editedPicturesMoveIntoHomeCopy();
    void oldExercisePageShowsHtml5Player();

private:
    // An items row on the shown page; its id.
    int addItem(const QString &type, const QString &src, const QString &highres, const QString &prev);
    // The edited picture of the item as the page keeps it until saved.
    void editPicture(int id, const QString &type, const QString &src, const QString &highres,
                     const QString &prev, const QString &key, const QByteArray &png, const QSize &target);
    // titleFolder carries no trailing slash, so one is added here.
    QString title(const QString &relative) const { return titleFolder + QLatin1Char('/') + relative; }
};

void TestTitleMediaXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("ucebnice"), QStringLiteral("Učebnice")));
}

void TestTitleMediaXvfb::cleanup()
{
    // Mode 1, set by the picture test, would otherwise last into the next test, which expects its
    // files in the title folder itself. Qt Test calls this after each test function, a failed one
    // included.
    vq::titlecontext::setDocFolder(titleFolder, 0);
}

// The row starts with home false, so its paths mean files in the title folder until a save moves
// them. Callers take an id above 0 as success.
int TestTitleMediaXvfb::addItem(const QString &type, const QString &src, const QString &highres,
                                const QString &prev)
{
    vq::FileItem row;
    row.type = type;
    row.src = src;
    row.highresImg = highres;
    row.prevImg = prev;
    row.width = 20;
    row.height = 10;
    row.home = false;
    return vq::openTitle->insertItem(row, vq::openTitle->activePageId());
}

// Only the window's table of pending edits changes here; neither a file nor the row is touched.
// The type and paths repeat those the row was inserted with, and key is the path of the one
// picture that was edited: the source, the high-resolution picture or the preview.
void TestTitleMediaXvfb::editPicture(int id, const QString &type, const QString &src, const QString &highres,
                                     const QString &prev, const QString &key, const QByteArray &png,
                                     const QSize &target)
{
    vq::ItemPictureState state;
    state.type = type;
    state.src = src;
    state.highresImg = highres;
    state.prevImg = prev;
    state.home = false;
    vq::ItemPictureVersion version;
    version.step = 1;
    version.png = png;
    version.targetSize = target;
    // The key is the path with a leading 0, for example "0images/pic.png".
    state.versions[QStringLiteral("0") + key] << version;
    window->itemTable[id] << state;
}

// Four items cover the cases: an edited source picture, an edited high-resolution picture, an
// edited preview of a sound, and the same with the sound file missing. Each picture has its own
// colour before and after the edit where the outcome depends on it, so a pixel tells which version
// a file holds.
void TestTitleMediaXvfb::editedPicturesMoveIntoHomeCopy()
{
    // The items' files lie in the title folder.
    writePicture(title(QStringLiteral("images/pic.png")), QSize(20, 10), qRgb(0, 0, 255));
    writePicture(title(QStringLiteral("images/two.png")), QSize(20, 10), qRgb(0, 255, 0));
    QVERIFY(!vqtest::writeFileAt(title(QStringLiteral("audio/song.mp3")), "song").isEmpty());
    writePicture(title(QStringLiteral("images/prev.png")), QSize(8, 8), qRgb(9, 9, 9));
    writePicture(title(QStringLiteral("images/lost.png")), QSize(8, 8), qRgb(9, 9, 9));
    const int shown = addItem(QStringLiteral("image"), QStringLiteral("images/pic.png"),
                              QStringLiteral("images/pic_hi.png"), QString());
    const int highOnly = addItem(QStringLiteral("image"), QStringLiteral("images/two.png"),
                                 QStringLiteral("images/two_hi.png"), QString());
    const int audio = addItem(QStringLiteral("audio"), QStringLiteral("audio/song.mp3"), QString(),
                              QStringLiteral("images/prev.png"));
    // audio/missing.mp3 is never written, while its preview picture is: the item cannot move as a
    // whole.
    const int broken = addItem(QStringLiteral("audio"), QStringLiteral("audio/missing.mp3"), QString(),
                               QStringLiteral("images/lost.png"));
    QVERIFY(shown > 0 && highOnly > 0 && audio > 0 && broken > 0);

    // The title is edited in its home copy now.
    vq::titlecontext::setDocFolder(titleFolder, 1);
    const QString home = vq::titlecontext::docFolderPath(true);
    // Were both folders the same, the checks below could not tell a moved file from an untouched
    // one.
    QVERIFY(!home.startsWith(titleFolder));

    editPicture(shown, QStringLiteral("image"), QStringLiteral("images/pic.png"), QStringLiteral("images/pic_hi.png"),
                QString(), QStringLiteral("images/pic.png"), pngOf(QSize(30, 20), qRgb(255, 0, 0)), QSize());
    // A high-resolution picture without a size to show it at: no display
    // picture can be made, the item keeps showing its picture.
    editPicture(highOnly, QStringLiteral("image"), QStringLiteral("images/two.png"),
                QStringLiteral("images/two_hi.png"), QString(), QStringLiteral("images/two_hi.png"),
                pngOf(QSize(80, 40), qRgb(255, 255, 0)), QSize());
    // The edit concerns the preview alone, yet the unchanged song has to move along, since a
    // single home flag covers all paths of the row.
    editPicture(audio, QStringLiteral("audio"), QStringLiteral("audio/song.mp3"), QString(),
                QStringLiteral("images/prev.png"), QStringLiteral("images/prev.png"),
                pngOf(QSize(16, 16), qRgb(0, 255, 255)), QSize());
    editPicture(broken, QStringLiteral("audio"), QStringLiteral("audio/missing.mp3"), QString(),
                QStringLiteral("images/lost.png"), QStringLiteral("images/lost.png"),
                pngOf(QSize(12, 12), qRgb(255, 0, 255)), QSize());

    // The test itself calls no save: the pending edits have to be written by the time readBack
    // returns. Ordering by id gives the rows in the order the items were added.
    const QString rows = readBack(QStringLiteral("select id, src, highres_img, prev_img, home from items where id in "
                                                 "(%1, %2, %3, %4) order by id;")
                                      .arg(shown).arg(highOnly).arg(audio).arg(broken));
    // The first item loses its high-resolution path, as the edit was made on the displayed
    // picture; the second keeps both paths. The last row is unchanged, with home still 0.
    QCOMPARE(rows.split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("%1|images/user_images/pic.png||N|1").arg(shown),
                          QStringLiteral("%1|images/user_images/two.png|images/user_images/two_hi.png|N|1").arg(highOnly),
                          QStringLiteral("%1|audio/user_audio/song.mp3||images/user_images/prev.png|1").arg(audio),
                          QStringLiteral("%1|audio/missing.mp3||images/lost.png|0").arg(broken)}));
    // No edit stays pending, not even that of the item that could not move.
    QVERIFY(window->itemTable.isEmpty());

    // The files lie in the home copy; the title folder's are as they were.
    QCOMPARE(QImage(home + QStringLiteral("images/user_images/pic.png")).size(), QSize(30, 20));
    QCOMPARE(QImage(home + QStringLiteral("images/user_images/pic.png")).pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(QImage(title(QStringLiteral("images/pic.png"))).pixel(1, 1), qRgb(0, 0, 255));
    QCOMPARE(QImage(home + QStringLiteral("images/user_images/two_hi.png")).size(), QSize(80, 40));
    // Still green: the display picture is a copy of the old one, not made from the yellow
    // high-resolution edit.
    QCOMPARE(QImage(home + QStringLiteral("images/user_images/two.png")).pixel(1, 1), qRgb(0, 255, 0));
    QCOMPARE(QImage(home + QStringLiteral("images/user_images/prev.png")).pixel(1, 1), qRgb(0, 255, 255));
    QVERIFY(QFileInfo::exists(home + QStringLiteral("audio/user_audio/song.mp3")));
    // The item whose file is missing stays where it is, its edit with it.
    QCOMPARE(QImage(title(QStringLiteral("images/lost.png"))).pixel(1, 1), qRgb(255, 0, 255));
}

void TestTitleMediaXvfb::oldExercisePageShowsHtml5Player()
{
    // Set before the page is shown, because the player is chosen at that moment.
    vq::prefs.ICPlayer = QStringLiteral("html5");
    // The page embeds tmpl8.swf; the name of the HTML5 page expected below, tmpl8.html, matches
    // it.
    QVERIFY(!vqtest::writeFileAt(title(QStringLiteral("swf/stare/swfplay.html")),
                                 "<html><body><embed src=\"tmpl8.swf\" width=\"624\"></body></html>")
                 .isEmpty());
    QVERIFY(!vqtest::writeFileAt(title(QStringLiteral("swf/stare/sample.xml")),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<exercise><header>Ovoce</header><todo>Roztřiď [b]ovoce[/b]</todo></exercise>")
                 .isEmpty());
    vq::FileItem row;
    row.type = QStringLiteral("web");
    row.src = QStringLiteral("swf/stare/swfplay.html");
    row.left = 10;
    row.top = 10;
    row.width = 640;
    row.height = 300;
    row.visible = true;
    const int id = vq::openTitle->insertItem(row, vq::openTitle->activePageId());
    QVERIFY(id > 0);
    vq::openTitle->showActPage();

    // The item is looked up anew on each call, so the wait below sees it once the scene has it.
    // The result is null while there is no item or one of another class.
    const auto webItem = [this, id]() -> vq::WebItem * {
        return dynamic_cast<vq::WebItem *>(vq::FreeHandScene::getItemById(window->pageScene(), id));
    };
    // Text for a timed-out wait: it tells a missing item from one of the wrong class, and -1 items
    // means there is no scene.
    const auto seen = [this, id]() {
        QGraphicsItem *item = vq::FreeHandScene::getItemById(window->pageScene(), id);
        return QStringLiteral("item %1 on the page: %2, %3 items").arg(id)
            .arg(item ? QString::fromLatin1(typeid(*item).name()) : QStringLiteral("none"))
            .arg(window->pageScene() ? window->pageScene()->items().size() : -1);
    };
    VQ_WAIT_VERIFY(webItem(), seen());
    QCOMPARE(webItem()->src, QStringLiteral("swf/stare/tmpl8.html"));
    QCOMPARE(webItem()->script, QStringLiteral("jquery.js"));
    // The archive was unpacked from a temporary copy: none is left in the title.
    QVERIFY(QFileInfo::exists(title(QStringLiteral("swf/stare/exc_player.js"))));
    QVERIFY(!QFileInfo::exists(title(QStringLiteral("swf/stare/tmpl8.zip"))));
    // The row keeps the old page: the player is chosen each time it is shown.
    QCOMPARE(readBack(QStringLiteral("select src from items where id = %1;").arg(id)),
             QStringLiteral("swf/stare/swfplay.html"));

    // The unpacked player shows the old exercise's header and task.
    QWebView view;
    view.resize(640, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
    // Connected before load(), so that no finish is missed. The signal also comes for a failed
    // load; the state check below is what proves the player ran.
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl::fromLocalFile(title(webItem()->src)));
    VQ_WAIT_VERIFY(!loaded.isEmpty(), view.url().toString());
    QWebFrame *frame = view.page()->mainFrame();
    // The page's script sets this attribute on its own time, so it is polled; until then the
    // result is an empty string.
    VQ_WAIT_COMPARE(frame->evaluateJavaScript(QStringLiteral("document.body.getAttribute('data-state')")).toString(),
                    QStringLiteral("shown"));
    QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-header")).toPlainText(), QStringLiteral("Ovoce"));
    // Read as markup, since plain text would not show that [b] became a b element.
    QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-task")).toInnerXml(), QStringLiteral("Roztřiď <b>ovoce</b>"));
}

QTEST_MAIN(TestTitleMediaXvfb)
#include "tst_titlemedia_xvfb.moc"
