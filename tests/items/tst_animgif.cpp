// Animated pictures: the settings text both ways, the playing rules on a
// three-frame GIF made with ImageMagick, the GIF group of the property
// dialog, and GIFs whose header tells too large a picture.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/AnimGifItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QMovie>
#include <QPainter>
#include <QProcess>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using vq::AnimGifItem;
using vq::MainWindow;

namespace {

// A GIF of frames in the colours given, delay/100 s each, made by ImageMagick.
// Writing GIFs is slow there, so each kind is made once and copied after.
bool makeGif(const QString &path, const QStringList &colours, const QString &size = QStringLiteral("40x30"),
             int delay = 5)
{
    // The cache lives as long as the test program, so GIFs made for one data row serve later rows.
    // The key joins everything that shapes the file: the defaults with three colours give
    // "red,lime,blue/40x30/5". A new parameter that changes the picture has to join the key too,
    // or a wrong file would be copied.
    static QHash<QString, QByteArray> made;
    const QString key = colours.join(QLatin1Char(',')) + QLatin1Char('/') + size + QLatin1Char('/')
        + QString::number(delay);
    // Neither convert nor QFile creates missing directories, so the target directory has to exist
    // before both branches.
    QDir().mkpath(QFileInfo(path).path());
    if (!made.contains(key)) {
        // The delay and the loop count stand before the pictures because ImageMagick applies such
        // settings to the images read after them.
        QStringList arguments{QStringLiteral("-delay"), QString::number(delay), QStringLiteral("-loop"),
                              QStringLiteral("1")};
        // Each colour becomes one frame in list order, so with red, lime, blue the frame numbers
        // are 0, 1 and 2. The size has to precede the canvas it applies to.
        for (const QString &colour : colours)
            arguments << QStringLiteral("-size") << size << QStringLiteral("xc:") + colour;
        arguments << path;
        QProcess convert;
        convert.start(QStringLiteral("convert"), arguments);
        QFile result(path);
        // The order matters: the exit code means something only once the process has finished, and
        // the file can be opened only once convert has written it. A convert that cannot be
        // started also ends here, as waitForFinished then returns false.
        if (!convert.waitForFinished(60000) || convert.exitCode() != 0 || !result.open(QIODevice::ReadOnly))
            return false;
        // Only a successful result is kept, so after a failure the next call runs convert again.
        made.insert(key, result.readAll());
        return true;
    }
    QFile copy(path);
    // Comparing the written count with the full size catches a short write as well as the -1 of a
    // failed one.
    return copy.open(QIODevice::WriteOnly | QIODevice::Truncate) && copy.write(made.value(key)) == made.value(key).size();
}

QString storedZoom(int id)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select zoom from items where id = ?;"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row gets a fresh title and no item
// is carried over. The title, directory, view and scene used below come from the fixture base.
// QObject has to remain the first base, as moc requires.
class TestAnimGif : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsRead_data();
    void settingsRead();
    void settingsWritten_data();
    void settingsWritten();
    void drawnOnThePage();
    void playing_data();
    void playing();
    void clicks_data();
    void clicks();
    void oversizedGifIsNoMovie_data();
    void oversizedGifIsNoMovie();
    void propertyDialogStoresSettings_data();
    void propertyDialogStoresSettings();
    void appliedRowRestartsOnNewSettings_data();
    void appliedRowRestartsOnNewSettings();

private:
    AnimGifItem *placeGif(const QString &zoom, const QString &src = QStringLiteral("images/anim.gif"));
    MainWindow *window = nullptr;
};

void TestAnimGif::initTestCase()
{
    vq::loadPreferences();
}

