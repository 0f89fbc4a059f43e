// The secret-word quiz file: what the configurator writes, what it reads
// back, and the answers editor behind each question.

#include "templates/tmpl14/Tmpl14ConfigReader.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14Question.h"
#include "templates/tmpl14/Tmpl14Wizard.h"

#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "Tmpl14NewFile.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWizard>
#include <QtTest>

namespace {

// A file that cannot be opened reads as an empty string, so it shows up as a failed text
// comparison in the tests.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// write() returns -1 on failure, so writing an empty text, which returns 0, still counts as
// success.
bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Finds the widget that sits in a cell of the dialog's or wizard's table. Null when there is no
// table or the cell holds no widget; the callers use the result unchecked, so they must name a row
// that exists.
QWidget *cellOf(QWidget &dialog, int row, int column)
{
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    return table ? table->indexWidget(table->model()->index(row, column)) : nullptr;
}

// Null also when the cell holds a widget of another type, so the type has to match the column:
// line edits in the text columns, tool buttons in the button columns.
template <typename T>
T *cellAs(QWidget &dialog, int row, int column)
{
    return qobject_cast<T *>(cellOf(dialog, row, column));
}

// Finds a widget by object name anywhere below the parent; null when there is none, which
// addQuestion uses to tell the dialog from the wizard.
template <class T>
T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

// Sends key events straight to the widget, so neither focus nor a visible window is needed. Unlike
// setText() this makes a line edit emit textEdited, as real typing does. The text goes in at the
// cursor and does not replace what is there.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // A line edit inserts the event's text, so the unknown key code does no harm and letters
        // such as "ň" need no key of their own. sendEvent() delivers at once, which allows events
        // on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// One answer row as the author fills it in the answers editor.
struct TypedAnswer {
    // Can be longer than one character: the tests type "ch" as one letter, and "ab" as well.
    QString letter;
    QString text;
    bool right;
};

// Answers the next answers editor by typing the answers and pressing OK.
void pushAnswers(vqtest::ModalAnswerer &answerer, const QList<TypedAnswer> &answers)
{
    // The answers are copied into the filler, because it runs only when the editor opens, after
    // pushAnswers has returned.
    answerer.pushDialog([answers](QWidget *w) {
        auto *editor = qobject_cast<vq::Tmpl14Question *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        for (int i = 0; i < answers.size(); ++i) {
            // Each click appends a row, so row i exists by the time its cells are filled. This
            // counts on an editor that starts without answers, as that of a new question does.
            child<QPushButton>(*editor, "newAnswerButton")->click();
            typeText(cellAs<QLineEdit>(*editor, i, 2), answers.at(i).letter);
            typeText(cellAs<QLineEdit>(*editor, i, 3), answers.at(i).text);
            if (answers.at(i).right) {
                // The radio button is not the cell's own widget but lies inside it, so cellAs
                // would return null here.
                auto *cell = cellOf(*editor, i, 1);
                cell->findChild<QRadioButton *>()->click();
            }
        }
        child<QPushButton>(*editor, "saveButton")->click();
        return editor->result();
    });
}

// A new question row with its text and answers.
void addQuestion(QWidget &dialog, vqtest::ModalAnswerer &answerer, const QString &text,
                 const QList<TypedAnswer> &answers)
{
    // The dialog and the wizard page name this button differently; whichever exists is clicked,
    // which lets both share the helper.
    if (auto *button = child<QPushButton>(dialog, "newQuestButton"))
        button->click();
    else
        child<QPushButton>(dialog, "btnNewQuestion")->click();
    // A new question is appended, so it is the last row.
    const int row = dialog.findChild<QTableView *>(QStringLiteral("tableView"))->model()->rowCount() - 1;
    typeText(cellAs<QLineEdit>(dialog, row, 2), text);
    // With no answers the editor is not opened. Together with an empty text this leaves an empty
    // row, which stands for a space in the solution.
    if (answers.isEmpty())
        return;
    // Queue the filler before the click: the click opens the modal editor and does not return
    // until that is closed.
    pushAnswers(answerer, answers);
    cellAs<QToolButton>(dialog, row, 3)->click();
}

// Builds a whole settings file around the parts a test varies. An empty tail leaves out both timer
// and counter, which the "no timer" case uses.
QString quizFile(const QString &solutionAttrs, const QString &solution, const QString &questions,
                 const QString &tail = QStringLiteral("<timer show=\"on\" /><counter show=\"on\" />"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template><workspace background=\"b.png\">"
                          "<header>H</header><todo>T</todo><solution %1>%2<sol_label>L</sol_label></solution>"
                          "<question_area>%3</question_area>%4</workspace></template>\n")
        .arg(solutionAttrs, solution, questions, tail);
}

} // namespace

