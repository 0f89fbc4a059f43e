// In the program's window: the number-line configurator and the hangman
// wizard reached by the insert actions, and the saved number-line exercise
// played by real clicks.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/common/LineEditVal.h"

#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The function it returns runs later, when the dialog opens, so it holds its own copy of the name
// and not a reference to the caller's string.
vqtest::ModalAnswerer::DialogFiller numberLineExerciseProperties(const QString &name)
{
    return [name](QWidget *widget) {
        // A different dialog in this place of the queue is rejected, so a wrong order of windows
        // ends the insertion instead of filling the wrong form.
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // The real button is clicked and the dialog's own result returned, so a form that refuses
        // its values is not reported as accepted.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

// A file that cannot be opened reads as empty, so the check of its content is what fails in the
// test.
QByteArray numberLineFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QImage takes the format from the suffix of the path; false means that the picture was not
// written.
bool numberLinePicture(const QString &path, const QColor &color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}

// The exercise of these examples written by the configurator, with the
// three pictures of the test; the page's path.
QString savedNumberLine(const QTemporaryDir &box, const QStringList &examples, bool withFinal)
{
    const QDir folder(box.path());
    // The pictures are made in the exercise folder itself, so the dialog can name them without
    // bringing them in. An empty path returned from here or from the end tells the caller that the
    // exercise was not made.
    if (!numberLinePicture(folder.filePath(QStringLiteral("right.png")), Qt::green)
        || !numberLinePicture(folder.filePath(QStringLiteral("wrong.png")), Qt::red)
        || !numberLinePicture(folder.filePath(QStringLiteral("final.png")), Qt::blue))
        return QString();
    vq::Tmpl20Dialog dialog(folder, QStringLiteral("tmpl20.html"), nullptr);
    dialog.show();
    dialog.header->setText(QStringLiteral("Sčítání na ose"));
    // The text mixes an inline code with an HTML tag, so that rightAndWrong can check that the
    // first turns bold while the second stays plain text.
    dialog.todo->setText(QStringLiteral("Skákej po [b]ose[/b] <i>"));
    // Index 1 numbers every mark, which gives the eleven labels that rightAndWrong counts.
    dialog.cbLabels->setCurrentIndex(1);
    dialog.imgRight->setText(QStringLiteral("right.png"));
    dialog.imgWrong->setText(QStringLiteral("wrong.png"));
    // Without a final picture the exercise can still be played to its end; finalPictureRestarts
    // asks for one.
    if (withFinal)
        dialog.finalImage->setText(QStringLiteral("final.png"));
    for (const QString &example : examples) {
        dialog.question->setText(example);
        dialog.btnQuestionAdd->click();
    }
    dialog.btnOk->click();
    // The dialog is destroyed on return, but the files it wrote stay in the caller's folder, which
    // has to live as long as the page is played.
    return dialog.result() == QDialog::Accepted ? folder.filePath(QStringLiteral("tmpl20.html")) : QString();
}

// Joins the text of the stage, the state of the feedback and the script messages into one line,
// which the waits print to show where a failed run stood.
QString numberLineSeen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | feedback ")
           + player.attributeOf(QStringLiteral("body"), QStringLiteral("data-feedback")) + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// A failed QVERIFY2 returns from this helper and not from the test that called it. The test is
// marked as failed and goes on to its next check.
void clickValue(vqtest::PlayerView &player, int value)
{
    // The mark is looked up by its value at the time of the click, so the test needs no knowledge
    // of the scale or the layout of the axis.
    const QRect mark = player.rectOf(QStringLiteral(".t20-mark[data-value=\"%1\"]").arg(value));
    QVERIFY2(!mark.isNull(), qPrintable(QStringLiteral("mark %1: ").arg(value) + numberLineSeen(player)));
    player.click(mark.center());
}

// A null rectangle counts as no picture shown. Asking for it first keeps an image that is not
// visible from being reported by its address.
QString feedbackPicture(vqtest::PlayerView &player)
{
    if (player.rectOf(QStringLiteral("#t20-feedback img")).isNull())
        return QString();
    return player.attributeOf(QStringLiteral("#t20-feedback img"), QStringLiteral("src"));
}

} // namespace

// One title window, opened at the start, serves the tests that insert exercises. They run in the
// order declared here and the title keeps what they insert, so the folder numbers exc0001 and
// exc0002 rest on that order. The last three tests work in temporary folders of their own.
class TestTmpl20Player : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertByConfigurator();
    void hangmanByWizard();
    void insertedAsIsPlays();
    void rightAndWrong();
    void finalPictureRestarts();
    void unsafeFilePlaysSafely();
};

