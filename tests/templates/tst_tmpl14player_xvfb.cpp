// The secret-word quiz player plays a saved quiz by real clicks.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl14/Tmpl14ConfigXml.h"
#include "templates/tmpl14/Tmpl14Dialog.h"

#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "Tmpl14NewFile.h"
#include "WaitUntil.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One question in the form the tests write it, as nested braces. The bool of an answer marks it as
// right, then come its letter and its text, so {true, "a", "Kočka"} gives the letter "a" when
// picked. An entry with no text and no answers is a gap between words.
struct QuizQuestion {
    QString text;
    QList<vq::Tmpl14AnswerRec> answers;
};

// The quiz unpacked into the folder; the page's path, empty when it could not be made.
QString makeQuiz(const QTemporaryDir &box, const QList<QuizQuestion> &quiz, bool onTheFly, bool timer)
{
    // The page and the settings file share one folder under fixed names. Any result but 1 from
    // unpacking counts as failure, and callers then see the same empty path as when the settings
    // file cannot be opened.
    const QString page = box.filePath(QStringLiteral("tmpl14.html"));
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    vq::Tmpl14Settings s;
    s.hdrText = QStringLiteral("Kvíz");
    s.todoText = QStringLiteral("Odpověz [b]správně[/b]");
    s.solLabel = QStringLiteral("Tajenka:");
    s.onTheFly = onTheFly;
    s.showTime = timer;
    // tmpl14ConfigXml takes pointers, so each question is copied into a heap record that this
    // function owns until qDeleteAll.
    QList<vq::Tmpl14QuestionRec *> questions;
    for (const QuizQuestion &q : quiz) {
        auto *rec = new vq::Tmpl14QuestionRec;
        rec->text = q.text;
        rec->answers = q.answers;
        questions << rec;
    }
    const QString xml = vq::tmpl14ConfigXml(s, questions);
    // The XML is already a finished string, so the records can go before the file is opened and
    // the early return below leaks nothing.
    qDeleteAll(questions);
    QFile file(box.filePath(QStringLiteral("tmpl14_sample.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(xml.toUtf8());
    // The QFile goes out of scope here, which flushes and closes it, so the settings are complete
    // on disk before a caller loads the page.
    return page;
}

// Three questions spelling "a b": the first, an empty gap, the second.
QList<QuizQuestion> twoWordQuiz(const QString &firstWrongText = QStringLiteral("Pes"))
{
    // The right answers stand at index 0, 1 and 0 and their letters with the gap read "a bc". The
    // clicks and the expected words in the tests depend on this order.
    return {{QStringLiteral("Kdo mňouká?"),
             {{true, QStringLiteral("a"), QStringLiteral("Kočka")}, {false, QStringLiteral("x"), firstWrongText}}},
            {QString(), {}},
            {QStringLiteral("Co štěká?"),
             {{false, QStringLiteral("y"), QStringLiteral("Kočka")}, {true, QStringLiteral("b"), QStringLiteral("Pes")}}},
            {QStringLiteral("Co bučí?"),
             {{true, QStringLiteral("c"), QStringLiteral("Kráva")}, {false, QStringLiteral("z"), QStringLiteral("Koza")}}}};
}

// Index counts the answers of the question on screen from 0, in the order the quiz lists them.
// Index 1 gives #exc-answers .exc-answer[data-index="1"].
QString answerSelector(int index)
{
    return QStringLiteral("#exc-answers .exc-answer[data-index=\"%1\"]").arg(index);
}

} // namespace

// Qt Test runs the slots in the order declared here. The title window serves insertByConfigurator,
// while the play tests each unpack a quiz into a temporary folder of their own and do not depend
// on it.
class TestTmpl14Player : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertByConfigurator();
    void playsByClicks();
    void onTheFlyShowsLetterAtOnce();
    void digraphIsOneLetter();

private:
    QString seen(vqtest::PlayerView &player);
    void answer(vqtest::PlayerView &player, int index);
};

void TestTmpl14Player::initTestCase()
{
    // A skip in initTestCase skips every test of the class, so none of them runs without an X
    // display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The sink must be named before any player is built. GStreamer's fakesink drops the sound, so
    // no audio device is needed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("tajenka"), QStringLiteral("Tajenka")));
}

// Both dialogs open while trigger() runs, so their handlers are queued first, in the order the
// dialogs appear. The handlers only record what they see: QCOMPARE leaves with a plain return,
// which a lambda returning int cannot use, so the comparing waits until trigger() is back.
void TestTmpl14Player::insertByConfigurator()
{
    vq::prefs.setNewExerciseByWizard(false);
    QString shown;
    QString written;
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *widget) {
        // Should another dialog turn up, it is rejected and shown stays empty, so the compare
        // below fails with a readable text instead of a crash on a null pointer.
        auto *dialog = qobject_cast<vq::Tmpl14Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        shown = dialog->windowTitle() + QLatin1Char('|') + dialog->findChild<QLineEdit *>(QStringLiteral("bgImg"))->text()
                + QLatin1Char('|')
                + QString::number(dialog->findChild<QCheckBox *>(QStringLiteral("cbTime"))->isChecked());
        // The file of a new exercise as its writer makes it; OK wants a
        // question whose right answer gives a letter.
        if (dialog->saveConfig())
            written = QString::fromUtf8(vqtest::readFileAt(folder + QStringLiteral("tmpl14_sample.xml")));
        // Filling comes after the first save has been read into written. In the other order the
        // text compared with the new exercise's file would already hold the sample question.
        fillConfiguratorContent(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    });
    answers.pushDialog([](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(QStringLiteral("Tajenka"));
        prop->showAsExc->setChecked(true);
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    });
    trigger("actionInsTmpl14Cfg");
    QCOMPARE(shown, QStringLiteral("Konfigurátor kvízu s tajenkou|bg1.png|1"));
    // The file names the default font, which differs between machines, so the expected text is
    // built with the family in use here.
    QCOMPARE(written, vqtest::tmpl14NewExerciseFile(QFont().family()));
    QVERIFY(vqtest::readFileAt(folder + QStringLiteral("tmpl14_sample.xml")).contains("Kdo mňouká?"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("tmpl14.js")));
    // The whole answer of the query is compared, so a second web item would fail the test as
    // surely as a wrong path.
    QCOMPARE(readBack(QStringLiteral("select type, src from items where type = 'web' order by id;")),
             QStringLiteral("web|swf/user_swf/exc0001/tmpl14.html"));
}

