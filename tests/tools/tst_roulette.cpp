// The random-draw wheel: a spin turns one full turn plus the steps to the
// drawn field and ends with that field highlighted under the pointer; the
// settings take 2 to 99 fields and show anything else red; the wheel of two
// fields; the window keeps its wheel whole when resized and goes when closed.
#include "ContextTranslator.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "tools/Roulette.h"
#include "tools/RouletteRot.h"
#include "tools/RouletteSettings.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One text element of the wheel's SVG: the number it shows and the point its rotate transform
// turns about, in picture units with y growing downwards.
struct WheelLabel
{
    int number;
    double x;
    double y;
};

// Walks the SVG token by token and collects the text elements in document order. wheelPictures and
// twoFields depend on that order, because they treat the first label as the top field.
QList<WheelLabel> wheelLabels(const QString &svg)
{
    QList<WheelLabel> labels;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // Other tokens are passed over, so lines, paths and groups never add a label.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            // The anchor is the centre of the label's turn.
            const QString turn = xml.attributes().value(QStringLiteral("transform")).toString();
            // Cuts off the 7 characters of "rotate(" and the closing bracket: "rotate(30 100 20)"
            // has 17 characters, so mid(7, 9) gives "30 100 20", split into the angle, x and y.
            // value() gives an empty string, and so 0, if a part is not there.
            const QStringList parts = turn.mid(7, turn.size() - 8).split(QLatin1Char(' '));
            WheelLabel label{0, parts.value(1).toDouble(), parts.value(2).toDouble()};
            // This comes after the attributes are read, because readElementText() moves the reader
            // on to the end tag, where the start tag's attributes are no longer available.
            label.number = xml.readElementText().toInt();
            labels << label;
        }
    }
    return labels;
}

// Searches the window's children at all depths by object name. The result is null when there is no
// such button, which textsOfTheForms uses to test for the close button.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. Each test builds its own wheel, so no field count or spin carries over.
class TestRoulette : public QObject
{
    Q_OBJECT

private slots:
    void fieldCountOfConstructor_data();
    void fieldCountOfConstructor();
    void spinTurn_data();
    void spinTurn();
    void drawStaysInRange();
    void spinEndsOnTheDrawnField();
    void settings_data();
    void settings();
    void wheelPictures_data();
    void wheelPictures();
    void twoFields();
    void resizeKeepsTheWheel();
    void closeDeletes();
    void textsOfTheForms_data();
    void textsOfTheForms();
};

// Two different rules for bad counts: below 2 the wheel falls back to 6 fields, so 1 and -4 both
// give 6, while above 99 it is held at the limit, so 150 gives 99.
void TestRoulette::fieldCountOfConstructor_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("fields");
    QTest::newRow("six") << 6 << 6;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("one becomes six") << 1 << 6;
    QTest::newRow("negative becomes six") << -4 << 6;
    QTest::newRow("ninety-nine") << 99 << 99;
    QTest::newRow("above ninety-nine is kept to it") << 150 << 99;
}

