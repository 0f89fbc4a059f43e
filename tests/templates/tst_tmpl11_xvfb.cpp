// The quiz on a real display: the configurator opened by the Insert action
// of the program's own main window over a title this test builds, its
// question table, answers editor, title page switch and dialog and the
// checks that keep a bad board from being written; then saved quizzes
// played in a web view by real clicks.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TextFit.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11DialogModel.h"
#include "templates/tmpl11/Tmpl11Question.h"
#include "templates/tmpl11/Tmpl11QuestionRow.h"
#include "templates/tmpl11/Tmpl11TitPg.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using vq::Tmpl11AnswerData;
using vq::Tmpl11Dialog;
using vq::Tmpl11QuestionData;

namespace {

// Null when the cell has no widget or the index lies outside the table. Columns used in the quiz
// table: 0 delete, 1 points, 2 category, 3 text, 11 answers editor, 12 up, 13 down.
QWidget *quizCell(QTableView *table, int row, int column)
{
    return table->indexWidget(table->model()->index(row, column));
}

// A cell without a tool button gives an empty string, so a row that was not built shows up as a
// failed comparison with, say, "× 3." and not as a null access.
QString quizDeleteText(Tmpl11Dialog *d, int row)
{
    auto *button = qobject_cast<QToolButton *>(quizCell(d->table, row, 0));
    return button ? button->text() : QString();
}

// Null when the cell holds another kind of widget. The callers use the result unchecked, so the
// row must exist and its cells must be built before the call.
QToolButton *quizRowButton(QTableView *table, int row, int column)
{
    return qobject_cast<QToolButton *>(quizCell(table, row, column));
}

// A real click on a check box's indicator: the widget may be wider than its text.
void quizClickBox(QCheckBox *box)
{
    // A disabled box ignores this click, which driveTitlePage relies on to show that the title
    // page cannot be switched off again.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Members other than the text and the flag keep what the default constructor gives them.
Tmpl11AnswerData quizAnswer(const QString &text, bool correct)
{
    Tmpl11AnswerData a;
    a.text = text;
    a.correct = correct;
    return a;
}

// Makes the question with new and does not delete it; the tests append the pointer to a dialog's
// question list. The category is an index into the dialog's categories, with -1 for none.
Tmpl11QuestionData *quizQuestion(const QString &text, const QList<Tmpl11AnswerData> &answers, bool multiple,
                                 int points = 1, int category = -1)
{
    auto *q = new Tmpl11QuestionData;
    q->text = text;
    q->answers = answers;
    q->multiple = multiple;
    q->points = points;
    q->category = category;
    return q;
}

} // namespace

// Two kinds of test share this class. Some trigger the Insert action with a handler queued for the
// dialog it opens. The others unpack a player into the title's folder, fill a Tmpl11Dialog built
// directly on it, save, and load the page in a web view. Qt Test runs the private slots in the
// order declared, on one shared title window.
class TestTmpl11Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configuratorThroughInsert();
    void savedQuizPlays();
    void titlePageForTwo();
    void drawnAndShuffled();
    void configuratorShowsWholeTexts_data();
    void configuratorShowsWholeTexts();
    void emptyQuestionRefused();

private:
    // The drive functions sit outside the slots section, so Qt Test does not run them as tests.
    // They take an open configurator and build on each other: driveTitlePage expects the eight
    // questions that driveConfigurator leaves.
    void driveConfigurator(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers);
    void driveAnswers(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers);
    void driveTitlePage(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers);
    QString js(QWebView &view, const QString &script);
    bool loadPlayer(QWebView &view, const QString &page, const QString &state);
    void clickAt(QWebView &view, const QString &selector);
    QString playFolder(const QString &name, bool template24);
    QString configFolder;
};

void TestTmpl11Xvfb::initTestCase()
{
    // GStreamer's playbin gets a sink that discards sound, so playing needs no audio device. The
    // variable has to be set before a player is created.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    // A failure here, in initTestCase, makes Qt Test skip the test functions, which could do
    // nothing without the window.
    QVERIFY(openTitleWindow(QStringLiteral("kviz"), QStringLiteral("Kvíz")));
}

