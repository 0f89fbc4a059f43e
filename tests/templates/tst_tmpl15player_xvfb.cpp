// The number-line player plays a saved exercise by real clicks, and the
// configurator is reached by the insert action.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl15/Tmpl15ConfigXml.h"
#include "templates/tmpl15/Tmpl15Dialog.h"

#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exercise unpacked into the folder; the page's path, empty when it
// could not be made.
QString makeNumberLine(const QTemporaryDir &box, int from, int to, int step, bool intervals,
                       const QList<QPair<int, int>> &answers)
{
    // Unpacking comes first and must report exactly 1. The settings file is then written into the
    // same folder as the page, so both stay valid only as long as the caller keeps the temporary
    // folder alive.
    const QString page = box.filePath(QStringLiteral("tmpl15.html"));
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    vq::Tmpl15Settings s;
    s.bgColor = Qt::white;
    // The task mixes a bracket code with an HTML tag on purpose: points() expects one b element
    // from the first and no i element from the second. Changing this text changes those counts.
    s.todoText = QStringLiteral("Označ [b]čísla[/b] <i>na ose</i>");
    s.todoFont = QFont(QStringLiteral("Sans"), 18);
    s.todoColor = Qt::black;
    s.from = from;
    s.to = to;
    s.step = step;
    s.intervals = intervals;
    // Answers are pairs of from and to. A single point is a pair with equal ends, such as {20,
    // 20}, while {10, 30} is an interval.
    s.answers = answers;
    QFile file(box.filePath(QStringLiteral("tmpl15_sample.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The file is closed by its destructor on return, so the settings are on disk before any
    // caller loads the page.
    file.write(vq::tmpl15ConfigXml(s).toUtf8());
    return page;
}

// Marks are found by the value they stand for, not by their position: 40 gives
// .exc-mark[data-value="40"]. The lookup therefore works only for a mark the page has created.
QString markSelector(int value)
{
    return QStringLiteral(".exc-mark[data-value=\"%1\"]").arg(value);
}

// Text for failure messages: what the stage shows, with white space collapsed, followed by the
// page's script messages joined with slashes.
QString seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

void clickMark(vqtest::PlayerView &player, int value)
{
    // The position is looked up afresh for every click, because marks can move or vanish when the
    // page redraws. A null rectangle means the mark is not shown, and is reported with its value
    // instead of being clicked.
    const QRect mark = player.rectOf(markSelector(value));
    QVERIFY2(!mark.isNull(), qPrintable(QStringLiteral("mark %1: ").arg(value) + seen(player)));
    player.click(mark.center());
}

// Returns an answer for the properties dialog that is run later, when the dialog comes up. The
// name is captured by value, since the caller's string may be gone by then.
vqtest::ModalAnswerer::DialogFiller numberLineProperties(const QString &name)
{
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        // A dialog of another type is rejected, so a wrong order of dialogs ends the insertion
        // instead of dereferencing a null pointer.
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // Clicking the real OK button sends the values through the dialog's own accept path. The
        // result is read afterwards, so a refused OK is not reported as accepted.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

} // namespace

// Qt Test runs the private slots in the order declared, and each _data slot supplies the rows for
// the slot it is named after. Only insertByConfigurator() works on the title window from the
// fixture; the playing tests build their own page in a temporary folder.
class TestTmpl15Player : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertByConfigurator();
    void points_data();
    void points();
    void intervals();
    void hugeAxis();
    void labelsKeepApart_data();
    void labelsKeepApart();
};

void TestTmpl15Player::initTestCase()
{
    // A skip here, in initTestCase(), skips the whole class, so nothing below runs on another
    // platform plugin such as offscreen.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("osa"), QStringLiteral("Číselná osa")));
}

// The answers are queued before the action is triggered, because the dialogs are handled while
// trigger() is running. They must be pushed in the order the dialogs appear: the configurator,
// then the exercise properties.
void TestTmpl15Player::insertByConfigurator()
{
    vq::prefs.setNewExerciseByWizard(false);
    // Filled by the lambda through a reference and compared after the action. If the configurator
    // never comes up, it stays empty and the comparison fails.
    QString shown;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&shown](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl15Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
        // Records the state of the fresh dialog before anything is clicked: title, upper end of
        // the axis and whether saving is possible. With no answer set yet, the expected text ends
        // in "no ok".
        shown = dialog->windowTitle() + QLatin1Char('|')
                + QString::number(dialog->findChild<QSpinBox *>(QStringLiteral("toBox"))->value())
                + (ok->isEnabled() ? QStringLiteral("|ok") : QStringLiteral("|no ok"));
        // The new button has to come before saving. QPushButton::click() does nothing on a
        // disabled button, so the dialog is saved only if adding an answer has enabled it.
        dialog->findChild<QPushButton *>(QStringLiteral("newButton"))->click();
        ok->click();
        return dialog->result();
    });
    answers.pushDialog(numberLineProperties(QStringLiteral("Osa")));
    trigger("actionInsTmpl15Cfg");
    QCOMPARE(shown, QStringLiteral("Konfigurátor číselné osy|100|no ok"));
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
    QFile file(folder + QStringLiteral("tmpl15_sample.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The answer added by the new button spans the whole default axis, from 0 to 100. The match
    // includes the line breaks, so the layout of the solution element is checked too.
    QVERIFY(file.readAll().contains("<solution>\n<interval from=\"0\" to=\"100\" />\n</solution>\n"));
    QFile page(folder + QStringLiteral("tmpl15.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(page.readAll().contains("tmpl15.js"));
    // The stored path is relative to the title's folder, and the comparison covers the whole query
    // result, so a second web item would make it fail.
    QCOMPARE(readBack(QStringLiteral("select src from items where type = 'web' order by id;")),
             QStringLiteral("swf/user_swf/exc0001/tmpl15.html"));
}

// The rows are judged against the solution 20 and 40 set in points(). "right" clicks 40 first, so
// the order must not matter. "set and cleared" clicks 50 twice, which leaves just 20 and 40
// chosen.
void TestTmpl15Player::points_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("result");
    QTest::newRow("right") << QList<int>{40, 20} << QStringLiteral("right");
    QTest::newRow("one wrong") << QList<int>{20, 30} << QStringLiteral("wrong");
    QTest::newRow("one missing") << QList<int>{20} << QStringLiteral("wrong");
    QTest::newRow("set and cleared") << QList<int>{20, 40, 50, 50} << QStringLiteral("right");
}

void TestTmpl15Player::points()
{
    QFETCH(QList<int>, marked);
    QFETCH(QString, result);
    QTemporaryDir box;
    // An axis from 0 to 100 by 10 has 100 / 10 + 1 = 11 marks, the number checked below.
    const QString page = makeNumberLine(box, 0, 100, 10, false, {{20, 20}, {40, 40}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-mode")), QStringLiteral("points"));
    // The task passes through the inline codes only: tags stay text.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task i').length")).toInt(), 0);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task b').length")).toInt(), 1);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-mark').length")).toInt(), 11);
    for (int value : marked)
        clickMark(player, value);
    player.click(player.rectOf(QStringLiteral("#exc-check")).center());
    // The verdict is read from an attribute of the body once it has settled. The visible text is
    // compared after that, so it cannot be read too early.
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == result, seen(player));
    if (result == QLatin1String("right"))
        QCOMPARE(player.textOf(QStringLiteral("#exc-result")), QStringLiteral("Správně!"));
    else
        QVERIFY2(player.textOf(QStringLiteral("#exc-result")) != QLatin1String("Správně!"), qPrintable(seen(player)));
    // The new button clears the marks and the result.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    // A null rectangle stands for a result that is no longer shown. Waiting for it first makes
    // sure the click was handled before the chosen marks are counted.
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral("#exc-result")).isNull(), seen(player));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-chosen').length")).toInt(), 0);
}

// Plays one page through a wrong interval, its removal and the right one, so each stage starts
// from what the previous one left on the axis.
void TestTmpl15Player::intervals()
{
    QTemporaryDir box;
    const QString page = makeNumberLine(box, 0, 50, 5, true, {{10, 30}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-mode")), QStringLiteral("intervals"));
    // The ends are clicked in reverse order, 30 and then 15, yet the band must be named "15:30",
    // with the lower end first.
    clickMark(player, 30);
    clickMark(player, 15);
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral(".exc-band[data-interval=\"15:30\"]")).isNull(), seen(player));
    player.click(player.rectOf(QStringLiteral("#exc-check")).center());
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("wrong"),
                   seen(player));
    // A click inside an interval removes it.
    clickMark(player, 20);
    // The band must be gone before the next two clicks, so that 10 and 30 start a new interval on
    // an empty axis. 20 was picked because it lies strictly between 15 and 30.
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral(".exc-band")).isNull(), seen(player));
    clickMark(player, 10);
    clickMark(player, 30);
    player.click(player.rectOf(QStringLiteral("#exc-check")).center());
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("right"),
                   seen(player));
    QCOMPARE(player.textOf(QStringLiteral("#exc-result")), QStringLiteral("Správně!"));
}