void TestAnimGif::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Gify"), 800, 600));
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    showPage(QSize(400, 300));
    // With the default delay a frame lasts 0.05 s and a run of three frames 0.15 s, which keeps
    // the tests that wait for the end short.
    QVERIFY(makeGif(dir->filePath(QStringLiteral("images/anim.gif")),
                    {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue")}));
}

void TestAnimGif::cleanup()
{
    closeTitle();
}

// Stores a row first and builds the item from the row read back, so the item carries a real id
// that storedZoom and getItem can look up later. Returns null when the insert fails, which callers
// check. The scene owns the item after addItem, so tests must not delete it.
AnimGifItem *TestAnimGif::placeGif(const QString &zoom, const QString &src)
{
    vq::FileItem row;
    row.type = QStringLiteral("image");
    row.src = src;
    row.left = 10;
    row.top = 20;
    row.width = 80;
    row.height = 60;
    row.layer = 112;
    row.prevImg = QStringLiteral("N");
    // For an animated picture the zoom field carries the settings text, such as "3:click:1" for
    // repetitions, start and click behaviour.
    row.zoom = zoom;
    row.snapAccept = QStringLiteral("2");
    row.snapRevoke = QStringLiteral("1");
    const int id = title->insertItem(row, title->activePageId());
    if (id < 1)
        return nullptr;
    row = vq::VarnelFile::getItem(id);
    auto *item = new AnimGifItem(view, row);
    scene->addItem(item);
    return item;
}

void TestAnimGif::settingsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected"); // mode, count, start, click
    // The first part selects the mode: "X" gives 1, "0" gives 0, and another number gives 2 with
    // that number as the count. The start is 0 for auto, 1 for click and 2 for script.
    QTest::newRow("endless, auto") << "X:auto:0" << QList<int>{1, 0, 0, 0};
    QTest::newRow("three runs on click with pausing") << "3:click:1" << QList<int>{2, 3, 1, 1};
    QTest::newRow("once, by script") << "0:script:0" << QList<int>{0, 0, 2, 0};
    QTest::newRow("empty: one run") << "" << QList<int>{2, 0, 0, 0};
    QTest::newRow("not a number") << "abc" << QList<int>{2, 0, 0, 0};
    QTest::newRow("unknown start keeps the preset") << "2:later:x" << QList<int>{2, 2, 0, 0};
    QTest::newRow("after a third colon ignored") << "X:click:1:9" << QList<int>{1, 0, 1, 1};
    QTest::newRow("endless leaves the count") << "X::" << QList<int>{1, 0, 0, 0};
}

void TestAnimGif::settingsRead()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    // Zero is the preset for all four values. Where the parser leaves a value alone, as with an
    // unknown start word, the expected 0 is this preset.
    int mode = 0;
    int count = 0;
    int start = 0;
    int click = 0;
    AnimGifItem::parseGifSettings(text, mode, count, start, click);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE((QList<int>{mode, count, start, click}), expected);
}

void TestAnimGif::settingsWritten_data()
{
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<QString>("text");
    QTest::newRow("endless ignores the count") << QList<int>{1, 7, 0, 0} << "X:auto:0";
    QTest::newRow("three on click") << QList<int>{2, 3, 1, 1} << "3:click:1";
    QTest::newRow("once by script") << QList<int>{0, 5, 2, 0} << "0:script:0";
    // Writing and reading are not exact inverses here: mode 2 with count 0 is written as
    // "0:auto:0", which the parser reads as mode 0.
    QTest::newRow("count 0 reads back as once") << QList<int>{2, 0, 0, 0} << "0:auto:0";
    // Mode 5 and start 9 have no text, so their parts stay empty while both colons and the click
    // value are still written.
    QTest::newRow("unknown modes are empty") << QList<int>{5, 0, 9, 0} << "::0";
}

void TestAnimGif::settingsWritten()
{
    QFETCH(QList<int>, settings);
    QFETCH(QString, text);
    QCOMPARE(AnimGifItem::gifSettingsText(settings[0], settings[1], settings[2], settings[3]), text);
}

// The movie's frame is what the page shows, at the item's size.
void TestAnimGif::drawnOnThePage()
{
    AnimGifItem *item = placeGif(QStringLiteral("X:click:0"));
    QVERIFY(item);
    QCOMPARE(item->sceneBoundingRect(), QRectF(10, 20, 80, 60));
    QImage page(200, 150, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Source and target rectangles have the same size, so image pixels equal scene coordinates in
    // the checks below.
    scene->render(&painter, QRectF(0, 0, 200, 150), QRectF(0, 0, 200, 150));
    painter.end();
    // The item covers x 10 to 90 and y 20 to 80. A frame drawn at its own 40x30 would end at (50,
    // 50), so red there and at (88, 78) proves the scaling, and white at (95, 50) proves that
    // nothing spills over the right edge. Red is the first frame, as the movie still waits for a
    // click.
    QCOMPARE(page.pixel(50, 50), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(88, 78), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(95, 50), qRgb(255, 255, 255));
}

void TestAnimGif::playing_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("runs");
    QTest::newRow("three runs") << "3:auto:0" << 3;
    QTest::newRow("once") << "0:auto:0" << 1;
    QTest::newRow("empty text plays once") << "" << 1;
}