void TestTmpl20Player::initTestCase()
{
    // Clicks through xdotool need an X server. Qt Test runs this slot first, and a skip here skips
    // the tests that follow as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The preferences are loaded before the window opens and before a test changes the wizard
    // setting, so loading cannot undo that change.
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("osa"), QStringLiteral("Číselná osa s příklady")));
}

void TestTmpl20Player::insertByConfigurator()
{
    // With the wizard off, the insert action opens the configurator directly.
    vq::prefs.setNewExerciseByWizard(false);
    QString shown;
    vqtest::ModalAnswerer answers;
    // Answers are queued in the order in which the windows will open, here the configurator and
    // then the properties of the exercise. The trigger below returns after both are done, so the
    // captured reference to the local string stays valid.
    answers.pushDialog([&shown](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl20Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        // The state is noted before the content is filled in, so it shows what the user sees
        // first. It is compared after the trigger, outside the function that answers the dialog.
        shown = dialog->windowTitle() + QLatin1Char('|') + dialog->cbLabels->currentText() + QLatin1Char('|')
                + QString::number(dialog->sbStart->value()) + QLatin1Char('-')
                + QString::number(dialog->sbEnd->value()) + QLatin1Char('|') + dialog->lbFont->text()
                + (dialog->btnOk->isEnabled() ? QStringLiteral("|ok") : QStringLiteral("|no ok"));
        // OK wants an example.
        fillConfiguratorContent(dialog);
        dialog->btnOk->click();
        return dialog->result();
    });
    // This window follows an accepted configurator and gives the exercise its name in the title.
    answers.pushDialog(numberLineExerciseProperties(QStringLiteral("Osa")));
    trigger("actionInsTmpl20Cfg");
    // OK is enabled although there is no example yet: that check comes with the click, while the
    // enabled state follows the axis.
    QCOMPARE(shown, QStringLiteral("Konfigurátor číselné osy|Všude|0-10|Arial|ok"));
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
    const QByteArray xml = numberLineFile(folder + QStringLiteral("tmpl20_sample.xml"));
    QVERIFY2(xml.contains("<axis start=\"0\" end=\"10\" step=\"1\" bigStep=\"1\" showNumbers=\"all\"/>"),
             xml.constData());
    // The example 3 + 4 comes from fillConfiguratorContent and stands in the file as a start value
    // and one jump.
    QVERIFY2(xml.contains("<question>\n<item>3</item>\n<item>4</item>\n</question>"), xml.constData());
    QVERIFY(numberLineFile(folder + QStringLiteral("tmpl20.html")).contains("tmpl20.js"));
    // The path is stored relative to the title folder. The comparison also proves that the title
    // holds a single web item at this point.
    QCOMPARE(readBack(QStringLiteral("select src from items where type = 'web' order by id;")),
             QStringLiteral("swf/user_swf/exc0001/tmpl20.html"));
}

