// Pictures in the program's own main window on a real X display, checked
// on the screen and, after saving, with sqlite3: an animated GIF that starts
// on a click and stops after three runs, conversions in place, duplicating
// and joining, the solution switch and the single-choice item.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XServerWindows.h"

#include "app/PrefStore.h"
#include "items/AnimGifItem.h"
#include "editors/EditImage.h"
#include "EditImageCropping.h"
#include "EditImageStrokes.h"
#include "imagemap/ImageMapRegion.h"
#include "items/ImageItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QMovie>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QToolTip>
#include <QPushButton>
#include <QtTest>

namespace {

// Ascending order puts the lowest item first, so last() of the result is the topmost picture.
// Animations and pictures turned into other item types are not in the list. The scene keeps
// ownership of the pointers.
QList<vq::ImageItem *> picturesOn(vq::VarnelScene *scene)
{
    QList<vq::ImageItem *> found;
    for (QGraphicsItem *each : scene->items(Qt::AscendingOrder))
        if (auto *item = dynamic_cast<vq::ImageItem *>(each))
            found.append(item);
    return found;
}

} // namespace

// Qt Test runs the slots in the order declared here, all on one title opened once. Rows that one
// test leaves in the title are still there for the next, and some expected values count on that.
class TestPicturesXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void animatedGifStartsOnClickAndStops();
    void conversionsRewriteTheRow();
    void duplicateAndJoin();
    void solutionSwitchAndSingleChoice();
    void editingAndTransparency();
    void editorStrokeChangesTheFile();
    void animatedGifCancelAndEndless();
    void htmlAnimationShows();
    void shownPicturesTakeNoWindows();
    void pointerOverAShownPicture();

private:
    vq::ImageItem *insertPicture(const QString &name, unsigned rgb);
    // An animated GIF of two frames inserted through its menu action with
    // the dialog's settings as they come; whether it stands on the page.
    bool insertAnimation(const QString &name);
    // The colour on the screen at the scene point.
    QRgb screenAt(const QPointF &scenePoint);
    QGraphicsView *view() const;
    // Folder in the sandbox where the tests write the pictures, animations and page that they then
    // insert into the title.
    QString outside;
};

void TestPicturesXvfb::initTestCase()
{
    vq::loadPreferences();
    // Set after the preferences are loaded, so that loading cannot put the flag back. With it off,
    // insertPicture has to answer just the question for the file.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("obrazky"), QStringLiteral("Obrázky")));
    outside = sandbox.filePath(QStringLiteral("plocha"));
    QVERIFY(QDir().mkpath(outside));
}

void TestPicturesXvfb::init()
{
    vq::openTitle->showActPage();
}

// Null when the scene has no view. Callers use the result directly, so the title window must be
// open first.
QGraphicsView *TestPicturesXvfb::view() const
{
    const QList<QGraphicsView *> views = window->varnelScene()->views();
    return views.isEmpty() ? nullptr : views.first();
}

// Reads what the display really shows, not what the scene would paint. Painting reaches the screen
// some time after a change, so callers poll this inside VQ_WAIT_VERIFY instead of comparing once.
QRgb TestPicturesXvfb::screenAt(const QPointF &scenePoint)
{
    QGraphicsView *pageView = view();
    // Scene point to viewport point to screen point, as the grab below takes coordinates of the
    // whole screen.
    const QPoint at = pageView->viewport()->mapToGlobal(pageView->mapFromScene(scenePoint));
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1);
    // Drops the alpha byte so that the result compares with plain RGB: opaque red 0xffff0000
    // becomes 0xff0000.
    return shot.toImage().pixel(0, 0) & 0xffffff;
}

// Writes a 120 by 80 picture of one colour and inserts it through the menu slot. Gives null unless
// the page gained exactly one picture. The new one is taken as the last in stacking order, so it
// must have landed on top of the others.
vq::ImageItem *TestPicturesXvfb::insertPicture(const QString &name, unsigned rgb)
{
    vqtest::ModalAnswerer answers;
    // The answer is queued before the slot runs, because the slot asks for the file while this
    // function is waiting inside it.
    answers.pushValue(vqtest::writePictureAt(outside + QLatin1Char('/') + name, 120, 80, rgb));
    const int before = picturesOn(window->varnelScene()).size();
    window->on_actionInsImg_triggered();
    const QList<vq::ImageItem *> now = picturesOn(window->varnelScene());
    return now.size() == before + 1 ? now.last() : nullptr;
}