void TestTmpl15Player::hugeAxis()
{
    QTemporaryDir box;
    // At step 1 this axis has 4000000001 values, far too many for one element each. Both ends fit
    // in a 32-bit int but their difference does not. The answer lies two steps from the left end,
    // where the axis is expected to open.
    const QString page = makeNumberLine(box, -2000000000, 2000000000, 1, false, {{-1999999998, -1999999998}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const int marks = player.js(QStringLiteral("document.querySelectorAll('.exc-mark').length")).toInt();
    // The lower bound rules out an almost empty axis, the upper one a page that creates marks for
    // much more than the visible part.
    QVERIFY2(marks > 10 && marks <= 300, qPrintable(QString::number(marks)));
    QCOMPARE(player.textOf(QStringLiteral(".exc-mark-label")), QStringLiteral("-2000000000"));
    clickMark(player, -1999999998);
    player.click(player.rectOf(QStringLiteral("#exc-check")).center());
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")) == QLatin1String("right"),
                   seen(player));
    // Zooming out keeps the marks in view bounded.
    for (int i = 0; i < 6; ++i)
        player.click(player.rectOf(QStringLiteral("#exc-zoom-out")).center());
    // The six clicks are sent without waiting in between, so the final spacing is awaited before
    // the marks are counted again.
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-spacing")) == QLatin1String("6"),
                   seen(player));
    QVERIFY(player.js(QStringLiteral("document.querySelectorAll('.exc-mark').length")).toInt() <= 300);
}

