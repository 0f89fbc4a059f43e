// The question bank of a title: the question and answer editors driven
// through their forms, the chapter choice, the two managers and the test
// name dialogs, with the stored rows read back by sqlite3 after a save.

#include "FormChild.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "lists/ChapterOutline.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/AnswerEdit.h"
#include "users/tests/AnswerMan.h"
#include "users/tests/QuestEdit.h"
#include "users/tests/QuestManWidget.h"
#include "users/tests/QuestMoreChaps.h"
#include "users/tests/TestPageDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using vqtest::formChild;

namespace {

// The window title of the answer manager as the tests expect it. One test compares it with the
// open window, another looks for it among the dialogs shown to tell whether the manager opened at
// all.
const QString answerManTitle = QStringLiteral("Správce odpovědí testovacích otázek");

// One chapter of a test's outline: its parent by position in the list (-1
// the root), its description and whether the panel shows it.
struct OutlineChapter {
    int parent = -1;
    QString desc;
    bool shown = true;
};

// The texts are taken untrimmed, because the leading spaces of an entry show the depth of its
// chapter and the tests compare them too.
QStringList comboEntries(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// The rows a data table shows on its page, data columns joined by "|".
QStringList shownRows(const vq::DataTableModel *model)
{
    QStringList rows;
    for (int r = 0; r < model->shownRowCount(); ++r) {
        QStringList cells;
        // Column 0 holds the check box of the row, so the data columns run from 1 up to and
        // including dataColumnCount(). With three data columns a row gives "id|text|chapter", and
        // an empty last cell leaves a trailing bar.
        for (int c = 1; c <= model->dataColumnCount(); ++c)
            cells << model->data(model->index(r, c)).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The row counts within the shown page, as indexWidget() works on the view's cells. The result is
// null when the cell holds no push button, so callers check it before they click.
QPushButton *detailButton(vq::DataTable *table, int row)
{
    const auto *model = qobject_cast<const vq::DataTableModel *>(table->tableView->model());
    return qobject_cast<QPushButton *>(table->tableView->indexWidget(model->index(row, model->firstButtonColumn())));
}

// Clicks the box as a user would, which toggles it: a second call for the same row would take the
// mark off again. The check boxes exist only once the table has been filled. A failed QVERIFY2
// here leaves just this helper, and the calling test goes on.
void markRow(vq::DataTable *table, int row)
{
    auto *box = qobject_cast<QCheckBox *>(table->tableView->indexWidget(table->tableView->model()->index(row, 0)));
    QVERIFY2(box, "the row has no check box");
    box->click();
}

// The page row that shows the id, -1 when none does.
int rowOfId(const vq::DataTableModel *model, int id)
{
    for (int r = 0; r < model->shownRowCount(); ++r)
        if (model->idAt(r) == id)
            return r;
    return -1;
}

} // namespace

// Lets QTest::addColumn() and QFETCH carry an outline in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use of the type
// in a data function.
Q_DECLARE_METATYPE(QList<OutlineChapter>)

class TstQuestionBank : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each test function and around each row of its data,
    // so every row starts with a new title and no questions or answers left by the row before.
    void init();
    void cleanup();

    void newAnswerFields_data();
    void newAnswerFields();
    void existingAnswerShownAndUpdated();
    void goneRowMadeAnew_data();
    void goneRowMadeAnew();
    void markupLoadsNothing_data();
    void markupLoadsNothing();
    void editAnswersOfNewQuestion_data();
    void editAnswersOfNewQuestion();
    void itemPickerFillsItemId();
    void noTitleWritesNothing();

    void chapterBox_data();
    void chapterBox();
    void newQuestionChapter();

    void questionListReadOnFirstShow();
    void deleteMarkedQuestions_data();
    void deleteMarkedQuestions();
    void undeletableQuestionKeepsAnswers();
    void answerList();
    void answerAddedAndEdited();
    void deleteMarkedAnswers_data();
    void deleteMarkedAnswers();

    void nameHashBecomesUnderscore_data();
    void nameHashBecomesUnderscore();
    void pastedHashes();
    void testPageName_data();
    void testPageName();
    void chapterChoice_data();
    void chapterChoice();

private:
    // Saves the title and reads the SQL back with sqlite3.
    QString readBack(const QString &sql);
    int addQuestion(const QString &text, const QString &chapter = QString(), int itemId = 0);
    // The last parameter is a QVariant because the column is also filled with values the editor's
    // check box does not write, such as 2 and an empty text in answerList().
    int addAnswer(int question, int ord, const QString &text, const QVariant &right);
    bool addOutline(const QList<OutlineChapter> &chapters);
};

void TstQuestionBank::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Banka"), 1024, 768));
    // The login ends up in created_by of new rows; newQuestionChapter() reads "ucitel" back from
    // there. When the title cannot be opened, QVERIFY leaves init() before this and QtTest skips
    // the test function.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
}

void TstQuestionBank::cleanup()
{
    closeTitle();
}

QString TstQuestionBank::readBack(const QString &sql)
{
    // sqlite3 reads the file on disk, so the title has to be saved first or the rows just written
    // would be missing. The columns of a row come back joined by "|", which is the form of the
    // expected strings. An SQL error is only printed as a warning; the test then fails on
    // comparing the output.
    title->save();
    const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
    if (!result.ok)
        qWarning("sqlite3: %s", qPrintable(result.err));
    return result.out;
}

int TstQuestionBank::addQuestion(const QString &text, const QString &chapter, int itemId)
{
    // insertQuestion() takes the item id before the chapter, while this helper takes the chapter
    // second, so that tests can name a chapter and leave the item out.
    return title->insertQuestion(text, itemId, chapter);
}

int TstQuestionBank::addAnswer(int question, int ord, const QString &text, const QVariant &right)
{
    // The row is written by SQL and not through the editor, so a test can start from a state that
    // does not depend on the code it checks. The item id is fixed at 0. The callers use the result
    // as the new row's id and take a value above 0 as success.
    return vqtest::execSql(QStringLiteral("insert into answers(quest_id, ord, text, item_id, right, created_by) "
                                          "values(?, ?, ?, 0, ?, 'ucitel');"),
                           {question, ord, text, right});
}

// Gives the chapter at position i the id 100 + i, which lets a parent be named by its position.
// The outline {-1, 0} makes chapter 100 under the root with id 1 and chapter 101 under 100. The
// chapters all go on the active page. Returns false at the first insert that fails, leaving the
// earlier ones in place.
bool TstQuestionBank::addOutline(const QList<OutlineChapter> &chapters)
{
    const int pageId = title->activePageId();
    for (int i = 0; i < chapters.size(); ++i) {
        const OutlineChapter &chapter = chapters.at(i);
        if (vqtest::execSql(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                           "page_id) values(?, ?, ?, ?, 0, ?);"),
                            {100 + i, chapter.parent < 0 ? 1 : 100 + chapter.parent, chapter.desc,
                             chapter.shown ? 1 : 0, pageId})
            < 0)
            return false;
    }
    // The rows were inserted past the title object, so it has to read its chapters again before a
    // chapter box is filled from them.
    title->readChapters();
    return true;
}