bool TestPicturesXvfb::insertAnimation(const QString &name)
{
    const QString gif = outside + QLatin1Char('/') + name;
    QProcess convert;
    // The delay is in hundredths of a second, so a frame lasts 0.3 s. The two colour canvases
    // become the two frames.
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-delay"), QStringLiteral("30"), QStringLiteral("-size"), QStringLiteral("60x40"),
                   QStringLiteral("xc:red"), QStringLiteral("-size"), QStringLiteral("60x40"), QStringLiteral("xc:blue"), gif});
    if (!convert.waitForFinished(vqtest::waitMs) || convert.exitCode() != 0)
        return false;
    // Counts by adding each comparison as 0 or 1. It is called before and after the insertion,
    // since animations of earlier tests may still be on the page.
    auto animations = [this] {
        int count = 0;
        for (QGraphicsItem *each : window->varnelScene()->items())
            count += dynamic_cast<vq::AnimGifItem *>(each) != nullptr;
        return count;
    };
    const int before = animations();
    vqtest::ModalAnswerer answers;
    answers.pushValue(gif);
    // Accepts without touching a control, so the animation gets the dialog's default settings.
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    trigger("actionInsAnimGif");
    return animations() == before + 1;
}

void TestPicturesXvfb::animatedGifStartsOnClickAndStops()
{
    const QString gif = outside + QStringLiteral("/tri.gif");
    QProcess convert;
    // Three frames of different colours, numbered 0 red, 1 lime and 2 blue, let a screen colour
    // tell which frame is shown. One run takes about 0.9 s, three runs about 2.7 s.
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-delay"), QStringLiteral("30"), QStringLiteral("-size"), QStringLiteral("60x40"),
                   QStringLiteral("xc:red"), QStringLiteral("-size"), QStringLiteral("60x40"), QStringLiteral("xc:lime"),
                   QStringLiteral("-size"), QStringLiteral("60x40"), QStringLiteral("xc:blue"), gif});
    QVERIFY(convert.waitForFinished(vqtest::waitMs) && convert.exitCode() == 0);

    vqtest::ModalAnswerer answers;
    answers.pushValue(gif);
    answers.pushDialog([](QWidget *dialog) {
        auto *repeat = dialog->findChild<QComboBox *>(QStringLiteral("cbRepeat"));
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxRepeat"));
        auto *start = dialog->findChild<QComboBox *>(QStringLiteral("cbPlay"));
        auto *click = dialog->findChild<QComboBox *>(QStringLiteral("cbClick"));
        // Returning 0 is the same as rejecting the dialog: nothing is inserted, and the check for
        // the item below fails.
        if (!repeat || !count || !start || !click)
            return 0;
        repeat->setCurrentText(QStringLiteral("Zadat počet"));
        count->setValue(3);
        start->setCurrentText(QStringLiteral("Po kliknutí"));
        click->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    trigger("actionInsAnimGif");
    vq::AnimGifItem *item = nullptr;
    // Keeps the last match, which is good enough here because this test runs first and the page
    // holds just the animation inserted above.
    for (QGraphicsItem *each : window->varnelScene()->items())
        if (auto *found = dynamic_cast<vq::AnimGifItem *>(each))
            item = found;
    QVERIFY2(item, qPrintable(answers.last().text));
    // The play settings are stored together in the zoom column: three runs, start on a click,
    // click action 1. The type is plain "image", which is why later queries for still pictures
    // have to leave out .gif sources.
    QCOMPARE(readBack(QStringLiteral("select zoom, type from items where id = %1;").arg(item->id)),
             QStringLiteral("3:click:1|image"));
    const QPointF middle = item->mapToScene(QPointF(item->width / 2.0, item->height / 2.0));
    QMovie *movie = item->movie();
    int lastFrames = 0;
    // Reaching frame 2 ends a run, so counting it counts runs. Connected before the click so that
    // no run is missed.
    connect(movie, &QMovie::frameChanged, this, [&](int frame) {
        if (frame == 2)
            ++lastFrames;
    });
    // Before a click the first frame stays on the screen.
    VQ_WAIT_VERIFY(screenAt(middle) == 0xff0000u, QStringLiteral("colour %1").arg(screenAt(middle), 6, 16));
    // The movie is already loaded and held at frame 0, not merely stopped.
    QCOMPARE(movie->state(), QMovie::Paused);
    QCOMPARE(movie->currentFrameNumber(), 0);

    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->mapFromScene(middle));
    // Any colour but red proves that the click started the movie. Without this step a movie that
    // never moved would be noticed later and less clearly.
    VQ_WAIT_VERIFY(screenAt(middle) != 0xff0000u, QStringLiteral("colour %1").arg(screenAt(middle), 6, 16));
    // The paused state alone would also hold before the click, so the count of three finished runs
    // is required with it.
    VQ_WAIT_VERIFY(movie->state() == QMovie::Paused && lastFrames == 3,
                   QStringLiteral("state %1, last frames %2").arg(movie->state()).arg(lastFrames));
    // After the last run the picture rests on the blue last frame and does not go back to the red
    // first one.
    VQ_WAIT_VERIFY(screenAt(middle) == 0x0000ffu, QStringLiteral("colour %1").arg(screenAt(middle), 6, 16));
    QCOMPARE(movie->currentFrameNumber(), 2);
}

