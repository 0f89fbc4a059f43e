// The insert actions of notes, key notes and jumps of the main window and
// going to a page chosen in the jump dialog, run on a small title the test
// builds and read back from the saved file with the sqlite3 tool.

#include "HtmlEditPage.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "editors/HtmlEdit.h"
#include "items/JumpItem.h"
#include "items/NoteItem.h"
#include "mainwindow/MainWindow.h"
#include "props/JumpDialog.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;

namespace {

// How the test answers the dialog of an insert action: the editor's text, or
// the jump dialog's choice and page list entry.
struct Answer
{
    // False cancels the dialog whatever its class, and the other fields are then ignored.
    bool accept = true;
    QString typed;
    // Object name of the radio button to check; the default is the one for a page taken from the
    // list.
    QString choice = QStringLiteral("rbJmpPgOrd");
    // Zero-based index in the page list, so 1 picks the second page; -1 leaves the list with
    // nothing selected.
    int entry = 0;
};

// The dialog's class decides which fields of the answer are used: the note editor takes the text,
// the jump dialog the choice and the entry. A dialog of another class is rejected, so a row that
// expects an item then finds none.
int answerDialog(QWidget *dialog, const Answer &answer)
{
    if (!answer.accept)
        return QDialog::Rejected;
    if (auto *editor = qobject_cast<vq::HtmlEdit *>(dialog)) {
        // With no text given the editor is accepted untouched, which is how a row gets the
        // editor's own empty document.
        if (!answer.typed.isEmpty())
            vqtest::setHtmlEditPlainText(editor, answer.typed);
        return QDialog::Accepted;
    }
    if (qobject_cast<vq::JumpDialog *>(dialog)) {
        auto *button = dialog->findChild<QRadioButton *>(answer.choice);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
        if (!button || !combo)
            return QDialog::Rejected;
        combo->setCurrentIndex(answer.entry);
        button->setChecked(true);
        return QDialog::Accepted;
    }
    return QDialog::Rejected;
}

} // namespace

// Lets an Answer travel through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class TestInsertNotes : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so no row sees the items or page visits of another.
    void init();
    void cleanup();
    void insert_data();
    void insert();
    void insertRefused_data();
    void insertRefused();
    void gotoPage_data();
    void gotoPage();

private:
    QStringList saved(const QString &sql);
    void trigger(const char *action);

    MainWindow *window = nullptr;
};

void TestInsertNotes::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Poznámky"), 800, 600));
    // Ids 1 to 3 must be free and the page list must hold just these three pages, because the rows
    // count list entries from the first one.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("delete from pages;")));
    QVERIFY(vqtest::addPage(1, 1, 0, false, {}, 0));
    QVERIFY(vqtest::addPage(2, 2, 0, false, {}, 0));
    QVERIFY(vqtest::addPage(3, 3, 0, false, {}, 0));
    QVERIFY(title->commitChanges());
    // The pages were written to the database directly, so the cached page list is read again
    // before a page is made active.
    title->reloadPageCache();
    QVERIFY(title->setActivePage(1) > 0);

    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // This login is what the insert test expects in created_by.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    vq::titlecontext::homeMode = 0;
    showPage(QSize(400, 300));
    title->showActPage();
    // A centre with fractions: the corner is truncated toward zero after the
    // offset is taken.
    scene->setSceneRect(-1000, -1000, 3000, 3000);
    view->centerOn(110.5, 90.75);
}

void TestInsertNotes::cleanup()
{
    closeTitle();
}

// Commits first, because the rows are read from the file by a separate sqlite3 process that cannot
// see an open transaction. A failed commit comes back as a line of text in place of the rows.
QStringList TestInsertNotes::saved(const QString &sql)
{
    if (!title->commitChanges())
        return {QStringLiteral("commit failed")};
    return vqtest::sqliteLines(dir->titlePath(), sql);
}

// Finds the action by its object name. A failed check returns from this helper only; the caller
// runs on, with the test already marked as failed.
void TestInsertNotes::trigger(const char *action)
{
    QAction *found = window->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(found, action);
    // The menus enable the insert actions with an editable page; the test
    // asks for the action's own slot.
    found->setEnabled(true);
    // QAction::trigger does nothing on a disabled action. The slot's dialog opens during this
    // call, so callers queue their answers beforehand.
    found->trigger();
}

