// Game 3, the car on a road, played offscreen: the question generator under
// a seeded generator, the labels' flights and the fuel gauge, the road's
// geometry, steering, speed and rows, its painting in both views, the
// runtime's layout and clocks, the reload after the configurator, and the
// page item's start screen and menu.

#include "ThreadCpuClock.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemPickup.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemScore.h"
#include "games/game3/Game3ItemW.h"
#include "items/games/Game3Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The generator every draw of the game takes from.
void seedGame3(uint seed)
{
    // Seeding makes each run repeatable: a test that fails at one seed fails there again.
    vq::Game3ItemW::seedDraws(seed);
}

// Writes the text as game3_config.xml in the box and returns the folder, not the file; an empty
// string means it could not be opened. A second call on the same box replaces the file, which the
// reload test uses. The QFile closes on return, so the text is on disk before the caller reads it.
QString configIn(const QTemporaryDir &box, const QByteArray &xml)
{
    QFile file(box.filePath(QStringLiteral("game3_config.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(xml);
    return box.path();
}

// A runtime of its own on a file of that text, sized w x h.
std::unique_ptr<vq::Game3ItemW> runtimeOn(const QTemporaryDir &box, const QByteArray &xml, int w = 800,
                                          int h = 600)
{
    // The widget is not shown, so no resize can be relied on; relayout() sets the places of the
    // road, labels and gauge for the wanted size.
    std::unique_ptr<vq::Game3ItemW> game(new vq::Game3ItemW(configIn(box, xml), nullptr));
    game->relayout(w, h);
    return game;
}

QByteArray gameElement(const QByteArray &attributes, const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game " + attributes + ">" + inside + "</game>\n";
}

// The right answer of a question the generator wrote, worked out anew.
QString worked(const QString &question)
{
    // The dash stands first in the brackets, so it is a plain character there. Numbers may be
    // negative: "3 - 5 =" gives the operands 3 and 5 and the answer "-2".
    static const QRegularExpression form(QStringLiteral("^(-?\\d+) ([-+x/]) (-?\\d+) =$"));
    const QRegularExpressionMatch m = form.match(question);
    if (!m.hasMatch())
        return QStringLiteral("unreadable: ") + question;
    const qint64 a = m.captured(1).toLongLong();
    const qint64 b = m.captured(3).toLongLong();
    const QString op = m.captured(2);
    if (op == QLatin1String("+"))
        return QString::number(a + b);
    if (op == QLatin1String("-"))
        return QString::number(a - b);
    if (op == QLatin1String("x"))
        return QString::number(a * b);
    // A division gives an empty string. Its answer depends on whether decimals are allowed, so
    // generator() works it out itself.
    return QString();
}

} // namespace

// Tests build their runtime in a temporary folder and drive it by hand: frames through advance()
// or the refresh slot, timeouts by calling the timer slots. Results so do not depend on how fast
// the machine is. The title, page and scene of the fixture are used by pageItem() alone.
class TestGame3 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // for each row of the table.
    void generator_data();
    void generator();
    void distinctValues_data();
    void distinctValues();
    void generatorLeavesNothingOut_data();
    void generatorLeavesNothingOut();
    void operationsAreDrawnByTheirShare();

    void labelFlights_data();
    void labelFlights();
    void labelFitsAboutItsCentre();
    void gauge_data();
    void gauge();

    void geometry_data();
    void geometry();
    void steering_data();
    void steering();
    void rows_data();
    void rows();
    void hitsScoreAndEndARun();

    void painting_data();
    void painting();
    void paintingAlwaysEnds_data();
    void paintingAlwaysEnds();

    void layout();
    void keysBeforeTheStart();
    void readingTheFile_data();
    void readingTheFile();
    void reloadFollowsTheNewFile();

    void pageItem();
};

// --- the generator

void TestGame3::generator_data()
{
    // The question column is a regular expression. The count of wrong answers is one less than the
    // lanes. wrongLo and wrongHi are the lowest and highest whole part a wrong answer may have.
    QTest::addColumn<QByteArray>("math");
    QTest::addColumn<int>("lanes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("wrongCount");
    QTest::addColumn<double>("wrongLo");
    QTest::addColumn<double>("wrongHi");

    QTest::newRow("add 1 to 5 without over ten") << QByteArray("<math operations=\"+\"><add min=\"1\" max=\"5\"/></math>")
                                                 << 3 << "^\\d \\+ \\d =$" << 2 << 1.0 << 9.0;
    QTest::newRow("add over ten") << QByteArray("<math operations=\"+\"><add min=\"5\" max=\"20\" over_ten=\"true\"/></math>")
                                  << 4 << "^\\d+ \\+ \\d+ =$" << 3 << 5.0 << 39.0;
    // Upper limits are not drawn, so the first number is 2, 3 or 4, while the second stays at 5.
    // Wrong answers start at 2 - 9 = -7 and go no higher than 5 - 5 = 0.
    QTest::newRow("subtract, b reaches only second min")
        << QByteArray("<math operations=\"-\"><subtract first_min=\"2\" first_max=\"5\" second_min=\"5\" "
                      "second_max=\"9\"/></math>")
        << 3 << "^[234] - 5 =$" << 2 << -7.0 << 0.0;
    // A maximum of 10 leaves 0 to 9 on both sides, so the pattern allows a single digit. Wrong
    // answers may run from 0 - 10 = -10 to one below 10 - 0.
    QTest::newRow("subtract negative")
        << QByteArray("<math operations=\"-\"><subtract first_min=\"0\" first_max=\"10\" second_min=\"0\" "
                      "second_max=\"10\" negative=\"true\"/></math>")
        << 5 << "^\\d - \\d =$" << 4 << -10.0 << 9.0;
    // Nine lanes need eight different wrong answers, all below 1000 * 1000.
    QTest::newRow("multiply to 1000, 9 lanes")
        << QByteArray("<math operations=\"x\"><multiply min=\"0\" max=\"1000\"/></math>") << 9
        << "^\\d+ x \\d+ =$" << 8 << 0.0 << 999999.0;
    // The divisor is 2, 3 or 4, as the maximum 5 is left out. Wrong answers lie from 10 / 5 = 2 up
    // to one below 20 / 2 = 10.
    QTest::newRow("divide whole") << QByteArray("<math operations=\"/\"><divide first_min=\"10\" first_max=\"20\" "
                                                "second_min=\"2\" second_max=\"5\"/></math>")
                                  << 3 << "^\\d+ / [234] =$" << 2 << 2.0 << 9.0;
    // Only 5 / 2 and 6 / 2 can be asked, so the right answer is 2.5 or 3.
    QTest::newRow("divide decimal") << QByteArray("<math operations=\"/\"><divide first_min=\"5\" first_max=\"7\" "
                                                  "second_min=\"2\" second_max=\"3\" float=\"true\"/></math>")
                                    << 3 << "^[56] / 2 =$" << 2 << 1.0 << 3.0;
    // With one lane there is room for the right answer only; the wrong bounds are not used.
    QTest::newRow("one lane") << QByteArray("<math operations=\"+\"><add min=\"1\" max=\"5\"/></math>") << 1
                              << "^\\d \\+ \\d =$" << 0 << 0.0 << 0.0;
}

void TestGame3::generator()
{
    QFETCH(QByteArray, math);
    QFETCH(int, lanes);
    QFETCH(QString, question);
    QFETCH(int, wrongCount);
    QFETCH(double, wrongLo);
    QFETCH(double, wrongHi);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"" + QByteArray::number(lanes) + "\" view=\"top\"", math));
    const QRegularExpression form(question);
    for (uint seed = 1; seed <= 300; ++seed) {
        seedGame3(seed);
        // Draws the next question, writes it on the question label and returns its answers with
        // the right one first. The label has to be read after this call.
        const QList<vq::Game3Answer> answers = game->nextAnswers();
        const QString text = game->questionLabel()->text();
        QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
        QVERIFY(!answers.isEmpty());
        QVERIFY(answers.first().correct);
        const QString right = answers.first().text;
        const QString expected = worked(text);
        // "10 / 2 =" splits at the spaces into 10, the sign, 2 and the equals sign, so the
        // operands are parts 0 and 2.
        if (text.contains(QLatin1Char('/'))) {
            const QStringList parts = text.split(QLatin1Char(' '));
            const int n = parts.at(0).toInt();
            const int d = parts.at(2).toInt();
            if (math.contains("float"))
                QCOMPARE(right, QString::number(vq::Game3ItemW::roundTo2(double(n) / d), 'g', 6));
            else {
                // Without decimals the division must come out whole and be at least 1: 10 / 4 may
                // not be asked, 12 / 4 may.
                QCOMPARE(n % d, 0);
                QCOMPARE(right, QString::number(n / d));
                QVERIFY(n / d >= 1);
            }
        } else {
            QCOMPARE(right, expected);
        }
        QCOMPARE(answers.size(), 1 + wrongCount);
        // The right answer goes in first, so a wrong answer equal to it counts as a repeat.
        QSet<QString> seen{right};
        for (int i = 1; i < answers.size(); ++i) {
            QVERIFY(!answers.at(i).correct);
            const QString wrong = answers.at(i).text;
            QVERIFY2(!seen.contains(wrong), qPrintable(text + QStringLiteral(": ") + wrong));
            seen.insert(wrong);
            const double value = wrong.toDouble();
            // The upper bound is a whole number and wrong answers may have decimals, so anything
            // below the next whole number passes: 3.5 is fine under a bound of 3.
            QVERIFY2(value >= wrongLo && value < wrongHi + 1, qPrintable(wrong));
        }
    }
}