// ------------------------------------------------------------ answer editor

void TstQuestionBank::newAnswerFields_data()
{
    QTest::addColumn<QString>("ordTyped");
    QTest::addColumn<QString>("itemTyped");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("ordShown");
    QTest::addColumn<QString>("itemShown");
    QTest::addColumn<QString>("stored");

    // Fields left empty stay empty on the form, but are stored as 0 and not as null.
    QTest::newRow("empty fields") << "" << "" << false << "" << "" << "0|0|0|Sedm";
    QTest::newRow("numbers") << "3" << "17" << true << "3" << "17" << "3|17|1|Sedm";
    // The text is typed key by key, and the keys that are not digits leave no trace: "-2x" shows 2
    // and "a5" shows 5. No negative number can be entered this way.
    QTest::newRow("no sign, no letters") << "-2x" << "a5" << false << "2" << "5" << "2|5|0|Sedm";
    QTest::newRow("largest") << "2147483647" << "2147483647" << false << "2147483647" << "2147483647"
                             << "2147483647|2147483647|0|Sedm";
    // The first ten digits give 2147483647, the largest 32-bit signed integer. The eleventh key
    // would make it 21474836470, so the field must still show the first ten digits and store that
    // number.
    QTest::newRow("past the largest") << "21474836470" << "" << false << "2147483647" << ""
                                      << "2147483647|0|0|Sedm";
}