// As inserted, with only an example typed: the axis carries its numbers,
// a wrong and a right answer are told in words, and the end gives the
// score; real clicks through xdotool.
void TestTmpl20Player::insertedAsIsPlays()
{
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl20Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->question->setText(QStringLiteral("3 + 4"));
        dialog->btnQuestionAdd->click();
        dialog->btnOk->click();
        return dialog->result();
    });
    answers.pushDialog(numberLineExerciseProperties(QStringLiteral("Osa jak je")));
    trigger("actionInsTmpl20Cfg");
    // The highest id is the item just inserted, so this test does not depend on how many exercises
    // the title already holds.
    const QString src = readBack(QStringLiteral("select src from items where type = 'web' order by id desc limit 1;"));
    QVERIFY2(src.endsWith(QLatin1String("/tmpl20.html")), qPrintable(src));

    vqtest::PlayerView player;
    // The page is loaded from inside the title, where the insert action put it, and not from a
    // folder made for the test.
    QCOMPARE(player.load(titleFolder + QLatin1Char('/') + src), QStringLiteral("shown"));
    // xdotool clicks a point of the screen, not a widget, so the player's window has to be the one
    // in front.
    player.view()->activateWindow();
    // From 0 to 10 by 1 makes eleven marks, and a new exercise numbers them all.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-label').length")).toInt(), 11);
    QCOMPARE(player.textOf(QStringLiteral(".t20-label[data-value=\"7\"]")), QStringLiteral("7"));
    QString problem;
    // Returns false and leaves the reason in problem, because QVERIFY returns without a value and
    // cannot stand in a function with a bool result. The position is worked out anew for each
    // click and turned from view to screen coordinates. The --sync option makes xdotool wait for
    // the pointer to arrive before it clicks.
    const auto clickAt = [&](int value) {
        const QRect mark = player.rectOf(QStringLiteral(".t20-mark[data-value=\"%1\"]").arg(value));
        if (mark.isNull()) {
            problem = QStringLiteral("mark %1 not shown: ").arg(value) + numberLineSeen(player);
            return false;
        }
        const QPoint at = player.view()->mapToGlobal(mark.center());
        return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                              &problem);
    };
    // The example starts at 3, so 5 is a wrong start value.
    QVERIFY2(clickAt(5), qPrintable(problem));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#t20-feedback-text")).isNull(), numberLineSeen(player));
    // No pictures were chosen, so the answer is told in words; rightAndWrong covers the pictures.
    QCOMPARE(player.textOf(QStringLiteral("#t20-feedback-text")), QStringLiteral("Špatně!"));
    QVERIFY2(clickAt(3), qPrintable(problem));
    // The step becomes 1 once the start value is right. Waiting for it keeps the next click from
    // being taken for another start value.
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-step")), QStringLiteral("1"));
    // The jump of 4 from 3 ends on 7, which completes the only example.
    QVERIFY2(clickAt(7), qPrintable(problem));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#t20-feedback-text")).isNull(), numberLineSeen(player));
    QCOMPARE(player.textOf(QStringLiteral("#t20-feedback-text")), QStringLiteral("Správně!"));
    // The end, after the last example: a veil that says so, with the score.
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#t20-final-text")).isNull(), numberLineSeen(player));
    // The score counts the solved example once and the click on 5 as one mistake; a mistake on the
    // way does not take the example away.
    QCOMPARE(player.textOf(QStringLiteral("#t20-final-text")).simplified(),
             QStringLiteral("Konec hry Správně: 1 Chyba: 1"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
}

void TestTmpl20Player::hangmanByWizard()
{
    // The same kind of action now leads through the wizard first, so three windows have to be
    // answered: wizard, configurator and properties.
    vq::prefs.setNewExerciseByWizard(true);
    QString configurator;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *wizard = qobject_cast<vq::Tmpl19Wizard *>(widget);
        if (!wizard)
            return int(QDialog::Rejected);
        wizard->show();
        // The pages are passed with the real Next button up to the page of the answer, so the
        // wizard's own rules for going on apply.
        while (wizard->currentId() != 2)
            wizard->button(QWizard::NextButton)->click();
        // The answer is the one value typed. Everything else in the file checked below is what the
        // wizard offers by itself.
        wizard->questionsPage()->answerEdit->setText(QStringLiteral("LES"));
        while (wizard->currentId() != 5)
            wizard->button(QWizard::NextButton)->click();
        wizard->button(QWizard::FinishButton)->click();
        return wizard->result();
    });
    // The configurator opened on the file just written, then cancelled.
    answers.pushDialog([&configurator](QWidget *widget) {
        // The title and the number of questions show that the configurator read the wizard's file:
        // one answer typed gives one question.
        if (auto *hangman = qobject_cast<vq::Tmpl19Dialog *>(widget))
            configurator = hangman->windowTitle() + QLatin1Char('|')
                           + QString::number(hangman->questionList().size());
        return int(QDialog::Rejected);
    });
    // Cancelling the configurator does not cancel the insertion, because the wizard has already
    // written the file; the properties are still asked for.
    answers.pushDialog(numberLineExerciseProperties(QStringLiteral("Šibenice")));
    trigger("actionInsTmpl19Cfg");
    // Put back before the checks, since a failed check leaves the test at once and the setting
    // would stay on for the next one.
    vq::prefs.setNewExerciseByWizard(false);
    QCOMPARE(configurator, QStringLiteral("Konfigurátor šibenice|1"));
    // The second exercise of the title: insertByConfigurator has to run first and make exc0001.
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0002/");
    const QByteArray xml = numberLineFile(folder + QStringLiteral("tmpl19_sample.xml"));
    QVERIFY2(xml.contains("answer=\"LES\" wrong_limit=\"7\""), xml.constData());
    QVERIFY(xml.contains("<header left=\"60\" top=\"0\""));
    // The hangman player plays the file.
    vqtest::PlayerView player;
    QCOMPARE(player.load(folder + QStringLiteral("tmpl19.html")), QStringLiteral("shown"));
    // The keys are built by the script after the page is shown, so their number is waited for and
    // not read once.
    VQ_WAIT_VERIFY(player.js(QStringLiteral("document.querySelectorAll('.exc-key').length")).toInt() > 0,
                   player.textOf(QStringLiteral("body")));
}