// The candidates are lo, lo + 1, lo + 2 and so on, below hi. The excluded value is taken out if it
// is one of them, and the result has n values or as many as there are.
void TestGame3::distinctValues_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("exclude");
    QTest::addColumn<int>("count");

    QTest::newRow("ten values, two") << 0.0 << 10.0 << 2 << 3.0 << 2;
    // Candidates are 1, 2 and 3; without 2 two are left, although five were asked for.
    QTest::newRow("all but the excluded") << 1.0 << 4.0 << 5 << 2.0 << 2;
    QTest::newRow("exclude outside") << 1.0 << 4.0 << 5 << 7.0 << 3;
    // 2.5 is not among 1, 2 and 3, so nothing is taken out.
    QTest::newRow("exclude not whole") << 1.0 << 4.0 << 5 << 2.5 << 3;
    QTest::newRow("empty range") << 5.0 << 5.0 << 3 << 0.0 << 0;
    QTest::newRow("negative range") << 5.0 << 1.0 << 3 << 0.0 << 0;
    // A range narrower than 1 gives nothing, even though lo itself lies within it.
    QTest::newRow("less than one") << 5.0 << 5.9 << 3 << 0.0 << 0;
    QTest::newRow("none wanted") << 0.0 << 10.0 << 0 << 3.0 << 0;
    QTest::newRow("only the excluded") << 4.0 << 5.0 << 3 << 4.0 << 0;
    // Of -10, -9, -8, -7 and -6 the -7 is excluded, which leaves exactly the four asked for.
    QTest::newRow("negative numbers") << -10.0 << -5.0 << 4 << -7.0 << 4;
    QTest::newRow("a million squared") << 0.0 << 1e12 << 8 << 5.0 << 8;
    // The range is six thousand million wide, more than a 32-bit int can count.
    QTest::newRow("beyond int") << -3e9 << 3e9 << 63 << 0.0 << 63;
}

void TestGame3::distinctValues()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, n);
    QFETCH(double, exclude);
    QFETCH(int, count);
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock clock;
    clock.start();
    for (uint seed = 1; seed <= 200; ++seed) {
        seedGame3(seed);
        const QList<double> values = vq::Game3ItemW::pickDistinctValues(lo, hi, n, exclude);
        QCOMPARE(values.size(), count);
        QSet<double> seen;
        for (double v : values) {
            QVERIFY(v >= lo && v < hi);
            // The difference from lo has no fraction, so the value lies a whole number of steps
            // above lo.
            QCOMPARE(std::floor(v - lo), v - lo);
            QVERIFY(v != exclude);
            QVERIFY(!seen.contains(v));
            seen.insert(v);
        }
    }
    // No list as long as the range: 200 draws of a million million stay
    // well within a second.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

void TestGame3::generatorLeavesNothingOut_data()
{
    // asks tells whether any of the 200 seeds gives a question. secondMinAfter is the lowest
    // divisor the configuration holds once the draws are done.
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("secondMinAfter");

    QTest::newRow("no math, no questions") << QByteArray() << false << 0;
    QTest::newRow("empty operations") << QByteArray("<math operations=\"\"><add min=\"1\" max=\"5\"/></math>") << false
                                      << 0;
    QTest::newRow("unknown operation") << QByteArray("<math operations=\"%\"/>") << false << 0;
    QTest::newRow("questions without any") << QByteArray("<questions/>") << false << 0;
    QTest::newRow("divisor maximum 0")
        << QByteArray("<math operations=\"/\"><divide first_min=\"1\" first_max=\"9\" second_min=\"0\" "
                      "second_max=\"0\"/></math>")
        << false << 1;
    // A lowest divisor of 0 is raised to 1, so 1, 2 and 3 can be drawn.
    QTest::newRow("divisor 0 is corrected to 1")
        << QByteArray("<math operations=\"/\"><divide first_min=\"2\" first_max=\"9\" second_min=\"0\" "
                      "second_max=\"4\"/></math>")
        << true << 1;
    // A range that passes through 0 keeps its minimum of -3, and the 0 within it must not be
    // asked.
    QTest::newRow("divisors through 0")
        << QByteArray("<math operations=\"/\"><divide first_min=\"1\" first_max=\"50\" second_min=\"-3\" "
                      "second_max=\"3\" float=\"true\"/></math>")
        << true << -3;
    QTest::newRow("typed question") << QByteArray("<questions><question src=\"Hlavní město?\"><answer src=\"Praha\" "
                                                  "correct=\"true\"/><answer src=\"Brno\"/></question></questions>")
                                    << true << 0;
}