// Takes one row from image to text, back to image and on to timeline, and reads it back after each
// step. The row keeps its id throughout, so one query serves all the checks.
void TestPicturesXvfb::conversionsRewriteTheRow()
{
    vq::ImageItem *item = insertPicture(QStringLiteral("prevod.png"), 0x3366ff);
    QVERIFY(item);
    const int id = item->id;
    // ifnull turns a missing src into an empty field, so the text row reads as "text||path"
    // whether src is null or empty.
    const QString sql = QStringLiteral("select type, ifnull(src, ''), prev_img from items where id = %1;").arg(id);
    const QString src = QStringLiteral("images/user_images/prevod.png");
    vqtest::ModalAnswerer answers;
    // The title shows texts as their pictures: the text keeps showing it.
    QVERIFY(vq::openTitle->setTxt2img(true));
    item->switchImageToText();
    // Switched off again once the text is made, so the setting does not reach the later
    // conversions or tests.
    QVERIFY(vq::openTitle->setTxt2img(false));
    QCOMPARE(readBack(sql), QStringLiteral("text||%1").arg(src));
    item->switchTextToImage();
    // The path has moved back from prev_img to src, and prev_img holds N again.
    QCOMPARE(readBack(sql), QStringLiteral("image|%1|N").arg(src));
    // The row stays a timeline afterwards. The next test relies on this when it expects no other
    // still picture in the title.
    item->switchImageToTimeLine();
    QCOMPARE(readBack(sql), QStringLiteral("timeline|%1|N").arg(src));
    // The row checks would not notice a failure message that was answered along the way, so the
    // texts seen are searched for it.
    QVERIFY(!answers.sawText(QStringLiteral("Při převodu došlo k chybě.")));
}