void TestTmpl11Xvfb::driveConfigurator(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers)
{
    configFolder = d->exerciseDir.path();
    d->show();
    // Real mouse clicks need the window on the display. A failing QVERIFY leaves just this
    // function, so the caller has to ask currentTestFailed() itself.
    QVERIFY(QTest::qWaitForWindowExposed(d, vqtest::waitMs));
    QCOMPARE(d->windowTitle(), QStringLiteral("Konfigurátor kvízu"));
    // The defaults of a new quiz.
    QCOMPARE(d->ui->bgImg->text(), QStringLiteral("bg1.png"));
    // The object name goes into the message because a failure inside a loop would otherwise not
    // say which box it was.
    for (QCheckBox *box : {d->ui->cbNumerate, d->ui->cbTime, d->ui->cbScore, d->ui->cbSymbols})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(d->ui->cbScore->text(), QStringLiteral("Skóre"));
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which a plain braced list could not deduce one type.
    for (QWidget *w : std::initializer_list<QWidget *>{d->ui->cbRandQuest, d->ui->cbRandAnsw, d->ui->cbPointsEval,
                                                       d->ui->cbTextEval, d->ui->modeES5SpinBox,
                                                       d->ui->cbTwoPlayers, d->ui->butConfig})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The category column stays hidden until the title page is switched on; driveTitlePage checks
    // the other half.
    QVERIFY(d->table->isColumnHidden(2));
    QCOMPARE(d->table->model()->rowCount(), 0);
    QVERIFY(!d->ui->cbAllotCnt->isEnabled());
    QCOMPARE(d->ui->cbAllotCnt->count(), 0);
    quizClickBox(d->ui->cbAllot);
    QVERIFY(d->ui->cbAllotCnt->isEnabled());
    // With no questions the count list still offers one entry, "1". From then on it follows the
    // number of questions even with the box off again: 10 entries after ten are added, 9 after one
    // is deleted.
    QCOMPARE(d->ui->cbAllotCnt->count(), 1);
    QCOMPARE(d->ui->cbAllotCnt->itemText(0), QStringLiteral("1"));
    quizClickBox(d->ui->cbAllot);

    // New questions: the first has both arrows off; ten rows, the last "× 10".
    QTest::mouseClick(d->ui->newQuestButton, Qt::LeftButton);
    // Column 12 is up and 13 is down; a lone row is first and last at once, so neither may be
    // used.
    QVERIFY(!quizRowButton(d->table, 0, 12)->isEnabled());
    QVERIFY(!quizRowButton(d->table, 0, 13)->isEnabled());
    for (int i = 1; i < 10; ++i)
        QTest::mouseClick(d->ui->newQuestButton, Qt::LeftButton);
    QCOMPARE(d->questions.size(), 10);
    // Row 0 is no longer the last, so its down arrow must have come on when a row was added below
    // it.
    QVERIFY(quizRowButton(d->table, 0, 13)->isEnabled());
    QVERIFY(quizRowButton(d->table, 1, 12)->isEnabled());
    // The label is the row index plus one: row 2 shows "× 3.", row 9 shows "× 10.".
    QCOMPARE(quizDeleteText(d, 2), QStringLiteral("× 3."));
    QCOMPARE(quizDeleteText(d, 9), QStringLiteral("× 10."));
    QCOMPARE(d->ui->cbAllotCnt->count(), 10);
    for (int i = 0; i < 10; ++i)
        d->questions.at(i)->text = QStringLiteral("q%1").arg(i);
    // Up and down swap neighbours; the first row's up does nothing.
    quizRowButton(d->table, 3, 12)->click();
    // Up on row 3 turns q2, q3 into q3, q2. The texts are read from the question list, so this
    // shows that the data moved and not just the widgets.
    QCOMPARE(d->questions.at(2)->text, QStringLiteral("q3"));
    QCOMPARE(d->questions.at(3)->text, QStringLiteral("q2"));
    // Down on row 2 undoes the swap, so the order is q0 to q9 again for the checks that follow.
    quizRowButton(d->table, 2, 13)->click();
    QCOMPARE(d->questions.at(2)->text, QStringLiteral("q2"));
    // click() on a disabled button does nothing, so q0 stays first.
    quizRowButton(d->table, 0, 12)->click();
    QCOMPARE(d->questions.at(0)->text, QStringLiteral("q0"));
    // Delete asks; No keeps the row, Yes removes it and renumbers.
    answers.push(QMessageBox::No);
    // The click does not return until the question box is closed, so its reply has to be queued
    // beforehand.
    quizRowButton(d->table, 4, 0)->click();
    QCOMPARE(d->questions.size(), 10);
    answers.push(QMessageBox::Yes);
    quizRowButton(d->table, 4, 0)->click();
    QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
    QCOMPARE(d->questions.size(), 9);
    // Row 4 held q4; with it gone, q5 to q9 move up by one and q5 stands at index 4.
    QCOMPARE(d->questions.at(4)->text, QStringLiteral("q5"));
    QCOMPARE(quizDeleteText(d, 8), QStringLiteral("× 9."));
    QCOMPARE(quizDeleteText(d, 4), QStringLiteral("× 5."));
    // Nine rows are left, so index 8 is now the last and has nothing below it.
    QVERIFY(!quizRowButton(d->table, 8, 13)->isEnabled());
    QCOMPARE(d->ui->cbAllotCnt->count(), 9);
    // Deleting the last row turns off the down arrow of the new last row.
    answers.push(QMessageBox::Yes);
    quizRowButton(d->table, 8, 0)->click();
    QCOMPARE(d->questions.size(), 8);
    QVERIFY(!quizRowButton(d->table, 7, 13)->isEnabled());

    driveAnswers(d, answers);
    // A failed check in driveAnswers returns from that function alone; without this test the title
    // page part would run on a dialog in an unknown state.
    if (QTest::currentTestFailed())
        return;
    driveTitlePage(d, answers);
}