void TestGame3::generatorLeavesNothingOut()
{
    QFETCH(QByteArray, inside);
    QFETCH(bool, asks);
    QFETCH(int, secondMinAfter);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\"", inside));
    // A text the generator does not write, so the label shows whether it was touched. Its place is
    // kept as well, since a new question could set the label moving.
    game->questionLabel()->setText(QStringLiteral("před"));
    const QPoint home = game->questionLabel()->pos();
    int asked = 0;
    for (uint seed = 1; seed <= 200; ++seed) {
        seedGame3(seed);
        const QList<vq::Game3Answer> answers = game->nextAnswers();
        // An empty list means nothing was asked. It is no failure here; the count after the loop
        // decides whether questions were due.
        if (answers.isEmpty())
            continue;
        ++asked;
        QVERIFY(answers.first().correct);
        QVERIFY(!game->questionLabel()->text().contains(QStringLiteral("/ 0 ")));
    }
    QCOMPARE(asked > 0, asks);
    if (!asks) {
        // Nothing asked: the label neither changed nor set off.
        QCOMPARE(game->questionLabel()->text(), QStringLiteral("před"));
        QCOMPARE(game->questionLabel()->state(), QStringLiteral("visible"));
        QCOMPARE(game->questionLabel()->pos(), home);
    }
    // Read after the draws, so a correction made while drawing shows too.
    QCOMPARE(game->config().divSecondMin, secondMinAfter);
}

// The operations string is a list of chances: "++-" gives addition two of three. In 3000 draws
// about 2000 sums and 1000 differences are expected, a ratio near 2, and 1.7 to 2.3 is accepted.
// The fixed seed keeps the outcome the same on each run.
void TestGame3::operationsAreDrawnByTheirShare()
{
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"2\" view=\"top\"",
                                           "<math operations=\"++-\"><add min=\"1\" max=\"3\"/><subtract first_min=\"5\" "
                                           "first_max=\"9\" second_min=\"1\" second_max=\"3\"/></math>"));
    seedGame3(7);
    int adds = 0;
    int subtracts = 0;
    for (int i = 0; i < 3000; ++i) {
        game->nextAnswers();
        if (game->questionLabel()->text().contains(QLatin1Char('+')))
            ++adds;
        else
            ++subtracts;
    }
    QVERIFY2(adds > 1.7 * subtracts && adds < 2.3 * subtracts, qPrintable(QStringLiteral("%1 %2").arg(adds).arg(subtracts)));
}

// --- labels and the gauge

void TestGame3::labelFlights_data()
{
    // The second row sets the pace: 120 pixels in ten frames are 12 a frame. The diagonal is 500
    // pixels long and is expected to take 45. One frame either way is allowed.
    QTest::addColumn<QPoint>("home");
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("framesThere");

    QTest::newRow("10 pixels away: one frame") << QPoint(100, 100) << QPoint(110, 100) << 1;
    QTest::newRow("straight across") << QPoint(0, 50) << QPoint(120, 50) << 10;
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(300, 400) << 45;
    QTest::newRow("into negative places") << QPoint(5, 5) << QPoint(-40, -3) << 4;
}

// Follows a label through its whole cycle: visible, moving, wait, returning and visible again.
// animate() moves it one frame, and only the wait timer's slot ends the stay at the target.
void TestGame3::labelFlights()
{
    QFETCH(QPoint, home);
    QFETCH(QPoint, target);
    QFETCH(int, framesThere);
    QWidget owner;
    owner.resize(800, 600);
    vq::Game3ItemScore label(&owner);
    label.resize(100, 30);
    label.setHome(home.x(), home.y());
    label.moveTo(target.x(), target.y());
    QCOMPARE(label.state(), QStringLiteral("moving"));
    int frames = 0;
    // The limit ends the loop when a label never arrives, so the test fails instead of hanging.
    while (label.state() == QStringLiteral("moving") && frames < 1000) {
        label.animate();
        ++frames;
        // A request in flight is ignored.
        label.moveTo(700, 500);
    }
    QVERIFY2(qAbs(frames - framesThere) <= 1, qPrintable(QString::number(frames)));
    QCOMPARE(label.pos(), target);
    QCOMPARE(label.state(), QStringLiteral("wait"));
    // A label waiting at its target takes no new request, and animate() does not move it either.
    label.moveTo(700, 500);
    label.animate();
    QCOMPARE(label.pos(), target);
    // Called directly in place of the timer, so the test does not spend the waiting time.
    label.on_waitTimer_timeout();
    QCOMPARE(label.state(), QStringLiteral("returning"));
    for (int i = 0; i < 1000 && label.state() == QStringLiteral("returning"); ++i)
        label.animate();
    QCOMPARE(label.state(), QStringLiteral("visible"));
    QCOMPARE(label.pos(), home);
}

// The label shrinks to its text plus a margin of 4 on each side and keeps its centre. The height
// becomes 20 + 8 = 28, and the top moves from 100 to 100 + (60 - 28) / 2 = 116. The new place is
// also the home it returns to.
void TestGame3::labelFitsAboutItsCentre()
{
    QWidget owner;
    vq::Game3ItemScore label(&owner);
    QFont font;
    font.setPixelSize(20);
    label.setFont(font);
    label.setMargin(4);
    label.setText(QStringLiteral("12"));
    label.setGeometry(100, 100, 200, 60);
    label.fitToText();
    const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral("12")) + 8;
    QCOMPARE(label.size(), QSize(w, 28));
    QCOMPARE(label.home(), QPoint(int(100 + (200 - w) * 0.5), 116));
    label.setAlignment(vq::Game3ItemScore::alignCentre);
    label.resize(100, 28);
    // Inside the margins 100 - 8 = 92 pixels are free. The text is w - 8 wide, and half of what
    // remains goes to its left.
    QCOMPARE(label.textRect().left(), int(4 + (92 - (w - 8)) * 0.5));
}

// The colours change at a quarter and a half of the maximum: up to 25 of 100 is red, 26 to 50 is
// yellow and above that is green. Refuelling stops at the maximum, so 80 + 30 gives 100. consume()
// returns false when the tank is empty afterwards.
void TestGame3::gauge_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("consume");
    QTest::addColumn<int>("refuel");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("bar");

    QTest::newRow("5 of 5 used up") << 100 << 5 << 5 << 0 << 0 << false << "red";
    QTest::newRow("4 of 5") << 100 << 5 << 4 << 0 << 1 << true << "red";
    QTest::newRow("refuel 30 at 80") << 100 << 80 << 0 << 30 << 100 << true << "green";
    QTest::newRow("half is yellow") << 100 << 50 << 0 << 0 << 50 << true << "yellow";
    QTest::newRow("51 is green") << 100 << 51 << 0 << 0 << 51 << true << "green";
    QTest::newRow("25 is red") << 100 << 25 << 0 << 0 << 25 << true << "red";
    QTest::newRow("no maximum: grey box only") << 0 << 0 << 0 << 0 << 0 << true << "";
}