// The window and its wheel item keep a field count each, so both are checked after construction.
// No translator is installed here, so the texts are compared as they stand in the source.
void TestRoulette::fieldCountOfConstructor()
{
    QFETCH(int, asked);
    QFETCH(int, fields);
    vq::Roulette wheel(asked, nullptr);
    QCOMPARE(wheel.fieldCount(), fields);
    QCOMPARE(wheel.currentField(), 1);
    QVERIFY(!wheel.isHighlighted());
    QCOMPARE(wheel.windowTitle(), QStringLiteral("Losování a hrací kostka"));
    // With this attribute close() schedules the deletion of the window. A wheel on the stack, as
    // here, must therefore not be closed; closeDeletes makes its wheel with new.
    QVERIFY(wheel.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(wheel.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(button(&wheel, "butThrow")->text(), QStringLiteral("Start"));
    QCOMPARE(button(&wheel, "butSettings")->text(), QStringLiteral("Nastavit"));
    QCOMPARE(wheel.wheelItem()->fieldCount(), fields);
    QCOMPARE(wheel.wheelItem()->topNumber(), 1);
}

// The base is the angle of the steps to the drawn field. The full turn is added even at base 0, so
// that drawing the field already on top still shows a spin.
void TestRoulette::spinTurn_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("turn");
    QTest::newRow("the same field: one full turn") << 0.0 << 360.0;
    QTest::newRow("one step of six") << 60.0 << 420.0;
    QTest::newRow("five steps of six") << 300.0 << 660.0;
    QTest::newRow("one step of ninety-nine") << 360.0 / 99 << 360.0 + 360.0 / 99;
}

void TestRoulette::spinTurn()
{
    QFETCH(double, base);
    QFETCH(double, turn);
    QCOMPARE(vq::Roulette::spinTurn(base), turn);
}

// Checks the range of the draw and, roughly, that no field is starved. With 3000 draws over 6
// fields an even draw gives about 500 each, with a spread of about 20, so the limit of 300 leaves
// ample room for chance.
void TestRoulette::drawStaysInRange()
{
    // Seven slots let the field number serve as the index; slot 0 stays unused.
    QVector<int> seen(7, 0);
    for (int i = 0; i < 3000; ++i) {
        const int field = vq::Roulette::drawField(6);
        // The range check has to come before the count: on failure QVERIFY2 leaves the function,
        // so a number out of range never becomes an index.
        QVERIFY2(field >= 1 && field <= 6, qPrintable(QString::number(field)));
        ++seen[field];
    }
    for (int field = 1; field <= 6; ++field)
        QVERIFY2(seen.at(field) > 300, qPrintable(QStringLiteral("field %1 drawn %2 times").arg(field).arg(seen.at(field))));
    for (int i = 0; i < 200; ++i)
        QCOMPARE(vq::Roulette::drawField(2) <= 2, true);
}

// Follows one spin from the click to the highlighted field. The drawn number is random, so the
// expected angle is worked out from the wheel's state and not fixed in advance.
void TestRoulette::spinEndsOnTheDrawnField()
{
    vq::Roulette wheel(6, nullptr);
    wheel.show();
    QPushButton *start = button(&wheel, "butThrow");
    QPushButton *settings = button(&wheel, "butSettings");
    const int before = wheel.currentField();
    start->click();
    QVERIFY(wheel.isSpinning());
    QVERIFY(!start->isEnabled() && !settings->isEnabled());
    // The draw is settled at the click: currentField() already gives the new number while the
    // wheel is still turning.
    const int drawn = wheel.currentField();
    // Steps from the old top field back to the drawn one. From 1 to 3 it is (1 - 3 + 6) % 6 = 4, a
    // turn of 360 + 240 = 600. Adding 6 keeps the left side positive, since % keeps the sign of a
    // negative number.
    const int steps = (before - drawn + 6) % 6;
    const double turn = wheel.spinAngle();
    QCOMPARE(turn, 360.0 + steps * 60.0);
    QVERIFY(turn >= 360 && turn < 660.0 + 1e-9);
    // The wheel turns on its way, slowing down, and never past the end.
    double seenMost = 0;
    // The condition also records the largest rotation seen so far. Its second half ends the wait
    // if the spin is over before a rotation past the middle was observed.
    VQ_WAIT_VERIFY((seenMost = qMax(seenMost, wheel.wheelItem()->rotation())) > turn / 2 || !wheel.isSpinning(),
                   QStringLiteral("rotation %1").arg(wheel.wheelItem()->rotation()));
    QVERIFY(seenMost <= turn);
    VQ_WAIT_VERIFY(!wheel.isSpinning(), QStringLiteral("rotation %1 of %2").arg(wheel.wheelItem()->rotation()).arg(turn));
    QVERIFY(wheel.isHighlighted());
    QCOMPARE(wheel.wheelItem()->topNumber(), drawn);
    QVERIFY(wheel.wheelItem()->isHighlighted());
    // The rotation goes back to 0 because the drawn field is now the top number of the picture
    // itself. A turn left standing would move it away from the pointer.
    QCOMPARE(wheel.wheelItem()->rotation(), 0.0);
    QVERIFY(start->isEnabled() && settings->isEnabled());
    // The highlight is the top field: the picture has its white path.
    QVERIFY(vq::RouletteRot::svgText(6, drawn, true).contains(QLatin1String("fill=\"rgb(255,255,255)\"")));
    QVERIFY(!vq::RouletteRot::svgText(6, drawn, false).contains(QLatin1String("fill=\"rgb(255,255,255)\"")));
}

// An entry that is refused leaves the 6 fields the wheel began with. The empty entry is a case of
// its own: it is not shown red, yet it changes nothing either.
void TestRoulette::settings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("fieldsAfter");
    QTest::newRow("one") << "1" << true << 6;
    QTest::newRow("one hundred") << "100" << true << 6;
    QTest::newRow("zero") << "0" << true << 6;
    QTest::newRow("letters") << "ab" << true << 6;
    QTest::newRow("empty stays black") << "" << false << 6;
    QTest::newRow("two") << "2" << false << 2;
    QTest::newRow("ninety-nine") << "99" << false << 99;
    QTest::newRow("twelve") << "12" << false << 12;
}

