#include "tools/Shield.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPropertyAnimation>
#include <QTimeLine>
#include <QtTest>

namespace {

const int generousMs = 60000;

} // namespace

class TstShield : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void colour_data();
    void colour();
    void showWhileShownChangesNothing();
    void moveWhileHidden();
    void moveEnds_data();
    void moveEnds();
    void fadeSignalsInOrder();
    void stayThenHideAtOnce();
    void clearingTheSceneMidFade();
    void deletingTheSceneLeavesTheShield();

private:
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    vq::Shield *shield = nullptr;
    QStringList seen;
};

void TstShield::init()
{
    scene = new QGraphicsScene(0, 0, 800, 600);
    view = new QGraphicsView(scene);
    shield = new vq::Shield(view);
    seen.clear();
    for (auto signal : {&vq::Shield::showed, &vq::Shield::movingStarted, &vq::Shield::movingStopped,
                        &vq::Shield::hidingStarted, &vq::Shield::wasHidden}) {
        const QString name = signal == &vq::Shield::showed         ? QStringLiteral("showed")
                             : signal == &vq::Shield::movingStarted ? QStringLiteral("movingStarted")
                             : signal == &vq::Shield::movingStopped ? QStringLiteral("movingStopped")
                             : signal == &vq::Shield::hidingStarted ? QStringLiteral("hidingStarted")
                                                                    : QStringLiteral("wasHidden");
        connect(shield, signal, this, [this, name] { seen << name; });
    }
}

void TstShield::cleanup()
{
    delete shield;
    delete view;
    delete scene;
    QVERIFY(!vq::Shield::instance());
}

void TstShield::colour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("half red") << QStringLiteral("#80FF0000") << QColor(255, 0, 0, 128);
    QTest::newRow("six digits") << QStringLiteral("#FF0000") << QColor(0, 0, 0, 255);
    QTest::newRow("empty") << QString() << QColor(0, 0, 0, 0);
    QTest::newRow("broken pair") << QStringLiteral("#zz112233") << QColor(0x11, 0x22, 0x33, 0);
    QTest::newRow("lower case") << QStringLiteral("#ff0a0b0c") << QColor(10, 11, 12, 255);
}

void TstShield::colour()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    vq::Shield::showShield(100, 80, 300, 200, text);
    QCOMPARE(shield->scene(), scene);
    QCOMPARE(shield->brush().color(), colour);
    QCOMPARE(shield->brush().style(), Qt::SolidPattern);
    QCOMPARE(shield->pos(), QPointF(100, 80));
    QCOMPARE(shield->rect(), QRectF(0, 0, 300, 200));
    QCOMPARE(shield->zValue(), 999.0);
    QCOMPARE(seen, QStringList{QStringLiteral("showed")});
}

void TstShield::showWhileShownChangesNothing()
{
    vq::Shield::showShield(10, 20, 30, 40, QStringLiteral("#FF00FF00"));
    vq::Shield::showShield(50, 60, 70, 80, QStringLiteral("#FFFF0000"));
    QCOMPARE(shield->pos(), QPointF(10, 20));
    QCOMPARE(shield->brush().color(), QColor(0, 255, 0));
    vq::Shield::hideShield();
    QVERIFY(!shield->scene());
    QVERIFY(!vq::Shield::isShown());
    QCOMPARE(seen, (QStringList{QStringLiteral("showed"), QStringLiteral("wasHidden")}));
}

void TstShield::moveWhileHidden()
{
    QVERIFY(!vq::Shield::moveShield(10, 10, 0, 100, 2, 0));
    QVERIFY(seen.isEmpty());
    // The refused move left no disappear type behind: a hide takes the
    // next shield off at once.
    vq::Shield::showShield(0, 0, 10, 10, QStringLiteral("#FF000000"));
    vq::Shield::hideShield();
    QVERIFY(!shield->scene());
}

void TstShield::moveEnds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QPointF>("landing");

    QTest::newRow("linear") << 0 << 120 << QPointF(500, 80);
    QTest::newRow("accelerating") << 1 << 120 << QPointF(500, 80);
    QTest::newRow("decelerating") << 2 << 120 << QPointF(500, 80);
    QTest::newRow("standing still") << 5 << 120 << QPointF(100, 80);
    QTest::newRow("no time") << 0 << 0 << QPointF(500, 80);
    QTest::newRow("negative time") << 2 << -5 << QPointF(500, 80);
}