void TestPicturesXvfb::duplicateAndJoin()
{
    vq::ImageItem *first = insertPicture(QStringLiteral("j1.png"), 0xff0000);
    QVERIFY(first);
    // Copied now because joining removes the first picture, while its place is still needed for
    // the screen check at the end.
    const QRect box(first->left, first->top, first->width, first->height);
    window->varnelScene()->clearSelection();
    first->setSelected(true);
    trigger("actionDuplicate");
    // The copy is the sole image row with a higher id. It lies 5 pixels right of and below the
    // original and has a file of its own, with "-0000" added to the name.
    QCOMPARE(readBack(QStringLiteral("select left, top, src from items where type = 'image' and id > %1;").arg(first->id)),
             QStringLiteral("%1|%2|images/user_images/j1-0000.png").arg(box.left() + 5).arg(box.top() + 5));
    QVERIFY(QFile::exists(titleFolder + QStringLiteral("/images/user_images/j1-0000.png")));

    vq::ImageItem *third = insertPicture(QStringLiteral("j3.png"), 0x0000ff);
    QVERIFY(third);
    // Raises the blue picture above the other two, so that the joined result can be told by its
    // colour, its layer and its name.
    vq::openTitle->setItemLayer(third->id, 150);
    const QList<vq::ImageItem *> three = picturesOn(window->varnelScene());
    window->varnelScene()->clearSelection();
    // The ids are noted before the join, as the selected items must not be used after it.
    QStringList ids;
    for (vq::ImageItem *each : three) {
        each->setSelected(true);
        ids << QString::number(each->id);
    }
    // The first picture, its duplicate and the third. Anything left over from an earlier test
    // would be joined too and spoil the results below.
    QCOMPARE(ids.size(), 3);
    vqtest::ModalAnswerer answers;
    trigger("actionJoinImages");
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id in (%1);").arg(ids.join(QLatin1Char(',')))),
             QStringLiteral("0"));
    // The joined picture takes its name and layer from the topmost one: j3.png becomes j3i.png and
    // 150 is kept. The .gif filter skips the animation of the first test, whose row is also of
    // type image.
    QCOMPARE(readBack(QStringLiteral("select src, layer from items where type = 'image' and src not like '%.gif';")),
             QStringLiteral("images/user_images/j3i.png|150"));
    QVERIFY(QFile::exists(titleFolder + QStringLiteral("/images/user_images/j3i.png")));
    // The joined picture is what the screen shows: the three lay on one
    // another, the highest layer on top.
    vq::ImageItem *joined = picturesOn(window->varnelScene()).value(0);
    QVERIFY(joined);
    // Three pixels in from the first picture's corner is still outside the duplicate, which starts
    // 5 pixels in. Blue here therefore means that j3 covers j1 itself.
    const QPointF inFirst(box.left() + 3, box.top() + 3);
    VQ_WAIT_VERIFY(screenAt(inFirst) == 0x0000ffu, QStringLiteral("colour %1").arg(screenAt(inFirst), 6, 16));
    const QList<vq::ImageItem *> left = picturesOn(window->varnelScene());
    for (vq::ImageItem *each : left) {
        // The row, the place in the scene and the object are removed separately. removeItem hands
        // ownership to the caller, so the delete is needed.
        vq::openTitle->deleteItem(each->id);
        window->varnelScene()->removeItem(each);
        delete each;
    }
}

void TestPicturesXvfb::solutionSwitchAndSingleChoice()
{
    trigger("actionGenSolSwitch");
    // Puts both script rows on one line, in id order, as id:left,top:script with a slash between
    // them. Line feeds inside a script become spaces so that the text can be compared whole.
    const QString pair = readBack(QStringLiteral(
        "select group_concat(id || ':' || left || ',' || top || ':' || replace(src, char(10), ' '), '/') "
        "from (select * from items where type = 'script' order by id);"));
    const QStringList rows = pair.split(QLatin1Char('/'));
    QCOMPARE(rows.size(), 2);
    const QString a = rows[0].section(QLatin1Char(':'), 0, 0);
    const QString b = rows[1].section(QLatin1Char(':'), 0, 0);
    // Both buttons stand at the same place, and each hides itself while showing the other. With
    // ids 7 and 8 the first row reads "7:1420,165:q.hideFreeHand(); q.show(8); q.hide(7);
    // q.showAnswers();".
    QCOMPARE(rows[0].trimmed(), QStringLiteral("%1:1420,165:q.hideFreeHand(); q.show(%2); q.hide(%1); q.showAnswers();").arg(a, b));
    // The counterpart undoes the first script: it brings back the freehand drawing and the first
    // button and hides the answers.
    QCOMPARE(rows[1].trimmed(), QStringLiteral("%2:1420,165:q.showFreeHand(); q.show(%1); q.hide(%2); q.hideAnswers();").arg(a, b));

    vq::ImageItem *right = insertPicture(QStringLiteral("a.png"), 0x00ff00);
    vq::ImageItem *wrong = insertPicture(QStringLiteral("b.png"), 0xff0000);
    QVERIFY(right && wrong);
    window->varnelScene()->clearSelection();
    right->setSelected(true);
    wrong->setSelected(true);
    vqtest::ModalAnswerer answers;
    // Accepts just the item properties dialog. Any other dialog is rejected, so an unexpected one
    // does not pass unnoticed.
    answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::ItemProp *>(dialog) ? int(QDialog::Accepted) : 0; });
    trigger("actionGenSingleChoiceImageItem");
    // Both selected pictures end up in the script of one item: a.png, inserted first, is marked Y
    // and b.png N.
    QCOMPARE(readBack(QStringLiteral("select script from items where type = 'singlechoice';")),
             QStringLiteral("##IMAGES##images/user_images/a.png:Y#images/user_images/b.png:N#rollout:right#markcol:Y"
                            "#markcoldef:00ff00,ff0000#scripts:0,0#"));
}