void TestGame3::gauge()
{
    QFETCH(int, max);
    QFETCH(int, before);
    QFETCH(int, consume);
    QFETCH(int, refuel);
    QFETCH(int, after);
    QFETCH(bool, left);
    QFETCH(QString, bar);
    QWidget owner;
    vq::Game3ItemFuel gauge(&owner);
    gauge.resize(200, 36);
    gauge.setMax(max);
    // setMax() fills the tank, so the starting level is reached by using up the difference: for 80
    // of 100, consume(20). For a level of 0 that call would return false, which is allowed here.
    // Without a maximum there is nothing to use up.
    if (max > 0)
        QVERIFY(gauge.consume(max - before) || before == 0);
    QCOMPARE(gauge.fuel(), before);
    if (consume)
        QCOMPARE(gauge.consume(consume), left);
    if (refuel)
        gauge.refuel(refuel);
    QCOMPARE(gauge.fuel(), after);
    // Without a maximum the bar has no colour, which is an invalid QColor.
    QCOMPARE(gauge.barColor(), bar.isEmpty() ? QColor() : QColor(bar));
    const QImage shot = gauge.grab().toImage();
    // A point 4 pixels from the left and halfway down. With less than 10 of 100 in the tank the
    // bar may end before it, so the grey box is expected there.
    const QColor inside = shot.pixelColor(4, 18);
    if (bar.isEmpty() || after < 10)
        QCOMPARE(inside, QColor(QStringLiteral("#999999")));
    else
        QCOMPARE(inside, QColor(bar));
}

// --- the road

void TestGame3::geometry_data()
{
    // The values hold for a road of 800 x 600. rangeMin and rangeMax limit the car's left and
    // right edge, and pickupX has the left edge of a pickup for each lane tested.
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("lanes");
    QTest::addColumn<double>("kerb");
    QTest::addColumn<double>("roadWidth");
    QTest::addColumn<int>("roadLeft");
    QTest::addColumn<int>("stripe");
    QTest::addColumn<int>("carWidth");
    QTest::addColumn<int>("rangeMin");
    QTest::addColumn<int>("rangeMax");
    QTest::addColumn<QList<int>>("pickupX");
    QTest::addColumn<int>("pickupWidth");

    // A lane is 450 / 3 = 150 wide. A pickup takes 0.8 of it, 120, and begins 0.1 into the lane:
    // 15, then 165 and 315. The car may go 200 beyond the road on both sides.
    QTest::newRow("behind, 3 lanes") << "behind" << 3 << 20.0 << 450.0 << 0 << 50 << 96 << -200 << 650
                                     << QList<int>{15, 165, 315} << 120;
    // The road is centred: (800 - 260) / 2 = 270. The car keeps to the road and, like a pickup, is
    // 0.8 of a lane wide.
    QTest::newRow("top, 3 lanes") << "top" << 3 << 10.0 << 260.0 << 270 << 37 << int(260 / 3.0 * 0.8) << 270 << 530
                                  << QList<int>{int(270 + 0.1 * 260 / 3), int(270 + 0.1 * 260 / 3 + 260 / 3.0),
                                                int(270 + 0.1 * 260 / 3 + 2 * 260 / 3.0)}
                                  << int(0.8 * 260 / 3);
    // Ten lanes share 790 pixels, 79 each, with 5 left over on both sides.
    QTest::newRow("top, 10 lanes fill the width") << "top" << 10 << 10.0 << 790.0 << 5 << 37 << int(79 * 0.8) << 5
                                                  << 795 << QList<int>{int(5 + 7.9)} << int(0.8 * 79);
    // The row's 0 leaves the lanes attribute out of the file, and the game then plays a single
    // lane of 150.
    QTest::newRow("no lanes play one") << "behind" << 0 << 20.0 << 150.0 << 0 << 50 << 96 << -200 << 350
                                       << QList<int>{15} << 120;
}

void TestGame3::geometry()
{
    QFETCH(QString, view);
    QFETCH(int, lanes);
    QFETCH(double, kerb);
    QFETCH(double, roadWidth);
    QFETCH(int, roadLeft);
    QFETCH(int, stripe);
    QFETCH(int, carWidth);
    QFETCH(int, rangeMin);
    QFETCH(int, rangeMax);
    QFETCH(QList<int>, pickupX);
    QFETCH(int, pickupWidth);
    QTemporaryDir box;
    const QByteArray lanesAttr = lanes ? "lanes=\"" + QByteArray::number(lanes) + "\" " : QByteArray();
    auto game = runtimeOn(box, gameElement(lanesAttr + "view=\"" + view.toUtf8() + "\"", QByteArray()));
    vq::Game3ItemRoad *road = game->road();
    QCOMPARE(road->size(), QSize(800, 600));
    QCOMPARE(road->kerbWidth(), kerb);
    QCOMPARE(road->roadWidth(), roadWidth);
    QCOMPARE(road->roadLeft(), roadLeft);
    QCOMPARE(road->stripeLength(), stripe);
    QCOMPARE(road->car()->width(), carWidth);
    QCOMPARE(road->car()->minimumX(), rangeMin);
    QCOMPARE(road->car()->maximumX(), rangeMax);
    QCOMPARE(road->laneCount(), qMax(lanes, 1));
    for (int lane = 0; lane < pickupX.size(); ++lane)
        road->spawnPickup(lane, vq::Game3Answer{QStringLiteral("7"), lane == 0});
    // Objects are kept in the order they were added, so the index is also the lane.
    QCOMPARE(road->objects().size(), pickupX.size());
    for (int lane = 0; lane < pickupX.size(); ++lane) {
        const vq::Game3ItemRoadObject *pickup = road->objects().at(lane);
        QCOMPARE(int(pickup->x()), pickupX.at(lane));
        QCOMPARE(pickup->width(), pickupWidth);
        // From above, z starts one pickup's size before the road's top edge at 0, out of sight.
        // From behind it starts beyond 2000, far down the road.
        QCOMPARE(pickup->z(), view == QLatin1String("top") ? -double(pickupWidth) : 2000.0 + pickupWidth);
    }
}

void TestGame3::steering_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<double>>("velocities");

    // Each frame with the key held adds 0.5 until the car's speed of 3 is reached, after which the
    // velocity stays there.
    QTest::newRow("right held to the edge") << 1 << QList<double>{0.5, 1, 1.5, 2, 2.5, 3, 3, 3};
    QTest::newRow("left held") << -1 << QList<double>{-0.5, -1, -1.5, -2, -2.5, -3, -3};
}

