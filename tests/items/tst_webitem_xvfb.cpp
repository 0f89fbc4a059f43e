// Web items in the program's main window on an X display: exercise players
// laid out at 1024 x 768 and scaled into their item with their support
// scripts beside them while shown, the sound bridge of exercise pages, a
// hostile title that reaches nothing outside, and the click and drop regions
// and view options of web rows.
#include "NewTitle.h"
#include "LoopbackHttpServer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "imagemap/ImageMapRegion.h"
#include "items/ItemGroup.h"
#include "items/RectItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "player/qtav/AVPlayer.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QMediaPlayer>
#include <QProcess>
#include <QSqlDatabase>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

using vq::ImageMapAction;
using vq::ImageMapRegion;

namespace {

const int otherPage = 2;

QStringList triggeredGroups;

class RecordingGroup : public vq::ItemGroup
{
public:
    RecordingGroup(QGraphicsView *view, int groupId) : vq::ItemGroup(view, groupId) {}
    void doAction(bool) override { triggeredGroups << QString::number(groupId()); }
};

ImageMapRegion square(int type, const QRect &area, int groupId)
{
    ImageMapRegion region;
    region.setActionType(type);
    region.setOrd(0);
    region.setActions({ImageMapAction{groupId, 1}});
    region.cycles.append(vq::ImageMapCycle(-1, 0, {area.topLeft(), QPoint(area.right(), area.top()),
                                                   area.bottomRight(), QPoint(area.left(), area.bottom())}));
    return region;
}

qint64 enginePosition(vq::AbstractAudioPlayer *window)
{
    auto *player = dynamic_cast<vq::MultimediaAudioPlayer *>(window);
    if (player && player->multimediaEngine())
        return player->multimediaEngine()->position();
    if (player && player->avEngine())
        return player->avEngine()->position();
    return -1;
}

// Every file below the folder with its size and time of change.
QStringList listing(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        lines << QStringLiteral("%1 %2 %3").arg(it.filePath()).arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    lines.sort();
    return lines;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestWebItemXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void exercisePageLaidOut_data();
    void exercisePageLaidOut();
    void scriptsGoWhenThePageTurns();
    void exerciseSoundPlays();
    void hostileTitleReachesNothingOutside();
    void dropAndClickRegions();
    void missingVideoOpensOnlineCopy();
    void viewOptions_data();
    void viewOptions();

private:
    // A web row on the active page shown as its item.
    vq::WebItem *showWeb(const QString &src, const QString &script, const QRect &geometry,
                         const QString &region = QString());
    bool pageDone(vq::WebItem *item, QString *seen);

    int nextId = 100;
    int page = 0;
};

void TestWebItemXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("web"), QStringLiteral("Web"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
    trigger("actionZoom100");
    QVERIFY(vqtest::addPage(otherPage, 2, 0, false, QString()));
    vq::openTitle->reloadPages(QSqlDatabase::database());
}

void TestWebItemXvfb::cleanup()
{
    vq::openTitle->setActivePage(page);
    vqtest::execSql(QStringLiteral("delete from image_maps"));
    vqtest::execSql(QStringLiteral("delete from items"));
    vq::openTitle->showActPage();
    triggeredGroups.clear();
}

vq::WebItem *TestWebItemXvfb::showWeb(const QString &src, const QString &script, const QRect &geometry,
                                      const QString &region)
{
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                   "region, keep_aspect_ratio, created_by) values(?, ?, 'web', ?, ?, ?, ?, 10, ?, ?, "
                                   "?, 0, 'ucitel')"),
                    {id, page, geometry.x(), geometry.y(), geometry.width(), geometry.height(), src, script, region});
    vq::openTitle->showActPage();
    vq::WebItem *item = nullptr;
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::WebItem *>(window->itemById(id));
        return item && !item->isLoading;
    });
    return item;
}

