// The scene player of template 10 on an exercise saved by its configurator,
// in a web view on a real display, driven by mouse events.
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Scene.h"

#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "WaitUntil.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One travelling picture. The points are in the order of travel, and there has to be at least one,
// as makeScene takes the first without asking.
struct SpriteSetup {
    QList<QPointF> points;
    int speed;
    bool startAll;
};

// One picture without a path.
struct ImageSetup {
    // The top left corner, not the centre: a 60 x 60 image at (100, 200) has its centre at (130,
    // 230).
    QPointF at;
    bool movable;
    bool rotatable;
    // Has a default, so that most scenes can be written with the two flags before it.
    bool blocker = false;
};

// A title with the exercise "swf/ex" saved by the configurator in the mode
// (0 move, 1 click, 2 click2): 40 x 40 sprite pictures on their paths and
// 60 x 60 images. A scene given no sprite gets one in its bottom right
// corner, as the configurator saves only a scene in which something travels.
QString makeScene(const QTemporaryDir &title, int mode, QList<SpriteSetup> sprites,
                  const QList<ImageSetup> &images, const QString &header = QStringLiteral("Scéna"))
{
    if (sprites.isEmpty())
        sprites.append({{QPointF(900, 650), QPointF(980, 650)}, vq::Tmpl10SpeedNormal, false});
    QDir(title.path()).mkpath(QStringLiteral("swf/ex"));
    QDir(title.path()).mkpath(QStringLiteral("images"));
    const QString pictureFile = QDir(title.path()).filePath(QStringLiteral("images/ball.png"));
    QImage ball(40, 40, QImage::Format_ARGB32);
    ball.fill(QColor(220, 40, 40));
    ball.save(pictureFile);
    const QString boxFile = QDir(title.path()).filePath(QStringLiteral("images/box.png"));
    QImage box(60, 60, QImage::Format_ARGB32);
    box.fill(QColor(40, 40, 220));
    box.save(boxFile);

    const QDir folder(QDir(title.path()).filePath(QStringLiteral("swf/ex")));
    // Stands by for messages while saving. No answer is queued, as a complete scene should need
    // none.
    vqtest::ModalAnswerer answers;
    // The dialog is filled in through its fields and editor without being shown, so no mouse or
    // exposed window is needed here.
    vq::Tmpl10Dialog dialog(folder, QStringLiteral("tmpl10.html"), nullptr);
    dialog.ui->mode->setCurrentIndex(mode);
    dialog.ui->hdrText->setText(header);
    // The markup in the task is deliberate: headerIsText checks that it becomes a real bold
    // element.
    dialog.ui->todoText->setText(QStringLiteral("Pošli [b]všechno[/b]"));
    for (const SpriteSetup &sprite : sprites) {
        // The path is created with its first point and the others are appended, so the head ends
        // up as the last point of travel.
        vq::Tmpl10Path *path = dialog.editor->newPath(sprite.points.first().x(), sprite.points.first().y());
        for (int i = 1; i < sprite.points.size(); ++i)
            dialog.editor->appendPoint(path, sprite.points.at(i).x(), sprite.points.at(i).y());
        path->speed = sprite.speed;
        path->startAll = sprite.startAll;
        auto *picture = new vq::Tmpl10Img(&dialog, pictureFile, false, 100, 100, 0, 0, false, false, false,
                                          vq::tmpl10ImageSrc(pictureFile, folder));
        // The scene takes ownership of the item; the editor keeps its own list of pictures as
        // well, so both have to be told.
        dialog.editor->scene->addItem(picture);
        dialog.editor->appendPicture(picture);
        // Goes from the head, the newest point, back to the start of the path. A picture attached
        // to the head would already be at its destination.
        vq::Tmpl10Point *oldest = path->head;
        while (oldest->older)
            oldest = oldest->older;
        // No position is set for a sprite, unlike for the images below: it belongs centred on this
        // point, where the tests expect to find it.
        oldest->attachPicture(picture);
    }
    for (const ImageSetup &image : images) {
        // The centre (50, 50) is given for the asked 100 x 100: (30, 30) at the shown 60 x 60.
        auto *picture = new vq::Tmpl10Img(&dialog, boxFile, false, 100, 100, 50, 50, image.rotatable, image.movable,
                                          image.blocker, vq::tmpl10ImageSrc(boxFile, folder));
        picture->setPos(image.at);
        dialog.editor->scene->addItem(picture);
        dialog.editor->appendPicture(picture);
    }
    // The click is handled before it returns, so the result can be read on the next line.
    dialog.ui->saveButton->click();
    // An empty string tells the test that the configurator did not accept the scene; each test
    // checks for it before loading the page.
    return dialog.result() == QDialog::Accepted ? folder.filePath(QStringLiteral("tmpl10.html")) : QString();
}

} // namespace