void TestGame3::steering()
{
    QFETCH(int, direction);
    QFETCH(QList<double>, velocities);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\" speed=\"5\" speed_min=\"2\" speed_max=\"7\"",
                                           "<car fuel_max=\"30\" speed=\"3\"/>"));
    vq::Game3ItemCar *car = game->car();
    // Starting in the middle leaves room for all the listed steps. The right-hand row moves 16.5
    // pixels in total, far from either edge, where the velocity would drop to 0.
    car->move(400 - car->width() / 2, car->y());
    for (double v : velocities) {
        car->step(direction);
        QCOMPARE(car->velocity(), v);
        // The tilt is the velocity as a share of the car's top speed, so it runs from -1 to 1.
        QCOMPARE(car->tilt(), v / 3);
    }
    // On to the edge of the range, where the velocity drops to 0.
    for (int i = 0; i < 400 && car->velocity() != 0; ++i)
        car->step(direction);
    QCOMPARE(car->velocity(), 0.0);
    // The maximum is the limit for the car's right edge, so its width is taken off; the minimum
    // applies to the left edge directly.
    QCOMPARE(car->x(), direction > 0 ? car->maximumX() - car->width() : car->minimumX());

    // Up held at the maximum stays there; letting go drifts back in 0.1
    // steps to the base speed.
    vq::Game3ItemRoad *road = game->road();
    for (int i = 0; i < 100; ++i)
        road->accelerate(1);
    QCOMPARE(road->speed(), 7.0);
    road->accelerate(0);
    // 0.1 has no exact binary value, so the comparison allows a tiny difference.
    QVERIFY(qAbs(road->speed() - 6.9) < 1e-9);
    for (int i = 0; i < 100; ++i)
        road->accelerate(0);
    // The drift stops at the base speed and does not swing past it, however many frames follow.
    QCOMPARE(road->speed(), 5.0);
    for (int i = 0; i < 100; ++i)
        road->accelerate(-1);
    QCOMPARE(road->speed(), 2.0);
}

void TestGame3::rows_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<int>("placed");

    // The expected count is the smaller of lanes and answers. With four lanes one stays empty,
    // with two lanes one answer is left out, and without a question nothing is placed.
    const QByteArray three = "<questions><question src=\"Kolik?\"><answer src=\"jedna\" correct=\"true\"/>"
                             "<answer src=\"dvě\"/><answer src=\"tři\"/></question></questions>";
    QTest::newRow("three lanes, three answers") << 3 << three << 3;
    QTest::newRow("four lanes, three answers") << 4 << three << 3;
    QTest::newRow("two lanes, three answers") << 2 << three << 2;
    QTest::newRow("nothing to ask") << 3 << QByteArray() << 0;
}

void TestGame3::rows()
{
    QFETCH(int, lanes);
    QFETCH(QByteArray, inside);
    QFETCH(int, placed);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"" + QByteArray::number(lanes) + "\" view=\"top\"", inside));
    vq::Game3ItemRoad *road = game->road();
    for (uint seed = 1; seed <= 40; ++seed) {
        // Clears the row of the previous seed, as the count below covers everything on the road.
        road->reset();
        seedGame3(seed);
        // Stopped so that the direct call to its slot is the only thing that places a row.
        road->pickupTimer()->stop();
        road->on_pickupTimer_timeout();
        QCOMPARE(road->objects().size(), placed);
        // The answer timer holds a new row back. With no row placed it must not be running.
        QCOMPARE(road->answerTimer()->isActive(), placed > 0);
        QSet<int> lanesUsed;
        for (const vq::Game3ItemRoadObject *object : road->objects()) {
            // A pickup begins 0.1 into its lane, so the division gives 0.1, 1.1 or 2.1, and
            // cutting off the fraction leaves the lane number.
            const int lane = int((object->x() - road->roadLeft()) / road->laneWidth());
            QVERIFY(!lanesUsed.contains(lane));
            lanesUsed.insert(lane);
            QVERIFY(object->label());
            // The road has not been put on screen, where isVisible() would be false. isVisibleTo()
            // asks whether the label would show together with the road.
            QVERIFY(object->label()->isVisibleTo(road));
        }
        if (lanes == 3 && placed == 3) {
            QCOMPARE(lanesUsed.size(), 3);
        }
    }
}

// Runs four rows on a tank of 30 with a bonus of 20 and a penalty of 10. The right answer adds
// nothing to a full tank, two wrong ones bring it down to 10, and the third empties it and ends
// the run. The equal minimum and maximum keep the speed at 20.
void TestGame3::hitsScoreAndEndARun()
{
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\" speed=\"20\" speed_min=\"20\" speed_max=\"20\"",
                                           "<car fuel_max=\"30\" fuel_bonus=\"20\" fuel_penalty=\"10\" speed=\"6\"/>"
                                           "<questions><question src=\"?\"><answer src=\"A\" correct=\"true\"/>"
                                           "<answer src=\"B\"/><answer src=\"C\"/></question></questions>"));
    vq::Game3ItemRoad *road = game->road();
    // Starting the game also starts its timers. They are stopped at once so that frames, fuel and
    // new rows come only from the calls below.
    game->on_btnStart_clicked();
    game->refreshTimer()->stop();
    game->fuelTimer()->stop();
    road->pickupTimer()->stop();
    QVERIFY(game->isRunning() && game->isInputEnabled());

    // A row, its pickups waiting five seconds, then coming down; the car
    // stands under the right one.
    const auto playRow = [&](bool right) {
        road->reset();
        road->pickupTimer()->stop();
        road->on_pickupTimer_timeout();
        QCOMPARE(road->objects().size(), 3);
        // While the answer timer runs, frames pass but the row holds its place above the road,
        // giving the player time to read. z is therefore still minus the pickup's height
        // afterwards.
        for (int i = 0; i < 10; ++i)
            road->advance();
        QCOMPARE(road->objects().first()->z(), -double(road->objects().first()->height()));
        // Ends the wait by hand; from here each frame brings the row closer.
        road->answerTimer()->stop();
        road->on_answerTimer_timeout();
        for (const vq::Game3ItemRoadObject *object : road->objects()) {
            // The cast holds because spawned pickups are the only objects on the road in this
            // test.
            const auto *pickup = static_cast<const vq::Game3ItemPickup *>(object);
            if (pickup->isCorrect() == right) {
                // Equal left edges put the car in the pickup's lane, so the row coming down hits
                // it.
                game->car()->move(int(pickup->x()), game->car()->y());
                break;
            }
        }
        const int before = road->objects().size();
        // Collisions are disarmed by the first hit, so one row counts once. At 20 pixels a frame,
        // 200 frames cover 4000 pixels, far more than the road's 600, so the limit is reached only
        // if the hit is missed.
        for (int i = 0; i < 200 && road->collisionsArmed(); ++i)
            road->advance();
        QVERIFY(!road->collisionsArmed());
        // The pickup that was hit leaves the list at once, while the others roll on past the car.
        QVERIFY(road->objects().size() < before);
        // Nothing new while the rest of the row is on the road.
        while (!road->objects().isEmpty()) {
            QVERIFY(!road->pickupTimer()->isActive());
            road->advance();
        }
        // The timer for the next row is started in the frame after the road has become empty.
        road->advance();
        QVERIFY(road->pickupTimer()->isActive());
    };

    playRow(true);
    QCOMPARE(game->score(), 1);
    QCOMPARE(game->scoreLabel()->text(), QStringLiteral("Skóre: 1"));
    // The tank was already full, so the bonus of 20 is cut off at the maximum of 30.
    QCOMPARE(game->fuelGauge()->fuel(), 30);
    playRow(false);
    playRow(false);
    QCOMPARE(game->fuelGauge()->fuel(), 10);
    QVERIFY(!road->isStopped());
    playRow(false);
    // An empty tank stops the road and switches off the keys, but the speed does not drop to 0 at
    // once.
    QVERIFY(road->isStopped());
    QVERIFY(!game->isInputEnabled());
    // Rolling to a halt, then the score flies to the middle, once.
    for (int i = 0; i < 1000 && road->speed() > 0; ++i)
        road->advance();
    QCOMPARE(road->speed(), 0.0);
    QCOMPARE(game->scoreLabel()->state(), QStringLiteral("moving"));
    // The target is the label's top left corner, so half its size is taken from the middle of the
    // 800 x 600 area.
    QCOMPARE(game->scoreLabel()->target(), QPoint(int(400 - game->scoreLabel()->width() * 0.5),
                                                  int(300 - game->scoreLabel()->height() * 0.5)));
    // No row while stopped.
    road->pickupTimer()->stop();
    road->on_pickupTimer_timeout();
    QVERIFY(road->objects().isEmpty());
    // A tick of the fuel clock on an empty tank leaves it at 0 and not below.
    game->on_fuelTimer_timeout();
    QCOMPARE(game->fuelGauge()->fuel(), 0);
}