void TestInsertNotes::insert_data()
{
    // An empty type means that no item may be saved. A src between asterisks is a fragment the
    // stored HTML must contain; without them the whole value must match.
    QTest::addColumn<QString>("action");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<QString>("src");

    Answer typed;
    typed.typed = QStringLiteral("Pozor na <b>");
    // The typed <b> is plain text, so it must be stored escaped and not as a bold tag.
    QTest::newRow("note") << "actionInsNote" << typed << "note" << QString() << "*Pozor na &lt;b&gt;*";
    // An untouched note is one empty line.
    QTest::newRow("note with an empty text") << "actionInsNote" << Answer() << "note" << QString()
                                             << "*<div><br></div>*";
    QTest::newRow("key note") << "actionInsKeyNote" << typed << "note"
                              << ":/general/resources/images/key.png" << "*Pozor na &lt;b&gt;*";
    Answer cancelled;
    cancelled.accept = false;
    QTest::newRow("note cancelled") << "actionInsNote" << cancelled << QString() << QString() << QString();

    Answer second;
    // Entry 1 is the second page, whose id 2 is then expected in src.
    second.entry = 1;
    QTest::newRow("jump to the second page") << "actionInsJump" << second << "jump" << QString() << "2";
    Answer previous;
    previous.choice = QStringLiteral("rbJmpPrevPg");
    QTest::newRow("jump to the previous page") << "actionInsJump" << previous << "jump" << QString() << "-1";
    Answer history;
    history.choice = QStringLiteral("rbJmpHistPg");
    QTest::newRow("jump back in the history") << "actionInsJump" << history << "jump" << QString() << "-999";
    // No page chosen and neither special choice: the same value as the
    // previous page.
    Answer none;
    none.entry = -1;
    QTest::newRow("jump without a page") << "actionInsJump" << none << "jump" << QString() << "-1";
    // This row and the category rows give the same answer as the plain jump to page 2; what tells
    // their saved items apart is prev_img.
    QTest::newRow("animation") << "actionInsAnimJump" << second << "jump"
                               << ":/general/resources/images/anim.png" << "2";
    QTest::newRow("category 1") << "actionInsCat1Page" << second << "jump"
                                << ":/general/resources/images/jump_zajimavosti.png" << "2";
    QTest::newRow("category 2") << "actionInsCat2Page" << second << "jump"
                                << ":/general/resources/images/jump_mpv.png" << "2";
    QTest::newRow("category 3") << "actionInsCat3Page" << second << "jump"
                                << ":/general/resources/images/video.png" << "2";
    QTest::newRow("jump cancelled") << "actionInsJump" << cancelled << QString() << QString() << QString();
}