void TestRoulette::settings()
{
    QFETCH(QString, typed);
    QFETCH(bool, red);
    QFETCH(int, fieldsAfter);
    vq::Roulette wheel(6, nullptr);
    wheel.show();
    vqtest::ModalAnswerer answers;
    QString title;
    QColor colour;
    QString firstText;
    // The answer is queued before the click that opens the dialog. The captured variables are read
    // as soon as click() returns, so the dialog must have opened and finished by then.
    answers.pushDialog([&](QWidget *dialog) {
        title = dialog->windowTitle();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fieldsCnt"));
        // Without the edit the dialog is rejected and firstText stays empty, so the test fails at
        // the comparison with "6" instead of using a null pointer.
        if (!edit)
            return int(QDialog::Rejected);
        firstText = edit->text();
        // The old "6" has to go first, or typing "2" would add to it. For the empty row keyClicks
        // sends nothing and the edit stays empty.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        // Read before OK is pressed, while the dialog still shows the entry. Naming the Active
        // group makes the result independent of whether the dialog has the focus.
        colour = edit->palette().color(QPalette::Active, QPalette::Text);
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        return qobject_cast<QDialog *>(dialog)->result();
    });
    button(&wheel, "butSettings")->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(title, QStringLiteral("Nastavení"));
    QCOMPARE(firstText, QStringLiteral("6"));
    QCOMPARE(colour, red ? QColor(255, 0, 0) : QColor(Qt::black));
    QCOMPARE(wheel.fieldCount(), fieldsAfter);
    QCOMPARE(wheel.wheelItem()->fieldCount(), fieldsAfter);
    QCOMPARE(wheel.currentField(), 1);
}

// The half size is 100 up to 9 fields and 10 per field from 10 on. Both rules meet at 10 fields
// with 100, and 99 fields give 990.
void TestRoulette::wheelPictures_data()
{
    QTest::addColumn<int>("fields");
    QTest::addColumn<double>("halfSize");
    for (int n : {2, 3, 6, 9})
        QTest::addRow("%d fields", n) << n << 100.0;
    for (int n : {10, 24, 25, 30, 35, 40, 69, 70, 99})
        QTest::addRow("%d fields", n) << n << 10.0 * n;
}

void TestRoulette::wheelPictures()
{
    QFETCH(int, fields);
    QFETCH(double, halfSize);
    const QString svg = vq::RouletteRot::svgText(fields, 1, true);
    QSvgRenderer renderer(svg.toUtf8());
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(int(2 * halfSize), int(2 * halfSize)));
    const QList<WheelLabel> labels = wheelLabels(svg);
    QCOMPARE(labels.size(), fields);
    // The numbers run clockwise from the top one.
    for (int k = 0; k < fields; ++k)
        QCOMPARE(labels.at(k).number, k + 1);
    // The first label stands straight above the centre: x equals the half size and y is smaller
    // than it.
    QCOMPARE(labels.first().x, halfSize);
    QVERIFY(labels.first().y < halfSize);
    QCOMPARE(svg.count(QLatin1String("<line ")), fields);
    vq::RouletteRot item(fields, 3, false);
    QCOMPARE(item.boundingRect().width(), 2 * halfSize);
    // The item sits lower by three tenths of the half size: 30 for a half size of 100, 297 for
    // 990.
    QCOMPARE(item.pos(), QPointF(0, qRound(0.3 * halfSize)));
    // The turning point must be the middle of the picture, or the wheel would swing around a
    // corner during a spin.
    QCOMPARE(item.transformOriginPoint(), QPointF(halfSize, halfSize));
}

// With two fields each one fills a half circle, so the picture is 200 wide with its centre at
// (100, 100), and both labels and borders can be checked against y = 100.
void TestRoulette::twoFields()
{
    vq::Roulette wheel(2, nullptr);
    vq::RouletteRot *item = wheel.wheelItem();
    const QString svg = vq::RouletteRot::svgText(item->fieldCount(), item->topNumber(), false);
    const QList<WheelLabel> labels = wheelLabels(svg);
    QCOMPARE(labels.size(), 2);
    // The current field in the upper half, the other in the lower.
    QCOMPARE(labels.at(0).number, wheel.currentField());
    QVERIFY(labels.at(0).y < 100);
    QVERIFY(labels.at(1).y > 100);
    // The border runs horizontally through the centre.
    const QRegularExpression line(QStringLiteral("<line x1=\"100\" y1=\"100\" x2=\"([0-9.e+-]+)\" y2=\"([0-9.e+-]+)\"/>"));
    auto it = line.globalMatch(svg);
    int borders = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The second capture is y2. A border starting at y 100 is horizontal when it also ends
        // there; the tolerance covers rounding in the written number.
        QVERIFY2(qAbs(m.captured(2).toDouble() - 100) < 1e-4, qPrintable(m.captured(0)));
        ++borders;
    }
    // Two lines from the centre make up the whole diameter. The count also catches a pattern that
    // matches nothing, with which the loop would pass unseen.
    QCOMPARE(borders, 2);
}

