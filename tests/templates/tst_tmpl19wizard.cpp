// The hangman wizard: the page flow of both modes, the question loop, the
// file Finish writes, the hand-over to the configurator and a folder that
// refuses the file.
#include "ConfigXmlRead.h"
#include "ConfiguratorAnswer.h"
#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"

#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using vqtest::configXmlCount;
using vqtest::configXmlValue;

namespace {

// Next as the author goes on: an answer left without letters gets a word
// first, as the Questions page asks for one.
void hangmanNext(QWizard &wizard)
{
    // The fill must come before the click, since Next runs the page's own check at once. A test
    // that types nothing therefore still gets past the Questions page.
    fillWizardContent(wizard.currentPage());
    wizard.button(QWizard::NextButton)->click();
}

// Unlike hangmanNext this fills nothing in, so the page is left with exactly the input the test
// gave it.
void hangmanBack(QWizard &wizard)
{
    wizard.button(QWizard::BackButton)->click();
}

// From the first page in the chosen mode to the Questions page.
void hangmanToQuestions(vq::Tmpl19Wizard &wizard, bool all)
{
    // Expects the wizard to stand on page 0: the two Nexts below lead through page 1 to page 2.
    // The button is found by its object name and used without a null check, so renaming it in the
    // page breaks the tests here.
    wizard.findChild<QRadioButton *>(all ? QStringLiteral("rbAll") : QStringLiteral("rbBasic"))->setChecked(true);
    hangmanNext(wizard);
    hangmanNext(wizard);
}

// Walks on from whatever page is current, so it serves tests that stop on page 2, 3, 4 or 5. Each
// page on the way has to accept Next, as reaching page 5 is the loop's one way out.
void hangmanFinish(vq::Tmpl19Wizard &wizard, bool showConf)
{
    while (wizard.currentId() != 5)
        hangmanNext(wizard);
    // Set after the walk and not before it, because the wizard can tick the box again on the way
    // to the Last page, as optionsWritten shows.
    wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(showConf);
    wizard.button(QWizard::FinishButton)->click();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Each one opens its own wizard
// through wizardFromInsertMenu and does its work in the lambda handed over. A failed QCOMPARE in
// there returns from the lambda alone, not from the test function.
class TestTmpl19Wizard : public QObject
{
    Q_OBJECT
private slots:
    void basicAtOnce();
    void threeQuestions();
    void backAndNextAgain();
    void refusedNextKeepsQuestions();
    void optionsWritten();
    void configuratorOpens();
    void lockedFolderKeepsLast();
    void cancelWritesNothing();
};

// Goes through the wizard without choosing a mode or an option, so the file shows the defaults. It
// also pins basic as the mode a fresh wizard starts in.
void TestTmpl19Wizard::basicAtOnce()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce šibenicí"));
        wizard.show();
        // The start page goes in first, as the loop records a page after each Next.
        QList<int> visited{wizard.currentId()};
        while (wizard.currentId() != 5) {
            hangmanNext(wizard);
            visited << wizard.currentId();
        }
        // Page 3, where btnNew offers another question, is left out in basic mode.
        QCOMPARE(visited, QList<int>({0, 1, 2, 4, 5}));
        // Has to be looked at before hangmanFinish, which clears the box.
        QVERIFY(wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->isChecked());
        hangmanFinish(wizard, false);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QByteArray xml = vqtest::readFileAt(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml")));
        QCOMPARE(configXmlCount(xml, QStringLiteral("question")), 1);
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("wrong_limit")), QStringLiteral("7"));
        // The word comes from the fill in hangmanNext, as this test types none and the page itself
        // starts with an empty answer.
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("answer")), QStringLiteral("SLOVO"));
        // QString's comparison treats null and empty as equal, so this and the hint below ask for
        // no value, without telling the two apart.
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("image")), QString());
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("hint")), QString());
        QCOMPARE(configXmlValue(xml, QStringLiteral("header"), 0, QStringLiteral("top")), QStringLiteral("0"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("header"), 0, QStringLiteral("size")), QStringLiteral("24"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("header"), 0, QStringLiteral("color")), QStringLiteral("#000000"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("todo"), 0, QStringLiteral("size")), QStringLiteral("18"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("workspace"), 0, QStringLiteral("background")),
                 QStringLiteral("bg1.png"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("workspace"), 0, QStringLiteral("color")), QStringLiteral("#ffffff"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("timer"), 0, QStringLiteral("show")), QStringLiteral("on"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("counter"), 0, QStringLiteral("show")), QStringLiteral("on"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("counter"), 0, QStringLiteral("pic")), QString());
        // With cbShowConf cleared no configurator opens, and a successful write brings up no
        // message either.
        QVERIFY(answers.shown().isEmpty());
    }));
}