bool TestWebItemXvfb::pageDone(vq::WebItem *item, QString *seen)
{
    *seen = item->page()->mainFrame()->title();
    return *seen == QLatin1String("done");
}

void TestWebItemXvfb::exercisePageLaidOut_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<double>("scale");
    QTest::newRow("exercise with its script") << "tmpl8.html" << "jquery.js" << QSize(1024, 768) << 0.5;
    QTest::newRow("exercise without scripts") << "tmpl8.html" << "" << QSize(512, 400) << 1.0;
    QTest::newRow("template 21 keeps its size") << "tmpl21.html" << "jquery.js" << QSize(512, 400) << 1.0;
}

void TestWebItemXvfb::exercisePageLaidOut()
{
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(QSize, layout);
    QFETCH(double, scale);
    QVERIFY(writeFile(titleFolder + QStringLiteral("/swf/abc/") + page,
                      "<html><head><script src=\"jquery.js\"></script></head><body onload=\"document.title = typeof $ === 'function' ? 'done' : "
                      "'plain'\"><div style=\"width:1024px;height:768px;background:#0a0\"></div></body></html>"));
    vq::WebItem *item = showWeb(QStringLiteral("swf/abc/") + page, script, QRect(40, 40, 512, 400));
    QVERIFY(item);
    QCOMPARE(item->size().toSize(), layout);
    QCOMPARE(item->transform().m11(), scale);
    QCOMPARE(item->transform().m22(), scale);
    QCOMPARE(item->isExercisePage(), true);
    QString seen;
    VQ_WAIT_VERIFY(!item->page()->mainFrame()->title().isEmpty(), seen);
    QCOMPARE(item->page()->mainFrame()->title(), QString(script.isEmpty() ? "plain" : "done"));
    // The scaled page covers the item's box on the screen.
    const QRectF shown = item->sceneTransform().mapRect(QRectF(QPointF(), item->size()));
    QCOMPARE(shown.size().toSize(), QSize(qRound(layout.width() * scale), qRound(layout.height() * scale)));
}