// --- painting

void TestGame3::painting_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("firstPhase");

    QTest::newRow("behind, offset 0") << "behind" << 0.0 << 0;
    // Seen from behind, a stripe is 50 long. Scrolling by 60 moves past one whole stripe, so the
    // painting starts with the other colour.
    QTest::newRow("behind, offset 60") << "behind" << 60.0 << 1;
    QTest::newRow("top") << "top" << 0.0 << 0;
}

void TestGame3::painting()
{
    QFETCH(QString, view);
    QFETCH(double, offset);
    QFETCH(int, firstPhase);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" background_color=\"#3050d0\" view=\"" + view.toUtf8() + "\"",
                                           QByteArray()));
    vq::Game3ItemRoad *road = game->road();
    // Set directly, so the stripes are where the row wants them without any frames being played.
    road->setScrollOffset(offset);
    QCOMPARE(road->firstStripePhase(), firstPhase);
    road->show();
    const QImage shot = road->grab().toImage();
    if (view == QLatin1String("behind")) {
        // The sky above the horizon, grass beside the road below it.
        QVERIFY(road->horizonY() > 200 && road->horizonY() < 400);
        // 20 pixels above the horizon is plain sky, which takes the background colour from the
        // file.
        QCOMPARE(shot.pixelColor(400, int(road->horizonY()) - 20), QColor(QStringLiteral("#3050d0")));
        // The column at x = 2 runs beside the road. All its colours are collected because where
        // the stripes fall depends on the scroll; both greens have to occur somewhere.
        QSet<QRgb> grass;
        for (int y = int(road->horizonY()) + 2; y < 600; ++y)
            grass.insert(shot.pixel(2, y));
        QVERIFY(grass.contains(QColor(QStringLiteral("#008800")).rgb()));
        QVERIFY(grass.contains(QColor(QStringLiteral("#009900")).rgb()));
    } else {
        // Road and kerbs in stripes; the car from above near the bottom.
        QSet<QRgb> kerb;
        // The road starts at 270 and its kerb is 10 wide, so x = 265 is the middle of the left
        // kerb.
        for (int y = 0; y < 600; ++y)
            kerb.insert(shot.pixel(265, y));
        QVERIFY(kerb.contains(QColor(Qt::red).rgb()));
        QVERIFY(kerb.contains(QColor(Qt::white).rgb()));
        // Row 10 can fall in a light or a dark stripe of the road, so either grey is right.
        QCOMPARE(shot.pixelColor(300, 10).rgb() == QColor(QStringLiteral("#444444")).rgb()
                     || shot.pixelColor(300, 10).rgb() == QColor(QStringLiteral("#555555")).rgb(),
                 true);
        const QRect car = game->car()->geometry();
        // Compares only with the road's grey: whatever the car looks like, something has to be
        // drawn over the road at its centre.
        QVERIFY(shot.pixelColor(car.center()) != shot.pixelColor(300, 10));
    }
}

// Sizes and labels for which a painting loop could stop making progress, such as stripes or text
// with almost no height. The main check is that the test comes back at all.
void TestGame3::paintingAlwaysEnds_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QSize>("size");

    QTest::newRow("top, too low for stripes") << "top" << QSize(300, 10);
    QTest::newRow("behind, labels lower than 5 pixels") << "behind" << QSize(400, 40);
    QTest::newRow("behind, labels above a tiny road") << "behind" << QSize(150, 12);
    QTest::newRow("top, overlapping labels") << "top" << QSize(800, 600);
    QTest::newRow("behind, overlapping labels") << "behind" << QSize(800, 600);
}

void TestGame3::paintingAlwaysEnds()
{
    QFETCH(QString, view);
    QFETCH(QSize, size);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"9\" view=\"" + view.toUtf8() + "\"", QByteArray()), size.width(),
                          size.height());
    vq::Game3ItemRoad *road = game->road();
    // Nine lanes with nine digits each make labels wider than their lanes, so they have to be
    // moved apart.
    for (int lane = 0; lane < 9; ++lane)
        road->spawnPickup(lane, vq::Game3Answer{QStringLiteral("123456789"), false});
    road->show();
    road->grab();
    // Moves the game on by one frame between two paintings, so the labels are laid out a second
    // time.
    road->advance();
    road->grab();
    // Labels of the later-visited pickups were moved clear of the others.
    if (size.height() >= 600) {
        // Only the view from above is held to this. Seen from behind the condition is true
        // whatever the labels do, and the row checks just that painting ends.
        const auto &objects = road->objects();
        for (int i = 0; i < objects.size(); ++i)
            for (int j = 0; j < i; ++j)
                QVERIFY2(!objects.at(i)->label()->geometry().intersects(objects.at(j)->label()->geometry())
                             || view == QLatin1String("behind"),
                         qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
}

// --- the runtime

void TestGame3::layout()
{
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\"", QByteArray()));
    // The sides keep a twentieth of the width free, 40 of 800, which leaves 720. The top margin is
    // 6 and the height 36, a hundredth and six hundredths of 600, and the text gets 36 - 2 * 6 =
    // 24 pixels.
    QCOMPARE(game->questionLabel()->geometry(), QRect(40, 6, 720, 36));
    QCOMPARE(game->questionLabel()->margin(), 6);
    QCOMPARE(game->questionLabel()->alignment(), vq::Game3ItemScore::alignCentre);
    QCOMPARE(game->questionLabel()->font().pixelSize(), 24);
    // The bottom row begins at 600 - 6 - 36 = 558. Score and gauge are 200 wide, and the gauge
    // starts at 800 - 40 - 200 = 560.
    QCOMPARE(game->scoreLabel()->geometry(), QRect(40, 558, 200, 36));
    QCOMPARE(game->scoreLabel()->alignment(), vq::Game3ItemScore::alignLeft);
    QCOMPARE(game->scoreLabel()->font().pixelSize(), 24);
    QCOMPARE(game->fuelGauge()->geometry(), QRect(560, 558, 200, 36));
    const QRect button = game->startButton()->geometry();
    // QRect::center() works in whole pixels, so a button of even width may be one off the middle.
    QCOMPARE(button.center().x() - 400 <= 1 && 400 - button.center().x() <= 1, true);
    QCOMPARE(game->startButton()->text(), QStringLiteral("Hrát"));
    QCOMPARE(game->scoreLabel()->text(), QStringLiteral("Skóre: 0"));
}

