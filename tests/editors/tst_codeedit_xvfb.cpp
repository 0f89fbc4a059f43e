// The code editor on a real display, driven by xdotool as a user drives it:
// the script editor opened from a script item's context menu with its search,
// editing keys and saving, the id labels on the page, a newly inserted script
// item cancelled, the title's styles with their preview, another user's item
// and the MathML item.

#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "editors/CodeEdit.h"
#include "editors/CodeTextEdit.h"
#include "editors/ShowStyles.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/MathMLItem.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// Runs the code editor inside a real title window and checks its effects in the editor's own
// state, in the item or group in memory, and in the database row read through readBack(). QtTest
// calls init() before each test function and data row, so a test starts with no editors and an
// empty page, adds what it needs, opens an editor, acts on it and waits for the result. The
// window, vq::openTitle and the active page are shared, so no test may rely on ids or item
// pointers from an earlier one. A modal dialog blocks the code that opened it, so its answer is
// queued in a ModalAnswerer beforehand.
class TstCodeEditXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests in the order they are declared, except for the
    // reserved names: this one runs once at the start, init() before every test, and a slot ending
    // in _data supplies the rows for the test it is named after.
    void initTestCase();
    void init();
    void searchStepsAndEscape();
    void typingAndKeys();
    void saveStoresUnindented();
    void idLabelsOnThePage();
    void newScriptItemCancelled_data();
    void newScriptItemCancelled();
    void stylesWithPreview();
    void otherUsersItemRefused();
    void groupScript_data();
    void groupScript();
    void mathMLItemTakesSavedSource();

private:
    // Null when the scene has no view, since value(0) on an empty list gives a default value;
    // openFromMenu() and idLabelsOnThePage() use the result unchecked.
    QGraphicsView *pageView() const { return window->varnelScene()->views().value(0); }
    // A row on the active page, shown as a page item after the page is built again.
    int insertRow(const QString &type, const QString &src, const QString &script, const QString &owner);
    // Callers test the result: newScriptItemCancelled() expects null here once the item has been
    // removed.
    vq::GraphicsFileItem *shownItem(int id) const { return window->varnelScene()->getFileItemById(id); }
    vq::ScriptItem *addScriptItem(const QString &src);
    // Right click on the item, "Upravit..." in its menu: the editor it shows,
    // focused in its code.
    vq::CodeEdit *openFromMenu(vq::ScriptItem *item);
    bool key(const QString &keys);
    // The label is looked up by its object name, so renaming statusLabel in the form breaks every
    // check of the status text.
    QString status(vq::CodeEdit *editor) const
    {
        return editor->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
    }
    static bool anyMatchHighlight(vq::CodeTextEdit *edit);
    // Text about the last input step, printed when a check on it fails. openFromMenu() also writes
    // its own reasons here, so one string explains both a failed xdotool run and a missing menu or
    // entry.
    QString lastXdo;
};

// Preferences are loaded before the window is opened. A failure here makes QtTest skip all the
// tests, so they can use window and vq::openTitle without checking them.
void TstCodeEditXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("kodeditor"), QStringLiteral("Editor kódu")));
}

// Editors are deleted at once, not with deleteLater(), so that none is left when the test begins.
// newScriptItemCancelled() depends on this: it waits for any editor child of the window, and a
// leftover one would end that wait too early.
void TstCodeEditXvfb::init()
{
    for (vq::CodeEdit *editor : window->findChildren<vq::CodeEdit *>())
        delete editor;
    // Each test starts on an empty page: its items lie where the last ones did.
    QSqlQuery query;
    query.prepare(QStringLiteral("delete from items where pg_id = ?"));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY(query.exec());
    // The rows were deleted directly in the database, so the scene still shows the old items until
    // the page is built again.
    vq::openTitle->showActPage();
}

// Returns the new row's id, or -1 when the insert fails. Every row gets the same rectangle, so two
// rows on one page lie on top of each other. The page is built again here, so look items up by id
// after the last insert instead of keeping pointers from before it.
int TstCodeEditXvfb::insertRow(const QString &type, const QString &src, const QString &script, const QString &owner)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, script, "
                                 "zoom, created_by) values(?, ?, 200, 150, 120, 80, 1, '', ?, ?, '1:1', ?)"));
    // The values are bound by position and must follow the order of the question marks: page,
    // type, src, script, owner. The numbers and the empty region between them are literals in the
    // statement.
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(script);
    query.addBindValue(owner);
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    vq::openTitle->showActPage();
    return id;
}

