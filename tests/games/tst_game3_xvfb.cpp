// Game 3 on a page of the program's own window on a real X display, played
// with xdotool as a pupil would: the start screen read back with Czech text
// recognition, the arrows doing nothing before "Hrát", a sum asked and its
// answers coming down, the right one collected for "Skóre: 1", three wrong
// ones stopping the car and the score flying to the middle; then the same
// game read again seen from behind, the road narrowing to the horizon under a sky of
// the background colour.
#include "ModalAnswerer.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemPickup.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemScore.h"
#include "games/game3/Game3ItemW.h"
#include "items/games/Game3Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

const char game3XvfbFolder[] = "swf/user_swf/exc0003";

QByteArray game3XvfbFile(const QByteArray &view)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<game lanes=\"3\" speed=\"16\" speed_min=\"16\" speed_max=\"16\" background_color=\"#3050d0\" view=\""
           + view
           + "\">\n"
             "<menu background_color=\"#ffffff\">\n"
             "<header font=\"DejaVu Sans\" size=\"28\" color=\"#000000\">Sčítání</header>\n"
             "<todo font=\"DejaVu Sans\" size=\"20\" color=\"#000000\">Sbírej správné výsledky</todo>\n"
             "<play font=\"DejaVu Sans\" size=\"20\" color=\"#000000\">Hrát</play>\n"
             "</menu>\n"
             "<car fuel_max=\"30\" fuel_bonus=\"20\" fuel_penalty=\"10\" speed=\"6\"/>\n"
             "<item type=\"circle\" color=\"#ffff00\"/>\n"
             "<math operations=\"+\"><add min=\"1\" max=\"5\" over_ten=\"false\"/></math>\n"
             "</game>\n";
}

} // namespace

class TestGame3Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startScreenAndPlay();
    void behindViewWithHorizon();

private:
    QRect globalRect(QWidget *w) const;
    QImage screenPart(QWidget *w) const;
    QString readText(QWidget *w) const;
    bool key(const QString &action, const QString &name, QString *problem) const;
    // Steers with the held arrow until the car stands under the pickup.
    bool steerUnder(const vq::Game3ItemPickup *pickup, QString *problem);
    // The pickup of the row on the road that is right or wrong.
    const vq::Game3ItemPickup *rowPickup(bool right) const;
    // Plays one row: steers under a right or wrong pickup and waits for the
    // hit.
    void playRow(bool right);

    vq::Game3Item *item = nullptr;
    vq::Game3ItemW *game = nullptr;
};