void TestTmpl11Xvfb::driveAnswers(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers)
{
    // The list holds pointers, so the same object can be read again after the editor has closed,
    // to see what was written back.
    Tmpl11QuestionData *q = d->questions.at(0);
    // Two right answers are set in the data directly, a state that the editor's radio buttons
    // would not let the user reach.
    q->answers = {quizAnswer(QStringLiteral("a"), true), quizAnswer(QStringLiteral("b"), true)};
    const QList<Tmpl11AnswerData> before = q->answers;
    // Storno after edits leaves the answers as they were.
    bool marked = false;
    // This handler runs while the editor is open, inside the click further down. QVERIFY cannot be
    // used in it, since a failure there does a bare return and the lambda must return an int; it
    // records what it saw in locals or leaves early with Rejected.
    answers.pushDialog([&](QWidget *w) {
        auto *editor = qobject_cast<vq::Tmpl11Question *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        // While the editor is open, the question's row in the quiz table is marked: the model
        // gives a background colour for its text cell. It has to be read here, since the mark is
        // gone once the editor closes.
        marked = d->table->model()->data(d->table->model()->index(0, 3), Qt::BackgroundRole).isValid();
        editor->show();
        // The new answer becomes the third row, index 2, and does not start as a right one.
        editor->ui->newAnswerButton->click();
        editor->rows.last()->text = QStringLiteral("c");
        // Two answers came correct: both radios show checked until one is chosen.
        auto radio = [editor](int row) { return editor->rows.at(row)->radio; };
        if (!radio(0) || !radio(1) || !radio(2) || !radio(0)->isChecked() || !radio(1)->isChecked())
            return int(QDialog::Rejected);
        // The flags go from true, true, false to false, false, true: choosing one answer clears
        // both old ones, in the rows' data and on the radio buttons.
        QTest::mouseClick(radio(2), Qt::LeftButton);
        int correct = 0;
        for (const vq::Tmpl11QuestionRow *row : editor->rows)
            correct += row->correct ? 1 : 0;
        if (correct != 1 || !editor->rows.at(2)->correct || radio(0)->isChecked() || radio(1)->isChecked())
            return int(QDialog::Rejected);
        // A click on the chosen answer keeps it chosen.
        QTest::mouseClick(radio(2), Qt::LeftButton);
        if (!radio(2)->isChecked() || !editor->rows.at(2)->correct)
            return int(QDialog::Rejected);
        // By now the editor holds three answers with "c" as the right one, so Storno has real
        // changes to throw away.
        editor->ui->cancelButton->click();
        return editor->result() == QDialog::Rejected ? 77 : 0;
    });
    // Opens the editor and returns after the handler has closed it, so the checks below see the
    // final state.
    quizRowButton(d->table, 0, 11)->click();
    QVERIFY(marked);
    // -1 means that no row is marked.
    QCOMPARE(d->model->markedRow, -1);
    // Two answers again, with the texts and flags of the copy taken before: neither the added "c"
    // nor the moved choice reached the question.
    QCOMPARE(q->answers.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(q->answers.at(i).text, before.at(i).text);
        QCOMPARE(q->answers.at(i).correct, before.at(i).correct);
    }
    // OK writes the copies back.
    answers.pushDialog([&](QWidget *w) {
        auto *editor = qobject_cast<vq::Tmpl11Question *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        // Choosing "b" before deleting "a" leaves one answer that is marked right; the checks
        // after the editor closes expect just that.
        QTest::mouseClick(editor->rows.at(1)->radio, Qt::LeftButton);
        // The reply is queued from inside the running handler, because the delete button's
        // question box opens while this editor is still being handled.
        answers.push(QMessageBox::Yes);
        auto *del = qobject_cast<QToolButton *>(
            editor->ui->tableView->indexWidget(editor->ui->tableView->model()->index(0, 0)));
        del->click();
        editor->ui->saveButton->click();
        return editor->result();
    });
    // The editor works on copies of the answers, so "a" disappears from the question only when
    // this click has returned with the editor accepted.
    quizRowButton(d->table, 0, 11)->click();
    QCOMPARE(q->answers.size(), 1);
    QCOMPARE(q->answers.at(0).text, QStringLiteral("b"));
    QVERIFY(q->answers.at(0).correct);
}