// Goes through the window's own insertion, unlike insertRow(), which writes the row directly. The
// cast gives null if the page shows no script item under the new id, so callers check the result
// first.
vq::ScriptItem *TstCodeEditXvfb::addScriptItem(const QString &src)
{
    const int id = window->insertScriptItem(src, true);
    return dynamic_cast<vq::ScriptItem *>(shownItem(id));
}

// Takes xdotool key names such as "ctrl+f" or "KP_Enter". The key goes to whatever has the X
// focus, not to a chosen widget, and the application handles it later in its event loop. A true
// result therefore doesn't mean the key has taken effect; callers wait for the change they expect.
bool TstCodeEditXvfb::key(const QString &keys)
{
    return vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys}, &lastXdo);
}

// Opens the editor by real mouse clicks: a right click on the item's centre, then a left click on
// the menu entry. Returns null when a click can't be sent, no menu appears or the entry is
// missing, with the reason in lastXdo.
vq::CodeEdit *TstCodeEditXvfb::openFromMenu(vq::ScriptItem *item)
{
    QGraphicsItem *drawn = item->graphicsItem();
    // The item's centre goes from scene to viewport to screen coordinates, because xdotool works
    // in screen pixels. The mapping follows the view's current scroll and zoom.
    const QPoint global =
        pageView()->viewport()->mapToGlobal(pageView()->mapFromScene(drawn->sceneBoundingRect().center()));
    // With --sync xdotool waits until the pointer has moved before it clicks; otherwise the click
    // could land at the old position. Button 3 is the right button.
    if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                         QString::number(global.y()), QStringLiteral("click"), QStringLiteral("3")},
                        &lastXdo))
        return nullptr;
    QMenu *menu = nullptr;
    // The menu opens only once the event loop has handled the click, so it is polled for. The
    // lambda writes to the outer variable, which stays null if the wait runs out.
    vqtest::waitUntil([&menu]() {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu != nullptr;
    });
    if (!menu) {
        lastXdo = QStringLiteral("no context menu");
        return nullptr;
    }
    QAction *edit = nullptr;
    // The entry is found by its visible Czech text, so a change of that caption or of the
    // interface language ends in the "no entry" branch below.
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Upravit..."))
            edit = action;
    if (!edit) {
        lastXdo = QStringLiteral("no \"Upravit...\" entry");
        return nullptr;
    }
    const QPoint entry = menu->mapToGlobal(menu->actionGeometry(edit).center());
    if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(entry.x()),
                         QString::number(entry.y()), QStringLiteral("click"), QStringLiteral("1")},
                        &lastXdo))
        return nullptr;
    vq::CodeEdit *editor = nullptr;
    // Being visible is not enough: the tests send keys straight after this, and keys sent before
    // the code widget has the focus would go elsewhere. The editor is asked for again on every
    // poll, since the item may not have one yet.
    vqtest::waitUntil([&editor, item]() {
        editor = item->scriptEditorWindow();
        return editor && editor->isVisible() && QApplication::focusWidget() == editor->codeWidget();
    });
    if (!editor || QApplication::focusWidget() != editor->codeWidget())
        lastXdo = QStringLiteral("the editor did not get the focus");
    return editor;
}

// Looks at the formats laid over each block's layout, where a syntax highlighter puts its colours,
// not at the character formats of the document. The colour must be exactly Qt::yellow; any other
// shade counts as no highlight.
bool TstCodeEditXvfb::anyMatchHighlight(vq::CodeTextEdit *edit)
{
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.format.background().color() == QColor(Qt::yellow))
                return true;
    return false;
}