void TestTmpl20Player::rightAndWrong()
{
    QTemporaryDir box;
    // Two examples, so that the change from one to the next can be seen; no final picture is set.
    const QString page = savedNumberLine(box, {QStringLiteral("3 + 4"), QStringLiteral("2 + 1")}, false);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Sčítání na ose"));
    // The code [b] made one bold element, while the typed "<i>" made no element and is shown as
    // text.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task b').length")).toInt(), 1);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task i').length")).toInt(), 0);
    // The player adds the equals sign and the question mark to the numbers of the file.
    QCOMPARE(player.textOf(QStringLiteral("#t20-question")), QStringLiteral("3 + 4 = ?"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-mark').length")).toInt(), 11);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-label').length")).toInt(), 11);

    // A wrong start value.
    clickValue(player, 4);
    // A wrong start value brings the picture for wrong answers; the start can then be tried again,
    // as the next click shows.
    VQ_WAIT_VERIFY(feedbackPicture(player) == QLatin1String("wrong.png"), numberLineSeen(player));
    clickValue(player, 3);
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-step")) == QLatin1String("1"),
                   numberLineSeen(player));
    // The right start value takes the earlier picture away, so the wrong.png found after the next
    // click is a new one.
    QVERIFY(feedbackPicture(player).isEmpty());
    // A wrong end of the jump.
    clickValue(player, 8);
    VQ_WAIT_VERIFY(feedbackPicture(player) == QLatin1String("wrong.png"), numberLineSeen(player));
    // The step is still 1: a wrong end costs a mistake but keeps the start, and the same jump is
    // tried again.
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-step")), QStringLiteral("1"));
    clickValue(player, 7);
    VQ_WAIT_VERIFY(feedbackPicture(player) == QLatin1String("right.png"), numberLineSeen(player));
    // One arc for the one jump of 3 + 4, so the wrong attempt at 8 has left none behind.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-arc').length")).toInt(), 1);
    // After the right picture the next example.
    VQ_WAIT_VERIFY(player.textOf(QStringLiteral("#t20-question")) == QLatin1String("2 + 1 = ?"),
                   numberLineSeen(player));
    // The axis is cleared for the new example; an arc left over would belong to the previous sum.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-arc').length")).toInt(), 0);
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
}

void TestTmpl20Player::finalPictureRestarts()
{
    QTemporaryDir box;
    // A single example, so one right jump leads straight to the end of the exercise.
    const QString page = savedNumberLine(box, {QStringLiteral("3 + 4")}, true);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The final picture must not be visible before the end, or the wait below would prove nothing.
    QVERIFY(player.rectOf(QStringLiteral("#t20-final")).isNull());
    clickValue(player, 3);
    clickValue(player, 7);
    // The wait covers the time for which the right answer is shown before the end appears.
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#t20-final img")).isNull(), numberLineSeen(player));
    QCOMPARE(player.attributeOf(QStringLiteral("#t20-final img"), QStringLiteral("src")), QStringLiteral("final.png"));
    // A click on the picture starts again.
    player.click(player.rectOf(QStringLiteral("#t20-final")).center());
    // The picture going away is waited for first, so that the step and the question are read from
    // the new round. Step 0 means that the start value is asked for again.
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral("#t20-final")).isNull(), numberLineSeen(player));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-step")), QStringLiteral("0"));
    QCOMPARE(player.textOf(QStringLiteral("#t20-question")), QStringLiteral("3 + 4 = ?"));
}