// Text for failure messages: what the stage shows, on one line, and what the page's scripts
// reported.
QString TestTmpl14Player::seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// Marks one answer and returns once the page shows the mark, so the checks that follow a call see
// the click handled. It is void because QVERIFY2 leaves with a plain return.
void TestTmpl14Player::answer(vqtest::PlayerView &player, int index)
{
    // The place is read anew for each click, since another question may lay its answers out
    // differently. A null rectangle means there is nothing to click.
    const QRect place = player.rectOf(answerSelector(index));
    QVERIFY2(!place.isNull(), qPrintable(seen(player)));
    player.click(place.center());
    VQ_WAIT_VERIFY(player.attributeOf(answerSelector(index), QStringLiteral("class")).contains(QStringLiteral("exc-marked")),
                   seen(player));
}

void TestTmpl14Player::playsByClicks()
{
    QTemporaryDir box;
    // If the page took this wrong answer for HTML, the picture would fail to load and its handler
    // would set window.vqRan. The test looks for the literal text, for no img element and, after
    // the game, for the variable.
    const QString page = makeQuiz(box, twoWordQuiz(QStringLiteral("<img src=x onerror=\"window.vqRan=1\">")), false,
                                  false);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Kvíz"));
    // The [b] pair of the task text must arrive as exactly one bold element.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-task b').length")).toInt(), 1);
    // show="off": no timer.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-timer').length")).toInt(), 0);
    QCOMPARE(player.textOf(QStringLiteral("#exc-question-text")), QStringLiteral("Kdo mňouká?"));
    // The answer's markup is text.
    QCOMPARE(player.textOf(answerSelector(1)), QStringLiteral("<img src=x onerror=\"window.vqRan=1\">"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-answers img').length")).toInt(), 0);

    answer(player, 0); // right
    player.click(player.rectOf(QStringLiteral("#exc-next")).center());
    // The gap is second in the list but has nothing to answer, so Next goes from the first
    // question straight to this one.
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-question-text")), QStringLiteral("Co štěká?"));
    answer(player, 1); // right
    player.click(player.rectOf(QStringLiteral("#exc-next")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-question-text")), QStringLiteral("Co bučí?"));
    answer(player, 1); // wrong
    // Without on_the_fly nothing of the word shows before "Hotovo".
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-word"), QStringLiteral("data-word")).trimmed(), QString());
    player.click(player.rectOf(QStringLiteral("#exc-done")).center());
    // The score on the body is the sign that the evaluation is done. Two right marks and one wrong
    // give 2, and after this wait the score text and the word can be compared at once.
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-score")), QStringLiteral("2"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-score")), QStringLiteral("Skóre: 2"));
    // The evaluation shows the whole word, also the "c" whose question was answered wrongly.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-word"), QStringLiteral("data-word")), QStringLiteral("a bc"));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Konec hry")));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Skóre: 2")));
    QVERIFY(!player.js(QStringLiteral("window.vqRan === 1")).toBool());

    // The new button starts again.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    VQ_WAIT_VERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
    QCOMPARE(player.textOf(QStringLiteral("#exc-question-text")), QStringLiteral("Kdo mňouká?"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-score")), QStringLiteral("Skóre: 0"));
    // Any script message during the whole game fails the test, with the messages as its text.
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl14Player::onTheFlyShowsLetterAtOnce()
{
    QTemporaryDir box;
    const QString page = makeQuiz(box, twoWordQuiz(), true, true);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Only the start is compared because the seconds keep running.
    VQ_WAIT_VERIFY(player.textOf(QStringLiteral("#exc-timer")).startsWith(QStringLiteral("00:00:")), seen(player));
    QCOMPARE(player.textOf(QStringLiteral("#exc-sol-label")), QStringLiteral("Tajenka:"));
    answer(player, 0);
    // The word has four places: the "a" just found, the gap and two letters still hidden, hence
    // three spaces.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-word"), QStringLiteral("data-word")), QStringLiteral("a   "));
    QCOMPARE(player.textOf(QStringLiteral("#exc-word .exc-shown-letter")), QStringLiteral("a"));
    // A wrong mark hides the letter again.
    answer(player, 1);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-word .exc-shown-letter').length")).toInt(), 0);
}

void TestTmpl14Player::digraphIsOneLetter()
{
    QTemporaryDir box;
    // Secret word "CHh" with use_ch: "CH" for the first question, "h" for the second.
    const QString page = makeQuiz(
        box,
        {{QStringLiteral("Co se peče?"), {{false, QStringLiteral("c"), QStringLiteral("Koláč")}, {true, QStringLiteral("CH"), QStringLiteral("Chléb")}}},
         {QStringLiteral("Co hoří?"), {{true, QStringLiteral("h"), QStringLiteral("Hranice")}, {false, QStringLiteral("c"), QStringLiteral("Cihla")}}}},
        false, false);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The right answer stands second here and first in the next question.
    answer(player, 1);
    player.click(player.rectOf(QStringLiteral("#exc-next")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-question-text")), QStringLiteral("Co hoří?"));
    answer(player, 0);
    player.click(player.rectOf(QStringLiteral("#exc-done")).center());
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-score")), QStringLiteral("2"));
    // "CHh" has three characters but must fill two places, as "CH" is one letter.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-word .exc-letter').length")).toInt(), 2);
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-word"), QStringLiteral("data-word")), QStringLiteral("CHh"));
}

// The class with Q_OBJECT lives in this .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestTmpl14Player)
#include "tst_tmpl14player_xvfb.moc"