// Crops a picture in the editor and then makes it transparent, checking the image map, the screen
// and the saved file. The map must follow the crop, or its regions would no longer lie over the
// same parts of the picture.
void TestPicturesXvfb::editingAndTransparency()
{
    vq::ImageItem *item = insertPicture(QStringLiteral("upravy.png"), 0x808000);
    QVERIFY(item);
    // Away from the other pictures, over the bare page.
    vq::openTitle->setItemPos(item->id, 660, 500);
    // The title's row was moved above. The item's own fields and its place in the scene are set to
    // match, so that all three agree before the edit.
    item->left = 660;
    item->top = 500;
    item->setPos(660, 500);
    vq::ImageMapRegion region;
    region.setActionType(0);
    region.setOrd(1);
    // A square from (30,20) to (50,40), well inside the part that the crop keeps.
    region.cycles.append(vq::ImageMapCycle(-1, 0, {QPoint(30, 20), QPoint(50, 20), QPoint(50, 40), QPoint(30, 40)}));
    QList<vq::ImageMapRegion> regions{region};
    vq::openTitle->saveImageMap(item->id, regions);
    // Read back from the title, so the item edits the map as it was stored.
    item->imageMaps = vq::VarnelFile::readImageMap(item->id);
    vqtest::ModalAnswerer answers;
    // The answerer is captured because cropping opens a further dialog from inside this one and
    // needs an answer queued for it.
    answers.pushDialog([&answers](QWidget *dialog) {
        auto *editor = qobject_cast<vq::EditImage *>(dialog);
        if (!editor)
            return 0;
        const QImage given = editor->savedImage();
        // Cuts 10 pixels off the left edge: 120 by 80 becomes 110 by 80.
        vqtest::cropThroughDialog(editor, answers, QRect(10, 0, given.width() - 10, given.height()));
        editor->slot_butSave_clicked();
        return int(QDialog::Accepted);
    });
    item->edit();
    const QString mapRegion = readBack(QStringLiteral("select region from image_maps where image_id = %1;").arg(item->id));
    // The corners moved left by the 10 pixels cut off, x 30 to 20 and 50 to 40, while y stayed the
    // same.
    QVERIFY2(mapRegion.contains(QStringLiteral("20,20;40,20;40,40;20,40")), qPrintable(mapRegion));
    // Worked out after the edit, so that it uses the item's size at that point.
    const QPointF middle = item->mapToScene(QPointF(item->width / 2.0, item->height / 2.0));
    VQ_WAIT_VERIFY(screenAt(middle) == 0x808000u, QStringLiteral("colour %1").arg(screenAt(middle), 6, 16));
    // The value is a degree of transparency, not of opacity: 255 leads to the alpha of 0 checked
    // in the saved file.
    answers.pushValue(255);
    item->setAlpha();
    // Transparent: the bare page shows through.
    VQ_WAIT_VERIFY(screenAt(middle) == 0xffffffu, QStringLiteral("colour %1").arg(screenAt(middle), 6, 16));
    // The path is read from the row again and not assumed to be the one given at insertion.
    const QString src = readBack(QStringLiteral("select src from items where id = %1;").arg(item->id));
    const QImage saved(titleFolder + QLatin1Char('/') + src);
    QCOMPARE(saved.size(), QSize(110, 80));
    QCOMPARE(qAlpha(saved.pixel(50, 40)), 0);
}

namespace {

// The tool prints the hash, then the file name, so the text before the first space is the hash.
// When two calls both fail, their equal markers make the check for a changed file fail.
QString sha256Of(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), {path});
    if (!tool.waitForFinished(vqtest::waitMs) || tool.exitCode() != 0)
        return QStringLiteral("<sha256sum failed>");
    return QString::fromLatin1(tool.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

} // namespace