void TestTmpl11Xvfb::driveTitlePage(Tmpl11Dialog *d, vqtest::ModalAnswerer &answers)
{
    // A file first, without a title page: any points may be written.
    for (int i = 0; i < d->questions.size(); ++i)
        d->questions.at(i)->points = i;
    // saveConfig() is called directly, which writes the file and leaves the dialog open. The
    // points are 0 to 7 here, which no title page board could use.
    QVERIFY(d->saveConfig());
    const QString file = d->cfgFile;
    // The content and the time of the file are the baseline for the end of this function, where a
    // refused save must have changed neither.
    const QByteArray bytes = vqtest::readFileAt(file);
    QVERIFY(!bytes.isEmpty());
    const QDateTime written = QFileInfo(file).lastModified();

    // "Titulní strana": every value 100, for good.
    quizClickBox(d->ui->cbTitlePage);
    QVERIFY(d->ui->cbTitlePage->isChecked());
    // The box disables itself once checked, so the title page cannot be taken back by clicking.
    QVERIFY(!d->ui->cbTitlePage->isEnabled());
    QVERIFY(d->ui->cbTwoPlayers->isEnabled());
    QVERIFY(d->ui->butConfig->isEnabled());
    QVERIFY(!d->table->isColumnHidden(2));
    for (const Tmpl11QuestionData *q : d->questions)
        QCOMPARE(q->points, 100);
    // With the title page on, the points cell holds a combo box with five fixed values, in place
    // of points that could be anything.
    auto *points = qobject_cast<QComboBox *>(quizCell(d->table, 0, 1));
    QVERIFY(points);
    QCOMPARE(points->currentText(), QStringLiteral("100"));
    QCOMPARE(points->count(), 5);
    // The second click lands on a disabled box and must leave it checked.
    quizClickBox(d->ui->cbTitlePage);
    QVERIFY(d->ui->cbTitlePage->isChecked());

    // The title page dialog refuses "0" and a duplicate name, then takes A and B.
    QStringList refusals;
    // The handler drives three presses of OK in one opening of the dialog: two refused, with the
    // messages collected for comparison afterwards, and a last one that closes it.
    answers.pushDialog([&](QWidget *w) {
        auto *page = qobject_cast<vq::Tmpl11TitPg *>(w);
        if (!page)
            return int(QDialog::Rejected);
        page->show();
        page->ui->cat[0]->setText(QStringLiteral("A"));
        page->ui->cat[1]->setText(QStringLiteral("B"));
        QTest::keyClicks(page->ui->fontSize[0], QStringLiteral("0"));
        // The colour is read before OK is pressed, so the field must turn red from the typing
        // alone.
        const bool red = page->ui->fontSize[0]->palette().color(QPalette::Text) == QColor(Qt::red);
        page->ui->butOK->click();
        refusals << answers.last().title + QLatin1Char('|') + answers.last().text;
        // The blanks around the number are deliberate: they are accepted, and the category ends up
        // with "20".
        page->ui->fontSize[0]->setText(QStringLiteral(" 20 "));
        // Row 3 repeats the name in row 0 with an empty row 2 between them, so the duplicate check
        // has to look past neighbouring rows.
        page->ui->cat[3]->setText(QStringLiteral("A"));
        page->ui->butOK->click();
        refusals << answers.last().title + QLatin1Char('|') + answers.last().text;
        page->ui->cat[3]->clear();
        page->ui->butOK->click();
        // A page still showing after the third OK counts as a failure, as does a size field that
        // did not turn red.
        return red && page->isHidden() ? page->result() : int(QDialog::Rejected);
    });
    QTest::mouseClick(d->ui->butConfig, Qt::LeftButton);
    // The extra parentheses keep the commas in the braces from being read as further arguments of
    // the macro.
    QCOMPARE(refusals, (QStringList{QStringLiteral("Neplatná velikost písma|Velikost písma \"0\" není platné číslo."),
                                    QStringLiteral("Duplicitní kategorie|Stejná kategorie nemůže být ve více řádcích.")}));
    // Two of the name fields were filled, so the empty ones do not become categories.
    QCOMPARE(d->categories.size(), 2);
    QCOMPARE(d->categories.at(0).name, QStringLiteral("A"));
    QCOMPARE(d->categories.at(0).fontSize, QStringLiteral("20"));
    QVERIFY(qobject_cast<QComboBox *>(quizCell(d->table, 0, 2)));

    // A with 100, 200 and 300, B with 100 and 200: OK refuses, the file stays.
    while (d->questions.size() > 5)
        delete d->questions.takeLast();
    // The questions were taken straight out of the list, down from eight to five, so the model has
    // to announce the change before rows are rebuilt against it.
    d->model->announceLayoutChange();
    // Pairs of category index and points: 0 is A and 1 is B.
    const int board[5][2] = {{0, 100}, {0, 200}, {0, 300}, {1, 100}, {1, 200}};
    for (int i = 0; i < 5; ++i) {
        d->questions.at(i)->category = board[i][0];
        d->questions.at(i)->points = board[i][1];
        // Category and points were written to the data directly, so the row's widgets are built
        // anew to match.
        d->buildRow(i);
    }
    // Each question answerable, so that the board is what OK refuses.
    fillConfiguratorContent(d);
    const int shownBefore = answers.shown().size();
    QTest::mouseClick(d->ui->saveButton, Qt::LeftButton);
    // Exactly one message: the board is refused, and nothing else is complained about before or
    // after it.
    QCOMPARE(answers.shown().size(), shownBefore + 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Málo záznamů"));
    // The upper value comes from the board: A reaches 300, B has just 100 and 200, so B lacks the
    // 300 and the text says "100 až 300".
    QCOMPARE(answers.last().text,
             QStringLiteral("Ne pro všechny kategorie existují všechny záznamy se 100 až 300 body."));
    QVERIFY(d->isVisible());
    QVERIFY(d->result() != QDialog::Accepted);
    // Comparing the bytes alone would miss a rewrite with the same content; the time of change
    // covers that.
    QCOMPARE(vqtest::readFileAt(file), bytes);
    QCOMPARE(QFileInfo(file).lastModified(), written);
}

void TestTmpl11Xvfb::configuratorThroughInsert()
{
    // The handler below expects the first dialog to be the configurator itself, so the wizard
    // preference is turned off before the action is triggered.
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([this, &answers](QWidget *w) {
            auto *d = qobject_cast<Tmpl11Dialog *>(w);
            if (!d)
                return int(QDialog::Rejected);
            driveConfigurator(d, answers);
            // Closing by reject must insert nothing, although driveConfigurator has already
            // written a quiz file on the way.
            d->reject();
            return d->result();
        });
        // Returns once the handler has closed the configurator. A check that failed inside the
        // handler does not stop this function, hence the test that follows.
        trigger("actionInsTmpl11Cfg");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!answers.shown().isEmpty());
        QCOMPARE(answers.shown().first().title, QStringLiteral("Konfigurátor kvízu"));
    }
    // The count goes over the whole title, so this also depends on no earlier test having inserted
    // a web or link item.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where type in ('web', 'link');")),
             QStringLiteral("0"));
}