// Started automatically, the movie plays its runs and stays on the last
// frame, although the file itself loops only once.
void TestAnimGif::playing()
{
    QFETCH(QString, zoom);
    QFETCH(int, runs);
    AnimGifItem *item = placeGif(zoom);
    QVERIFY(item);
    QMovie *movie = item->movie();
    QVERIFY(movie->isValid());
    QCOMPARE(movie->frameCount(), 3);
    int lastFrames = 0;
    // Each run passes the last frame once, so counting arrivals at frame 2 counts the runs:
    // "3:auto:0" has to give 3.
    connect(movie, &QMovie::frameChanged, this, [&](int frame) {
        if (frame == 2)
            ++lastFrames;
    });
    // The paused state alone is not enough, since a movie waiting at its start is paused too.
    // Having seen a last frame tells the end from the beginning.
    VQ_WAIT_VERIFY(movie->state() == QMovie::Paused && lastFrames > 0,
                   QStringLiteral("state %1, last frames %2").arg(movie->state()).arg(lastFrames));
    QCOMPARE(movie->currentFrameNumber(), 2);
    QCOMPARE(lastFrames, runs);
    QCOMPARE(item->runCounter(), 0);
}

void TestAnimGif::clicks_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<QList<int>>("statesAfterClicks"); // QMovie states: before, after 1st, after 2nd
    QTest::newRow("endless, click starts, then pauses")
        << "X:click:1" << false << QList<int>{QMovie::Paused, QMovie::Running, QMovie::Paused};
    QTest::newRow("script start ignores clicks")
        << "2:script:0" << false << QList<int>{QMovie::Paused, QMovie::Paused, QMovie::Paused};
    QTest::newRow("deactivated item ignores clicks")
        << "X:click:1" << true << QList<int>{QMovie::Paused, QMovie::Paused, QMovie::Paused};
    QTest::newRow("auto with click pausing")
        << "X:auto:1" << false << QList<int>{QMovie::Running, QMovie::Paused, QMovie::Running};
}

void TestAnimGif::clicks()
{
    QFETCH(QString, zoom);
    QFETCH(bool, deactivated);
    QFETCH(QList<int>, statesAfterClicks);
    // Slow frames: a click in the middle of a run finds the middle frame.
    QVERIFY(makeGif(dir->filePath(QStringLiteral("images/slow.gif")),
                    {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue")}, QStringLiteral("40x30"),
                    300));
    AnimGifItem *item = placeGif(zoom, QStringLiteral("images/slow.gif"));
    QVERIFY(item);
    // Set after the item is built, so the row shows that the flag is heeded when the click
    // arrives.
    item->deactivated = deactivated;
    view->show();
    // The window has to be on screen before the click position is mapped, as the view's layout
    // decides where the item lies in the viewport.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    QMovie *movie = item->movie();
    QCOMPARE(int(movie->state()), statesAfterClicks[0]);
    // A running movie is left out, because its frame may already have moved on.
    if (statesAfterClicks[0] == QMovie::Paused)
        QCOMPARE(movie->currentFrameNumber(), 0);
    const QPoint at = view->mapFromScene(item->mapToScene(QPointF(20, 20)));
    for (int click = 1; click <= 2; ++click) {
        // The first click of a movie that starts on a click finds it on its
        // first frame; the second one, with the movie running, its middle.
        if (movie->state() == QMovie::Running)
            VQ_WAIT_VERIFY(movie->currentFrameNumber() == 1,
                           QStringLiteral("frame %1").arg(movie->currentFrameNumber()));
        // The event goes to the viewport, which is the widget that receives mouse input in a
        // scroll area such as QGraphicsView.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(int(movie->state()), statesAfterClicks[click]);
    }
    // A page script's stop goes back to the first frame.
    item->slot_stop();
    // This holds for every row, including the one whose second click leaves the movie running.
    QCOMPARE(movie->currentFrameNumber(), 0);
    QCOMPARE(movie->state(), QMovie::Paused);
}

void TestAnimGif::oversizedGifIsNoMovie_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("valid");
    QTest::newRow("within the limit") << "64x48" << true;
    // 65535 x 600 is 39,321,000 pixels against 3,072 in the row above, so the limit has to lie
    // between the two.
    QTest::newRow("more pixels than the limit") << "65535x600" << false;
}