// The configurator and wizard are driven by clicks and typed keys, then the file they wrote is
// compared; readingCases goes the other way, from a given file to records. The tests share no
// state: each makes its own folder or gets one from the wizard helper, and each modal window is
// answered by that test's ModalAnswerer.
class TestTmpl14Config : public QObject
{
    Q_OBJECT

private slots:
    void newExerciseByteForByte();
    void configuratorAsNewUser();
    void readingCases_data();
    void readingCases();
    void digraphCheck_data();
    void digraphCheck();
    void answersEditorKeepsOneRightAndStornoDiscards();
    void writeFailureKeepsDialogOpen();
    void wizardBasicDiffersOnlyInHeaderTop();
    void wizardWriteFailureStaysOpen();
};

void TestTmpl14Config::newExerciseByteForByte()
{
    QTemporaryDir dir;
    vqtest::ModalAnswerer answerer;
    // The folder holds no settings file yet, so the dialog shows the values of a new exercise.
    vq::Tmpl14Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl14.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor kvízu s tajenkou"));
    QVERIFY(child<QCheckBox>(dialog, "cbTime")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "cbScore")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "cbOnTheFly")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "solution")->text(), QString());
    auto *table = child<QTableView>(dialog, "tableView");
    QCOMPARE(table->columnWidth(0), 18);
    QCOMPARE(table->columnWidth(1), 60);
    QCOMPARE(table->columnWidth(3), 74);
    // Called directly, saveConfig() writes a file even without a question. The check for one
    // belongs to the OK button, which is clicked further down.
    QVERIFY(dialog.saveConfig());
    const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
    // The default font family is part of the file and differs between machines, so the expected
    // text is built with it.
    QCOMPARE(readAll(path), vqtest::tmpl14NewExerciseFile(QFont().family()));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    // OK without a question says so and stays open.
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text,
             QStringLiteral("Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\" a napište její text."));
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void TestTmpl14Config::configuratorAsNewUser()
{
    QTemporaryDir dir;
    vqtest::ModalAnswerer answerer;
    {
        // The block destroys the first dialog before the file is opened again, so what the second
        // one shows must come from the disk.
        vq::Tmpl14Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl14.html"), nullptr);
        dialog.show();
        addQuestion(dialog, answerer, QStringLiteral("Kdo mňouká?"),
                    {{QStringLiteral("k"), QStringLiteral("Kočka \"Micka\""), true},
                     {QStringLiteral("p"), QStringLiteral("Pes & spol."), false}});
        // The solution is not typed: it follows the letter of the right answer as soon as the
        // editor closes.
        QCOMPARE(child<QLineEdit>(dialog, "solution")->text(), QStringLiteral("k"));
        // An empty row adds a space to the solution, giving "k ch" once the next question is in.
        addQuestion(dialog, answerer, QString(), {});
        addQuestion(dialog, answerer, QStringLiteral("Co se peče?"),
                    {{QStringLiteral("r"), QStringLiteral("Rohlík"), false},
                     {QStringLiteral("ch"), QStringLiteral("Chléb"), true}});
        QCOMPARE(child<QLineEdit>(dialog, "solution")->text(), QStringLiteral("k ch"));
        auto *model = child<QTableView>(dialog, "tableView")->model();
        // Only rows with a question are numbered: the three rows read "1.", nothing and "2.".
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1."));
        QCOMPARE(model->index(1, 1).data().toString(), QString());
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("2."));
        child<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
    const QString text = readAll(path);
    // Three rows but two elements: the empty row is not written as a question and survives only as
    // the space in the solution.
    QCOMPARE(text.count(QStringLiteral("<question>")), 2);
    // The right letter "ch" of the last question sets this, so that a reader takes the two
    // characters as one letter.
    QVERIFY(text.contains(QStringLiteral("use_ch=\"true\"")));
    QVERIFY(text.contains(QStringLiteral("<answer char=\"k\">Kočka &quot;Micka&quot;</answer>")));
    QVERIFY(text.contains(QStringLiteral("<answer char=\"p\">Pes &amp; spol.</answer>")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    // Read back: the empty question returns as a gap, the right marks from the letters.
    vq::Tmpl14Dialog again(QDir(dir.path()), QStringLiteral("tmpl14.html"), nullptr);
    // The answers editors from above are still on the list with the kind "dialog". A message while
    // reading would come last with another kind.
    QVERIFY(answerer.shown().size() == 0 || answerer.last().kind == QStringLiteral("dialog"));
    QCOMPARE(child<QLineEdit>(again, "solution")->text(), QStringLiteral("k ch"));
    // Two question elements and the space between "k" and "ch" make three rows again.
    QCOMPARE(child<QTableView>(again, "tableView")->model()->rowCount(), 3);
}

void TestTmpl14Config::readingCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("questions"); // text|letter:right,letter:right...
    QTest::addColumn<bool>("onTheFly");
    QTest::addColumn<bool>("timer");

    // The places are the question text and the letters of its two answers, whose texts are always
    // x and y.
    const QString q = QStringLiteral("<question>%1<answer char=\"%2\">x</answer><answer char=\"%3\">y</answer></question>");
    // Solution characters are matched to questions by position: "A" marks the first answer of Q1,
    // the space makes an empty record written as "|", and "B" marks the second answer of Q3.
    QTest::newRow("A B with an empty middle question")
        << quizFile(QStringLiteral("use_ch=\"false\""), QStringLiteral("A B"),
                    q.arg(QStringLiteral("Q1"), QStringLiteral("A"), QStringLiteral("b"))
                        + q.arg(QStringLiteral("Q3"), QStringLiteral("a"), QStringLiteral("B")))
        << QString() << QStringList{"Q1|A:1,b:0", "|", "Q3|a:0,B:1"} << false << true;
    // The underscore is matched like any other letter, so the answer carrying it is marked right.
    QTest::newRow("no right answer gives _")
        << quizFile(QString(), QStringLiteral("_"), q.arg(QStringLiteral("Q"), QStringLiteral("_"), QStringLiteral("x")))
        << QString() << QStringList{"Q|_:1,x:0"} << false << true;
    // Letters are compared without regard to case, but the record keeps the "a" as it stood in the
    // file.
    QTest::newRow("char a against A")
        << quizFile(QString(), QStringLiteral("A"), q.arg(QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("c")))
        << QString() << QStringList{"Q|a:1,c:0"} << false << true;
    // With use_ch the two characters are one letter, so a single question is enough for the
    // solution.
    QTest::newRow("CH with use_ch")
        << quizFile(QStringLiteral("use_ch=\"true\""), QStringLiteral("CH"),
                    q.arg(QStringLiteral("Q"), QStringLiteral("ch"), QStringLiteral("c")))
        << QString() << QStringList{"Q|ch:1,c:0"} << false << true;
    // Without use_ch this is "C" and then "H". The C goes to the only question and marks its
    // answer "c"; the H has no question left, hence the message.
    QTest::newRow("CH without use_ch")
        << quizFile(QString(), QStringLiteral("CH"), q.arg(QStringLiteral("Q"), QStringLiteral("ch"), QStringLiteral("c")))
        << QStringLiteral("Tajenka je delší než počet otázek.") << QStringList{"Q|ch:0,c:1"} << false << true;
    // The one letter is used up by Q, so R is reported and left out of the result.
    QTest::newRow("more questions than letters")
        << quizFile(QString(), QStringLiteral("A"),
                    q.arg(QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("c"))
                        + q.arg(QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("c")))
        << QStringLiteral("Počet otázek přesahuje délku tajenky.") << QStringList{"Q|a:1,c:0"} << false << true;
    // The two attributes are read differently: "TRUE" in capitals turns on_the_fly on, while "ON"
    // in capitals does not turn the timer on.
    QTest::newRow("on_the_fly TRUE, show ON")
        << quizFile(QStringLiteral("on_the_fly=\"TRUE\""), QStringLiteral("A"),
                    q.arg(QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("c")),
                    QStringLiteral("<timer show=\"ON\" /><counter show=\"on\" />"))
        << QString() << QStringList{"Q|a:1,c:0"} << true << false;
    // The question stays in the result, but without the answer that lacks its letter.
    QTest::newRow("answer without char")
        << quizFile(QString(), QStringLiteral("A"), QStringLiteral("<question>Q<answer>x</answer></question>"))
        << QStringLiteral("Odpověď nemá vyplněný znak.") << QStringList{"Q|"} << false << true;
    // The message comes although the questions were read in full, and they are still handed back.
    QTest::newRow("no timer")
        << quizFile(QString(), QStringLiteral("A"), q.arg(QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("c")),
                    QString())
        << QStringLiteral("Nenalezen tag timer.") << QStringList{"Q|a:1,c:0"} << false << true;
    // Without a solution no question is returned. The last two columns are filled only because a
    // data row needs all its values; they are not compared when a message is expected.
    QTest::newRow("no solution")
        << QStringLiteral("<template><workspace><header>H</header><todo /></workspace></template>")
        << QStringLiteral("Nenalezen tag solution.") << QStringList{} << false << true;
}

void TestTmpl14Config::readingCases()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QStringList, questions);
    QFETCH(bool, onTheFly);
    QFETCH(bool, timer);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
    QVERIFY(writeFile(path, file));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl14Settings settings;
    // The reader fills this with records made on the heap, and the caller has to delete them.
    QList<vq::Tmpl14QuestionRec *> read;
    const bool whole = vq::tmpl14ReadConfig(path, settings, read);
    QStringList got;
    for (const vq::Tmpl14QuestionRec *question : read) {
        QStringList answers;
        for (const vq::Tmpl14AnswerRec &answer : question->answers)
            answers << answer.letter + QLatin1Char(':') + QString::number(answer.right ? 1 : 0);
        // Text, a bar, then letter:1 or letter:0 for each answer, so an empty question gives just
        // "|".
        got << question->text + QLatin1Char('|') + answers.join(QLatin1Char(','));
    }
    // Deleted before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would leak the records.
    qDeleteAll(read);
    // The reader returns true only for a file it took without a message.
    QCOMPARE(whole, message.isEmpty());
    QCOMPARE(answerer.shown().isEmpty() ? QString() : answerer.last().text, message);
    QCOMPARE(got, questions);
    // Settings are compared only for files that were read whole.
    if (message.isEmpty()) {
        QCOMPARE(settings.onTheFly, onTheFly);
        QCOMPARE(settings.showTime, timer);
    }
}