void TestTmpl20Player::unsafeFilePlaysSafely()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // Puts the page and its script in place without the configurator, so the configuration can
    // hold values that the dialog would not write.
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(folder.filePath(QStringLiteral("tmpl20.html"))), 1);
    // The values are odd on purpose: a font name with a quote and a brace, a size that is no
    // number, a colour with a further semicolon, markup in the texts, pictures from outside the
    // folder, a step of 0 and a negative bigStep. The page has to show the exercise in spite of
    // them, so the file itself stays well-formed XML.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "<game version=\"4\" font=\"Arial';}x{\" axis_font_size=\"abc\">\n"
        "<header-widget margin-bottom=\"5\">\n"
        "  <header sound=\"\" font=\"Arial\" font-size=\"20\" color=\"red;x\">"
        "&lt;b onclick=\"x\"&gt;Záhlaví&lt;/b&gt;</header>\n"
        "  <todo sound=\"\" font=\"Arial\" font-size=\"14\" color=\"#000000\">"
        "&lt;img src=x onerror=\"window.vqRan=1\"&gt;[b]úkol[/b]</todo>\n"
        "</header-widget>\n"
        "<graphics right=\"http://example.invalid/r.png\" wrong=\"../../../../../../etc/w.png\"/>\n"
        "<header>&lt;i&gt;H&lt;/i&gt;</header>\n<todo>T</todo>\n"
        "<axis start=\"0\" end=\"10\" step=\"0\" bigStep=\"-2\" showNumbers=\"ends\"/>\n"
        "<questions random=\"false\" keep_first=\"false\" finalImage=\"/etc/f.png\">\n"
        "<question><item>8</item><item>5</item></question>\n"
        "<question><item>2</item><item>x</item><item>1</item></question>\n"
        "</questions>\n</game>";
    QFile file(folder.filePath(QStringLiteral("tmpl20_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // Closed before the page is loaded, so that the bytes are out of the buffer and the player
    // finds the whole file.
    file.close();
    vqtest::PlayerView player;
    QCOMPARE(player.load(folder.filePath(QStringLiteral("tmpl20.html"))), QStringLiteral("shown"));
    // The header block's lines are plain text; the other texts pass the
    // inline codes only.
    QCOMPARE(player.textOf(QStringLiteral("#exc-hw-header")), QStringLiteral("<b onclick=\"x\">Záhlaví</b>"));
    // The two elements are the lines for header and task. If markup in their texts had become
    // elements, the count would be higher.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-header-widget *').length")).toInt(), 2);
    // In this block the code [b] is shown as written too, unlike in the task text that
    // rightAndWrong checks.
    QCOMPARE(player.textOf(QStringLiteral("#exc-hw-todo")),
             QStringLiteral("<img src=x onerror=\"window.vqRan=1\">[b]úkol[/b]"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("<i>H</i>"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-header i').length")).toInt(), 0);
    // A step below 1 is played as 1: eleven marks, the ends numbered.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-mark').length")).toInt(), 11);
    // showNumbers "ends" numbers the first and the last mark.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.t20-label').length")).toInt(), 2);
    QCOMPARE(player.textOf(QStringLiteral("#t20-question")), QStringLiteral("8 + 5 = ?"));
    // The jump leaves the axis: wrong, and the next example follows.
    clickValue(player, 8);
    // The start value 8 is on the axis and is accepted as usual; the trouble begins with the jump.
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-step")) == QLatin1String("1"),
                   numberLineSeen(player));
    // 8 + 5 gives 13, so no mark between 0 and 10 is right. The last mark stands for any click the
    // pupil could make, and the player must go on by itself or the exercise would never end.
    clickValue(player, 10);
    VQ_WAIT_VERIFY(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-feedback")) == QLatin1String("wrong"),
                   numberLineSeen(player));
    // A picture outside the title is not loaded.
    QVERIFY(feedbackPicture(player).isEmpty());
    // The item that is no number is left out.
    VQ_WAIT_VERIFY(player.textOf(QStringLiteral("#t20-question")) == QLatin1String("2 + 1 = ?"), numberLineSeen(player));
    // The address of the final picture starts at the root of the disk, and no image element is
    // made for it.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#t20-final img').length")).toInt(), 0);
    // The onerror code in the task text would set this variable to 1 if the text had been taken as
    // HTML and the image had failed to load.
    QVERIFY(!player.js(QStringLiteral("window.vqRan === 1")).toBool());
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
}

// Supplies main with a QApplication. The moc output is included at the end because the test class
// is declared in this source file and not in a header.
QTEST_MAIN(TestTmpl20Player)
#include "tst_tmpl20player_xvfb.moc"