void TestGame3::keysBeforeTheStart()
{
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\" speed=\"5\" speed_min=\"1\" speed_max=\"9\"",
                                           QByteArray()));
    // Puts the car in the middle so there is room to the right; at the edge it could not move even
    // after the start.
    game->car()->move(400 - game->car()->width() / 2, game->car()->y());
    const int x = game->car()->x();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Events start out accepted. Clearing the flag lets the check below show that the game itself
    // accepted the key.
    press.ignore();
    QCoreApplication::sendEvent(game.get(), &press);
    QVERIFY(press.isAccepted());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(game.get(), &up);
    // A frame called by hand before the start: the held keys must change neither the car's place
    // nor the road's speed, and no clock may be running.
    game->on_refreshTimer_timeout();
    QCOMPARE(game->car()->x(), x);
    QCOMPARE(game->road()->speed(), 5.0);
    QVERIFY(!game->refreshTimer()->isActive());

    game->startButton()->click();
    QVERIFY(game->refreshTimer()->isActive());
    QCOMPARE(game->refreshTimer()->interval(), 16);
    QCOMPARE(game->fuelTimer()->interval(), 1000);
    QVERIFY(game->startButton()->isHidden());
    QCOMPARE(game->road()->isHidden(), false);
    QCoreApplication::sendEvent(game.get(), &press);
    game->on_refreshTimer_timeout();
    // The car gains speed over several frames. After the first it is still on the same whole
    // pixel, and the second moves it.
    QCOMPARE(game->car()->x(), x);
    game->on_refreshTimer_timeout();
    QVERIFY(game->car()->x() > x);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(game.get(), &release);
    // With the key released the car slows down by itself; ten frames are enough to bring it to
    // rest.
    for (int i = 0; i < 10; ++i)
        game->on_refreshTimer_timeout();
    QCOMPARE(game->car()->velocity(), 0.0);
}

void TestGame3::readingTheFile_data()
{
    // The account is one line of what was read: question and arithmetic modes, operations, the
    // fuel's maximum, bonus and penalty, the pickup's look and the button. Then follow the
    // addition limits, if set, and the questions, with + after a right answer and - after a wrong
    // one.
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QString>("account");

    QTest::newRow("new game") << QByteArray("<menu background_color=\"#ffffff\"><play size=\"20\" color=\"#ff0000\">Jedem"
                                            "</play></menu><car fuel_max=\"60\" fuel_bonus=\"5\" fuel_penalty=\"2\" "
                                            "speed=\"5\"/><item type=\"square\" color=\"#00ff00\"/>")
                              << "q0 m0 ops  fuel 60 5 2 item square #00ff00 play Jedem #ff0000";
    // An empty file gives a full set of values: 60, 5 and 2 for the fuel, a yellow circle and a
    // black "Hrát".
    QTest::newRow("no car: the configurator's values")
        << QByteArray() << "q0 m0 ops  fuel 60 5 2 item circle #ffff00 play Hrát #000000";
    QTest::newRow("only true is true")
        << QByteArray("<questions><question src=\"a\"><answer src=\"x\" correct=\"True\"/><answer src=\"y\" "
                      "correct=\"1\"/><answer src=\"z\" correct=\"true\"/></question><question src=\"b\">"
                      "<answer src=\"w\"/></question></questions>")
        << "q1 m0 ops  fuel 60 5 2 item circle #ffff00 play Hrát #000000 | a: x- y- z+ | b: w-";
    QTest::newRow("add outside math is skipped")
        << QByteArray("<add min=\"3\" max=\"4\"/><math operations=\"+-\"><add min=\"1\" max=\"2\" "
                      "over_ten=\"true\"/></math>")
        << "q0 m1 ops +- fuel 60 5 2 item circle #ffff00 play Hrát #000000 add 1 2 1";
}

void TestGame3::readingTheFile()
{
    QFETCH(QByteArray, inside);
    QFETCH(QString, account);
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\"", inside));
    const vq::Game3Config &c = game->config();
    // No operations leave two spaces in the line, as the expected texts have them. A button colour
    // missing from the file is invalid and is written here as black. The texts of the last call
    // are put in together, so a percent sign in one of them is not taken for a place to fill.
    QString seen = QStringLiteral("q%1 m%2 ops %3 fuel %4 %5 %6 item %7 %8 play %9 %10")
                       .arg(int(c.questionsMode))
                       .arg(int(c.mathMode))
                       .arg(c.operations)
                       .arg(game->fuelGauge()->maximum())
                       .arg(game->fuelBonus())
                       .arg(game->fuelPenalty())
                       .arg(c.itemType, c.itemColor.name(), game->startButton()->text(),
                            game->buttonColor().isValid() ? game->buttonColor().name() : QStringLiteral("#000000"));
    // Left out while the maximum is 0, so rows without an addition need not mention it.
    if (c.addMax)
        seen += QStringLiteral(" add %1 %2 %3").arg(c.addMin).arg(c.addMax).arg(int(c.addOverTen));
    for (const vq::Game3Question &q : game->questionList()) {
        seen += QStringLiteral(" | ") + q.text + QLatin1Char(':');
        for (const vq::Game3Answer &a : q.answers)
            seen += QLatin1Char(' ') + a.text + (a.correct ? QLatin1Char('+') : QLatin1Char('-'));
    }
    QCOMPARE(seen, account);
}