void TstQuestionBank::newAnswerFields()
{
    QFETCH(QString, ordTyped);
    QFETCH(QString, itemTyped);
    QFETCH(bool, right);
    QFETCH(QString, ordShown);
    QFETCH(QString, itemShown);
    QFETCH(QString, stored);

    const int question = addQuestion(QStringLiteral("Kolik je 3 + 4?"));
    QVERIFY(question > 0);
    // Answers the dialogs a test opens. Each pushDialog() queues one handler, and the handlers are
    // used in the order they were queued, also when a dialog opens from within another one. They
    // have to be queued before the call that opens the dialog, as the test reads their results
    // right after that call.
    vqtest::ModalAnswerer answerer;
    vq::AnswerEdit editor(question, title);
    QSignalSpy changed(&editor, &vq::AnswerEdit::dataChanged);
    QString idShown;
    QString ordSeen;
    QString itemSeen;
    answerer.pushDialog([&](QWidget *dialog) {
        idShown = formChild<QLineEdit>(dialog, "lineEditID")->text();
        QTest::keyClicks(formChild<QTextEdit>(dialog, "textEdit"), QStringLiteral("Sedm"));
        // Typed as keys and not set with setText(), because setText() goes past a line edit's
        // validator and would not show how the field treats unwanted characters.
        QTest::keyClicks(formChild<QLineEdit>(dialog, "lineEditOrd"), ordTyped);
        QTest::keyClicks(formChild<QLineEdit>(dialog, "lineEditID2"), itemTyped);
        if (right)
            formChild<QCheckBox>(dialog, "checkBox")->click();
        // Read before OK is clicked, so these are the texts the user sees, checked apart from the
        // values that get stored.
        ordSeen = formChild<QLineEdit>(dialog, "lineEditOrd")->text();
        itemSeen = formChild<QLineEdit>(dialog, "lineEditID2")->text();
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    // The id -1 asks for a new row. The form then shows a text in place of the id, and OK inserts
    // instead of updating.
    editor.setDetail(-1, 0, 0);
    editor.detailExec();

    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Editace odpovědi"));
    QCOMPARE(idShown, QStringLiteral("Nová odpověď"));
    QCOMPARE(ordSeen, ordShown);
    QCOMPARE(itemSeen, itemShown);
    // One OK must report one change. The lists read their rows again after an edit, and a missing
    // signal would leave them showing the old ones.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!editor.isVisible());
    QCOMPARE(readBack(QStringLiteral("select ord, item_id, right, text from answers where quest_id = %1;")
                          .arg(question)),
             stored);
}

void TstQuestionBank::existingAnswerShownAndUpdated()
{
    const int question = addQuestion(QStringLiteral("Kolik je 3 + 4?"));
    // Inserted directly instead of through addAnswer(), as that sets the item id to 0 and this
    // test needs a different number in every field to see that none are mixed up.
    const int answer = vqtest::execSql(QStringLiteral("insert into answers(quest_id, ord, text, item_id, right) "
                                                      "values(?, 4, 'sedm', 9, 1);"),
                                       {question});
    QVERIFY(answer > 0);
    vqtest::ModalAnswerer answerer;
    vq::AnswerEdit editor(question, title);
    QStringList seen;
    answerer.pushDialog([&](QWidget *dialog) {
        seen << formChild<QLineEdit>(dialog, "lineEditID")->text()
             << formChild<QTextEdit>(dialog, "textEdit")->toPlainText()
             << formChild<QLineEdit>(dialog, "lineEditOrd")->text()
             << formChild<QLineEdit>(dialog, "lineEditID2")->text()
             << (formChild<QCheckBox>(dialog, "checkBox")->isChecked() ? "right" : "wrong")
             << (formChild<QLineEdit>(dialog, "lineEditID")->isReadOnly() ? "read-only" : "editable");
        // The apostrophes would end the string literal if the text were pasted into the SQL
        // statement unescaped, so this also checks how the update passes its values.
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Sedm 'kusů'"));
        // The answer was stored as right, so this click clears the box and the stored 1 has to
        // become 0.
        formChild<QCheckBox>(dialog, "checkBox")->click();
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    editor.setDetail(answer, 0, 1);
    editor.detailExec();
    QCOMPARE(seen, (QStringList{QString::number(answer), "sedm", "4", "9", "right", "read-only"}));
    // The count tells an update from an insert: a second row would give 2. SQLite allows plain
    // columns next to count(*), and with a single row they are the values of that row. The order
    // and the item id were not touched and must survive the save.
    QCOMPARE(readBack(QStringLiteral("select count(*), ord, item_id, right, text from answers;")),
             QStringLiteral("1|4|9|0|Sedm 'kusů'"));

    // Storno keeps the row as it is.
    answerer.pushDialog([&](QWidget *dialog) {
        formChild<QLineEdit>(dialog, "lineEditOrd")->setText(QStringLiteral("8"));
        formChild<QPushButton>(dialog, "stornoButton")->click();
        return int(QDialog::Rejected);
    });
    // No new setDetail() is needed: the editor still holds the same answer and opens on it again.
    // The 8 typed before Storno must not reach the row, which keeps its order 4.
    editor.detailExec();
    QCOMPARE(readBack(QStringLiteral("select ord from answers;")), QStringLiteral("4"));
}

// A row deleted elsewhere while the list still showed it: the editor opens
// as for a new row and OK makes one.
void TstQuestionBank::goneRowMadeAnew_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("question") << true;
    QTest::newRow("answer") << false;
}

void TstQuestionBank::goneRowMadeAnew()
{
    QFETCH(bool, question);
    const int owner = addQuestion(QStringLiteral("Otázka"));
    // The id was valid once and its row is removed below, so the editor gets a number that looks
    // like an existing row and has to find out by itself that nothing is there.
    const int gone = question ? addQuestion(QStringLiteral("Smazaná")) : addAnswer(owner, 1, "Smazaná", 0);
    QVERIFY(gone > 0);
    QVERIFY(vqtest::execSql(question ? QStringLiteral("delete from questions where id = ?;")
                                     : QStringLiteral("delete from answers where id = ?;"),
                            {gone})
            >= 0);
    vqtest::ModalAnswerer answerer;
    // Both editors derive from TableDetailDialog, so one test body can drive either of them
    // through the same pointer.
    std::unique_ptr<vq::TableDetailDialog> editor;
    if (question)
        editor.reset(new vq::QuestEdit(title));
    else
        editor.reset(new vq::AnswerEdit(owner, title));
    QString idShown;
    QString textShown;
    answerer.pushDialog([&](QWidget *dialog) {
        // The two forms name their id field differently, "lineEdit" for a question and
        // "lineEditID" for an answer, while the text field and the OK button have the same names
        // in both.
        idShown = formChild<QLineEdit>(dialog, question ? "lineEdit" : "lineEditID")->text();
        textShown = formChild<QTextEdit>(dialog, "textEdit")->toPlainText();
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Nová"));
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    editor->setDetail(gone, 0, 0);
    // Looks detailExec up by name in the editor's meta-object, so the base class pointer is
    // enough. Within one thread the call is made directly, and the dialog is already closed when
    // the next line compares what the handler saw.
    QMetaObject::invokeMethod(editor.get(), "detailExec");
    QCOMPARE(idShown, question ? QStringLiteral("Nová otázka") : QStringLiteral("Nová odpověď"));
    QCOMPARE(textShown, QString());
    const QString table = question ? QStringLiteral("questions") : QStringLiteral("answers");
    // An update of the missing id would change no row and lose the text without a word. Counting
    // the rows with the new text shows that a row was really inserted, and only once.
    QCOMPARE(readBack(QStringLiteral("select count(*) from %1 where text = 'Nová';").arg(table)), QStringLiteral("1"));
}

// Stored markup is shown as rich text, but nothing that it names is read.
void TstQuestionBank::markupLoadsNothing_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("question") << true;
    QTest::newRow("answer") << false;
}

void TstQuestionBank::markupLoadsNothing()
{
    QFETCH(bool, question);
    // A real, readable picture is needed. With a missing file the load would come back empty in
    // any case and the test would prove nothing.
    const QString picture = dir->path() + QStringLiteral("/tajne.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QUrl url = QUrl::fromLocalFile(picture);
    const QString markup = QStringLiteral("<p><b>Kolik</b> jablek? <img src=\"%1\"></p>").arg(url.toString());
    const int owner = addQuestion(question ? markup : QStringLiteral("Otázka"));
    const int id = question ? owner : addAnswer(owner, 1, markup, 0);
    QVERIFY(id > 0);
    vqtest::ModalAnswerer answerer;
    std::unique_ptr<vq::TableDetailDialog> editor;
    if (question)
        editor.reset(new vq::QuestEdit(title));
    else
        editor.reset(new vq::AnswerEdit(owner, title));
    QString plain;
    QVariant loaded;
    bool bold = false;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *text = formChild<QTextEdit>(dialog, "textEdit");
        text->resize(300, 200);
        text->document()->setTextWidth(280);
        // Asking for the size forces the layout, and laying out is when a text document requests
        // its pictures. Without a width and this call the picture might not have been requested
        // before the check.
        text->document()->documentLayout()->documentSize();
        plain = text->toPlainText();
        // toHtml() writes bold text with this font weight. Finding it shows that the markup was
        // taken as formatting and not shown as plain characters.
        bold = text->toHtml().contains(QLatin1String("font-weight:600"));
        // resource() returns a cached picture or else asks the document and its editor to load
        // one, so a null result means that neither the layout nor this direct request read the
        // file. The same QUrl was used in the markup, so the lookup key fits.
        loaded = text->document()->resource(QTextDocument::ImageResource, url);
        return int(QDialog::Rejected);
    });
    editor->setDetail(id, 0, 0);
    QMetaObject::invokeMethod(editor.get(), "detailExec");
    // Only the start is compared, because the picture leaves a placeholder character after the
    // words.
    QVERIFY2(plain.startsWith(QLatin1String("Kolik jablek?")), qPrintable(plain));
    QVERIFY(bold);
    QVERIFY2(loaded.isNull(), "the picture named in the text was read");
}

// "Upravit odpovědi" on a new question stores it first; the answer manager
// opens only when that succeeded.
void TstQuestionBank::editAnswersOfNewQuestion_data()
{
    QTest::addColumn<bool>("insertFails");
    QTest::newRow("stored") << false;
    QTest::newRow("insert fails") << true;
}

void TstQuestionBank::editAnswersOfNewQuestion()
{
    QFETCH(bool, insertFails);
    // The trigger aborts every insert into questions, which makes storing fail in the database
    // while the editor and its form work as usual.
    if (insertFails)
        QVERIFY(vqtest::execSql(QStringLiteral("create trigger no_question before insert on questions "
                                               "begin select raise(abort, 'no'); end;"))
                >= 0);
    vqtest::ModalAnswerer answerer;
    vq::QuestEdit editor(title);
    QString idAfter;
    QString managerQuestion;
    answerer.pushDialog([&](QWidget *dialog) {
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Kolik je 2 + 2?"));
        QTest::keyClicks(formChild<QLineEdit>(dialog, "lineEditID2"), QStringLiteral("5"));
        // click() returns only after the dialog it opens has been closed. The answer manager is
        // therefore handled by the second queued handler while this one is still running, and the
        // id is read afterwards.
        formChild<QPushButton>(dialog, "editAnsButton")->click();
        idAfter = formChild<QLineEdit>(dialog, "lineEdit")->text();
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    // When the insert fails no manager is expected, so no handler is queued for one. The message
    // that appears instead is looked up later with sawText().
    if (!insertFails) {
        answerer.pushDialog([&](QWidget *dialog) {
            managerQuestion = formChild<QLineEdit>(dialog, "lineEdit")->text();
            qobject_cast<QDialog *>(dialog)->reject();
            return int(QDialog::Rejected);
        });
    }
    editor.setDetail(-1, 0, 0);
    editor.detailExec();

    QStringList titles;
    for (const vqtest::ModalAnswerer::Shown &shown : answerer.shown())
        titles << shown.title;
    if (insertFails) {
        // After the failed insert the id field shows -1, the number that stands for a new row, so
        // the question still counts as not stored.
        QCOMPARE(idAfter, QStringLiteral("-1"));
        QVERIFY(answerer.sawText(QStringLiteral("Novou otázku se nepodařilo vytvořit.")));
        QVERIFY2(!titles.contains(answerManTitle), qPrintable(titles.join(QLatin1Char(','))));
        // The handler clicks OK after the failure as well. That second attempt hits the same
        // trigger and must not leave a row either.
        QCOMPARE(readBack(QStringLiteral("select count(*) from questions;")), QStringLiteral("0"));
        return;
    }
    const QString stored = readBack(QStringLiteral("select id from questions;"));
    QCOMPARE(idAfter, stored);
    // The editor comes first and the manager second, with no message between or after them.
    QCOMPARE(titles, (QStringList{"Editace otázky", answerManTitle}));
    QCOMPARE(managerQuestion, QStringLiteral("Kolik je 2 + 2?"));
    // The later OK updated the question made for the answers.
    QCOMPARE(readBack(QStringLiteral("select count(*), item_id, text from questions;")),
             QStringLiteral("1|5|Kolik je 2 + 2?"));
}

void TstQuestionBank::itemPickerFillsItemId()
{
    // The picker can only choose an item that exists, so one is put on the active page first.
    const int itemId = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                                      "layer, src) values(?, 'text', 0, 0, 10, 10, 1, 'x');"),
                                       {title->activePageId()});
    QVERIFY(itemId > 0);
    vqtest::ModalAnswerer answerer;
    vq::QuestEdit editor(title);
    QString afterPick;
    QString afterCancel;
    answerer.pushDialog([&](QWidget *dialog) {
        formChild<QPushButton>(dialog, "chooseButton")->click();
        afterPick = formChild<QLineEdit>(dialog, "lineEditID2")->text();
        formChild<QPushButton>(dialog, "chooseButton")->click();
        afterCancel = formChild<QLineEdit>(dialog, "lineEditID2")->text();
        return int(QDialog::Rejected);
    });
    // Answers the first click on the choose button. pickItem() selects the item by id, and the
    // picker's own result is passed on; a dialog of another type or an item not found counts as
    // cancelled.
    answerer.pushDialog([&](QWidget *picker) {
        auto *list = qobject_cast<vq::ShowMediaList *>(picker);
        return list && list->pickItem(itemId) ? list->result() : int(QDialog::Rejected);
    });
    // Answers the second click. Cancelling must keep the id picked before and not clear the field.
    answerer.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    editor.setDetail(-1, 0, 0);
    editor.detailExec();
    QCOMPARE(afterPick, QString::number(itemId));
    QCOMPARE(afterCancel, QString::number(itemId));
}

void TstQuestionBank::noTitleWritesNothing()
{
    const int question = addQuestion(QStringLiteral("Zůstane"));
    vqtest::ModalAnswerer answerer;
    // Both editors get no title here. They must still open, take input and close without touching
    // the database; the question added above lives in the open title and shows whether anything
    // was written there.
    vq::QuestEdit questions(nullptr);
    vq::AnswerEdit answers(question, nullptr);
    answerer.pushDialog([](QWidget *dialog) {
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Nová"));
        // Without a title the question cannot be stored, so the answer manager must not open. The
        // count of two dialogs at the end covers this, as a third one would raise it.
        formChild<QPushButton>(dialog, "editAnsButton")->click();
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    answerer.pushDialog([](QWidget *dialog) {
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Nová"));
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    questions.setDetail(-1, 0, 0);
    questions.detailExec();
    answers.setDetail(-1, 0, 0);
    answers.detailExec();
    questions.setDetail(question, 0, 0);
    // The id is that of an existing question, so the refusal comes from the missing title and not
    // from an unknown row.
    QVERIFY(!questions.deleteCurrent());
    QCOMPARE(answerer.shown().size(), 2);
    QCOMPARE(readBack(QStringLiteral("select (select count(*) from questions), (select count(*) from answers);")),
             QStringLiteral("1|0"));
}

// ------------------------------------------------------------ chapter box

void TstQuestionBank::chapterBox_data()
{
    QTest::addColumn<QList<OutlineChapter>>("outline");
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("stored");

    // Each level of depth adds one space before the entry, and an empty entry stands first. This
    // outline gives "", "Čísla", " Zlomky", "Geometrie", so Zlomky has index 2 and Geometrie index
    // 3. Tags are left out of the entries.
    const QList<OutlineChapter> numbers{{-1, QStringLiteral("<p>Čísla</p>")},
                                        {0, QStringLiteral("<p><b>Zlomky</b></p>")},
                                        {-1, QStringLiteral("Geometrie")}};
    QTest::newRow("depth 1") << numbers << "Zlomky" << QStringList{"", "Čísla", " Zlomky", "Geometrie"} << 2
                             << "Zlomky";
    QTest::newRow("depth 0") << numbers << "Geometrie" << QStringList{"", "Čísla", " Zlomky", "Geometrie"} << 3
                             << "Geometrie";
    // Spaces around the stored chapter do not keep it from matching: "  Zlomky " finds the entry
    // at index 2, and OK stores it back without them.
    QTest::newRow("trimmed chapter text") << numbers << "  Zlomky " << QStringList{"", "Čísla", " Zlomky", "Geometrie"}
                                          << 2 << "Zlomky";
    QTest::newRow("no chapter") << numbers << "" << QStringList{"", "Čísla", " Zlomky", "Geometrie"} << 0 << "";
    // The question keeps just the chapter's text, so two chapters with the same text cannot be
    // told apart. The entry at depth 0 wins: index 4 is chosen although the one at depth 2 comes
    // earlier, at index 3.
    QTest::newRow("same text at depths 2 and 0")
        << QList<OutlineChapter>{{-1, QStringLiteral("Úvod")},
                                 {0, QStringLiteral("Část")},
                                 {1, QStringLiteral("Zlomky")},
                                 {-1, QStringLiteral("Zlomky")}}
        << "Zlomky" << QStringList{"", "Úvod", " Část", "  Zlomky", "Zlomky"} << 4 << "Zlomky";
    // A chapter that is not in the outline gets an entry of its own before the empty one and is
    // selected. Otherwise opening the question and clicking OK would wipe its chapter.
    QTest::newRow("unknown chapter") << numbers << "Neznámá" << QStringList{"Neznámá", "", "Čísla", " Zlomky", "Geometrie"}
                                     << 0 << "Neznámá";
    QTest::newRow("unknown chapter with quotes")
        << numbers << "Pythagorova 'věta'" << QStringList{"Pythagorova 'věta'", "", "Čísla", " Zlomky", "Geometrie"}
        << 0 << "Pythagorova 'věta'";
    // A chapter whose description has no visible text gets no entry, but its child keeps the
    // indent of depth 1. The child is at index 1, right after the empty entry.
    QTest::newRow("empty description")
        << QList<OutlineChapter>{{-1, QStringLiteral("<p> </p>")}, {0, QStringLiteral("Desetinná čísla")}}
        << "Desetinná čísla" << QStringList{"", " Desetinná čísla"} << 1 << "Desetinná čísla";
    // A hidden chapter is left out while its child stays, still indented. A question that belongs
    // to the hidden chapter is then treated like one with an unknown chapter and gets the extra
    // entry in front.
    QTest::newRow("hidden chapter")
        << QList<OutlineChapter>{{-1, QStringLiteral("Skrytá"), false}, {0, QStringLiteral("Vidět")}}
        << "Skrytá" << QStringList{"Skrytá", "", " Vidět"} << 0 << "Skrytá";
}

void TstQuestionBank::chapterBox()
{
    QFETCH(QList<OutlineChapter>, outline);
    QFETCH(QString, chapter);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    QFETCH(QString, stored);

    QVERIFY(addOutline(outline));
    const int question = addQuestion(QStringLiteral("Kolik?"), chapter);
    vqtest::ModalAnswerer answerer;
    vq::QuestEdit editor(title);
    QStringList shown;
    int shownCurrent = -1;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *box = formChild<QComboBox>(dialog, "chapter");
        shown = comboEntries(box);
        shownCurrent = box->currentIndex();
        // OK is clicked without touching the box, so the stored value shows what a mere look at
        // the question does to its chapter.
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    editor.setDetail(question, 0, 0);
    editor.detailExec();
    QCOMPARE(shown, entries);
    QCOMPARE(shownCurrent, current);
    QCOMPARE(readBack(QStringLiteral("select chapter from questions;")), stored);
}

void TstQuestionBank::newQuestionChapter()
{
    QVERIFY(addOutline({{-1, QStringLiteral("Čísla")}, {0, QStringLiteral("Zlomky")}}));
    vqtest::ModalAnswerer answerer;
    vq::QuestEdit editor(title);
    QSignalSpy changed(&editor, &vq::QuestEdit::dataChanged);
    QString idShown;
    answerer.pushDialog([&](QWidget *dialog) {
        idShown = formChild<QLineEdit>(dialog, "lineEdit")->text();
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Co je 'čitatel'?"));
        // Index 2 is " Zlomky", after the empty entry and "Čísla". The indent belongs to the
        // display, and the stored chapter is "Zlomky".
        formChild<QComboBox>(dialog, "chapter")->setCurrentIndex(2);
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    editor.setDetail(-1, 0, 0);
    editor.detailExec();
    QCOMPARE(idShown, QStringLiteral("Nová otázka"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(readBack(QStringLiteral("select text, chapter, item_id, created_by from questions;")),
             QStringLiteral("Co je 'čitatel'?|Zlomky|0|ucitel"));
}

// ------------------------------------------------------------ managers

void TstQuestionBank::questionListReadOnFirstShow()
{
    // The line break in the text must come out as a space in the table, where a question takes one
    // line.
    const int first = addQuestion(QStringLiteral("První\notázka"), QStringLiteral("Zlomky"));
    vq::QuestManWidget list;
    QCOMPARE(list.objectName(), QStringLiteral("QuestManWidget"));
    // Added after the list was made but before it is shown. It can appear in the list only if the
    // rows are read at the first show and not in the constructor.
    const int second = addQuestion(QStringLiteral("Druhá"));
    QVERIFY(!list.isFilled());
    QCOMPARE(list.model()->totalRows(), 0);
    list.show();
    QVERIFY(list.isFilled());
    QStringList headers;
    for (int c = 0; c < list.model()->columnCount(); ++c)
        headers << list.model()->headerData(c, Qt::Horizontal).toString();
    // The first and last headings are empty: they belong to the check box and to the detail
    // button.
    QCOMPARE(headers, (QStringList{"", "ID", "Text", "Kapitola", ""}));
    QCOMPARE(shownRows(list.model()), (QStringList{QStringLiteral("%1|První otázka|Zlomky").arg(first),
                                                   QStringLiteral("%1|Druhá|").arg(second)}));
    QCOMPARE(list.model()->pageSize(), 10);

    // A new question through "Přidat..." shows up at once.
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *dialog) {
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Třetí"));
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    formChild<QPushButton>(&list, "butAdd")->click();
    QCOMPARE(list.model()->totalRows(), 3);
    // The new question has the highest id and comes third, so it is found at row 2, and column 2
    // is its text.
    QCOMPARE(list.model()->data(list.model()->index(2, 2)).toString(), QStringLiteral("Třetí"));

    // The detail button of a row edits that question, and the list shows the change.
    QString idShown;
    answerer.pushDialog([&](QWidget *dialog) {
        idShown = formChild<QLineEdit>(dialog, "lineEdit")->text();
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("Druhá, opravená"));
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    // The row is looked up by id, so the test does not depend on where the second question stands
    // after the insert.
    QPushButton *detail = detailButton(list.table(), rowOfId(list.model(), second));
    QVERIFY(detail);
    QCOMPARE(detail->text(), QStringLiteral("Detail"));
    detail->click();
    QCOMPARE(idShown, QString::number(second));
    QCOMPARE(list.model()->data(list.model()->index(rowOfId(list.model(), second), 2)).toString(),
             QStringLiteral("Druhá, opravená"));
}

void TstQuestionBank::deleteMarkedQuestions_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");

    // The expected string lists each remaining question with the number of its answers, so
    // "A:2|B:1" means A with two and B with one. With nothing marked the question is still asked,
    // and Ano then deletes nothing.
    QTest::newRow("nothing marked, Ano") << QList<int>() << int(QMessageBox::Yes) << "A:2|B:1";
    QTest::newRow("first marked, Ano") << QList<int>{0} << int(QMessageBox::Yes) << "B:1";
    // With no questions left, group_concat() has no rows to join and gives null, which sqlite3
    // prints as an empty text.
    QTest::newRow("both marked, Ano") << QList<int>{0, 1} << int(QMessageBox::Yes) << "";
    QTest::newRow("first marked, Ne") << QList<int>{0} << int(QMessageBox::No) << "A:2|B:1";
}

void TstQuestionBank::deleteMarkedQuestions()
{
    QFETCH(QList<int>, marked);
    QFETCH(int, answer);
    QFETCH(QString, left);

    const int a = addQuestion(QStringLiteral("A"));
    const int b = addQuestion(QStringLiteral("B"));
    QVERIFY(addAnswer(a, 1, "a1", 1) > 0);
    QVERIFY(addAnswer(a, 2, "a2", 0) > 0);
    QVERIFY(addAnswer(b, 1, "b1", 1) > 0);
    vq::QuestManWidget list;
    // Shown before marking, as the list is empty and has no check boxes until its first show.
    list.show();
    for (const int row : marked)
        markRow(list.table(), row);
    vqtest::ModalAnswerer answerer;
    QStringList asked;
    QList<int> buttons;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // Another kind of dialog is rejected and leaves the lists empty, so the comparison below
        // fails instead of the test crashing on a null pointer.
        if (!box)
            return int(QDialog::Rejected);
        asked << box->windowTitle() << box->text() << box->button(QMessageBox::Yes)->text()
              << box->button(QMessageBox::No)->text();
        buttons << int(box->icon()) << int(box->standardButton(box->defaultButton()));
        return answer;
    });
    formChild<QPushButton>(&list, "butDel")->click();
    QCOMPARE(asked, (QStringList{"", "Opravdu chcete smazat označené položky?", "Ano", "Ne"}));
    QCOMPARE(buttons, (QList<int>{int(QMessageBox::Question), int(QMessageBox::Yes)}));
    // One confirmation and nothing more: a failed delete would add a message of its own.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(readBack(QStringLiteral("select group_concat(text || ':' || (select count(*) from answers "
                                     "where quest_id = questions.id), '|') from questions;")),
             left);
    // The expected row count follows from the bars: "A:2|B:1" has one bar and so two questions,
    // while an empty string stands for none and must not be counted as one.
    QCOMPARE(list.model()->totalRows(), left.isEmpty() ? 0 : left.count(QLatin1Char('|')) + 1);
}

void TstQuestionBank::undeletableQuestionKeepsAnswers()
{
    const int kept = addQuestion(QStringLiteral("Držená"));
    const int gone = addQuestion(QStringLiteral("Pryč"));
    QVERIFY(addAnswer(kept, 1, "k1", 1) > 0);
    QVERIFY(addAnswer(kept, 2, "k2", 0) > 0);
    QVERIFY(addAnswer(gone, 1, "g1", 1) > 0);
    // The trigger blocks the delete of this one question, so a single run has both a delete that
    // fails and one that succeeds.
    QVERIFY(vqtest::execSql(QStringLiteral("create trigger keep_question before delete on questions "
                                           "when old.id = %1 begin select raise(abort, 'kept'); end;")
                                .arg(kept))
            >= 0);
    vq::QuestManWidget list;
    list.show();
    // The question that cannot be deleted stands before the other in the list, so the test also
    // shows that one failure does not stop the rest.
    markRow(list.table(), rowOfId(list.model(), kept));
    markRow(list.table(), rowOfId(list.model(), gone));
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *) { return int(QMessageBox::Yes); });
    QString failure;
    int failureIcon = -1;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        failure = box ? box->text() : QString();
        failureIcon = box ? int(box->icon()) : -1;
        return int(QMessageBox::Ok);
    });
    formChild<QPushButton>(&list, "butDel")->click();
    QCOMPARE(failure, QStringLiteral("Otázka s ID %1 nelze smazat.").arg(kept));
    QCOMPARE(failureIcon, int(QMessageBox::Critical));
    // Both answers of the kept question must survive while that of the deleted one is gone. If the
    // answers were removed for good before their question was known to be deletable, k1 and k2
    // would be lost. The inner select fixes the order in which the texts are joined.
    QCOMPARE(readBack(QStringLiteral("select group_concat(text, '|') from (select text from answers order by id);")),
             QStringLiteral("k1|k2"));
    QCOMPARE(readBack(QStringLiteral("select group_concat(text, '|') from questions;")), QStringLiteral("Držená"));
    QCOMPARE(shownRows(list.model()), (QStringList{QStringLiteral("%1|Držená|").arg(kept)}));
}

void TstQuestionBank::answerList()
{
    const int question = addQuestion(QStringLiteral("Seřaď"));
    const int other = addQuestion(QStringLiteral("Jiná"));
    // The answers are inserted in the order 3, 1, 2, 0, so a list sorted by id or left unsorted
    // would differ from the expected one. Their right values are 1, 2, an empty text and 0, and
    // only the 1 is shown as "Ano".
    const int third = addAnswer(question, 3, "třetí", 1);
    const int first = addAnswer(question, 1, "první", 2);
    const int second = addAnswer(question, 2, "druhá", QStringLiteral(""));
    const int zero = addAnswer(question, 0, "nultá", 0);
    // An answer of another question, which must not appear in the list.
    QVERIFY(addAnswer(other, 1, "cizí", 1) > 0);
    vqtest::ModalAnswerer answerer;
    QStringList rows;
    QStringList headers;
    QString questionText;
    QString windowTitle;
    QPointer<vq::AnswerMan> manager;
    answerer.pushDialog([&](QWidget *dialog) {
        manager = qobject_cast<vq::AnswerMan *>(dialog);
        if (!manager)
            return int(QDialog::Rejected);
        windowTitle = manager->windowTitle();
        questionText = formChild<QLineEdit>(dialog, "lineEdit")->text();
        rows = shownRows(manager->model());
        for (int c = 0; c < manager->model()->columnCount(); ++c)
            headers << manager->model()->headerData(c, Qt::Horizontal).toString();
        manager->reject();
        return int(QDialog::Rejected);
    });
    // The constructor itself runs the dialog, so the handler has to be queued before it and has
    // finished when it returns. The object is not kept or deleted here, as it deletes itself once
    // closed.
    new vq::AnswerMan(question);
    QCOMPARE(windowTitle, answerManTitle);
    QCOMPARE(questionText, QStringLiteral("Seřaď"));
    QCOMPARE(headers, (QStringList{"", "ID", "Text", "Pořadí", "Správně", ""}));
    QCOMPARE(rows, (QStringList{QStringLiteral("%1|nultá|0|Ne").arg(zero), QStringLiteral("%1|první|1|Ne").arg(first),
                                QStringLiteral("%1|druhá|2|Ne").arg(second),
                                QStringLiteral("%1|třetí|3|Ano").arg(third)}));
    // Closed, it goes by itself.
    QVERIFY(manager);
    // The deletion is deferred: the manager still exists right after the constructor returns and
    // goes only when events are processed. The QPointer turns null at that moment, which ends the
    // wait.
    VQ_WAIT_VERIFY(!manager, QStringLiteral("the answer manager is still there"));
}

void TstQuestionBank::answerAddedAndEdited()
{
    const int question = addQuestion(QStringLiteral("Kolik je 1 + 1?"));
    QVERIFY(addAnswer(question, 2, "tři", 0) > 0);
    vqtest::ModalAnswerer answerer;
    QStringList afterAdd;
    QStringList afterEdit;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *manager = qobject_cast<vq::AnswerMan *>(dialog);
        if (!manager)
            return int(QDialog::Rejected);
        formChild<QPushButton>(dialog, "addButton")->click();
        afterAdd = shownRows(manager->model());
        // The added answer has order 1 and the older one order 2, so the new one is now in row 0
        // and the detail button there edits it.
        QPushButton *detail = detailButton(manager->table(), 0);
        if (detail)
            detail->click();
        afterEdit = shownRows(manager->model());
        manager->reject();
        return int(QDialog::Rejected);
    });
    // The second handler answers the add button and the third one the detail button, both while
    // the manager's own handler is still running.
    answerer.pushDialog([](QWidget *dialog) {
        formChild<QTextEdit>(dialog, "textEdit")->setPlainText(QStringLiteral("dvě"));
        QTest::keyClicks(formChild<QLineEdit>(dialog, "lineEditOrd"), QStringLiteral("1"));
        formChild<QCheckBox>(dialog, "checkBox")->click();
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    answerer.pushDialog([](QWidget *dialog) {
        formChild<QLineEdit>(dialog, "lineEditOrd")->setText(QStringLiteral("3"));
        formChild<QPushButton>(dialog, "okButton")->click();
        return int(QDialog::Accepted);
    });
    new vq::AnswerMan(question);
    const QString added = readBack(QStringLiteral("select id from answers where text = 'dvě';"));
    QCOMPARE(afterAdd.size(), 2);
    QCOMPARE(afterAdd.first(), QStringLiteral("%1|dvě|1|Ano").arg(added));
    // The edit moves the answer from order 1 to 3, past the other one with 2, so it has to change
    // from the first row to the last. This shows that the list is sorted again and not just
    // repainted.
    QCOMPARE(afterEdit.last(), QStringLiteral("%1|dvě|3|Ano").arg(added));
    QCOMPARE(readBack(QStringLiteral("select quest_id, ord, right from answers where id = %1;").arg(added)),
             QStringLiteral("%1|3|1").arg(question));
}

void TstQuestionBank::deleteMarkedAnswers_data()
{
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("left");
    QTest::newRow("nothing marked") << false << "x|y";
    QTest::newRow("second marked") << true << "x";
}

void TstQuestionBank::deleteMarkedAnswers()
{
    QFETCH(bool, mark);
    QFETCH(QString, left);
    const int question = addQuestion(QStringLiteral("Otázka"));
    QVERIFY(addAnswer(question, 1, "x", 1) > 0);
    QVERIFY(addAnswer(question, 2, "y", 0) > 0);
    vqtest::ModalAnswerer answerer;
    QStringList listed;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *manager = qobject_cast<vq::AnswerMan *>(dialog);
        if (!manager)
            return int(QDialog::Rejected);
        if (mark)
            markRow(manager->table(), 1);
        formChild<QPushButton>(dialog, "deleteButton")->click();
        listed = shownRows(manager->model());
        manager->reject();
        return int(QDialog::Rejected);
    });
    // Answers the confirmation. It appears even when nothing is marked, and Yes then removes
    // nothing.
    answerer.pushDialog([](QWidget *) { return int(QMessageBox::Yes); });
    new vq::AnswerMan(question);
    QVERIFY(answerer.sawText(QStringLiteral("Opravdu chcete smazat označené položky?")));
    QCOMPARE(listed.size(), left.count(QLatin1Char('|')) + 1);
    QCOMPARE(readBack(QStringLiteral("select group_concat(text, '|') from (select text from answers order by ord);")),
             left);
    // Deleting answers must leave the question they belong to in place.
    QCOMPARE(readBack(QStringLiteral("select count(*) from questions;")), QStringLiteral("1"));
}