// Draws a stroke with real X input in the editor and saves it. The file's content must change,
// while the image map stays as it was because the picture keeps its size.
void TestPicturesXvfb::editorStrokeChangesTheFile()
{
    vq::ImageItem *item = insertPicture(QStringLiteral("tah.png"), 0x20a0ff);
    QVERIFY(item);
    vq::ImageMapRegion region;
    region.setActionType(0);
    region.setOrd(1);
    region.cycles.append(vq::ImageMapCycle(-1, 0, {QPoint(5, 5), QPoint(25, 5), QPoint(25, 25), QPoint(5, 25)}));
    QList<vq::ImageMapRegion> regions{region};
    vq::openTitle->saveImageMap(item->id, regions);
    item->imageMaps = vq::VarnelFile::readImageMap(item->id);
    // Map and hash are taken before the editor opens, to be compared with the state after saving.
    const QString mapBefore = readBack(QStringLiteral("select region from image_maps where image_id = %1;").arg(item->id));
    const QString src = readBack(QStringLiteral("select src from items where id = %1;").arg(item->id));
    const QString file = titleFolder + QLatin1Char('/') + src;
    const QString hashBefore = sha256Of(file);
    QString problem;
    bool stroked = false;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::EditImage *>(dialog);
        if (!editor)
            return 0;
        editor->resize(1400, 400);
        // Input sent through the X server needs a window really on the screen, so the editor is
        // shown and waited for before the drag.
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor))
            return 0;
        // The drag runs along y = 40 from x 20 to 100. The events arrive after the call, so the
        // composed image is polled until its point halfway, (60,40), is black. Saving earlier
        // could miss the stroke.
        stroked = vqtest::xdoDragOnCanvas(editor, {QPointF(20, 40), QPointF(100, 40)}, &problem)
                  && vqtest::waitUntil([editor] { return editor->composeImage().pixel(60, 40) == qRgb(0, 0, 0); });
        // Saves through the button itself, so its connection is exercised too.
        if (auto *save = editor->findChild<QPushButton *>(QStringLiteral("butSave")))
            save->click();
        editor->hide();
        return int(QDialog::Accepted);
    });
    item->edit();
    QVERIFY2(stroked, qPrintable(problem));
    QCOMPARE(readBack(QStringLiteral("select region from image_maps where image_id = %1;").arg(item->id)), mapBefore);
    const QString srcAfter = readBack(QStringLiteral("select src from items where id = %1;").arg(item->id));
    const QString fileAfter = titleFolder + QLatin1Char('/') + srcAfter;
    QVERIFY2(sha256Of(fileAfter) != hashBefore, qPrintable(fileAfter));
    const QImage saved(fileAfter);
    // The point on the stroke is black. The one 30 pixels below it keeps the original colour, so
    // the stroke did not flood the picture.
    QCOMPARE(saved.pixel(60, 40) & 0xffffff, 0u);
    QCOMPARE(saved.pixel(60, 70) & 0xffffff, 0x20a0ffu);
}

void TestPicturesXvfb::animatedGifCancelAndEndless()
{
    const QString gif = outside + QStringLiteral("/dva.gif");
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {QStringLiteral("-delay"), QStringLiteral("30"), QStringLiteral("-size"), QStringLiteral("30x20"),
                   QStringLiteral("xc:red"), QStringLiteral("-size"), QStringLiteral("30x20"), QStringLiteral("xc:blue"),
                   gif});
    QVERIFY(convert.waitForFinished(vqtest::waitMs) && convert.exitCode() == 0);
    // Matches rows by part of the file name, so animations of other tests do not count.
    const QString countSql = QStringLiteral("select count(*) from items where src like '%dva%';");
    const QString before = readBack(countSql);
    {
        vqtest::ModalAnswerer answers;
        answers.pushValue(gif);
        answers.pushDialog([](QWidget *dialog) { return dialog->objectName() == QLatin1String("AnimGifCreateDialog")
                                                             ? int(QDialog::Rejected) : 0; });
        trigger("actionInsAnimGif");
    }
    // Cancelling the dialog leaves no row behind. That also lets the last query expect a single
    // row.
    QCOMPARE(readBack(countSql), before);
    vqtest::ModalAnswerer answers;
    answers.pushValue(gif);
    answers.pushDialog([](QWidget *dialog) {
        auto *repeat = dialog->findChild<QComboBox *>(QStringLiteral("cbRepeat"));
        auto *play = dialog->findChild<QComboBox *>(QStringLiteral("cbPlay"));
        auto *click = dialog->findChild<QComboBox *>(QStringLiteral("cbClick"));
        if (!repeat || !play || !click)
            return 0;
        repeat->setCurrentText(QStringLiteral("Donekonečna"));
        play->setCurrentText(QStringLiteral("Po kliknutí"));
        click->setCurrentText(QStringLiteral("Play/Pause"));
        return int(QDialog::Accepted);
    });
    trigger("actionInsAnimGif");
    // Endless repeating is stored as X where a number of runs would stand. The last field is 1 for
    // the Play/Pause choice.
    QCOMPARE(readBack(QStringLiteral("select zoom from items where src like '%dva%';")), QStringLiteral("X:click:1"));
}