void TstCodeEditXvfb::searchStepsAndEscape()
{
    // Has to exist before Ctrl+F is pressed, because the search prompt is modal and is answered
    // from this queue.
    vqtest::ModalAnswerer answers;
    vq::ScriptItem *item = addScriptItem(QStringLiteral("abcabc"));
    QVERIFY(item);
    QPointer<vq::CodeEdit> editor = openFromMenu(item);
    QVERIFY2(editor, qPrintable(lastXdo));
    vq::CodeTextEdit *edit = editor->codeWidget();
    QCOMPARE(edit->toPlainText(), QStringLiteral("abcabc"));
    // The search is expected to select the first match from the cursor, so the start position is
    // fixed here. "abcabc" then has matches at 0 and 3, and the first selection runs from 0 to 3.
    edit->moveCursor(QTextCursor::Start);

    answers.pushValue(QStringLiteral("abc"));
    QVERIFY2(key(QStringLiteral("ctrl+f")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(status(editor), QStringLiteral("Text \"abc\" nalezen 2 krát."));
    QCOMPARE(answers.last().text, QStringLiteral("Prohledat kód"));
    QCOMPARE(edit->textCursor().selectionStart(), 0);
    QCOMPARE(edit->textCursor().position(), 3);
    QVERIFY(anyMatchHighlight(edit));

    // Stepping wraps at both ends. With two matches F3 goes from 0 to 3, the next F3 from 3 back
    // to 0, and Shift+F3 from 0 back to 3. Each wait is on a position that differs from the one
    // before, so it can't pass until the key has been handled.
    QVERIFY2(key(QStringLiteral("F3")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(edit->textCursor().selectionStart(), 3);
    QCOMPARE(status(editor), QStringLiteral("2. výskyt z 2"));
    QVERIFY2(key(QStringLiteral("F3")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(edit->textCursor().selectionStart(), 0);
    QCOMPARE(status(editor), QStringLiteral("1. výskyt z 2"));
    QVERIFY2(key(QStringLiteral("shift+F3")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(edit->textCursor().selectionStart(), 3);

    // Escape in a search only clears it; the next one closes the editor.
    QVERIFY2(key(QStringLiteral("Escape")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(editor->editorState(), vq::CodeEdit::Idle);
    QVERIFY(status(editor).isEmpty());
    QVERIFY(!anyMatchHighlight(edit));
    QVERIFY(editor->isVisible());
    QVERIFY2(key(QStringLiteral("Escape")), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(!editor->isVisible(), QStringLiteral("still shown"));
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    // Kept by the item, with its text.
    QCOMPARE(item->scriptEditorWindow(), editor.data());
}

void TstCodeEditXvfb::typingAndKeys()
{
    vqtest::ModalAnswerer answers;
    vq::ScriptItem *item = addScriptItem(QStringLiteral("abcabc"));
    QVERIFY(item);
    vq::CodeEdit *editor = openFromMenu(item);
    QVERIFY2(editor, qPrintable(lastXdo));
    vq::CodeTextEdit *edit = editor->codeWidget();
    // Its visibility shows whether a search is on: it appears after Ctrl+F and must be gone once
    // typing has ended the search.
    auto *cancelFound = editor->findChild<QPushButton *>(QStringLiteral("butCancelFound"));

    edit->moveCursor(QTextCursor::Start);
    answers.pushValue(QStringLiteral("abc"));
    QVERIFY2(key(QStringLiteral("ctrl+f")), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(cancelFound->isVisible(), status(editor));
    // Moves the cursor off the selected match, so that the typed x is appended and gives "abcabcx"
    // instead of replacing the first "abc".
    edit->moveCursor(QTextCursor::End);
    QVERIFY2(key(QStringLiteral("x")), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(edit->toPlainText(), QStringLiteral("abcabcx"));
    QVERIFY(!cancelFound->isVisible());
    QVERIFY(status(editor).isEmpty());
    QVERIFY(!anyMatchHighlight(edit));
    QCOMPARE(editor->editorState(), vq::CodeEdit::Idle);

    // One key press: the text and cursor position before it, the key, and the text and cursor
    // position expected after it. Positions count characters from the start of the document, line
    // breaks included.
    struct Step {
        QString text;
        int cursor;
        QString keys;
        QString after;
        int cursorAfter;
    };
    // The indent is 4. Tab at column 5 fills up to 8 with three spaces; Shift+Tab at 6 goes back
    // to 4. Home goes first to the first non-blank at 4, and from there to 0. Return copies the
    // indent, so the cursor ends at 6 + 1 + 4 = 11, while keypad Enter adds the bare line break
    // and ends at 7.
    const QList<Step> steps = {
        {QStringLiteral("abcde"), 5, QStringLiteral("Tab"), QStringLiteral("abcde   "), 8},
        {QStringLiteral("      x"), 6, QStringLiteral("shift+Tab"), QStringLiteral("    x"), 4},
        {QStringLiteral("    x"), 5, QStringLiteral("Home"), QStringLiteral("    x"), 4},
        {QStringLiteral("    x"), 4, QStringLiteral("Home"), QStringLiteral("    x"), 0},
        {QStringLiteral("    ab"), 6, QStringLiteral("Return"), QStringLiteral("    ab\n    "), 11},
        {QStringLiteral("    ab"), 6, QStringLiteral("KP_Enter"), QStringLiteral("    ab\n"), 7},
    };
    for (const Step &step : steps) {
        edit->setPlainText(step.text);
        QTextCursor at = edit->textCursor();
        at.setPosition(step.cursor);
        edit->setTextCursor(at);
        QVERIFY2(key(step.keys), qPrintable(lastXdo));
        // Text and cursor are both compared because the Home steps leave the text alone. No step
        // starts in its own end state, so the wait can't succeed before the key arrives; keep that
        // true for new steps.
        VQ_WAIT_VERIFY(edit->toPlainText() == step.after && edit->textCursor().position() == step.cursorAfter,
                       step.keys + QStringLiteral(": ") + edit->toPlainText() + QStringLiteral(" at ")
                           + QString::number(edit->textCursor().position()));
        // In a dialog Enter can also press the default button, so this checks that Return and
        // keypad Enter stayed in the text.
        QVERIFY(editor->isVisible());
    }
    // Keypad Enter leaves the line as it was typed: nothing follows later.
    QCoreApplication::processEvents();
    QCOMPARE(edit->toPlainText(), QStringLiteral("    ab\n"));
}

void TstCodeEditXvfb::saveStoresUnindented()
{
    vqtest::ModalAnswerer answers;
    vq::ScriptItem *item = addScriptItem(QString());
    QVERIFY(item);
    const int id = item->id;
    vq::CodeEdit *editor = openFromMenu(item);
    QVERIFY2(editor, qPrintable(lastXdo));
    editor->codeWidget()->setPlainText(
        QStringLiteral("function f(a) {\n    if (a) {\n        q.show(  a,   1 );\n    }\n}"));
    QString problem;
    const QPoint save = editor->butSave->mapToGlobal(editor->butSave->rect().center());
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(save.x()),
                             QString::number(save.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    // Saving drops the indent of each line and shrinks runs of spaces to one: "        q.show(  a,
    // 1 );" is stored as "q.show( a, 1 );". Line breaks stay.
    const QString stored = QStringLiteral("function f(a) {\nif (a) {\nq.show( a, 1 );\n}\n}");
    // The click arrives through the X server, so the save is waited for; the checks after it rely
    // on it being finished.
    VQ_WAIT_COMPARE(editor->isSaved(), true);
    QVERIFY(editor->isVisible());
    QCOMPARE(item->src, stored);
    QCOMPARE(readBack(QStringLiteral("select src from items where id = %1;").arg(id)).trimmed(), stored);
    // A new editor on the stored text shows it indented again.
    item->adoptCodeEdit(nullptr);
    item->editScript();
    vq::CodeEdit *reopened = item->scriptEditorWindow();
    QVERIFY(reopened && reopened != editor);
    QCOMPARE(reopened->codeWidget()->toPlainText(),
             QStringLiteral("function f(a) {\n    if (a) {\n        q.show( a, 1 );\n    }\n}"));
}

void TstCodeEditXvfb::idLabelsOnThePage()
{
    vqtest::ModalAnswerer answers;
    vq::ScriptItem *item = addScriptItem(QStringLiteral("q.show();"));
    QVERIFY(item);
    vq::CodeEdit *editor = openFromMenu(item);
    QVERIFY2(editor, qPrintable(lastXdo));
    // Worked out before the editor is moved, in screen coordinates. The same point is used below
    // both to keep the editor out of the way and as a pixel position in the screenshot.
    const QPoint centre = pageView()->viewport()->mapToGlobal(
        pageView()->mapFromScene(item->graphicsItem()->sceneBoundingRect().center()));
    // The editor away from the item.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    editor->move(screen.right() - editor->frameGeometry().width(), screen.bottom() - editor->frameGeometry().height());
    VQ_WAIT_VERIFY(!editor->frameGeometry().contains(centre), QStringLiteral("the editor covers the item"));
    // Pixels of the semi-transparent yellow label box around the item's
    // centre, whatever lies under it.
    const auto yellowPixels = [&centre]() {
        const QImage shot = vqtest::rootScreenShot(QDir::temp().filePath(QStringLiteral("codeedit_ids.png")));
        int count = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -30; dx <= 30; ++dx) {
                const QColor c = shot.pixelColor(centre + QPoint(dx, dy));
                if (c.red() > 190 && c.green() > 190 && c.blue() < 90)
                    ++count;
            }
        return count;
    };
    // Counted with the editor already out of the way but the labels still off, so yellow that was
    // there before doesn't count. The label is taken as shown when more than 10 pixels are added.
    const int before = yellowPixels();
    const auto labelShown = [&yellowPixels, before]() { return yellowPixels() > before + 10; };
    // trigger() runs the connected slots before it returns, so the state can be compared at once;
    // only the drawing on the screen has to be waited for.
    editor->visibleIdsAction->trigger();
    QCOMPARE(editor->editorState(), vq::CodeEdit::IdsShown);
    QVERIFY(editor->showIdsButton->isChecked());
    VQ_WAIT_VERIFY(labelShown(), QStringLiteral("no id label over the item: %1 yellow pixels, %2 before").arg(yellowPixels()).arg(before));
    // Escape from xdotool goes to the focused window, so the editor is activated and its focus
    // awaited first. This Escape must end the label mode and leave the editor open, as the checks
    // at the end show.
    editor->activateWindow();
    editor->codeWidget()->setFocus();
    VQ_WAIT_VERIFY(QApplication::focusWidget() == editor->codeWidget(), QStringLiteral("no focus"));
    QVERIFY2(key(QStringLiteral("Escape")), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(!labelShown(), QStringLiteral("the id label stays"));
    QCOMPARE(editor->editorState(), vq::CodeEdit::Idle);
    QVERIFY(!editor->showIdsButton->isChecked());
    QVERIFY(!editor->visibleIdsAction->isChecked());
    QVERIFY(editor->isVisible());
}

// The save decides what a later cancel may undo: without one the new item goes away with its
// editor, after one both stay.
void TstCodeEditXvfb::newScriptItemCancelled_data()
{
    QTest::addColumn<bool>("saveFirst");
    QTest::newRow("cancelled before a save") << false;
    QTest::newRow("cancelled after a save") << true;
}

void TstCodeEditXvfb::newScriptItemCancelled()
{
    QFETCH(bool, saveFirst);
    vqtest::ModalAnswerer answers;
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionInsScript"), &lastXdo), qPrintable(lastXdo));
    // A QPointer, because cancelling before a save destroys the editor; it then becomes null
    // instead of dangling.
    QPointer<vq::CodeEdit> editor;
    VQ_WAIT_VERIFY(!window->findChildren<vq::CodeEdit *>().isEmpty(), QStringLiteral("no editor"));
    for (vq::CodeEdit *candidate : window->findChildren<vq::CodeEdit *>())
        if (candidate->isNewItem())
            editor = candidate;
    QVERIFY(editor);
    // Read now, since the editor may no longer exist when the page and the database are checked.
    const int id = editor->editedId();
    QVERIFY(shownItem(id));
    VQ_WAIT_VERIFY(editor->isVisible() && QTest::qWaitForWindowExposed(editor), QStringLiteral("not shown"));
    if (saveFirst) {
        editor->codeWidget()->setPlainText(QStringLiteral("q.next();"));
        // click() runs the save before it returns, so isSaved() needs no wait, unlike after a
        // click sent by xdotool.
        editor->butSave->click();
        QVERIFY(editor->isSaved());
    }
    QString problem;
    const QPoint cancel = editor->butCancel->mapToGlobal(editor->butCancel->rect().center());
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(cancel.x()),
                             QString::number(cancel.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(!editor || !editor->isVisible(), QStringLiteral("still shown"));
    // Closing after the cancel deletes nothing more.
    if (editor)
        editor->close();
    // Carries out any pending deleteLater() now. A destroyed editor may until then be merely
    // hidden, and the isNull() check below would see it as still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(editor.isNull(), !saveFirst);
    QCOMPARE(shownItem(id) != nullptr, saveFirst);
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id = %1;").arg(id)).trimmed(),
             saveFirst ? QStringLiteral("1") : QStringLiteral("0"));
    if (saveFirst) {
        auto *item = dynamic_cast<vq::ScriptItem *>(shownItem(id));
        QVERIFY(item);
        QCOMPARE(item->scriptEditorWindow(), editor.data());
    }
    // Neither cancel may bring up a question or a message, so the list of dialogs shown must be
    // empty.
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
}

void TstCodeEditXvfb::stylesWithPreview()
{
    vqtest::ModalAnswerer answers;
    // Filled in by the dialog handlers and compared after they have run. QVERIFY and QCOMPARE
    // leave the function with a plain return, so they can't be used in lambdas that return an int.
    QStringList previewClasses;
    bool previewWithoutParent = false;
    // Handles the style editor while the menu command is still waiting for it. If the dialog is
    // not the expected one it returns 0 and records nothing, and the comparison of previewClasses
    // then fails.
    answers.pushDialog([&answers, &previewClasses, &previewWithoutParent](QWidget *dialog) {
        auto *editor = qobject_cast<vq::CodeEdit *>(dialog);
        if (!editor || editor->editMode() != 1 || !editor->findChild<QPushButton *>(QStringLiteral("butPrev"))->isVisibleTo(editor))
            return 0;
        editor->codeWidget()->setPlainText(QStringLiteral(".red {\n    color:   red;\n}\n.big { font-size: 30px; }"));
        // Queued before butPrev is clicked, since the preview opens during that click and needs
        // its handler ready.
        answers.pushDialog([&previewClasses, &previewWithoutParent](QWidget *shown) {
            auto *preview = qobject_cast<vq::ShowStyles *>(shown);
            auto *view = preview ? preview->findChild<QWebView *>() : nullptr;
            if (view) {
                previewWithoutParent = preview->parentWidget() == nullptr;
                const QString page = view->page()->mainFrame()->toHtml();
                // First comes "1" if the preview is on the dialog stack, then the name of each
                // style found as a class in its page. The full result is "1", "red", "big"; a
                // missing style makes the list shorter.
                previewClasses << QString::number(vq::prompts::dialogStack.contains(preview));
                for (const QString &name : {QStringLiteral("red"), QStringLiteral("big")})
                    if (page.contains(QStringLiteral("class=\"%1\"").arg(name)))
                        previewClasses << name;
            }
            return 0;
        });
        editor->findChild<QPushButton *>(QStringLiteral("butPrev"))->click();
        editor->butOK->click();
        return editor->result();
    });
    // Taken before the menu command, so that the page load caused by the accepted styles shows up
    // as a higher count.
    const int loads = vq::VarnelFile::pageLoadCount();
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionEditCssStyles"), &lastXdo),
             qPrintable(lastXdo));
    VQ_WAIT_VERIFY(vq::VarnelFile::pageLoadCount() > loads, QStringLiteral("the page was not built again"));
    QCOMPARE(previewClasses, (QStringList{QStringLiteral("1"), QStringLiteral("red"), QStringLiteral("big")}));
    QVERIFY(previewWithoutParent);
    QVERIFY(vq::VarnelFile::pageLoadCount() > loads);
    // The styles are stored like scripts, without the indent and with single spaces: "    color:
    // red;" becomes "color: red;".
    QCOMPARE(readBack(QStringLiteral("select styles from documents;")).trimmed(),
             QStringLiteral(".red {\ncolor: red;\n}\n.big { font-size: 30px; }"));
}

// The refused text must stay in the editor and reach neither the item nor the database. The script
// is checked after Save and again after OK, because both buttons try to store it.
void TstCodeEditXvfb::otherUsersItemRefused()
{
    vqtest::ModalAnswerer answers;
    const int id = insertRow(QStringLiteral("rect"), QString(), QStringLiteral("q.old();"), QStringLiteral("jiny"));
    QVERIFY(id > 0);
    vq::GraphicsFileItem *item = shownItem(id);
    QVERIFY(item);
    QCOMPARE(item->script, QStringLiteral("q.old();"));
    item->openScriptEditor();
    vq::CodeEdit *editor = item->scriptEditorWindow();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    editor->codeWidget()->setPlainText(QStringLiteral("q.new();"));
    editor->butSave->click();
    QVERIFY(answers.sawText(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")));
    QVERIFY(!editor->isSaved());
    QCOMPARE(item->script, QStringLiteral("q.old();"));
    // OK after the refusal keeps the editor open with its text.
    editor->butOK->click();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->code(), QStringLiteral("q.new();"));
    QCOMPARE(readBack(QStringLiteral("select script from items where id = %1;").arg(id)).trimmed(),
             QStringLiteral("q.old();"));
    QCOMPARE(item->script, QStringLiteral("q.old();"));
}

// Rows owned by "ucitel" count as the user's own in these tests; "jiny" stands for somebody else.
void TstCodeEditXvfb::groupScript_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("stored");
    QTest::newRow("own group") << "ucitel" << true;
    QTest::newRow("another user's group") << "jiny" << false;
}

void TstCodeEditXvfb::groupScript()
{
    QFETCH(QString, owner);
    QFETCH(bool, stored);
    vqtest::ModalAnswerer answers;
    // Only the ids are kept, because the second insert builds the page again.
    const int first = insertRow(QStringLiteral("rect"), QString(), QString(), QStringLiteral("ucitel"));
    const int second = insertRow(QStringLiteral("rect"), QString(), QString(), QStringLiteral("ucitel"));
    const int groupId = vq::openTitle->createGroup({first, second}, 1, false, false, QStringLiteral("skupina"),
                                                   QStringLiteral("q.a();"));
    QVERIFY(groupId > 0);
    QSqlQuery query;
    // The owner is changed directly in the table once the group exists, so the page has to be
    // built again before the group is fetched from the scene.
    query.prepare(QStringLiteral("update item_groups set created_by = ? where id = ?"));
    query.addBindValue(owner);
    query.addBindValue(groupId);
    QVERIFY(query.exec());
    vq::openTitle->showActPage();
    vq::ItemGroup *group = window->varnelScene()->getGroupById(groupId);
    QVERIFY(group);
    group->editScript();
    vq::CodeEdit *editor = group->scriptEditorWindow();
    QVERIFY(editor && editor->isGroupScript());
    QCOMPARE(editor->code(), QStringLiteral("q.a();"));
    editor->codeWidget()->setPlainText(QStringLiteral("q.b(  1 );"));
    editor->butSave->click();
    // A stored script is also tidied, so "q.b(  1 );" is expected as "q.b( 1 );". A refused one
    // leaves "q.a();" in the group and in the database.
    const QString expected = stored ? QStringLiteral("q.b( 1 );") : QStringLiteral("q.a();");
    QCOMPARE(editor->isSaved(), stored);
    // Checked in both rows: the refusal must appear for another user's group and must not appear
    // for the user's own.
    QCOMPARE(answers.sawText(QStringLiteral("Skupinu vlastní jiný uživatel, změny nebudou uloženy.")), !stored);
    QCOMPARE(group->getScript(), expected);
    QCOMPARE(readBack(QStringLiteral("select script from item_groups where id = %1;").arg(groupId)).trimmed(),
             expected);
}

void TstCodeEditXvfb::mathMLItemTakesSavedSource()
{
    vqtest::ModalAnswerer answers;
    const QString before = QStringLiteral("<math><mi>a</mi></math>");
    const int id = insertRow(QStringLiteral("mathml"), before, QString(), QStringLiteral("ucitel"));
    QVERIFY(id > 0);
    auto *item = dynamic_cast<vq::MathMLItem *>(shownItem(id));
    QVERIFY(item);
    // Contains an indent, a run of spaces and a tab on purpose: unlike a script, this source has
    // to be stored exactly as typed.
    const QString typed = QStringLiteral("<math>\n    <mi>b</mi>   <mo>+</mo>\n\t<mn>1</mn>\n</math>");
    // Runs inside item->edit(), which returns after the dialog is done, so capturing typed by
    // reference is fine. Returning 0 cancels the dialog, yet the save made before it must hold.
    answers.pushDialog([&typed](QWidget *dialog) {
        auto *editor = qobject_cast<vq::CodeEdit *>(dialog);
        if (!editor)
            return 0;
        editor->codeWidget()->setPlainText(typed);
        editor->butSave->click();
        // Typed after the save and cancelled: not stored, not taken.
        editor->codeWidget()->setPlainText(QStringLiteral("<math/>"));
        return 0;
    });
    item->edit();
    QCOMPARE(item->src, typed);
    QCOMPARE(vq::VarnelFile::getItem(id).src, typed);
    // The length is compared because readBack() output is trimmed here and a number isn't affected
    // by that. The typed source has 54 characters; 23 would mean that nothing was saved, and 7
    // that the late "<math/>" was.
    QCOMPARE(readBack(QStringLiteral("select length(src) from items where id = %1;").arg(id)).trimmed(),
             QString::number(typed.length()));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output is included at the end, where
// the class is already known.
QTEST_MAIN(TstCodeEditXvfb)
#include "tst_codeedit_xvfb.moc"