void TestTmpl14Config::digraphCheck_data()
{
    QTest::addColumn<QStringList>("letters"); // one right letter per question, "-" for a space
    QTest::addColumn<bool>("accepted");
    // "C" followed by "H" looks the same as the single letter "CH", so a solution using both is
    // refused.
    QTest::newRow("CH with C then H") << QStringList{"CH", "C", "H"} << false;
    // The space between them does not help, and small letters count the same as capitals.
    QTest::newRow("CH with C, a space, H") << QStringList{"ch", "c", "-", "h"} << false;
    QTest::newRow("CH with H then C") << QStringList{"CH", "H", "C"} << true;
    QTest::newRow("C then H without CH") << QStringList{"C", "H"} << true;
    // Here "CH" stands between "C" and "H", so these two are not neighbours and the solution is
    // accepted.
    QTest::newRow("C, CH, H") << QStringList{"C", "CH", "H"} << true;
}

void TestTmpl14Config::digraphCheck()
{
    QFETCH(QStringList, letters);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    vqtest::ModalAnswerer answerer;
    vq::Tmpl14Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl14.html"), nullptr);
    for (const QString &letter : letters) {
        // An empty question gives the space; any other letter becomes a question with a single,
        // right answer.
        if (letter == QLatin1String("-"))
            addQuestion(dialog, answerer, QString(), {});
        else
            addQuestion(dialog, answerer, QStringLiteral("Q"), {{letter, QStringLiteral("a"), true}});
    }
    // Drops the entries of the answers editors, so that last() below can only be something shown
    // by the save.
    answerer.clear();
    child<QPushButton>(dialog, "saveButton")->click();
    const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
    // The folder was empty before, so a file in it means the save went through; a refused solution
    // must write nothing.
    QCOMPARE(QFile::exists(path), accepted);
    // Rejected is also the result a QDialog has before it is closed, so this says only that OK did
    // not accept.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (!accepted)
        QCOMPARE(answerer.last().text, QStringLiteral("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň."));
}