// Each test saves a scene of its own in a temporary title, loads the page, acts on it with the
// mouse and reads the outcome from the elements of the page.
class TestTmpl10Player : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickSendsAlongThePath();
    void click2MovesOnePoint();
    void moveDragsAlongTheLine();
    void imagesMovedAndTurned();
    void blockerStopsTheTravel();
    void headerIsText();

private:
    // Turns a point of the scene into a point of the view, where the mouse events go.
    QPoint onScreen(vqtest::PlayerView &player, double x, double y);
    // The centre of sprite n on the exercise screen.
    QPointF spriteCentre(vqtest::PlayerView &player, int n);
    // The text for failure messages: what the stage shows and what the scripts reported.
    QString seen(vqtest::PlayerView &player);
};

void TestTmpl10Player::initTestCase()
{
    // Skipping here skips every test of the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
}

// The stage is drawn scaled to the view, so scene coordinates are multiplied by its scale and
// counted from its corner. At a scale of 0.5 the point (100, 300) lies 50 right of and 150 below
// the corner.
QPoint TestTmpl10Player::onScreen(vqtest::PlayerView &player, double x, double y)
{
    const QRect stage = player.rectOf(QStringLiteral("#exc-stage"));
    const double scale = player.js(QStringLiteral("excStage.scale()")).toDouble();
    // Rounding to whole pixels can miss by half a pixel, which at a scale of 0.5 is a whole unit
    // of the scene. The checks after a drag allow for this.
    return stage.topLeft() + QPoint(qRound(x * scale), qRound(y * scale));
}

// Reads the inline style instead of the rectangle on the screen, so the result is in scene units
// and can be compared with path points at any scale.
QPointF TestTmpl10Player::spriteCentre(vqtest::PlayerView &player, int n)
{
    const QVariantMap box = player.js(QStringLiteral("(function(){var e=document.getElementById('exc-sprite-%1');"
                                                     "return {x:parseFloat(e.style.left),y:parseFloat(e.style.top),"
                                                     "w:parseFloat(e.style.width),h:parseFloat(e.style.height)};})()")
                                          .arg(n))
                                .toMap();
    // Half the size is cut to a whole number before it is added. A 40 wide sprite with its left
    // edge at 80 gives 80 + 20 = 100.
    return QPointF(box.value(QStringLiteral("x")).toDouble() + int(box.value(QStringLiteral("w")).toDouble() / 2),
                   box.value(QStringLiteral("y")).toDouble() + int(box.value(QStringLiteral("h")).toDouble() / 2));
}

QString TestTmpl10Player::seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// In mode 1 a single click sends the sprite through all the points to the end of its path.
void TestTmpl10Player::clickSendsAlongThePath()
{
    QTemporaryDir title;
    // Fast: 200 pixels a second, so the first path takes 1.5 s.
    const QString page = makeScene(title, 1,
                                   {{{QPointF(100, 300), QPointF(300, 300), QPointF(300, 400)}, vq::Tmpl10SpeedFast, true},
                                    {{QPointF(100, 600), QPointF(200, 600)}, vq::Tmpl10SpeedFast, false}},
                                   {});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Before any click the sprite stands centred on the first point of its path.
    QCOMPARE(spriteCentre(player, 1), QPointF(100, 300));
    // A null rectangle means the element is not displayed; the tests use this for the final
    // message and the help alike.
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    QElapsedTimer clock;
    // Started before the click, so the measured time cannot come out shorter than the travel
    // itself.
    clock.start();
    player.click(onScreen(player, 100, 300));
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("#exc-sprite-1"), QStringLiteral("data-done")) == QLatin1String("1"),
                   seen(player));
    // 300 pixels at 200 a second.
    QVERIFY2(clock.elapsed() >= 1300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(spriteCentre(player, 1), QPointF(300, 400));
    // Start-all sent the other sprite too.
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("#exc-sprite-2"), QStringLiteral("data-done")) == QLatin1String("1"),
                   seen(player));
    // This sprite was not clicked, so it can have moved only through the flag of the first one.
    QCOMPARE(spriteCentre(player, 2), QPointF(200, 600));
    // The message is due when both sprites are at their ends.
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Skvěle!")));
    // Dark on the message's cream picture.
    QCOMPARE(player.js(QStringLiteral("window.getComputedStyle(document.querySelector('#exc-final .exc-final-text'))"
                                      ".color"))
                 .toString(),
             QStringLiteral("rgb(52, 52, 52)"));
    // The help button's whole word lies inside the button.
    QCOMPARE(player.textOf(QStringLiteral("#exc-help-button")).simplified(), QStringLiteral("Nápověda"));
    // The range measures the text itself, which can be wider than the element that holds it. Its
    // left and right edges are then compared with those of the button.
    const QVariantMap help = player.js(QStringLiteral(
        "(function(){var b=document.getElementById('exc-help-button');var r=document.createRange();"
        "r.selectNodeContents(b.querySelector('.exc-button-text'));var t=r.getBoundingClientRect();"
        "var o=b.getBoundingClientRect();return {inside:t.left>=o.left&&t.right<=o.right,text:t.width,box:o.width};})()"))
                                 .toMap();
    QVERIFY2(help.value(QStringLiteral("inside")).toBool(),
             qPrintable(QStringLiteral("text %1 wide in a button %2 wide")
                            .arg(help.value(QStringLiteral("text")).toDouble())
                            .arg(help.value(QStringLiteral("box")).toDouble())));
    // The help it opens reads dark on its cream picture too.
    player.click(player.rectOf(QStringLiteral("#exc-help-button")).center());
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-help-text")).isNull(), seen(player));
    QVERIFY(player.textOf(QStringLiteral("#exc-help-text")).contains(QStringLiteral("rotovat objekty")));
    QCOMPARE(player.js(QStringLiteral("window.getComputedStyle(document.getElementById('exc-help-text')).color"))
                 .toString(),
             QStringLiteral("rgb(52, 52, 52)"));
    player.click(player.rectOf(QStringLiteral("#exc-help-close")).center());
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral("#exc-help-text")).isNull(), seen(player));

    // The play button starts again.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
    // Starting again also puts the sprite back on its first point, not just the message away.
    QCOMPARE(spriteCentre(player, 1), QPointF(100, 300));
    // Checked at the end, so it covers the travel, the help and the restart together.
    QVERIFY(player.scriptMessages().isEmpty());
}