void TestInsertNotes::insert()
{
    QFETCH(QString, action);
    QFETCH(Answer, answer);
    QFETCH(QString, type);
    QFETCH(QString, prevImg);
    QFETCH(QString, src);

    vqtest::ModalAnswerer answers;
    answers.pushDialog([answer](QWidget *dialog) { return answerDialog(dialog, answer); });
    // Taken before the action runs, so the expected corner comes from the view as the insert finds
    // it.
    const QPointF c = window->viewCenterScenePos();
    trigger(action.toLatin1().constData());

    if (type.isEmpty()) {
        QCOMPARE(saved(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("0")});
        return;
    }
    // The id comes last, at index 11, so that the comparison can take the first 11 fields and
    // leave it for the scene lookup.
    const QStringList rows = saved(QStringLiteral(
        "select type, left, top, width, height, layer, coalesce(prev_img, ''), snap_accept, snap_revoke, "
        "created_by, pg_id, id from items;"));
    QCOMPARE(rows.size(), 1);
    const QStringList fields = rows.first().split(QLatin1Char('|'));
    // The corner is the centre less half of the 32 x 32 icon, cut to an integer: a centre of
    // 110.5, 90.75 gives 94.5, 74.75 and so 94, 74, where rounding would give 95, 75.
    QCOMPARE(fields.mid(0, 11).join(QLatin1Char('|')),
             QStringLiteral("%1|%2|%3|32|32|112|%4|2|1|ucitel|1")
                 .arg(type)
                 .arg(int(c.x() - 16.0))
                 .arg(int(c.y() - 16.0))
                 .arg(prevImg));
    // Read by a query of its own and joined again, since a note's HTML may hold line breaks or the
    // column separator.
    const QString stored = saved(QStringLiteral("select coalesce(src, '') from items;")).join(QLatin1Char('\n'));
    if (src.startsWith(QLatin1Char('*')))
        QVERIFY2(stored.contains(src.mid(1, src.size() - 2)), qPrintable(stored));
    else
        QCOMPARE(stored, src);
    QGraphicsItem *item = scene->getItemById(fields.at(11).toInt());
    QVERIFY(item);
    if (type != QLatin1String("note")) {
        QVERIFY(dynamic_cast<vq::JumpItem *>(item));
        return;
    }
    auto *note = dynamic_cast<vq::NoteItem *>(item);
    QVERIFY(note);
    // Opened again and accepted with nothing changed, a note that names no
    // font of its own keeps its text byte for byte.
    note->src = QStringLiteral("<html><body><p>Poznámka</p></body></html>");
    // The object and its row get the same text, so any later difference comes from the editor.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set src = ? where id = ?;"), {note->src, note->id}) >= 0);
    // Hex keeps the value on one line and shows every changed byte.
    const QStringList before = saved(QStringLiteral("select hex(src) from items;"));
    answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::HtmlEdit *>(dialog) ? 1 : 0; });
    note->editHtml();
    QCOMPARE(saved(QStringLiteral("select hex(src) from items;")), before);
}

void TestInsertNotes::insertRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("note") << "actionInsNote";
    QTest::newRow("jump") << "actionInsJump";
}

void TestInsertNotes::insertRefused()
{
    QFETCH(QString, action);
    QSqlQuery query;
    // The temporary trigger belongs to this connection and makes each insert into items fail with
    // the message "refused".
    QVERIFY(query.exec(QStringLiteral("create temp trigger refuse before insert on items "
                                      "begin select raise(abort, 'refused'); end")));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) { return answerDialog(dialog, Answer()); });
    // Answers the message box that follows the accepted dialog.
    answers.push(QMessageBox::Ok);
    trigger(action.toLatin1().constData());
    // Dropped ahead of the checks below, which can leave the test early.
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse")));
    QVERIFY(answers.sawText(QStringLiteral("Položku se nepodařilo uložit do titulu, protože databáze titulu hlásí "
                                           "„refused“.")));
    // An item whose row was refused must not remain on the scene under the id -1.
    QVERIFY(!scene->getItemById(-1));
    QCOMPARE(saved(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("0")});
}

void TestInsertNotes::gotoPage_data()
{
    // The pages are activated in this order after init has already activated page 1. With 1, 3, 2
    // the previous page is 3; with an empty list there is none and page 1 stays.
    QTest::addColumn<QList<int>>("visited");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("expected");

    Answer third;
    third.entry = 2;
    QTest::newRow("a page of the list") << QList<int>{1} << third << 3;
    Answer previous;
    previous.choice = QStringLiteral("rbJmpPrevPg");
    QTest::newRow("the previous page") << QList<int>{1, 3, 2} << previous << 3;
    QTest::newRow("no previous page") << QList<int>{} << previous << 1;
    Answer history;
    history.choice = QStringLiteral("rbJmpHistPg");
    QTest::newRow("history goes nowhere") << QList<int>{1, 3} << history << 3;
    Answer cancelled = third;
    cancelled.accept = false;
    QTest::newRow("cancelled") << QList<int>{1} << cancelled << 1;
}

void TestInsertNotes::gotoPage()
{
    QFETCH(QList<int>, visited);
    QFETCH(Answer, answer);
    QFETCH(int, expected);

    for (int page : visited)
        QVERIFY(title->setActivePage(page) > 0);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([answer](QWidget *dialog) { return answerDialog(dialog, answer); });
    trigger("actionGotoPage");
    // The page is made current through a queued call.
    QCoreApplication::processEvents();
    QCOMPARE(title->activePageId(), expected);
    // The dialog is the one the jump inserts use, but here it must not create an item.
    QCOMPARE(saved(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("0")});
}

QTEST_MAIN(TestInsertNotes)
#include "tst_insertnotes.moc"