void TestWebItemXvfb::scriptsGoWhenThePageTurns()
{
    QVERIFY(writeFile(titleFolder + QStringLiteral("/swf/abc/tmpl8.html"), "<html><head></head><body></body></html>"));
    const QString jquery = titleFolder + QStringLiteral("/swf/abc/jquery.js");
    const QString lib = titleFolder + QStringLiteral("/swf/abc/lib/edge.6.0.0.min.js");
    vq::WebItem *item = showWeb(QStringLiteral("swf/abc/tmpl8.html"), QStringLiteral("jquery.js#lib/edge.6.0.0.min.js"),
                                QRect(40, 40, 512, 384));
    QVERIFY(item);
    QVERIFY(QFileInfo(jquery).isFile());
    QVERIFY(QFileInfo(lib).isFile());
    QFile resource(QStringLiteral(":/html5/exc/resources/web/html5/exc/jquery.js"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QFile deployed(jquery);
    QVERIFY(deployed.open(QIODevice::ReadOnly));
    QCOMPARE(deployed.readAll(), resource.readAll());
    deployed.close();
    window->setCurrentPageId(2);
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == otherPage && !QFileInfo::exists(jquery) && !QFileInfo::exists(lib),
                   QStringLiteral("page %1, jquery.js %2").arg(vq::openTitle->activePageId())
                       .arg(QFileInfo::exists(jquery) ? "there" : "gone"));
}

void TestWebItemXvfb::exerciseSoundPlays()
{
    const QString folder = titleFolder + QStringLiteral("/swf/zvuk");
    QVERIFY(QDir().mkpath(folder));
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
                                      QStringLiteral("-c"), QStringLiteral("1"), folder + QStringLiteral("/a.wav"),
                                      QStringLiteral("synth"), QStringLiteral("30"), QStringLiteral("sine"),
                                      QStringLiteral("440")});
    QVERIFY2(sox.waitForFinished(vqtest::waitMs) && sox.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(sox.readAllStandardError())));
    // The same sound above the title folder must stay silent.
    QVERIFY(QFile::copy(folder + QStringLiteral("/a.wav"), sandbox.filePath(QStringLiteral("above.wav"))));
    delete vq::MainWindow::sharedAudioPlayer().data();

    QVERIFY(writeFile(folder + QStringLiteral("/tmpl8.html"),
                      "<html><head></head><body onload=\"new Audio('../../../above.wav').play(); "
                      "document.title = 'done'\"></body></html>"));
    vq::WebItem *item = showWeb(QStringLiteral("swf/zvuk/tmpl8.html"), QString(), QRect(10, 10, 300, 200));
    QVERIFY(item);
    QString seen;
    VQ_WAIT_VERIFY(pageDone(item, &seen), seen);
    QVERIFY(!vq::MainWindow::sharedAudioPlayer());

    QVERIFY(writeFile(folder + QStringLiteral("/tmpl8.html"),
                      "<html><head></head><body onload=\"new Audio('a.wav').play(); document.title = 'done'\">"
                      "</body></html>"));
    vqtest::execSql(QStringLiteral("delete from items"));
    item = showWeb(QStringLiteral("swf/zvuk/tmpl8.html"), QString(), QRect(10, 10, 300, 200));
    QVERIFY(item);
    VQ_WAIT_VERIFY(pageDone(item, &seen), seen);
    const auto playing = [&]() {
        vq::AbstractAudioPlayer *player = vq::MainWindow::sharedAudioPlayer().data();
        seen = player ? QStringLiteral("%1, at %2 ms").arg(player->isVisible() ? "shown" : "hidden")
                            .arg(enginePosition(player))
                      : QStringLiteral("no player");
        return player && !player->isVisible() && enginePosition(player) > 0;
    };
    VQ_WAIT_VERIFY(playing(), seen);
    // The page cannot take the bridge away from the next pages.
    item->page()->mainFrame()->evaluateJavaScript(QStringLiteral("JavascriptAudioObject.deleteLater && "
                                                                 "JavascriptAudioObject.deleteLater()"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->setCurrentPageId(2);
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == otherPage
                       && (!vq::MainWindow::sharedAudioPlayer()
                           || enginePosition(vq::MainWindow::sharedAudioPlayer().data()) <= 0),
                   seen);
}