// The second file leaves out the car and the arithmetic that the first one had. A reload has to
// bring those values back to their defaults and may not keep the old ones, nor add the new
// questions to the old list.
void TestGame3::reloadFollowsTheNewFile()
{
    QTemporaryDir box;
    auto game = runtimeOn(box, gameElement("lanes=\"3\" view=\"top\"",
                                           "<car fuel_max=\"90\" fuel_bonus=\"20\" fuel_penalty=\"10\"/>"
                                           "<math operations=\"+\"><add min=\"1\" max=\"5\"/></math>"
                                           "<questions><question src=\"stará\"><answer src=\"a\" correct=\"true\"/>"
                                           "</question></questions>"));
    QCOMPARE(game->questionList().size(), 1);
    // Overwrites the file in the same folder, so the runtime finds the new text under the path it
    // already has.
    configIn(box, gameElement("lanes=\"2\" view=\"top\"",
                              "<questions><question src=\"nová 1\"><answer src=\"b\" correct=\"true\"/></question>"
                              "<question src=\"nová 2\"><answer src=\"c\" correct=\"true\"/></question></questions>"));
    game->reloadConfig();
    QCOMPARE(game->questionList().size(), 2);
    QCOMPARE(game->questionList().at(0).text, QStringLiteral("nová 1"));
    QCOMPARE(game->questionList().at(1).text, QStringLiteral("nová 2"));
    // The dropped arithmetic is off; only the new questions are asked.
    QVERIFY(!game->config().mathMode);
    // One draw could hit a question by chance even with the arithmetic still on; over fifty seeds
    // a sum would show up.
    for (uint seed = 1; seed <= 50; ++seed) {
        seedGame3(seed);
        game->nextAnswers();
        QVERIFY2(game->questionLabel()->text().startsWith(QStringLiteral("nová")),
                 qPrintable(game->questionLabel()->text()));
    }
    // The new file has no car, so 90, 20 and 10 give way to the defaults.
    QCOMPARE(game->fuelBonus(), 5);
    QCOMPARE(game->fuelPenalty(), 2);
    QCOMPARE(game->fuelGauge()->maximum(), 60);
    QCOMPARE(game->laneCount(), 2);

    // While running: the road is emptied and the game goes on.
    game->startButton()->click();
    game->road()->spawnPickup(0, vq::Game3Answer{QStringLiteral("x"), true});
    // Puts the road in the state of a run that has ended, so the reload has to clear the stop as
    // well as the pickup.
    game->road()->setStopped(true);
    configIn(box, gameElement("lanes=\"2\" view=\"top\"", "<car fuel_max=\"40\"/>"));
    game->reloadConfig();
    QVERIFY(game->road()->objects().isEmpty());
    QVERIFY(!game->road()->isStopped());
    QVERIFY(game->isInputEnabled());
    // The tank is filled to the new maximum and does not keep its old level.
    QCOMPARE(game->fuelGauge()->fuel(), 40);
    QVERIFY(game->questionList().isEmpty());
    QVERIFY(!game->config().questionsMode);
}

// --- the page item

void TestGame3::pageItem()
{
    QVERIFY(openNewTitle(QStringLiteral("Auto"), 800, 600));
    showPage(QSize(800, 600));
    dir->writePicture(QStringLiteral("swf/user_swf/exc0003/menu.png"), 20, 20, 0x20c020u);
    QImage outside(20, 20, QImage::Format_ARGB32);
    outside.fill(Qt::red);
    // The picture lies beside the title's folder. The game's file is three folders down, so the
    // four steps up in its background attribute lead out of the title to exactly this picture,
    // which exists and could be loaded.
    const QString outsidePath = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/venku3.png");
    QVERIFY(outside.save(outsidePath, "PNG"));
    // Names two pictures outside the title, one by a relative and one by an absolute path, and one
    // beside the game's file. Only the last may be loaded.
    const QByteArray menuFile = gameElement(
        "lanes=\"3\" view=\"top\" background_color=\"#101010\" background=\"../../../../venku3.png\"",
        "<menu background_color=\"#ffffff\" background=\"menu.png\"><header font=\"DejaVu Sans\" size=\"20\" "
        "color=\"#0000ff\">Sčítání</header><todo size=\"12\" color=\"#ff0000\">Sbírej správné výsledky</todo>"
        "</menu><item type=\"image\" src=\"/etc/passwd\"/>");
    dir->writeFile(QStringLiteral("swf/user_swf/exc0003/game3_config.xml"), menuFile);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QStringLiteral("swf/user_swf/exc0003/game3_config.xml");
    row.left = 10;
    row.top = 20;
    row.width = 600;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    const int id = title->insertItem(row, title->activePageId());
    // The row is read back from the title first, so the page item is built from what was stored.
    // The cast gives null if another kind of item was made.
    auto *item = dynamic_cast<vq::Game3Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    QVERIFY(item);
    vq::Game3ItemW *game = item->runtimeWidget();
    QCOMPARE(game->size(), QSize(600, 400));
    QCOMPARE(item->headerText(), QStringLiteral("Sčítání"));
    QCOMPARE(item->headerFont().pointSize(), 20);
    QCOMPARE(item->todoText(), QStringLiteral("Sbírej správné výsledky"));
    QCOMPARE(item->todoColor(), QColor(Qt::red));
    // Pictures the file names stay in the title.
    QVERIFY(!item->menuPicture().isNull());
    QVERIFY(game->config().backgroundPicture.isNull());
    QVERIFY(game->config().itemPicture.isNull());

    // The start screen: the menu picture, the header in blue.
    const QImage menu = game->grab().toImage();
    // The picture is only 20 x 20, so finding its green near the bottom of a 600 x 400 screen
    // shows that it covers the whole area.
    QCOMPARE(menu.pixelColor(300, 390), QColor(0x20, 0xc0, 0x20));
    // Smoothed letters have few pixels of the pure colour and their exact place depends on the
    // font, so the upper half is searched until one is found.
    bool blue = false;
    for (int y = 0; y < 200 && !blue; ++y)
        for (int x = 0; x < 600 && !blue; ++x)
            blue = menu.pixelColor(x, y) == QColor(Qt::blue);
    QVERIFY(blue);
    game->startButton()->click();
    game->refreshTimer()->stop();
    game->fuelTimer()->stop();
    const QImage running = game->grab().toImage();
    // A point left of the road. The background picture was refused, so the plain colour from the
    // file shows there.
    QCOMPARE(running.pixelColor(20, 200), QColor(0x10, 0x10, 0x10));

    // Sizes below 0 store 0.
    item->setSize(-10, 200);
    // The runtime follows the stored size: a width of -10 becomes 0 for both, and the valid height
    // is kept.
    QCOMPARE(item->width, 0);
    QCOMPARE(game->size(), QSize(0, 200));
    item->setSize(600, 400);

    QMenu *menuEntries = item->ensureContextMenu();
    QStringList texts;
    for (QAction *action : menuEntries->actions())
        texts << action->text();
    // Comes before the comparison of places because indexOf() gives -1 for a missing entry, which
    // would count as standing first.
    QVERIFY2(texts.contains(QStringLiteral("Upravit hru...")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.indexOf(QStringLiteral("Upravit hru...")) < texts.indexOf(QStringLiteral("Změnit na symbol")));
    // The picture was saved outside the title's own folder, so it is removed here by hand.
    QFile::remove(outsidePath);
    closeTitle();
}

QTEST_MAIN(TestGame3)
#include "tst_game3.moc"