void TestRoulette::resizeKeepsTheWheel()
{
    vq::Roulette wheel(6, nullptr);
    wheel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wheel));
    // Small, wide, tall and large windows, so that width and height each get to be the tighter
    // side. The window's minimum size must allow all of them, or the wait below fails.
    for (const QSize &size : {QSize(190, 240), QSize(500, 240), QSize(190, 600), QSize(700, 700)}) {
        wheel.resize(size);
        VQ_WAIT_VERIFY(wheel.size() == size, QStringLiteral("%1 x %2").arg(wheel.width()).arg(wheel.height()));
        QGraphicsView *view = wheel.view();
        QCoreApplication::processEvents();
        const QTransform t = view->transform();
        // Equal scales across and down keep the wheel round.
        QVERIFY2(qAbs(t.m11() - t.m22()) < 1e-9, qPrintable(QStringLiteral("%1 %2").arg(t.m11()).arg(t.m22())));
        // The visible part of the scene, widened by 1 on each side to allow for rounding to whole
        // pixels.
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect().adjusted(-1, -1, 1, 1);
        QVERIFY2(shown.contains(wheel.fittedRect()),
                 qPrintable(QStringLiteral("%1 x %2 shows %3,%4 %5 x %6")
                                .arg(size.width()).arg(size.height())
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }
}

void TestRoulette::closeDeletes()
{
    // QPointer turns null when the window is destroyed, which is how the deletion is noticed. The
    // deletion is deferred to the event loop, hence the wait after close().
    QPointer<vq::Roulette> wheel = new vq::Roulette(6, nullptr);
    wheel->show();
    button(wheel, "butThrow")->click();
    wheel->close();
    // Closed in the middle of a spin: the window goes and no step runs after it.
    VQ_WAIT_VERIFY(wheel.isNull(), QStringLiteral("still there"));
}

void TestRoulette::textsOfTheForms_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("desktop") << false;
    QTest::newRow("touch, with its close button") << true;
}

// The windows' texts are looked up for translation: the forms' own in the
// forms' contexts, the close button of the touch interface in the wheel's.
void TestRoulette::textsOfTheForms()
{
    QFETCH(bool, touch);
    // The preference is shared by the whole program, so its old value is kept and put back right
    // after the wheel is built, before a failing check could leave the function.
    const bool touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    // Must exist before the wheel, whose texts are looked up while it is built, and must last
    // until the dialog has been read. It makes a text come out as its context, a slash and the
    // source text.
    const vqtest::ContextTranslator translator;
    vq::Roulette wheel(6, nullptr);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
    QCOMPARE(wheel.windowTitle(), QStringLiteral("Roulette/Losování a hrací kostka"));
    QCOMPARE(button(&wheel, "butSettings")->text(), QStringLiteral("Roulette/Nastavit"));
    QCOMPARE(button(&wheel, "butThrow")->text(), QStringLiteral("Roulette/Start"));
    QPushButton *close = button(&wheel, "butClose");
    QCOMPARE(close != nullptr, touch);
    if (close)
        QCOMPARE(close->text(), QStringLiteral("vq::Roulette/Zavřít"));

    // The settings as the wheel opens them.
    QStringList texts;
    vqtest::ModalAnswerer answers;
    // Collects the texts in a fixed order: title, label, Cancel, OK. A child that is not found
    // adds nothing, so the comparison with the full list fails and no null pointer is used.
    answers.pushDialog([&texts](QWidget *dialog) {
        texts << dialog->windowTitle();
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label")))
            texts << label->text();
        for (const char *name : {"butCancel", "butOK"})
            if (QPushButton *b = button(dialog, name))
                texts << b->text();
        return int(QDialog::Rejected);
    });
    button(&wheel, "butSettings")->click();
    QCOMPARE(texts, (QStringList{QStringLiteral("RouletteSettings/Nastavení"),
                                 QStringLiteral("RouletteSettings/Počet polí:"),
                                 QStringLiteral("RouletteSettings/Zrušit"), QStringLiteral("RouletteSettings/OK")}));
}

// Supplies main() with an application object, which widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestRoulette)
#include "tst_roulette.moc"