// ------------------------------------------------------------ name dialogs

void TstQuestionBank::nameHashBecomesUnderscore_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("typed a#b") << "" << 0 << "a#b" << "a_b" << 3;
    // The character typed at position 1 moves the cursor to 2. If the field's text were simply set
    // anew, the cursor would jump to the end, at 3.
    QTest::newRow("typed inside") << "ab" << 1 << "#" << "a_b" << 2;
    // Two hashes in a row also show a jumping cursor: if it went to the end after the first, the
    // second would land there and give "_ab_" instead of "__ab".
    QTest::newRow("typed at the start") << "ab" << 0 << "##" << "__ab" << 2;
    QTest::newRow("no hash") << "ab" << 2 << "c" << "abc" << 3;
}

void TstQuestionBank::nameHashBecomesUnderscore()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);

    vq::TestPageDialog dialog(start, QString(), title);
    auto *name = formChild<QLineEdit>(&dialog, "leName");
    name->setCursorPosition(cursor);
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), shown);
    QCOMPARE(name->cursorPosition(), cursorAfter);
}

void TstQuestionBank::pastedHashes()
{
    vq::TestPageDialog dialog(QStringLiteral("xy"), QString(), title);
    auto *name = formChild<QLineEdit>(&dialog, "leName");
    name->setCursorPosition(1);
    // Pasting brings several hashes in one change, so both have to be replaced at once. Three
    // characters go in at position 1, which gives "x_1_y" with the cursor at 1 + 3 = 4.
    QApplication::clipboard()->setText(QStringLiteral("#1#"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("x_1_y"));
    QCOMPARE(name->cursorPosition(), 4);
}

void TstQuestionBank::testPageName_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("nameShown");
    QTest::addColumn<QString>("result");

    // The result is the name and the chapter joined by "#". That is why a name may not contain
    // one: the first hash has to mark where the chapter begins. A choice of -1 leaves the box as
    // the dialog set it.
    QTest::newRow("name and chapter") << "Test 1" << "Zlomky" << -1 << "Test 1" << "Test 1#Zlomky";
    // With the empty entry chosen the result is the bare name, without a trailing "#".
    QTest::newRow("empty entry chosen") << "Test 1" << "Zlomky" << 0 << "Test 1" << "Test 1";
    QTest::newRow("no chapter") << "Test 1" << "" << -1 << "Test 1" << "Test 1";
    // The chapter is passed in without its indent and still finds the entry, but the result takes
    // the entry's text as it is, with the space. The question editor differs here, as it stores
    // the chapter trimmed.
    QTest::newRow("sub-chapter keeps its indent") << "Test 2" << "Sčítání" << -1 << "Test 2" << "Test 2# Sčítání";
    // A hash in the name handed to the constructor is replaced as well, not only one that is
    // typed.
    QTest::newRow("hash in the page name") << "Test#3" << "" << -1 << "Test_3" << "Test_3";
    // A chapter missing from the outline is kept in the result, as in the question editor.
    QTest::newRow("unknown chapter") << "Test 4" << "Jiná" << -1 << "Test 4" << "Test 4#Jiná";
}