void TestTmpl14Config::answersEditorKeepsOneRightAndStornoDiscards()
{
    vqtest::ModalAnswerer answerer;
    vq::Tmpl14QuestionRec question;
    question.text = QStringLiteral("Q");
    // Both answers start out as right, a state that clicking the radio buttons cannot produce.
    question.answers = {{true, QStringLiteral("a"), QStringLiteral("one")}, {true, QStringLiteral("b"), QStringLiteral("two")}};
    // The editor is given pointers to the pictures, so they are declared outside the blocks and
    // outlive both editors.
    QPixmap up(8, 8), down(8, 8);
    {
        vq::Tmpl14Question editor(&question, &up, &down, &up, &down, nullptr);
        // Typed into the cell that holds "one"; cancelling must leave the record as it was.
        typeText(cellAs<QLineEdit>(editor, 0, 3), QStringLiteral(" changed"));
        child<QPushButton>(editor, "cancelButton")->click();
    }
    QCOMPARE(question.answers.at(0).text, QStringLiteral("one"));
    // Opening and cancelling must not tidy up the second right mark either.
    QVERIFY(question.answers.at(1).right);
    {
        vq::Tmpl14Question editor(&question, &up, &down, &up, &down, nullptr);
        // The first row cannot go up (column 4) and the last cannot go down (column 5), so these
        // two buttons are disabled.
        QVERIFY(!cellOf(editor, 0, 4)->isEnabled());
        QVERIFY(!cellOf(editor, 1, 5)->isEnabled());
        // Two characters, enough for "ch".
        QCOMPARE(cellAs<QLineEdit>(editor, 0, 2)->maxLength(), 2);
        // Moving the first row down keeps the rows' buttons on their rows.
        cellAs<QToolButton>(editor, 0, 5)->click();
        // After the move the rows are b, a, so row 0 is now "b" and becomes the right answer.
        cellOf(editor, 0, 1)->findChild<QRadioButton *>()->click();
        // The delete button asks first, so the Yes has to be queued before the click.
        answerer.push(QMessageBox::Yes);
        // Row 1 now holds "a". Had the buttons stayed tied to the old order, this click would
        // delete "b" and the checks below would fail.
        cellAs<QToolButton>(editor, 1, 0)->click();
        child<QPushButton>(editor, "saveButton")->click();
    }
    QCOMPARE(question.answers.size(), 1);
    QCOMPARE(question.answers.at(0).letter, QStringLiteral("b"));
    QVERIFY(question.answers.at(0).right);
}