// In mode 2 each click takes the sprite one point further, so a path of three points needs two
// clicks.
void TestTmpl10Player::click2MovesOnePoint()
{
    QTemporaryDir title;
    const QString page = makeScene(title, 2, {{{QPointF(100, 300), QPointF(300, 300), QPointF(500, 350)}, vq::Tmpl10SpeedNormal, false}}, {});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    player.click(onScreen(player, 100, 300));
    // The sprite travels to the point over some time, so its position is waited for.
    VQ_WAIT_COMPARE(spriteCentre(player, 1), QPointF(300, 300));
    // Resting on a middle point does not finish the exercise.
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    // The click has to go where the sprite is now, not where it started.
    player.click(onScreen(player, 300, 300));
    VQ_WAIT_COMPARE(spriteCentre(player, 1), QPointF(500, 350));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
}

// In mode 0 the sprite is dragged, and it follows the line instead of the pointer.
void TestTmpl10Player::moveDragsAlongTheLine()
{
    QTemporaryDir title;
    const QString page = makeScene(title, 0, {{{QPointF(100, 300), QPointF(500, 300), QPointF(500, 700)}, vq::Tmpl10SpeedNormal, false}}, {});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Half way, and off the line: the sprite stays on the line.
    player.drag(onScreen(player, 100, 300), onScreen(player, 300, 360));
    const QPointF half = spriteCentre(player, 1);
    // The pointer ended 60 units below the line at x 300, so the sprite should be at about (300,
    // 300). The tolerance is wider along the line, where pixel rounding shows, than across it.
    QVERIFY2(qAbs(half.x() - 300) < 4 && qAbs(half.y() - 300) < 1, qPrintable(QStringLiteral("%1 %2").arg(half.x()).arg(half.y())));
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    // Grabbed where it was measured to be, as it may be a few units off x 300. The target is 200
    // units past the second point.
    player.drag(onScreen(player, half.x(), half.y()), onScreen(player, 700, 300));
    const QPointF end = spriteCentre(player, 1);
    // The sprite stops at the second point however far the pointer goes. The final message comes
    // although the third point (500, 700) was not reached, so in this mode the first leg is the
    // whole way.
    QVERIFY2(qAbs(end.x() - 500) < 1 && qAbs(end.y() - 300) < 1, qPrintable(QStringLiteral("%1 %2").arg(end.x()).arg(end.y())));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
}