void TestWebItemXvfb::hostileTitleReachesNothingOutside()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    const QString home = QDir::homePath();
    const QString outside = home + QStringLiteral("/outside");
    const QByteArray call = "<script>var r = new XMLHttpRequest(); r.open('GET', '" + server.url("/called").toEncoded()
                            + "', false); try { r.send(); } catch (e) {}</script>";
    QVERIFY(writeFile(outside + QStringLiteral("/secret.html"), "<html><body>" + call + "</body></html>"));
    QVERIFY(writeFile(outside + QStringLiteral("/pic.svg"),
                      "<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"" + server.url("/img").toEncoded()
                          + "\"/></svg>"));
    QVERIFY(writeFile(outside + QStringLiteral("/data.txt"), "secret"));
    // The entry that leaves the page folder would land here.
    const QString escape = QDir::cleanPath(titleFolder + QStringLiteral("/swf/../../outside"));
    QVERIFY(QDir().mkpath(escape));
    const QStringList homeBefore = listing(home);
    const QStringList escapeBefore = listing(escape);

    const QString folderName = QStringLiteral("q\"u'o") + QChar(0x2028) + QStringLiteral("<script>x");
    const QString folder = titleFolder + QStringLiteral("/swf/") + folderName;
    const QByteArray pageText =
        "<html><head></head><body>"
        "<iframe src=\"file://" + outside.toUtf8() + "/secret.html\"></iframe>"
        "<iframe src=\"../../../../home/outside/secret.html\"></iframe>"
        "<img src=\"file://" + outside.toUtf8() + "/pic.svg\">"
        "<script>var seen = 'none'; try { var x = new XMLHttpRequest(); x.open('GET', 'file://" + outside.toUtf8()
        + "/data.txt', false); x.send(); seen = x.responseText; } catch (e) { seen = 'refused'; }"
          "window.onload = function () { document.title = seen === 'secret' ? 'read' : 'done'; };</script>"
          "</body></html>";
    QVERIFY(writeFile(folder + QStringLiteral("/tmpl8.html"), pageText));
    vq::WebItem *item = showWeb(QStringLiteral("swf/") + folderName + QStringLiteral("/tmpl8.html"),
                                QStringLiteral("../../../outside/jquery.js#jquery.js"), QRect(10, 10, 400, 300));
    QVERIFY(item);
    QString seen;
    VQ_WAIT_VERIFY(pageDone(item, &seen), seen);
    // The bridge's folder is the page folder, whatever its name.
    QCOMPARE(item->page()->mainFrame()->evaluateJavaScript(QStringLiteral("new Audio('a.wav').soundfile")).toString(),
             QStringLiteral("swf/") + folderName + QStringLiteral("/a.wav"));
    QCOMPARE(item->deployedScripts(), QStringList{folder + QStringLiteral("/jquery.js")});
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(listing(escape), escapeBefore);
    QCOMPARE(listing(home), homeBefore);
    cleanup();
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/jquery.js")));
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(listing(home), homeBefore);
}

void TestWebItemXvfb::dropAndClickRegions()
{
    QVERIFY(writeFile(titleFolder + QStringLiteral("/swf/mapa/index.html"),
                      "<html><body style=\"margin:0;background:#fff\"></body></html>"));
    vq::WebItem *item = showWeb(QStringLiteral("swf/mapa/index.html"), QString(), QRect(100, 100, 300, 200));
    QVERIFY(item);
    const int webId = item->id;
    QList<ImageMapRegion> regions{square(1, QRect(20, 20, 40, 40), 5), square(1, QRect(200, 20, 40, 40), 6)};
    vq::openTitle->saveImageMap(webId, regions);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::WebItem *>(window->itemById(webId))) && !item->isLoading, QString());
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 5));
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 6));
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                   "values(?, ?, 'rect', 110, 110, 30, 30, 50, 'ucitel')"),
                    {nextId, page});
    vq::FileItem rectRow = vq::VarnelFile::getItem(nextId++);
    auto *rect = dynamic_cast<vq::GraphicsFileItem *>(vq::openTitle->createItem(window->varnelScene(), rectRow));
    QVERIFY(rect);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(QPointF(135, 135));
    release.setButton(Qt::LeftButton);
    rect->dropOnItemsBelow(&release);
    QCOMPARE(triggeredGroups, QStringList{"5"});
    delete rect;
    // A click on a drop region runs nothing.
    {
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setPos(QPointF(30, 30));
        release.setScreenPos(QPoint(500, 500));
        release.setButtonDownScreenPos(Qt::LeftButton, QPoint(500, 500));
        window->varnelScene()->sendEvent(item, &release);
    }
    QCOMPARE(triggeredGroups, QStringList{"5"});

    triggeredGroups.clear();
    regions = {square(0, QRect(20, 20, 40, 40), 5)};
    vq::openTitle->saveImageMap(webId, regions);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::WebItem *>(window->itemById(webId))) && !item->isLoading, QString());
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 5));
    // Press and release at item (30, 30) in the region, the release moved on
    // the screen by 9 and then by 10 pixels.
    const auto click = [&](const QPoint &moved) {
        const QPoint down(500, 500);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setPos(QPointF(30, 30));
        press.setScenePos(item->mapToScene(QPointF(30, 30)));
        press.setScreenPos(down);
        press.setButtonDownScreenPos(Qt::LeftButton, down);
        window->varnelScene()->sendEvent(item, &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setPos(QPointF(30, 30));
        release.setScenePos(item->mapToScene(QPointF(30, 30)));
        release.setScreenPos(down + moved);
        release.setButtonDownScreenPos(Qt::LeftButton, down);
        window->varnelScene()->sendEvent(item, &release);
    };
    click(QPoint(9, -9));
    QCOMPARE(triggeredGroups, QStringList{"5"});
    click(QPoint(10, 0));
    QCOMPARE(triggeredGroups, QStringList{"5"});
}