void TestTmpl14Config::writeFailureKeepsDialogOpen()
{
    QTemporaryDir dir;
    // A folder in the file's place cannot be replaced by the file.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmpl14_sample.xml/x")));
    vqtest::ModalAnswerer answerer;
    vq::Tmpl14Dialog dialog(QDir(dir.path()), QStringLiteral("tmpl14.html"), nullptr);
    // OK refuses a quiz without a question before it tries to write, so content is needed to reach
    // the write at all.
    fillConfiguratorContent(&dialog);
    // Filling the content may leave entries of its own; only the failure of the save is wanted
    // below.
    answerer.clear();
    dialog.show();
    child<QPushButton>(dialog, "saveButton")->click();
    const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
    // The reason in the message comes from the system, so the expected one is obtained at run time
    // for the same path.
    QCOMPARE(answerer.last().text,
             QStringLiteral("Nemohu zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
    // The dialog must stay open after the error, so that the work typed into it is not lost.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

namespace {

// The same questions go into the dialog and the wizard, so their files can be compared. They cover
// an ampersand, a two-letter answer that is not "ch", an empty row and the letter "ch".
void addKChQuestions(QWidget &dialog, vqtest::ModalAnswerer &answerer)
{
    addQuestion(dialog, answerer, QStringLiteral("Kdo mňouká?"),
                {{QStringLiteral("k"), QStringLiteral("Kočka & kotě"), true}, {QStringLiteral("ab"), QStringLiteral("Pes"), false}});
    addQuestion(dialog, answerer, QString(), {});
    addQuestion(dialog, answerer, QStringLiteral("Co se peče?"), {{QStringLiteral("ch"), QStringLiteral("Chléb"), true}});
}

} // namespace

void TestTmpl14Config::wizardBasicDiffersOnlyInHeaderTop()
{
    QTemporaryDir dialogDir;
    vqtest::ModalAnswerer answerer;
    // Filled inside the callback, where the wizard's folder is at hand, and compared after it.
    QString fromWizard;
    QString wizardLint;
    // A failing check inside the callback leaves only the callback, not the test; the checks after
    // it then run on whatever was collected so far.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl14Wizard>(14, answerer, [&](vq::Tmpl14Wizard &wizard,
                                                                             const QDir &wizardDir) {
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce kvízem s tajenkou"));
        wizard.show();
        wizard.button(QWizard::NextButton)->click();
        wizard.button(QWizard::NextButton)->click();
        // Page 2 holds the questions table, so the questions can be added only from here.
        QCOMPARE(wizard.currentId(), 2);
        addKChQuestions(wizard, answerer);
        QCOMPARE(wizard.findChild<QLineEdit *>(QStringLiteral("leSolution"))->text(), QStringLiteral("k ch"));
        auto *model = wizard.findChild<QTableView *>(QStringLiteral("tableView"))->model();
        // The third row is number 2 because the empty row before it is not counted, as in the
        // configurator.
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("2."));
        wizard.button(QWizard::NextButton)->click();
        // Basic options pass over page Optional.
        QCOMPARE(wizard.currentId(), 4);
        // Finish writes the file, so it is read only after this click.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        fromWizard = readAll(wizardDir.filePath(QStringLiteral("tmpl14_sample.xml")));
        wizardLint = vqtest::xmlLintErrors(wizardDir.filePath(QStringLiteral("tmpl14_sample.xml")));
    }));
    {
        vq::Tmpl14Dialog dialog(QDir(dialogDir.path()), QStringLiteral("tmpl14.html"), nullptr);
        dialog.show();
        addKChQuestions(dialog, answerer);
        child<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QString fromDialog = readAll(dialogDir.filePath(QStringLiteral("tmpl14_sample.xml")));
    QVERIFY(fromWizard.contains(QStringLiteral("<header left=\"60\" top=\"0\"")));
    QVERIFY(fromWizard.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\"")));
    QVERIFY(fromWizard.contains(QStringLiteral("on_the_fly=\"false\" use_ch=\"true\"")));
    QVERIFY(fromWizard.contains(QStringLiteral("<sol_label></sol_label>")));
    // The answer was typed with the letter "ab"; two characters other than "ch" are saved as an
    // underscore.
    QVERIFY(fromWizard.contains(QStringLiteral("<answer char=\"_\">Pes</answer>")));
    QCOMPARE(fromWizard.count(QStringLiteral("<question>")), 2);
    QString lifted = fromWizard;
    // Puts the dialog's header position, 10, in place of the wizard's 0. After this one change the
    // two files must be equal character for character.
    lifted.replace(QStringLiteral("<header left=\"60\" top=\"0\""), QStringLiteral("<header left=\"60\" top=\"10\""));
    QCOMPARE(lifted, fromDialog);
    // Together with the comparison above this proves that the replacement found its text and that
    // the header was the only difference.
    QVERIFY(fromWizard != fromDialog);
    QCOMPARE(wizardLint, QString());
}

void TestTmpl14Config::wizardWriteFailureStaysOpen()
{
    vqtest::ModalAnswerer answerer;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl14Wizard>(14, answerer, [&](vq::Tmpl14Wizard &wizard, const QDir &dir) {
        // A folder that is not empty takes the file's name, so the write at Finish has to fail.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("tmpl14_sample.xml/x")));
        wizard.show();
        // Pages 0, 1 and 2 are filled in turn; the third Next passes over page 3 and arrives at 4.
        for (int i = 0; i < 3; ++i) {
            fillWizardContent(wizard.currentPage());
            wizard.button(QWizard::NextButton)->click();
        }
        QCOMPARE(wizard.currentId(), 4);
        wizard.button(QWizard::FinishButton)->click();
        const QString path = dir.filePath(QStringLiteral("tmpl14_sample.xml"));
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Zápis konf. souboru"));
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Nemohu zapsat soubor %1:\n%2.").arg(path, vqtest::saveFileError(path)));
        // As in the configurator, a failed write reports the error and keeps the window open, here
        // still on the last page so that Finish can be tried again.
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 4);
    }));
}

QTEST_MAIN(TestTmpl14Config)
#include "tst_tmpl14config.moc"