// Runs the loop between pages 2 and 3 in the full mode and checks that order, limits and special
// characters survive the way into the file.
void TestTmpl19Wizard::threeQuestions()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        wizard.show();
        // The mode is set here and not through hangmanToQuestions, because the name has to be
        // typed on page 1, between the two Nexts.
        wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
        hangmanNext(wizard);
        wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Hádej v lese"));
        hangmanNext(wizard);
        vq::Tmpl19WizardPageQuestions *page = wizard.questionsPage();
        // The third word carries an ampersand, angle brackets and quotes, which have to be escaped
        // in an attribute, beside letters outside ASCII.
        const QStringList words{QStringLiteral("PES"), QStringLiteral("KOČKA"), QStringLiteral("MYŠ & <\"sýr\">")};
        for (int i = 0; i < words.size(); ++i) {
            QCOMPARE(wizard.currentId(), 2);
            // Every new question starts empty with 7 points.
            QVERIFY(page->answerEdit->text().isEmpty() && page->hintEdit->text().isEmpty());
            QCOMPARE(page->limitBox->currentText(), QStringLiteral("7"));
            page->answerEdit->setText(words.at(i));
            page->hintEdit->setText(QStringLiteral("nápověda %1").arg(i));
            // In this box the index and the number shown agree, so index 2 gives a limit of 2. The
            // three questions get 2, 3 and 4, all different from the preset 7, and a limit that
            // was not stored would show.
            page->limitBox->setCurrentIndex(i + 2);
            hangmanNext(wizard);
            QCOMPARE(wizard.currentId(), 3);
            // Clicked after the first and second word, leading back to page 2. After the third the
            // wizard stays on page 3 and hangmanFinish goes on from there.
            if (i + 1 < words.size())
                wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        }
        hangmanFinish(wizard, false);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QByteArray xml = vqtest::readFileAt(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml")));
        QCOMPARE(configXmlCount(xml, QStringLiteral("question")), 3);
        for (int i = 0; i < words.size(); ++i) {
            QCOMPARE(configXmlValue(xml, QStringLiteral("question"), i, QStringLiteral("answer")), words.at(i));
            QCOMPARE(configXmlValue(xml, QStringLiteral("question"), i, QStringLiteral("wrong_limit")),
                     QString::number(i + 2));
        }
        // Looks at the raw bytes, since the value read above already has its entities resolved and
        // cannot tell how they were written.
        QVERIFY(xml.contains("answer=\"MYŠ &amp; &lt;&quot;sýr&quot;&gt;\""));
        // A one-letter word is bound to the next one.
        QVERIFY2(xml.contains("Hádej v&#160;lese</header>") || xml.contains("Hádej v&nbsp;lese</header>"), xml.constData());
    }));
}

// Next on the Questions page stores the question and Back from page 3 takes it out again into the
// fields. Without that step back, a second Next would store the same question twice.
void TestTmpl19Wizard::backAndNextAgain()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        wizard.show();
        hangmanToQuestions(wizard, true);
        vq::Tmpl19WizardPageQuestions *page = wizard.questionsPage();
        page->answerEdit->setText(QStringLiteral("KOZA"));
        hangmanNext(wizard);
        QCOMPARE(page->questions().size(), 1);
        hangmanBack(wizard);
        QCOMPARE(wizard.currentId(), 2);
        QCOMPARE(page->questions().size(), 0);
        QCOMPARE(page->answerEdit->text(), QStringLiteral("KOZA"));
        // A different word, so the file can tell the edited question from the one stored first.
        page->answerEdit->setText(QStringLiteral("KOZEL"));
        hangmanNext(wizard);
        hangmanFinish(wizard, false);
        const QByteArray xml = vqtest::readFileAt(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml")));
        QCOMPARE(configXmlCount(xml, QStringLiteral("question")), 1);
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("answer")), QStringLiteral("KOZEL"));
    }));

    // Back to the Name page and Next again: the questions start anew.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &second, const QDir &) {
        second.show();
        hangmanToQuestions(second, true);
        second.questionsPage()->answerEdit->setText(QStringLiteral("OSEL"));
        // Moves the limit from 7 to 3, so that finding 7 again at the end proves a reset.
        second.questionsPage()->limitBox->setCurrentIndex(3);
        hangmanNext(second);
        hangmanBack(second);
        // The first Back goes from page 3 to 2, the second from 2 to 1.
        hangmanBack(second);
        QCOMPARE(second.currentId(), 1);
        // The fill touches the page being left, here the Name page, so the answer on the Questions
        // page can still be seen empty.
        hangmanNext(second);
        QCOMPARE(second.questionsPage()->questions().size(), 0);
        QVERIFY(second.questionsPage()->answerEdit->text().isEmpty());
        QCOMPARE(second.questionsPage()->limitBox->currentText(), QStringLiteral("7"));
    }));
}