void TestPicturesXvfb::htmlAnimationShows()
{
    const QString folder = outside + QStringLiteral("/animace");
    QVERIFY(QDir().mkpath(folder));
    // The page names its script by a full web address, to see that the import turns this into a
    // file beside the page.
    const QString page = vqtest::writeFileAt(
        folder + QStringLiteral("/anim.html"),
        "<html><head><script src=\"https://animate.example.org/runtime/edge.6.0.0.min.js\"></script></head>"
        "<body bgcolor=\"#00ff00\"><p>animace</p></body></html>");
    vqtest::ModalAnswerer answers;
    answers.pushValue(page);
    trigger("actionInsFlash");
    vq::WebItem *item = nullptr;
    // The search is repeated until a web item turns up, and the assignment inside the condition
    // keeps the one found for the checks below.
    VQ_WAIT_VERIFY((item = [this]() -> vq::WebItem * {
                        for (QGraphicsItem *each : window->varnelScene()->items())
                            if (auto *web = dynamic_cast<vq::WebItem *>(each))
                                return web;
                        return nullptr;
                    }()) != nullptr,
                   answers.last().text);
    // In SQL, joining text with a null gives null, so a missing src or script would fail the next
    // check as well.
    const QString row = readBack(QStringLiteral("select src || '|' || script from items where id = %1;").arg(item->id));
    QVERIFY2(row.endsWith(QStringLiteral("/anim.html|edge.6.0.0.min.js")), qPrintable(row));
    const QString copied = QString::fromUtf8(vqtest::readFileAt(titleFolder + QLatin1Char('/') + row.section(QLatin1Char('|'), 0, 0)));
    // The copy in the title refers to the script by its bare file name.
    QVERIFY(copied.contains(QStringLiteral("<script src=\"edge.6.0.0.min.js\">")));
    // The source page has no such text, so the import adds it, and exactly once.
    QCOMPARE(copied.count(QStringLiteral("WebkitUserSelect")), 1);
    VQ_WAIT_VERIFY(item->isVisible() && item->scene() == window->varnelScene(), QStringLiteral("web item hidden"));
}