void TstShield::moveEnds()
{
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(QPointF, landing);
    vq::Shield::showShield(100, 80, 300, 200, QStringLiteral("#80FF0000"));
    // Stays after the move, so the landing place can be read.
    QVERIFY(vq::Shield::moveShield(400, 0, type, duration, 2, 0));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("movingStopped")), qPrintable(seen.join(' ')),
                              generousMs);
    QCOMPARE(shield->pos(), landing);
    QCOMPARE(shield->scene(), scene);
    vq::Shield::hideShield();
    QVERIFY(!shield->scene());
    QCOMPARE(seen, (QStringList{QStringLiteral("showed"), QStringLiteral("movingStarted"),
                                QStringLiteral("movingStopped"), QStringLiteral("wasHidden")}));
}

void TstShield::fadeSignalsInOrder()
{
    vq::Shield::showShield(100, 80, 300, 200, QStringLiteral("#80FF0000"));
    QVERIFY(vq::Shield::moveShield(400, 0, 2, 100, 1, 100));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("wasHidden")), qPrintable(seen.join(' ')), generousMs);
    QCOMPARE(seen, (QStringList{QStringLiteral("showed"), QStringLiteral("movingStarted"),
                                QStringLiteral("movingStopped"), QStringLiteral("hidingStarted"),
                                QStringLiteral("movingStopped"), QStringLiteral("wasHidden")}));
    QVERIFY(!shield->scene());
    // Shown again, it is drawn without the faded opacity.
    vq::Shield::showShield(0, 0, 50, 50, QStringLiteral("#FF0000FF"));
    QVERIFY(!shield->graphicsEffect() || !shield->graphicsEffect()->isEnabled());
}

void TstShield::stayThenHideAtOnce()
{
    vq::Shield::showShield(0, 0, 50, 50, QStringLiteral("#FF0000FF"));
    QVERIFY(vq::Shield::moveShield(0, 0, 0, 0, 2, 0));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("movingStopped")), qPrintable(seen.join(' ')),
                              generousMs);
    QVERIFY(vq::Shield::isShown());
    vq::Shield::hideShield();
    QVERIFY(!vq::Shield::isShown());
    QVERIFY(!shield->scene());
}

void TstShield::clearingTheSceneMidFade()
{
    vq::Shield::showShield(0, 0, 50, 50, QStringLiteral("#FF0000FF"));
    QVERIFY(vq::Shield::moveShield(0, 0, 0, 0, 1, generousMs));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("hidingStarted")), qPrintable(seen.join(' ')),
                              generousMs);
    vq::Shield::leaveScene(scene);
    scene->clear();
    QCOMPARE(vq::Shield::instance(), shield);
    QVERIFY(!shield->scene());
    QVERIFY(!vq::Shield::isShown());
    // The stopped fade ends nothing later: the next showing stays up.
    vq::Shield::showShield(5, 5, 10, 10, QStringLiteral("#FF00FF00"));
    QCOMPARE(shield->scene(), scene);
    QVERIFY(!shield->graphicsEffect() || !shield->graphicsEffect()->isEnabled());
    // The fade was stopped, not left to end on the new showing.
    for (const QPropertyAnimation *fade : shield->findChildren<QPropertyAnimation *>())
        QCOMPARE(fade->state(), QAbstractAnimation::Stopped);
    QVERIFY(vq::Shield::isShown());
}

void TstShield::deletingTheSceneLeavesTheShield()
{
    vq::Shield::showShield(0, 0, 50, 50, QStringLiteral("#FF0000FF"));
    QVERIFY(vq::Shield::moveShield(30, 30, 0, generousMs, 0, 0));
    vq::Shield::leaveScene(scene);
    delete scene;
    scene = nullptr;
    QCOMPARE(vq::Shield::instance(), shield);
    QVERIFY(!shield->scene());
    for (const QTimeLine *move : shield->findChildren<QTimeLine *>())
        QCOMPARE(move->state(), QTimeLine::NotRunning);
    QVERIFY(!vq::Shield::moveShield(1, 1, 0, 10, 0, 0));
}

QTEST_MAIN(TstShield)
#include "tst_shield.moc"