// An empty last label means that the end of the axis is not checked, as in the rows whose axis is
// too long to fit in view. Exact counts are given where every mark must be labelled: 100000000 to
// 900000000 by 100000000 makes 9, and 0 to 100 by 10 makes 11.
void TestTmpl15Player::labelsKeepApart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("zoom");     // clicks on zoom in, or out when negative
    QTest::addColumn<int>("labels");   // how many, or -1: at least three
    QTest::addColumn<QString>("last"); // the label of the last mark, when in view
    QTest::newRow("nine digits") << 100000000 << 100000300 << 1 << 0 << -1 << QString();
    QTest::newRow("nine digits zoomed in") << 100000000 << 100000300 << 1 << 2 << -1 << QString();
    // This axis has 21 marks with nine-digit labels. At least three labels must remain, and the
    // one at 123456809 must be among them.
    QTest::newRow("nine digits, the whole axis") << 123456789 << 123456809 << 1 << 0 << -1 << "123456809";
    QTest::newRow("ten digits below 0") << -2000000000 << 2000000000 << 1 << 0 << -1 << QString();
    QTest::newRow("ten digits zoomed out") << -2000000000 << 2000000000 << 1 << -3 << -1 << QString();
    QTest::newRow("nine digits at a wide step") << 100000000 << 900000000 << 100000000 << 0 << 9 << "900000000";
    QTest::newRow("short numbers") << 0 << 100 << 10 << 0 << 11 << "100";
}