// The two bodies below still belong to the run, since the slots are taken from the class
// declaration and not from their place here.
QTEST_MAIN(TestPicturesXvfb)
void TestPicturesXvfb::shownPicturesTakeNoWindows()
{
    // A page of pictures that are only shown, still and animated, asks the
    // X server for no window of their own: the server's windows are counted
    // with the page shown without them and again with it shown with them.
    const int pictures = 12;
    const int animations = 4;
    // Only the size of this list is used later: the page is shown again further down, and these
    // pointers are not relied on after that.
    const QList<vq::ImageItem *> earlier = picturesOn(window->varnelScene());
    const int windowsBefore = vqtest::xServerWindowCount();
    // A count of zero would mean that the server was not really asked, and the comparison below
    // would prove nothing.
    QVERIFY(windowsBefore > 0);
    for (int i = 0; i < animations; ++i)
        QVERIFY(insertAnimation(QStringLiteral("okna%1.gif").arg(i)));
    // The red part grows by 10 with each picture, from 0x203040 to 0x8e3040 for the twelfth, so no
    // two share a colour and the sum stays within the red byte.
    for (int i = 0; i < pictures; ++i)
        QVERIFY(insertPicture(QStringLiteral("okna%1.png").arg(i), 0x203040u + unsigned(i) * 0x0a0000u));
    vq::openTitle->showActPage();
    QList<vq::ImageItem *> shown;
    // Showing the page may take a while, so the list is built anew at each try. The wait ends when
    // no picture is scaling, all are in display state 0 and the number is right; animations are
    // not part of it.
    VQ_WAIT_VERIFY(
        [&] {
            shown = picturesOn(window->varnelScene());
            for (vq::ImageItem *each : qAsConst(shown))
                if (each->currentDisplayState() != 0 || each->isScaling())
                    return false;
            return shown.size() == earlier.size() + pictures;
        }(),
        QStringLiteral("%1 pictures on the page").arg(shown.size()));
    view()->viewport()->repaint();
    // The topmost picture is the last one inserted, so nothing should cover its centre, and its
    // colour shows that the page is really painted before windows are counted.
    const QPointF inLast = shown.last()->sceneBoundingRect().center();
    VQ_WAIT_VERIFY(screenAt(inLast) == (0x203040u + unsigned(pictures - 1) * 0x0a0000u),
                   QStringLiteral("colour %1").arg(screenAt(inLast), 6, 16));
    const int windowsAfter = vqtest::xServerWindowCount();
    // A few unrelated windows may come and go, so equality is not asked for. One window for each
    // of the four animations would already reach the limit.
    QVERIFY2(windowsAfter - windowsBefore < animations,
             qPrintable(QStringLiteral("%1 windows before the %2 pictures and %3 animations, %4 with them shown")
                            .arg(windowsBefore).arg(pictures).arg(animations).arg(windowsAfter)));
    // Takes all items of this type on the page, including those left by earlier tests, and removes
    // them so that the next test has a clear page.
    QList<vq::GraphicsFileProxyImageItem *> made;
    for (QGraphicsItem *each : window->varnelScene()->items())
        if (auto *picture = dynamic_cast<vq::GraphicsFileProxyImageItem *>(each))
            made.append(picture);
    for (vq::GraphicsFileProxyImageItem *picture : qAsConst(made)) {
        vq::openTitle->deleteItem(picture->id);
        window->varnelScene()->removeItem(picture);
        delete picture;
    }
}

void TestPicturesXvfb::pointerOverAShownPicture()
{
    // The pointer over a picture that is only shown: an arrow, and the
    // picture's name as its tool tip, which goes when the pointer leaves.
    vq::ImageItem *picture = insertPicture(QStringLiteral("ukazatel.png"), 0x336699u);
    QVERIFY(picture);
    // The name is changed on the object alone, so the tip has to be rebuilt from it by hand.
    picture->name = QStringLiteral("Modrý obdélník");
    picture->updateToolTip();
    QVERIFY(!picture->toolTip().isEmpty());
    QGraphicsView *pageView = view();
    QWidget *viewport = pageView->viewport();
    const QRectF box = picture->sceneBoundingRect();
    const QPoint at = pageView->mapFromScene(box.center());
    // A viewport point 30 pixels past the picture's corner. It must lie inside the viewport, or
    // moving there would not count as leaving the picture for bare page. The name hides the folder
    // member of the class.
    const QPoint outside = pageView->mapFromScene(box.bottomRight()) + QPoint(30, 30);
    QVERIFY(viewport->rect().contains(outside));
    // Starting outside makes the next move an entry into the picture, and the small third move
    // gives one more movement while over it.
    QTest::mouseMove(viewport, outside);
    QTest::mouseMove(viewport, at);
    QTest::mouseMove(viewport, at + QPoint(2, 1));
    VQ_WAIT_VERIFY(picture->hasCursor() && picture->cursor().shape() == Qt::ArrowCursor,
                   QStringLiteral("cursor %1").arg(picture->hasCursor() ? int(picture->cursor().shape()) : -1));
    // A help event sent by hand asks for the tip at once, without waiting for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    VQ_WAIT_VERIFY(QToolTip::isVisible() && QToolTip::text() == picture->toolTip(), QToolTip::text());
    QTest::mouseMove(viewport, outside);
    // Polled, because the tip may take a moment to go after the pointer has left.
    VQ_WAIT_VERIFY(!QToolTip::isVisible(), QToolTip::text());
    vq::openTitle->deleteItem(picture->id);
    window->varnelScene()->removeItem(picture);
    delete picture;
}

#include "tst_pictures_xvfb.moc"