void TestAnimGif::oversizedGifIsNoMovie()
{
    QFETCH(QString, size);
    QFETCH(bool, valid);
    const QString file = dir->filePath(QStringLiteral("images/size.gif"));
    // A picture of many pixels made through a header of a small one: the
    // logical screen size in the header is what the reader would allocate.
    QVERIFY(makeGif(file, {QStringLiteral("red"), QStringLiteral("blue")}, QStringLiteral("2x2")));
    QFile gif(file);
    QVERIFY(gif.open(QIODevice::ReadWrite));
    QByteArray bytes = gif.readAll();
    const QStringList sides = size.split(QLatin1Char('x'));
    // The cap at 65535 keeps a larger width from wrapping in the 16-bit cast.
    const quint16 w = quint16(qMin(65535, sides[0].toInt()));
    const quint16 h = quint16(sides[1].toInt());
    // Both sides are stored low byte first: a height of 600 is 0x0258 and becomes 0x58, then 0x02.
    bytes[6] = char(w & 0xff);
    bytes[7] = char(w >> 8);
    bytes[8] = char(h & 0xff);
    bytes[9] = char(h >> 8);
    // Reading has left the position at the end, so without the seek the bytes would be appended.
    // The length is unchanged, so the write replaces the whole file, and closing flushes it before
    // the movie reads it.
    gif.seek(0);
    gif.write(bytes);
    gif.close();
    // The caller owns the returned movie. A refused picture still yields an object, only an
    // invalid one, and the same is expected from the item's own movie below.
    std::unique_ptr<QMovie> movie(AnimGifItem::openLimitedMovie(file));
    QCOMPARE(movie->isValid(), valid);
    AnimGifItem *item = placeGif(QStringLiteral("X:auto:0"), QStringLiteral("images/size.gif"));
    QVERIFY(item);
    QCOMPARE(item->movie()->isValid(), valid);
    // A source leading out of the title opens nothing.
    AnimGifItem *outside = placeGif(QStringLiteral("X:auto:0"), QStringLiteral("../anim.gif"));
    QVERIFY(outside);
    QVERIFY(!outside->movie()->isValid());
}

void TestAnimGif::propertyDialogStoresSettings_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("state");
    QTest::newRow("endless to three runs on click") << "X:auto:0" << QList<int>{1, 0, 0, 0}
                                                    << QList<int>{2, 3, 1, 1} << "3:click:1" << int(QMovie::Paused);
    // The chosen count of 9 is dropped, because endless mode is stored as "X" alone.
    QTest::newRow("endless whatever the count") << "0:click:0" << QList<int>{0, 0, 1, 0}
                                                << QList<int>{1, 9, 0, 0} << "X:auto:0" << int(QMovie::Running);
    QTest::newRow("count 0") << "3:click:1" << QList<int>{2, 3, 1, 1} << QList<int>{2, 0, 0, 0}
                             << "0:auto:0" << int(QMovie::Running);
}

void TestAnimGif::propertyDialogStoresSettings()
{
    QFETCH(QString, zoom);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, chosen);
    QFETCH(QString, stored);
    QFETCH(int, state);
    AnimGifItem *item = placeGif(zoom);
    QVERIFY(item);
    QList<int> seen;
    vqtest::ModalAnswerer answers;
    // The answer has to be queued before editProp, which blocks in the modal dialog until it is
    // closed.
    answers.pushDialog([&](QWidget *dialog) {
        auto combo = [dialog](const char *name) { return dialog->findChild<QComboBox *>(QLatin1String(name)); };
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxRepetitions"));
        // If a control is not found under its name, the dialog is rejected and the seen list stays
        // empty, so the comparison with the shown values fails instead of a null pointer being
        // used.
        if (!combo("comboBoxRepeatMode") || !count || !combo("comboBoxGifStart") || !combo("comboBoxGifOnClick"))
            return 0;
        // The values are taken before any control is changed, so they show what the dialog loaded
        // from the item.
        seen = QList<int>{combo("comboBoxRepeatMode")->currentIndex(), count->value(),
                          combo("comboBoxGifStart")->currentIndex(), combo("comboBoxGifOnClick")->currentIndex()};
        combo("comboBoxRepeatMode")->setCurrentIndex(chosen[0]);
        count->setValue(chosen[1]);
        combo("comboBoxGifStart")->setCurrentIndex(chosen[2]);
        combo("comboBoxGifOnClick")->setCurrentIndex(chosen[3]);
        return int(QDialog::Accepted);
    });
    item->editProp();
    QCOMPARE(seen, shown);
    QCOMPARE(storedZoom(item->id), stored);
    // The item plays by the new settings from the first frame.
    QCOMPARE(item->movie()->currentFrameNumber(), 0);
    QCOMPARE(int(item->movie()->state()), state);
}