void TstQuestionBank::testPageName()
{
    QFETCH(QString, pageName);
    QFETCH(QString, chapter);
    QFETCH(int, choose);
    QFETCH(QString, nameShown);
    QFETCH(QString, result);

    QVERIFY(addOutline({{-1, QStringLiteral("Zlomky")}, {0, QStringLiteral("Sčítání")}}));
    vq::TestPageDialog dialog(pageName, chapter, title);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Název a kapitola testu"));
    QCOMPARE(formChild<QLineEdit>(&dialog, "leName")->text(), nameShown);
    if (choose >= 0)
        formChild<QComboBox>(&dialog, "cbChap")->setCurrentIndex(choose);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    formChild<QPushButton>(&dialog, "butOK")->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.testPageName(), result);
}

void TstQuestionBank::chapterChoice_data()
{
    QTest::addColumn<int>("choose");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("chapter");
    QTest::newRow("empty entry accepted") << -1 << true << int(QDialog::Accepted) << "";
    // Index 2 is the second given chapter, because the dialog puts an empty entry at 0. The text
    // comes back with the same spaces it was given with.
    QTest::newRow("second chapter") << 2 << true << int(QDialog::Accepted) << "  Zlomky";
    // chapter() still returns the selected entry after Storno, so a caller has to look at the
    // result before using it.
    QTest::newRow("Storno") << 1 << false << int(QDialog::Rejected) << "Čísla";
}

void TstQuestionBank::chapterChoice()
{
    QFETCH(int, choose);
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(QString, chapter);

    vq::QuestMoreChaps dialog({QStringLiteral("Čísla"), QStringLiteral("  Zlomky")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Výběr kapitoly"));
    auto *box = formChild<QComboBox>(&dialog, "comboBox");
    QCOMPARE(comboEntries(box), (QStringList{"", "Čísla", "  Zlomky"}));
    QCOMPARE(box->currentIndex(), 0);
    if (choose >= 0)
        box->setCurrentIndex(choose);
    // Shown with show(), which returns at once, so the button can be clicked from the test itself
    // and no queued handler is needed.
    dialog.show();
    formChild<QPushButton>(&dialog, ok ? "butOK" : "butCancel")->click();
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.chapter(), chapter);
}

// Makes the main() that sets up the application and runs the slots. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstQuestionBank)
#include "tst_questionbank.moc"