// No sprite is given, so makeScene adds its own; the two images differ in their flags, one movable
// and one rotatable.
void TestTmpl10Player::imagesMovedAndTurned()
{
    QTemporaryDir title;
    const QString page = makeScene(title, 1, {}, {{QPointF(100, 200), true, false}, {QPointF(500, 200), false, true}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Exactly one shows that the flag did not spread to the other image, and that the selector
    // below finds the right one.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-movable').length")).toInt(), 1);
    // From the centre of the image by (200, 200), so its corner should go from (100, 200) to (300,
    // 400).
    player.drag(onScreen(player, 130, 230), onScreen(player, 330, 430));
    const QVariantMap moved = player.js(QStringLiteral("(function(){var e=document.querySelector('.exc-movable');"
                                                       "return {x:parseFloat(e.style.left),y:parseFloat(e.style.top)};})()"))
                                  .toMap();
    QVERIFY2(qAbs(moved.value(QStringLiteral("x")).toDouble() - 300) < 3
                 && qAbs(moved.value(QStringLiteral("y")).toDouble() - 400) < 3,
             qPrintable(seen(player)));
    // Turned a quarter about its centre (530, 230): from the right of it to below it.
    player.drag(onScreen(player, 555, 230), onScreen(player, 530, 255));
    const QString transform = player.js(QStringLiteral("document.querySelector('.exc-rotatable').style.transform")).toString();
    const QString origin = player.js(QStringLiteral("document.querySelector('.exc-rotatable').style.transformOrigin")).toString();
    QVERIFY2(transform.startsWith(QLatin1String("rotate(")), qPrintable(transform));
    // Cuts the number out of the style: without the 7 characters of "rotate(" the text
    // "rotate(90deg)" leaves "90deg)", and the part before "deg" is 90.
    const double angle = transform.mid(7).section(QLatin1String("deg"), 0, 0).toDouble();
    // At a radius of 25 a pointer one unit off already changes the angle by more than 2 degrees,
    // hence the wide tolerance.
    QVERIFY2(qAbs(angle - 90) < 8, qPrintable(transform));
    // Half of the shown 60 x 60, so the centre was scaled down together with the picture.
    QVERIFY2(origin.startsWith(QLatin1String("30px 30px")), qPrintable(origin));
    const QVariantMap still = player.js(QStringLiteral("(function(){var e=document.querySelector('.exc-rotatable');"
                                                       "return {x:parseFloat(e.style.left),y:parseFloat(e.style.top)};})()"))
                                  .toMap();
    // Compared exactly, because turning should leave the position of the image alone.
    QCOMPARE(still.value(QStringLiteral("x")).toDouble(), 500.0);
    QCOMPARE(still.value(QStringLiteral("y")).toDouble(), 200.0);
}

void TestTmpl10Player::blockerStopsTheTravel()
{
    QTemporaryDir title;
    // A movable blocker covering x 280 to 340 across the path.
    const QString page = makeScene(title, 1, {{{QPointF(100, 300), QPointF(500, 300)}, vq::Tmpl10SpeedFast, false}},
                                   {{QPointF(280, 270), true, false, true}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    player.click(onScreen(player, 100, 300));
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("#exc-sprite-1"), QStringLiteral("data-stopped")) == QLatin1String("1"),
                   seen(player));
    const QPointF stopped = spriteCentre(player, 1);
    // The sprite reaches 20 units ahead of its centre, so it meets the blocker's edge at 280 with
    // its centre near 260. The range leaves room for the distance covered in one step of the
    // animation.
    QVERIFY2(stopped.x() > 250 && stopped.x() < 270, qPrintable(QString::number(stopped.x())));
    // Stopped on the way is not the same as arrived, so neither the mark of the end nor the final
    // message may appear.
    QVERIFY(player.attributeOf(QStringLiteral("#exc-sprite-1"), QStringLiteral("data-done")).isEmpty());
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    // The blocker dragged away, a click sends the sprite on to its end.
    player.drag(onScreen(player, 330, 320), onScreen(player, 330, 620));
    // The sprite goes on from the place where it was stopped, so that is where it has to be
    // clicked.
    player.click(onScreen(player, stopped.x(), stopped.y()));
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("#exc-sprite-1"), QStringLiteral("data-done")) == QLatin1String("1"),
                   seen(player));
    QCOMPARE(spriteCentre(player, 1), QPointF(500, 300));
}

void TestTmpl10Player::headerIsText()
{
    QTemporaryDir title;
    // If the page took this as HTML, the picture would fail to load and its handler would change
    // the title of the document.
    const QString header = QStringLiteral("<img src=x onerror=\"document.title='hit'\">");
    const QString page = makeScene(title, 1, {}, {}, header);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The reader has to see the header character for character as it was typed.
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), header);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-header img').length")).toInt(), 0);
    QCOMPARE(player.textOf(QStringLiteral("#exc-task")), QStringLiteral("Pošli všechno"));
    // The task is treated differently from the header: its [b] marks are turned into an element
    // and do not appear in the text.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task b').length")).toInt(), 1);
    QVERIFY(player.js(QStringLiteral("document.title")).toString() != QLatin1String("hit"));
}

QTEST_MAIN(TestTmpl10Player)
#include "tst_tmpl10player_xvfb.moc"