void TestTmpl11Xvfb::emptyQuestionRefused()
{
    // A question with a right answer but nothing to ask is named and the
    // configurator stays open with all it holds.
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    // The starting values are ones that the checks at the end reject, so a handler that never ran,
    // or a save that was not refused, fails with a telling result.
    QString refusal = QStringLiteral("no refusal was shown");
    QString refusalBox;
    bool stayedOpen = false;
    int questionsKept = -1;
    int answersKept = -1;
    answers.pushDialog([&](QWidget *w) {
        auto *d = qobject_cast<Tmpl11Dialog *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->ui->newQuestButton->click();
        d->ui->newQuestButton->click();
        // Just the first question gets a text; the loop then gives answers to both, so the missing
        // text is the one thing wrong with the second.
        d->questions.at(0)->text = QStringLiteral("Kolik je 2 + 2?");
        for (Tmpl11QuestionData *q : d->questions)
            q->answers = {quizAnswer(QStringLiteral("4"), true), quizAnswer(QStringLiteral("5"), false)};
        // The number of messages before the click tells a new refusal from an older entry in the
        // record; with no new one, the starting text stays and fails the comparison.
        const int before = answers.shown().size();
        d->ui->saveButton->click();
        if (answers.shown().size() > before) {
            refusal = answers.last().text;
            refusalBox = answers.last().kind + QLatin1Char(' ') + answers.last().title;
        }
        stayedOpen = d->result() != QDialog::Accepted;
        // Read before reject(), while the dialog still holds its questions.
        questionsKept = d->questions.size();
        answersKept = d->questions.isEmpty() ? 0 : d->questions.last()->answers.size();
        d->reject();
        return d->result();
    });
    trigger("actionInsTmpl11Cfg");
    if (QTest::currentTestFailed())
        return;
    // The message counts from one: index 1 in the list is "Otázka 2".
    QCOMPARE(refusal, QStringLiteral("Otázka 2 nemá text, obrázek, zvuk ani video: napište text otázky nebo vyberte "
                                     "soubor."));
    QCOMPARE(refusalBox, QStringLiteral("warning Chyba"));
    QVERIFY(stayedOpen);
    QCOMPARE(questionsKept, 2);
    QCOMPARE(answersKept, 2);
}

// --- the players

QString TestTmpl11Xvfb::js(QWebView &view, const QString &script)
{
    // A script that yields undefined comes back as an empty string; where that matters, as with
    // window.vqRan, the script wraps the value in String().
    return view.page()->mainFrame()->evaluateJavaScript(script).toString();
}

bool TestTmpl11Xvfb::loadPlayer(QWebView &view, const QString &page, const QString &state)
{
    // The spy is set up before load(), so the signal cannot be missed.
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl::fromLocalFile(page));
    if (!vqtest::waitUntil([&] { return !loaded.isEmpty(); }))
        return false;
    // The end of loading is not enough, since the signal also comes when loading fails. The page
    // reports on its body element that it is shown and which state the game is in; a timeout gives
    // false.
    return vqtest::waitUntil([&] {
        return js(view, QStringLiteral("document.body.getAttribute('data-state')")) == QLatin1String("shown")
               && js(view, QStringLiteral("document.body.getAttribute('data-game')")) == state;
    });
}

void TestTmpl11Xvfb::clickAt(QWebView &view, const QString &selector)
{
    // Finds the middle of the element in viewport coordinates, which match the view's own: a box
    // from 100 that is 50 wide gives x 125. The selector is put between single quotes, so it may
    // contain double quotes but no single ones. Nothing is scrolled, so the element has to be in
    // view.
    const QVariantList l = view.page()->mainFrame()->evaluateJavaScript(QStringLiteral(
        "(function () { var e = document.querySelector('%1'); if (!e) return [-1, -1];"
        " var r = e.getBoundingClientRect();"
        " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; }())").arg(selector)).toList();
    const QPoint at(l.value(0).toInt(), l.value(1).toInt());
    // The script answers -1, -1 when nothing matches, and the message then names the selector. The
    // failure ends this helper, not the test that called it.
    QVERIFY2(at.x() >= 0, qPrintable(selector));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
}

// Makes the folder under the title's user_swf and unpacks the player there. Gives the path of the
// page, or an empty string when unpacking did not return 1; the callers check for that.
QString TestTmpl11Xvfb::playFolder(const QString &name, bool template24)
{
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/") + name;
    QDir().mkpath(folder);
    const QString page = folder + (template24 ? QStringLiteral("/tmpl24.html") : QStringLiteral("/tmpl11.html"));
    return vq::MainWindow::unpackHtml5Exercise(page) == 1 ? page : QString();
}