// However long the numbers, no two labels of the axis run into each other
// and none is cut at the axis's edges; each stands centred under its mark,
// or, at an edge, still under it; and the last mark of the axis keeps its
// label.
void TestTmpl15Player::labelsKeepApart()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, step);
    QFETCH(int, zoom);
    QFETCH(int, labels);
    QFETCH(QString, last);
    QTemporaryDir box;
    // The page needs some answer, so the first value serves as one; no mark is clicked here.
    const QString page = makeNumberLine(box, from, to, step, false, {{from, from}});
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QString zoomButton = zoom > 0 ? QStringLiteral("#exc-zoom-in") : QStringLiteral("#exc-zoom-out");
    // Each click is awaited through a change of spacing. If a zoom step has no effect the row
    // fails, instead of measuring a zoom level other than the one it names.
    for (int i = 0; i < qAbs(zoom); ++i) {
        const QString spacing = player.attributeOf(QStringLiteral("body"), QStringLiteral("data-spacing"));
        player.click(player.rectOf(zoomButton).center());
        VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-spacing")) != spacing,
                       seen(player));
    }
    // The labels' text as laid out, left to right; what is wrong with them.
    const QString report = player.js(QStringLiteral(
        "(function () {"
        " var spans = Array.prototype.slice.call(document.querySelectorAll('.exc-mark-label')).map(function (l) {"
        "  var range = document.createRange(); range.selectNodeContents(l);"
        "  var r = range.getBoundingClientRect();"
        "  return { text: l.textContent, left: r.left, right: r.right };"
        " }).sort(function (a, b) { return a.left - b.left; });"
        " var wrong = [];"
        " for (var i = 1; i < spans.length; ++i)"
        "  if (spans[i].left < spans[i - 1].right + 2)"
        "   wrong.push('overlap ' + spans[i - 1].text + '|' + spans[i].text);"
        " var axis = document.getElementById('exc-axis').getBoundingClientRect();"
        " spans.forEach(function (s) {"
        "  if (s.left < axis.left - 0.5 || s.right > axis.right + 0.5)"
        "   wrong.push('cut ' + s.text);"
        "  var mark = document.querySelector('.exc-mark[data-value=\"' + s.text + '\"]');"
        "  var m = mark ? mark.getBoundingClientRect() : null;"
        "  var x = m ? (m.left + m.right) / 2 : 0;"
        "  var atEdge = s.left < axis.left + 1 || s.right > axis.right - 1;"
        "  if (!m || (Math.abs((s.left + s.right) / 2 - x) > 1.5 && !(atEdge && x >= s.left && x <= s.right)))"
        "   wrong.push('off its mark ' + s.text);"
        " });"
        " return spans.length + ';' + (spans.length ? spans[spans.length - 1].text : '') + ';' + wrong.join(', ');"
        "})()")).toString();
    // A faultless axis gives a report such as "11;100;". The split keeps the empty last part, so
    // there are three parts even then. Faults are joined with commas to keep the semicolon free as
    // the separator.
    const QStringList parts = report.split(QLatin1Char(';'));
    QCOMPARE(parts.size(), 3);
    QVERIFY2(parts.at(2).isEmpty(), qPrintable(report));
    if (labels < 0)
        QVERIFY2(parts.at(0).toInt() >= 3, qPrintable(report));
    else
        QCOMPARE(parts.at(0).toInt(), labels);
    if (!last.isEmpty())
        QCOMPARE(parts.at(1), last);
}

// The class is defined in this source file, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(TestTmpl15Player)
#include "tst_tmpl15player_xvfb.moc"