void TestGame3Xvfb::initTestCase()
{
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    QVERIFY(openTitleWindow(QStringLiteral("auto3"), QStringLiteral("Auto")));
    trigger("actionZoom100");
    VQ_WAIT_VERIFY(window->view()->transform().m11() == 1.0, QStringLiteral("zoom not 100 %"));

    QVERIFY(QDir(titleFolder).mkpath(QString::fromLatin1(game3XvfbFolder)));
    const QString source = QString::fromLatin1(game3XvfbFolder) + QStringLiteral("/game3_config.xml");
    QFile file(titleFolder + QLatin1Char('/') + source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(game3XvfbFile("top"));
    file.close();

    // A locked game on the page, as a pupil meets it.
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "script, angle, created_by, locked_by) values(?, 'game', 0, 0, 800, 600, 112, ?, 'N', "
                                 "'', 0, 'ucitel', 'anonymous')"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(source);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    const int id = query.lastInsertId().toInt();
    vq::openTitle->commitChanges();
    window->resetActivePage(false);
    VQ_WAIT_VERIFY((item = window->varnelScene()
                               ? dynamic_cast<vq::Game3Item *>(window->varnelScene()->getFileItemById(id))
                               : nullptr),
                   QStringLiteral("the game is not on the page"));
    QVERIFY(item->isLocked());
    game = item->runtimeWidget();
    VQ_WAIT_VERIFY(game->isVisible() && game->startButton()->isVisible(), QStringLiteral("no start screen"));
}

QRect TestGame3Xvfb::globalRect(QWidget *w) const
{
    // The widget lies in the page scene through the item's proxy.
    const QRectF inScene = item->mapRectToScene(QRectF(w->mapTo(game, QPoint(0, 0)), QSizeF(w->size())));
    const QRect inView = window->view()->mapFromScene(inScene).boundingRect();
    return QRect(window->view()->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

QImage TestGame3Xvfb::screenPart(QWidget *w) const
{
    const QImage screen = vqtest::rootScreenShot(QDir::current().absoluteFilePath(QStringLiteral("game3-screen.png")));
    return screen.copy(globalRect(w));
}

QString TestGame3Xvfb::readText(QWidget *w) const
{
    const QImage part = screenPart(w);
    QString text;
    if (part.isNull()
        || !vq::ocrText(&text, part.scaled(part.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation), "ces",
                        nullptr, false))
        return QStringLiteral("(nothing read)");
    return text.simplified();
}

bool TestGame3Xvfb::key(const QString &action, const QString &name, QString *problem) const
{
    return vqtest::runXdo({action, name}, problem);
}

const vq::Game3ItemPickup *TestGame3Xvfb::rowPickup(bool right) const
{
    for (const vq::Game3ItemRoadObject *object : game->road()->objects()) {
        const auto *pickup = dynamic_cast<const vq::Game3ItemPickup *>(object);
        if (pickup && pickup->isCorrect() == right)
            return pickup;
    }
    return nullptr;
}

bool TestGame3Xvfb::steerUnder(const vq::Game3ItemPickup *pickup, QString *problem)
{
    const double target = pickup->x() + pickup->width() * 0.5;
    const auto offset = [&]() { return target - (game->car()->x() + game->car()->width() * 0.5); };
    if (qAbs(offset()) < pickup->width() * 0.25)
        return true;
    const QString arrow = offset() > 0 ? QStringLiteral("Right") : QStringLiteral("Left");
    if (!key(QStringLiteral("keydown"), arrow, problem))
        return false;
    const bool there = vqtest::waitUntil([&]() { return qAbs(offset()) < pickup->width() * 0.25; });
    if (!key(QStringLiteral("keyup"), arrow, problem))
        return false;
    if (!there && problem)
        *problem = QStringLiteral("the car stayed %1 px from the pickup").arg(offset());
    return there;
}

void TestGame3Xvfb::playRow(bool right)
{
    QString problem;
    const vq::Game3ItemPickup *pickup = nullptr;
    const auto pickups = [this]() {
        int count = 0;
        for (const vq::Game3ItemRoadObject *object : game->road()->objects())
            count += dynamic_cast<const vq::Game3ItemPickup *>(object) ? 1 : 0;
        return count;
    };
    // A row that still stands at the top, so the car has time to get there
    // on a busy machine; one already coming down is let pass.
    VQ_WAIT_VERIFY(pickups() == 3 && game->road()->collisionsArmed() && game->road()->answerTimer()->isActive()
                       && (pickup = rowPickup(right)),
                   QStringLiteral("%1 pickups on the road").arg(pickups()));
    // One label for each pickup; signs and columns have none.
    for (const vq::Game3ItemRoadObject *object : game->road()->objects())
        QCOMPARE(object->label() && object->label()->isVisible(),
                 dynamic_cast<const vq::Game3ItemPickup *>(object) != nullptr);
    QVERIFY2(steerUnder(pickup, &problem), qPrintable(problem));
    // The five seconds a row holds back the next one (and in the view from
    // above stands still) are cut short: the offscreen test keeps to them.
    if (game->road()->answerTimer()->isActive())
        game->road()->answerTimer()->start(1);
    VQ_WAIT_VERIFY(!game->road()->collisionsArmed(), QStringLiteral("no hit"));
}

void TestGame3Xvfb::startScreenAndPlay()
{
    QString problem;
    // The start screen: both lines and the button.
    QString read;
    VQ_WAIT_VERIFY((read = readText(game)).contains(QStringLiteral("Sčítání"))
                       && read.contains(QStringLiteral("Sbírej správné výsledky")) && read.contains(QStringLiteral("Hrát")),
                   read);

    // Arrows before the start change nothing.
    const int carX = game->car()->x();
    const double speed = game->road()->speed();
    const int page = vq::openTitle->activePageId();
    window->activateWindow();
    VQ_WAIT_VERIFY(window->isActiveWindow(), QStringLiteral("window not active"));
    for (const QString &arrow : {QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Left")})
        QVERIFY2(key(QStringLiteral("key"), arrow, &problem), qPrintable(problem));
    QCOMPARE(game->car()->x(), carX);
    QCOMPARE(game->road()->speed(), speed);
    QVERIFY(!game->isRunning());
    QCOMPARE(vq::openTitle->activePageId(), page);

    // "Hrát".
    const QPoint button = globalRect(game->startButton()).center();
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(button.x()),
                             QString::number(button.y())},
                            &problem)
                 && vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(game->isRunning() && game->startButton()->isHidden(), QStringLiteral("not started"));

    // The question, a sum.
    const QRegularExpression sum(QStringLiteral("[1-9] ?\\+ ?[1-9] ?="));
    VQ_WAIT_VERIFY(sum.match(read = readText(game->questionLabel())).hasMatch(), read);

    // The tank runs down a little before the right answer fills it again.
    VQ_WAIT_VERIFY(game->fuelGauge()->fuel() < 30, QStringLiteral("fuel %1").arg(game->fuelGauge()->fuel()));
    // From here only the answers change the fuel: a tick of the tank's
    // timer after the refill would take one again before it is read.
    game->fuelTimer()->stop();
    // A row that came down while the tank was watched may have met the car
    // already: the steered answer is the one after what was scored so far,
    // and the refill is read once that answer has been taken.
    const int scoreBefore = game->score();
    const QString scored = QStringLiteral("Skóre: %1").arg(scoreBefore + 1);
    playRow(true);
    VQ_WAIT_VERIFY(game->score() == scoreBefore + 1 && game->fuelGauge()->fuel() == 30,
                   QStringLiteral("score %1 (%2 before the answer), fuel %3")
                       .arg(game->score())
                       .arg(scoreBefore)
                       .arg(game->fuelGauge()->fuel()));
    VQ_WAIT_VERIFY((read = readText(game->scoreLabel())).contains(scored), read);

    // Only the wrong answers take fuel now: 30, 20, 10, empty.
    for (int wrong = 1; wrong <= 3; ++wrong) {
        playRow(false);
        VQ_WAIT_VERIFY(game->fuelGauge()->fuel() == 30 - 10 * wrong,
                       QStringLiteral("fuel %1 after %2 wrong").arg(game->fuelGauge()->fuel()).arg(wrong));
        QCOMPARE(game->road()->isStopped(), wrong == 3);
    }
    QVERIFY(!game->isInputEnabled());
    VQ_WAIT_VERIFY(game->road()->speed() == 0.0, QStringLiteral("speed %1").arg(game->road()->speed()));
    // The score flies to the middle and waits there.
    const QPoint middle(int(game->width() * 0.5 - game->scoreLabel()->width() * 0.5),
                        int(game->height() * 0.5 - game->scoreLabel()->height() * 0.5));
    VQ_WAIT_VERIFY(game->scoreLabel()->pos() == middle && game->scoreLabel()->state() == QStringLiteral("wait"),
                   QStringLiteral("score at (%1, %2), %3")
                       .arg(game->scoreLabel()->x())
                       .arg(game->scoreLabel()->y())
                       .arg(game->scoreLabel()->state()));
    VQ_WAIT_VERIFY((read = readText(game->scoreLabel())).contains(scored), read);
}

void TestGame3Xvfb::behindViewWithHorizon()
{
    QVERIFY(game && game->isRunning());
    QVERIFY(game->road()->isStopped());
    // The sky is read beside the score, which waits in the middle.
    // The configurator's new file, read as after "Upravit hru...".
    QFile file(game->configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(game3XvfbFile("behind"));
    file.close();
    game->reloadConfig();
    QCOMPARE(game->config().view, QStringLiteral("behind"));
    const vq::Game3ItemRoad *road = game->road();
    const int horizon = int(road->horizonY());
    QVERIFY(horizon > 50 && horizon < game->height() - 50);

    const QColor sky(0x30, 0x50, 0xd0);
    const QColor grassOdd(0x00, 0x88, 0x00);
    const QColor grassEven(0x00, 0x99, 0x00);
    QString seen;
    VQ_WAIT_VERIFY(
        [&]() {
            const QImage shot = screenPart(game);
            if (shot.isNull())
                return false;
            const double scale = double(shot.height()) / game->height();
            const int y = int((horizon - 30) * scale);
            bool odd = false;
            bool even = false;
            for (int row = int((horizon + 3) * scale); row < shot.height() - 2; ++row) {
                const QColor c = shot.pixelColor(3, row);
                odd = odd || c == grassOdd;
                even = even || c == grassEven;
            }
            seen = QStringLiteral("sky %1, grass %2 %3").arg(shot.pixelColor(shot.width() / 5, y).name()).arg(odd).arg(even);
            return shot.pixelColor(shot.width() / 5, y) == sky && shot.pixelColor(3, int(20 * scale)) == sky && odd
                   && even;
        }(),
        seen);
    screenPart(game).save(QDir::current().absoluteFilePath(QStringLiteral("game3-behind.png")), "PNG");

    // The reload while running set the game going again and kept the score.
    QVERIFY(!game->road()->isStopped());
    QVERIFY(game->isInputEnabled());
    QCOMPARE(game->score(), 1);
}

QTEST_MAIN(TestGame3Xvfb)
#include "tst_game3_xvfb.moc"