void TestTmpl11Xvfb::savedQuizPlays()
{
    // Shown as markup, this would be a picture that fails to load and sets window.vqRan to 1. That
    // variable is the witness checked at the end of each round.
    const QString attack = QStringLiteral("<img src=x onerror=\"window.vqRan=1\">");
    for (const bool template24 : {false, true}) {
        const QString page = playFolder(template24 ? QStringLiteral("play24") : QStringLiteral("play11"), template24);
        QVERIFY(!page.isEmpty());
        {
            // Takes any message box that saving might open, so that a refusal shows up as a failed
            // check and not as a box waiting for a click. The block also ends the dialog before
            // the page is loaded.
            vqtest::ModalAnswerer answers;
            Tmpl11Dialog d(QFileInfo(page).absoluteDir(), QFileInfo(page).fileName(), nullptr, template24);
            d.ui->hdrText->setText(QStringLiteral("Zvířata <font color=red>v lese</font>"));
            d.ui->cbTextEval->setChecked(true);
            d.questions << quizQuestion(attack, {quizAnswer(QStringLiteral("osm"), true),
                                                 quizAnswer(QStringLiteral("šest"), false)}, false);
            // A picture name that is script is not shown at all.
            d.questions.last()->image.path = QStringLiteral("javascript:window.vqRan=2");
            d.questions << quizQuestion(QStringLiteral("Kolik je 2 + 2?"),
                                        {quizAnswer(QStringLiteral("4"), true), quizAnswer(QStringLiteral("5"), false)},
                                        false);
            d.questions << quizQuestion(QStringLiteral("Savci?"),
                                        {quizAnswer(QStringLiteral("pes"), true), quizAnswer(QStringLiteral("kos"), false),
                                         quizAnswer(QStringLiteral("kočka"), true)}, true);
            QVERIFY(d.saveConfig());
            QVERIFY(answers.shown().isEmpty());
        }
        QWebView view;
        view.resize(1024, 768);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
        // On failure the first 400 characters of the page are printed, to show how far the player
        // got.
        QVERIFY2(loadPlayer(view, page, QStringLiteral("playing")),
                 qPrintable(js(view, QStringLiteral("document.body.outerHTML.substr(0, 400)"))));
        // Replaces the page's Audio by one that notes the file name on play(), so sounds can be
        // checked without hearing them. It has to be in place before the first answer is judged.
        js(view, QStringLiteral("window.vqPlayed = []; window.Audio = function (src) {"
                                " this.play = function () { window.vqPlayed.push(src); }; }; ''"));
        // The font codes go, their text stays.
        QCOMPARE(js(view, QStringLiteral("document.getElementById('exc-header').textContent")),
                 QStringLiteral("Zvířata v\u00a0lese"));
        // The question's markup-like text shows as text, numbered.
        QCOMPARE(js(view, QStringLiteral("document.getElementById('q-question-text').textContent")),
                 QStringLiteral("1. ") + QString(attack).replace(QStringLiteral("x "), QStringLiteral("x\u00a0")));
        // Covers both cases at once: the text was not turned into a picture, and the picture name
        // was not used.
        QCOMPARE(js(view, QStringLiteral("String(document.querySelectorAll('#q-area img').length)")), QStringLiteral("0"));
        // The attribute carries the answer's index as saved, counted from 0.
        auto answer = [&](const QString &text) {
            return QStringLiteral("#q-answers .q-answer[data-answer=\"%1\"]").arg(text);
        };
        // Right single answer.
        clickAt(view, answer(QStringLiteral("0")));
        QCOMPARE(js(view, QStringLiteral("document.querySelector('%1').getAttribute('data-chosen')").arg(answer(QStringLiteral("0")))),
                 QStringLiteral("true"));
        // One button does two things: the first click judges the answer, the next goes on to the
        // following question.
        clickAt(view, QStringLiteral("#q-result"));
        QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-last')")), QStringLiteral("right"));
        QCOMPARE(js(view, QStringLiteral("document.getElementById('q-score-value').textContent")), QStringLiteral("1"));
        clickAt(view, QStringLiteral("#q-result"));
        QCOMPARE(js(view, QStringLiteral("document.getElementById('q-question-text').textContent")),
                 QStringLiteral("2. Kolik je 2 + 2?"));
        // A wrong one, after changing the mind to it.
        clickAt(view, answer(QStringLiteral("0")));
        // With a single right answer the second choice replaces the first, so the right one
        // clicked before must not count.
        clickAt(view, answer(QStringLiteral("1")));
        clickAt(view, QStringLiteral("#q-result"));
        QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-last')")), QStringLiteral("wrong"));
        QCOMPARE(js(view, QStringLiteral("document.querySelector('%1').getAttribute('data-mark')").arg(answer(QStringLiteral("1")))),
                 QStringLiteral("wrong"));
        clickAt(view, QStringLiteral("#q-result"));
        // A right multiple answer: both good ones.
        clickAt(view, answer(QStringLiteral("0")));
        // Answers 0 and 2 are the right ones; in a multiple question the second click adds to the
        // first and does not replace it.
        clickAt(view, answer(QStringLiteral("2")));
        clickAt(view, QStringLiteral("#q-result"));
        QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-last')")), QStringLiteral("right"));
        clickAt(view, QStringLiteral("#q-result"));
        VQ_WAIT_COMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("over"));
        // The two numbers are the scores of the two players; with one player the second stays 0.
        // The first is 1 + 0 + 1 from right, wrong, right.
        QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-score')")), QStringLiteral("2,0"));
        QCOMPARE(js(view, QStringLiteral("document.getElementById('q-eval-text').textContent")),
                 QStringLiteral("Docela dobré!"));
        // Template 24 shows the points only when asked for.
        QCOMPARE(js(view, QStringLiteral("String(!!document.getElementById('q-eval-points'))")),
                 template24 ? QStringLiteral("false") : QStringLiteral("true"));
        QCOMPARE(js(view, QStringLiteral("window.vqPlayed.join('|')")), QStringLiteral("ok.mp3|err.mp3|ok.mp3"));
        // Neither 1 from the question's text nor 2 from the picture name was ever set.
        QCOMPARE(js(view, QStringLiteral("String(window.vqRan)")), QStringLiteral("undefined"));
    }
}