void TestAnimGif::appliedRowRestartsOnNewSettings_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("change"); // the field the applied row changes
    QTest::addColumn<bool>("restarts");
    // An empty change matches no branch below, so the row is applied exactly as it was stored.
    QTest::newRow("finished, the row unchanged") << "0:auto:0" << "" << false;
    QTest::newRow("finished, moved") << "0:auto:0" << "left" << false;
    QTest::newRow("finished, resized") << "0:auto:0" << "width" << false;
    QTest::newRow("finished, turned") << "0:auto:0" << "angle" << false;
    QTest::newRow("finished, another layer") << "0:auto:0" << "layer" << false;
    QTest::newRow("started by a click, moved") << "X:click:0" << "top" << false;
    QTest::newRow("finished, new settings") << "0:auto:0" << "zoom" << true;
    QTest::newRow("started by a click, new settings") << "X:click:1" << "zoom" << true;
}

// The property panel applies the whole row of an item whenever one of its
// boxes is edited; only new GIF settings start the movie again.
void TestAnimGif::appliedRowRestartsOnNewSettings()
{
    QFETCH(QString, zoom);
    QFETCH(QString, change);
    QFETCH(bool, restarts);
    const bool onClick = zoom.contains(QLatin1String("click"));
    // Slow frames keep a clicked movie on its first frame while the row is applied.
    QVERIFY(makeGif(dir->filePath(QStringLiteral("images/slow.gif")),
                    {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue")}, QStringLiteral("40x30"),
                    300));
    // Rows that must finish use the fast GIF to reach the end soon, while clicked rows use the one
    // with 3 s a frame.
    AnimGifItem *item = placeGif(zoom, onClick ? QStringLiteral("images/slow.gif") : QStringLiteral("images/anim.gif"));
    QVERIFY(item);
    QMovie *movie = item->movie();
    QVERIFY(movie->isValid());
    if (onClick) {
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->mapToScene(QPointF(20, 20))));
        QCOMPARE(movie->state(), QMovie::Running);
    } else {
        // Paused on frame 2 means the single run is over; paused alone would also fit a movie that
        // has not begun.
        VQ_WAIT_VERIFY(movie->state() == QMovie::Paused && movie->currentFrameNumber() == 2,
                       QStringLiteral("state %1, frame %2").arg(movie->state()).arg(movie->currentFrameNumber()));
    }
    const int frameBefore = movie->currentFrameNumber();
    const QMovie::MovieState stateBefore = movie->state();

    // Starting from the stored row keeps all other fields equal, so the one changed below is the
    // only difference the item can react to.
    vq::FileItem row = vq::VarnelFile::getItem(item->id);
    if (change == QLatin1String("left"))
        row.left += 15;
    else if (change == QLatin1String("top"))
        row.top += 15;
    else if (change == QLatin1String("width"))
        row.width += 20;
    else if (change == QLatin1String("angle"))
        row.angle = 30;
    else if (change == QLatin1String("layer"))
        row.layer += 1;
    else if (change == QLatin1String("zoom"))
        row.zoom = QStringLiteral("2:auto:0");
    // The checks below go on using the movie pointer taken earlier, so the test relies on the item
    // keeping the same QMovie when a row is applied.
    item->applyProp(row, true);

    if (restarts) {
        // The new text starts automatically, so a restart shows as running on frame 0 even for the
        // item that waited for a click before.
        QCOMPARE(movie->currentFrameNumber(), 0);
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(storedZoom(item->id), QStringLiteral("2:auto:0"));
    } else {
        // A finished movie has to stay paused on frame 2, and a clicked one has to keep running on
        // frame 0. A needless restart would change the first case visibly.
        QCOMPARE(movie->currentFrameNumber(), frameBefore);
        QCOMPARE(movie->state(), stateBefore);
        QCOMPARE(item->zoom, zoom);
    }
}

QTEST_MAIN(TestAnimGif)
#include "tst_animgif.moc"