// A Flash video page of the title's author whose video is missing opens the
// page's online copy; the folder's name reaches the address percent-encoded.
void TestWebItemXvfb::missingVideoOpensOnlineCopy()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vq::settingsStore()->setValue(QStringLiteral("titleServerDocuments"), server.url(QStringLiteral("/documents/")).toString());
    const QString folderName = QStringLiteral("v\"q'<b>");
    QVERIFY(writeFile(titleFolder + QStringLiteral("/swf/") + folderName + QStringLiteral("/JarisFLVPlayer.html"),
                      "<html><head></head><body><object data=\"JarisFLVPlayer.swf\"><param name=\"flashvars\" "
                      "value=\"source=film.flv&type=video\"></object></body></html>"));
    // The factory shows such rows as video; the web item is built directly.
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "created_by) values(?, ?, 'web', 10, 10, 640, 480, 10, ?, 'ucitel')"),
                    {id, page, QString(QStringLiteral("swf/") + folderName + QStringLiteral("/JarisFLVPlayer.html"))});
    const vq::FileItem row = vq::VarnelFile::getItem(id);
    std::unique_ptr<vq::WebItem> item(new vq::WebItem(window->view(), row, false, false, 0));
    const QByteArray expected = "/documents/" + QFileInfo(titleFolder).fileName().toUtf8()
                                + "/swf/v%22q%27%3Cb%3E/JarisFLVPlayer.html";
    VQ_WAIT_VERIFY(server.requestedPaths().contains(expected),
                   QString::fromUtf8(server.requestedPaths().isEmpty() ? QByteArray("no request")
                                                                       : server.requestedPaths().last()));
    vq::settingsStore()->remove(QStringLiteral("titleServerDocuments"));
}

void TestWebItemXvfb::viewOptions_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("hsbOff");
    QTest::addColumn<bool>("vsbOff");
    QTest::newRow("offset hides both") << "x=20|y=0" << true << true;
    QTest::newRow("one bar") << "vsbOff" << false << true;
    QTest::newRow("x not a number") << "x=abc" << false << false;
}

void TestWebItemXvfb::viewOptions()
{
    QFETCH(QString, region);
    QFETCH(bool, hsbOff);
    QFETCH(bool, vsbOff);
    QVERIFY(writeFile(titleFolder + QStringLiteral("/swf/pohled/index.html"),
                      "<html><body><div style=\"width:3000px;height:3000px\"></div></body></html>"));
    vq::WebItem *item = showWeb(QStringLiteral("swf/pohled/index.html"), QString(), QRect(10, 10, 300, 200), region);
    QVERIFY(item);
    QWebFrame *frame = item->page()->mainFrame();
    QCOMPARE(frame->scrollBarPolicy(Qt::Horizontal) == Qt::ScrollBarAlwaysOff, hsbOff);
    QCOMPARE(frame->scrollBarPolicy(Qt::Vertical) == Qt::ScrollBarAlwaysOff, vsbOff);
}

// The silent fakesink plays sound as fast as it can, so on a busy machine the
// exercise's tone could run to its end before the test looks; where no sound
// device exists, autoaudiosink falls back to a silent sink that keeps the
// clock.
int main(int argc, char **argv)
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    QApplication app(argc, argv);
    TestWebItemXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webitem_xvfb.moc"