void TestTmpl11Xvfb::titlePageForTwo()
{
    const QString page = playFolder(QStringLiteral("board"), false);
    QVERIFY(!page.isEmpty());
    {
        vqtest::ModalAnswerer answers;
        Tmpl11Dialog d(QFileInfo(page).absoluteDir(), QFileInfo(page).fileName(), nullptr, false);
        d.ui->cbTitlePage->click();
        d.ui->cbTwoPlayers->setChecked(true);
        // Name, font size and a third text left empty. The questions below refer to these by
        // position, 0 for the first and 1 for the second.
        d.categories = {{QStringLiteral("Zvířata"), QStringLiteral("20"), QString()},
                        {QStringLiteral("Rostliny"), QString(), QString()}};
        const QList<Tmpl11AnswerData> yesNo{quizAnswer(QStringLiteral("ano"), true), quizAnswer(QStringLiteral("ne"), false)};
        // A complete board, the same two values in both categories. The position in this list, 0
        // to 3, is the number by which the cards are found later.
        d.questions << quizQuestion(QStringLiteral("z1"), yesNo, false, 100, 0)
                    << quizQuestion(QStringLiteral("z2"), yesNo, false, 200, 0)
                    << quizQuestion(QStringLiteral("r1"), yesNo, false, 100, 1)
                    << quizQuestion(QStringLiteral("r2"), yesNo, false, 200, 1);
        QVERIFY(d.saveConfig());
        QVERIFY(answers.shown().isEmpty());
    }
    QWebView view;
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
    // With a title page the game starts on the board, not in the first question as in
    // savedQuizPlays.
    QVERIFY2(loadPlayer(view, page, QStringLiteral("board")),
             qPrintable(js(view, QStringLiteral("document.body.outerHTML.substr(0, 400)"))));
    QCOMPARE(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.q-category'),"
                                     " function (e) { return e.textContent; }).join('|')")),
             QStringLiteral("Zvířata|Rostliny"));
    QCOMPARE(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.q-card'),"
                                     " function (e) { return e.textContent; }).join('|')")),
             QStringLiteral("100|200|100|200"));
    // The size saved as "20" for the first category is used in points.
    QCOMPARE(js(view, QStringLiteral("document.querySelector('.q-card .q-card-text').style.fontSize")), QStringLiteral("20pt"));
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-turn')")), QStringLiteral("1"));
    auto card = [](int question) { return QStringLiteral(".q-card[data-question=\"%1\"]").arg(question); };
    // Plays one turn: open the card, choose, judge, and go back to the board. A failed check
    // leaves just the lambda, so the turn then stops halfway and the score checks after it fail
    // too.
    auto play = [&](int question, int answer) {
        clickAt(view, card(question));
        QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("playing"));
        clickAt(view, QStringLiteral("#q-answers .q-answer[data-answer=\"%1\"]").arg(answer));
        clickAt(view, QStringLiteral("#q-result"));
        clickAt(view, QStringLiteral("#q-result"));
    };
    play(0, 0);     // player 1 right: 100
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-score')")), QStringLiteral("100,0"));
    // The turn passes after a right answer, and further down after a wrong one as well.
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-turn')")), QStringLiteral("2"));
    QCOMPARE(js(view, QStringLiteral("document.querySelector('%1').getAttribute('data-used')").arg(card(0))), QStringLiteral("true"));
    play(3, 0);     // player 2 right: 200
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-score')")), QStringLiteral("100,200"));
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-turn')")), QStringLiteral("1"));
    play(1, 1);     // player 1 wrong
    // A wrong answer takes no points away.
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-score')")), QStringLiteral("100,200"));
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-turn')")), QStringLiteral("2"));
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#q-player2 .q-player-score').textContent")), QStringLiteral("200"));
    play(2, 0);     // player 2 right: 100
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("over"));
    // Player 2 has 200 + 100; player 1 stays at 100 after the wrong answer. The fourth card was
    // the last, so the game ends without a further click.
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-score')")), QStringLiteral("100,300"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('q-eval-points').textContent")),
             QStringLiteral("1. hráč: 100, 2. hráč: 300"));
}

// Template 24 draws "count" questions and shuffles questions and answers;
// the counter and the timer show only when asked for.
void TestTmpl11Xvfb::drawnAndShuffled()
{
    const QString page = playFolder(QStringLiteral("drawn"), true);
    QVERIFY(!page.isEmpty());
    {
        vqtest::ModalAnswerer answers;
        Tmpl11Dialog d(QFileInfo(page).absoluteDir(), QFileInfo(page).fileName(), nullptr, true);
        const QList<Tmpl11AnswerData> abc{quizAnswer(QStringLiteral("a"), true), quizAnswer(QStringLiteral("b"), false),
                                          quizAnswer(QStringLiteral("c"), false)};
        for (const char *text : {"q1", "q2", "q3"})
            d.questions << quizQuestion(QString::fromLatin1(text), abc, false);
        d.ui->cbRandQuest->setChecked(true);
        d.ui->cbRandAnsw->setChecked(true);
        d.ui->cbAllot->setChecked(true);
        // The questions were appended straight to the list, not with the button, so the count list
        // has to be filled from them before an entry is chosen.
        d.fillAllotCount();
        // Index 1 is the entry "2": two of the three questions are to be drawn.
        d.ui->cbAllotCnt->setCurrentIndex(1);
        // Without numbering the question text has no "1. " in front, so the checks below compare
        // with a bare "q3".
        d.ui->cbNumerate->setChecked(false);
        d.ui->cbTime->setChecked(false);
        d.ui->cbScore->setChecked(false);
        QVERIFY(d.saveConfig());
    }
    QWebView view;
    view.resize(1024, 768);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
    // Chance made plain: every draw picks the first place.
    QWebFrame *frame = view.page()->mainFrame();
    // The signal comes when a page gets a fresh window object, before its own scripts run.
    // Math.random replaced earlier would be lost with the old window, and after loading the draw
    // would already be done.
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this,
            [frame] { frame->evaluateJavaScript(QStringLiteral("Math.random = function () { return 0; };")); });
    QVERIFY(loadPlayer(view, page, QStringLiteral("playing")));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('q-question-text').textContent")), QStringLiteral("q3"));
    // The answers a, b, c come out as b, c, a, while data-answer keeps the saved index. The right
    // answer, saved first, is therefore still number 0 although it now stands last.
    QCOMPARE(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#q-answers .q-answer'),"
                                     " function (e) { return e.getAttribute('data-answer') + e.textContent; }).join('|')")),
             QStringLiteral("1b|2c|0a"));
    QCOMPARE(js(view, QStringLiteral("String(!!document.getElementById('q-counter') || !!document.getElementById('q-timer'))")),
             QStringLiteral("false"));
    for (int i = 0; i < 2; ++i) {
        clickAt(view, QStringLiteral("#q-answers .q-answer[data-answer=\"0\"]"));
        clickAt(view, QStringLiteral("#q-result"));
        // Looked at between judging and going on, while the marks are on the page: one for each of
        // the three answers.
        if (i == 0)
            QCOMPARE(js(view, QStringLiteral("String(document.querySelectorAll('.q-mark').length)")), QStringLiteral("3"));
        clickAt(view, QStringLiteral("#q-result"));
        // The second question drawn is q1, so q2 is the one left out.
        if (i == 0)
            QCOMPARE(js(view, QStringLiteral("document.getElementById('q-question-text').textContent")), QStringLiteral("q1"));
    }
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("over"));
    // Two drawn, both right: the points of the questions played.
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-percent')")), QStringLiteral("100"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('q-eval-text').textContent")),
             QStringLiteral("Výborně, skvělý výsledek!!!"));
}