// A refused Next must neither store the faulty question nor lose the one before it, and the page
// has to stay usable afterwards.
void TestTmpl19Wizard::refusedNextKeepsQuestions()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        wizard.show();
        hangmanToQuestions(wizard, true);
        vq::Tmpl19WizardPageQuestions *page = wizard.questionsPage();
        page->answerEdit->setText(QStringLiteral("PES"));
        hangmanNext(wizard);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        QCOMPARE(wizard.currentId(), 2);

        // An answer without a letter: Next is refused, and what was entered
        // stays, the first question and this one's input alike.
        page->answerEdit->setText(QStringLiteral("2 + 3"));
        page->hintEdit->setText(QStringLiteral("Sečti"));
        page->limitBox->setCurrentIndex(4);
        // Forgets what was shown so far, so that the count below covers this one click.
        answers.clear();
        // Clicked directly, because hangmanNext would put in a word first and Next would no longer
        // be refused.
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 2);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        // One question means both that PES was kept and that the refused input was not added; a
        // stored refusal would make it two.
        QCOMPARE(page->questions().size(), 1);
        QCOMPARE(page->questions().at(0)->answer, QStringLiteral("PES"));
        QCOMPARE(page->answerEdit->text(), QStringLiteral("2 + 3"));
        QCOMPARE(page->hintEdit->text(), QStringLiteral("Sečti"));
        QCOMPARE(page->limitBox->currentText(), QStringLiteral("4"));

        // Mended, the question joins the first one.
        page->answerEdit->setText(QStringLiteral("PĚT"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), 3);
        hangmanFinish(wizard, false);
        const QByteArray xml = vqtest::readFileAt(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml")));
        QCOMPARE(configXmlCount(xml, QStringLiteral("question")), 2);
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 0, QStringLiteral("answer")), QStringLiteral("PES"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 1, QStringLiteral("answer")), QStringLiteral("PĚT"));
        // The hint was typed before the refusal and not again, so it reached the file from the
        // fields that were kept.
        QCOMPARE(configXmlValue(xml, QStringLiteral("question"), 1, QStringLiteral("hint")), QStringLiteral("Sečti"));
    }));
}

// Changes options on page 4 and follows each into its own attribute. The counter's show stays
// untouched and has to remain on while the timer's goes off.
void TestTmpl19Wizard::optionsWritten()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        wizard.show();
        hangmanToQuestions(wizard, false);
        // The Questions page is left with the filled-in word, and basic mode goes from page 2
        // straight to 4.
        hangmanNext(wizard);
        QCOMPARE(wizard.currentId(), 4);
        auto *pic = wizard.findChild<QComboBox *>(QStringLiteral("cbPic"));
        // The picture is chosen by its visible label, while the file holds the key img2. findText
        // gives -1 for an unknown label, which would leave the box without a choice.
        pic->setCurrentIndex(pic->findText(QStringLiteral("Oběšenec")));
        wizard.findChild<QCheckBox *>(QStringLiteral("cbTime"))->setChecked(false);
        // The reset button beside the background empties it.
        auto *background = wizard.findChild<QLineEdit *>(QStringLiteral("leBg"));
        // Checked first, so that the empty field afterwards is the work of the button.
        QCOMPARE(background->text(), QStringLiteral("bg1.png"));
        // The reset button is recognised by having an icon and no text. Every such button on the
        // page is clicked, so a further one added there would be pressed too.
        for (QPushButton *button : wizard.currentPage()->findChildren<QPushButton *>()) {
            if (button->text().isEmpty() && !button->icon().isNull())
                button->click();
        }
        QVERIFY(background->text().isEmpty());
        // Leaving the Last page with Back sets "Zobrazit v konfigurátoru" again.
        hangmanNext(wizard);
        auto *showConf = wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"));
        showConf->setChecked(false);
        hangmanBack(wizard);
        hangmanNext(wizard);
        QVERIFY(showConf->isChecked());
        hangmanFinish(wizard, false);
        const QByteArray xml = vqtest::readFileAt(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml")));
        QCOMPARE(configXmlValue(xml, QStringLiteral("workspace"), 0, QStringLiteral("background")), QString());
        QCOMPARE(configXmlValue(xml, QStringLiteral("counter"), 0, QStringLiteral("pic")), QStringLiteral("img2"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("timer"), 0, QStringLiteral("show")), QStringLiteral("off"));
        QCOMPARE(configXmlValue(xml, QStringLiteral("counter"), 0, QStringLiteral("show")), QStringLiteral("on"));
    }));
}