void TestTmpl11Xvfb::configuratorShowsWholeTexts_data()
{
    // The column name must match the one fetched in the test, which runs once for each row added
    // here.
    QTest::addColumn<double>("scale"); // of the program's font
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5x") << 1.5;
}

// A question and its answers typed as the author types them, in the
// configurator that "Kvíz" opens: every heading and every cell shows its
// whole text, and the table's columns all lie in view.
void TestTmpl11Xvfb::configuratorShowsWholeTexts()
{
    QFETCH(double, scale);
    // Set before the configurator opens, so its tables are laid out with the scaled font from the
    // start.
    const vqtest::ScaledAppFont font(scale);
    const QString question = QStringLiteral("Hlavni mesto Francie?");
    const QStringList typedAnswers{QStringLiteral("Pariz, mesto na Seine"), QStringLiteral("Lyon")};
    // Each table's headings and cells, once the dialog has settled.
    auto clipped = [](QTableView *table) {
        // Joins the findings for the headings and the cells; an empty string means that nothing is
        // cut off.
        const auto shown = [table]() -> QString {
            return vqtest::clippedSections(table->horizontalHeader()) + vqtest::clippedCells(table);
        };
        QString seen;
        // Column widths may still change after typing, so the finding is taken again until it
        // holds still, and the last one is returned.
        vqtest::waitSteady(shown, &seen);
        return seen;
    };
    QString inQuiz = QStringLiteral("the configurator did not open");
    QString inAnswers = QStringLiteral("the answers editor did not open");
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *w) {
        auto *d = qobject_cast<Tmpl11Dialog *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        if (!QTest::qWaitForWindowExposed(d, vqtest::waitMs))
            return int(QDialog::Rejected);
        QTest::mouseClick(d->ui->newQuestButton, Qt::LeftButton);
        // The text cell is a container with the line edit inside it, so the edit has to be looked
        // up among its children.
        QWidget *cell = quizCell(d->table, 0, 3);
        auto *edit = cell ? cell->findChild<QLineEdit *>() : nullptr;
        if (!edit)
            return int(QDialog::Rejected);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, question);
        // The typed text must have reached the question's data before the measurement counts;
        // otherwise "not typed" fails the comparison at the end.
        inQuiz = d->questions.at(0)->text == question ? clipped(d->table) : QStringLiteral("not typed");
        // Queued while the outer handler is still running, because the answers editor opens inside
        // it.
        answers.pushDialog([&](QWidget *inner) {
            auto *editor = qobject_cast<vq::Tmpl11Question *>(inner);
            if (!editor)
                return int(QDialog::Rejected);
            editor->show();
            if (!QTest::qWaitForWindowExposed(editor, vqtest::waitMs))
                return int(QDialog::Rejected);
            QTableView *table = editor->ui->tableView;
            for (int r = 0; r < typedAnswers.size(); ++r) {
                QTest::mouseClick(editor->ui->newAnswerButton, Qt::LeftButton);
                // In the editor's table the answer text is in column 2; the row exists because the
                // button was clicked just before.
                QWidget *cell = table->indexWidget(table->model()->index(r, 2));
                auto *answerEdit = cell ? cell->findChild<QLineEdit *>() : nullptr;
                if (!answerEdit)
                    return int(QDialog::Rejected);
                QTest::mouseClick(answerEdit, Qt::LeftButton);
                QTest::keyClicks(answerEdit, typedAnswers.at(r));
            }
            // Set only after both answers are typed, so an early return leaves the starting text
            // and the final comparison fails with it.
            inAnswers = clipped(table);
            editor->ui->cancelButton->click();
            return editor->result();
        });
        // Returns after the inner handler has closed the editor, so the configurator is rejected
        // with nothing open above it.
        QTest::mouseClick(quizRowButton(d->table, 0, 11), Qt::LeftButton);
        d->reject();
        return d->result();
    });
    trigger("actionInsTmpl11Cfg");
    // Compared outside the handlers, where QCOMPARE can be used; a failure prints what was cut off
    // or which step was not reached.
    QCOMPARE(inQuiz, QString());
    QCOMPARE(inAnswers, QString());
}

// Supplies main() with an application object and runs the class. The moc file is included after it
// because a class with Q_OBJECT in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestTmpl11Xvfb)

#include "tst_tmpl11_xvfb.moc"