// Runs once with the configurator cancelled and once with it accepted: the wizard ends as accepted
// both times, since its own result does not hang on the dialog's.
void TestTmpl19Wizard::configuratorOpens()
{
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        vqtest::ModalAnswerer answers;
        QString title;
        // Starts at -1 to tell a configurator that did not open from one that opened without
        // questions.
        int questions = -1;
        // Queued before the wizard starts, as the dialog opens inside the Finish click and needs
        // its answer by then. The handler writes into title and questions by reference, so they
        // are declared outside both lambdas.
        answers.pushDialog([&](QWidget *dialog) {
            // For any other dialog the cast gives null, title and questions keep their starting
            // values, and the comparisons after Finish fail.
            if (auto *hangman = qobject_cast<vq::Tmpl19Dialog *>(dialog)) {
                title = hangman->windowTitle();
                questions = hangman->questionList().size();
            }
            return answer;
        });
        QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &) {
            wizard.show();
            hangmanToQuestions(wizard, false);
            wizard.questionsPage()->answerEdit->setText(QStringLiteral("LES"));
            hangmanFinish(wizard, true);
            // The click on Finish returns after the dialog has been answered, so the values can be
            // read straight away.
            QCOMPARE(title, QStringLiteral("Konfigurátor šibenice"));
            QCOMPARE(questions, 1);
            QCOMPARE(wizard.result(), int(QDialog::Accepted));
        }));
    }
}

// Finish has to report a failed write, keep the wizard open on the Last page and succeed when it
// is clicked again.
void TestTmpl19Wizard::lockedFolderKeepsLast()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
        const QString configPath = QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml"));
        {
            // The inner block closes the file before Finish, so its content is written out and no
            // open handle stands in the way.
            QFile former(configPath);
            QVERIFY(former.open(QIODevice::WriteOnly));
            former.write("<template/>");
        }
        wizard.show();
        {
            // The block bounds the lock: the checks on the failed write belong inside it, the
            // second Finish after it.
            vqtest::LockedFolder lock(box.path());
            if (!lock.isLocked())
                QSKIP("the folder cannot be locked here");
            hangmanFinish(wizard, false);
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ")),
                     qPrintable(answers.last().text));
            QVERIFY(wizard.isVisible());
            QCOMPARE(wizard.currentId(), 5);
            // Rejected is also the value a QDialog starts with, so together with the visible
            // wizard it shows that Finish did not close it.
            QCOMPARE(wizard.result(), int(QDialog::Rejected));
            // The former file stays as it was.
            QCOMPARE(vqtest::readFileAt(configPath), QByteArray("<template/>"));
        }
        // Finish again once the folder takes files.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // The former file held no question, so a count of 1 shows that it was replaced.
        QCOMPARE(configXmlCount(vqtest::readFileAt(configPath), QStringLiteral("question")), 1);
    }));
}

// Cancels on the first page, on the Questions page and on the Last page, where all input is
// complete and just Finish is missing.
void TestTmpl19Wizard::cancelWritesNothing()
{
    vqtest::ModalAnswerer answers;
    for (int page : {0, 2, 5}) {
        QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl19Wizard>(19, answers, [&](vq::Tmpl19Wizard &wizard, const QDir &box) {
            wizard.show();
            // For page 0 the loop does nothing; 2 and 5 are reached in basic mode, the one preset.
            while (wizard.currentId() != page)
                hangmanNext(wizard);
            wizard.button(QWizard::CancelButton)->click();
            QCOMPARE(wizard.result(), int(QDialog::Rejected));
            QVERIFY(!QFileInfo::exists(QDir(box.path()).filePath(QStringLiteral("tmpl19_sample.xml"))));
            // The answerer is shared by the three runs, so nothing may have been shown in the
            // earlier ones either: Cancel closes without asking.
            QVERIFY(answers.shown().isEmpty());
        }));
    }
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// below, because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTmpl19Wizard)
#include "tst_tmpl19wizard.moc"
