/*
 * Runs a code editing dialog: it formats and colours the text on opening, handles keys for
 * indentation and search, and writes the result to the open title and then to the objects on the
 * page. The member state tells whether search results, id labels or neither are shown, and
 * slot_resetDialogState is the one way back to Idle. Edits, Escape, closing and a new search go
 * through it. Saving takes its text from code(), and the page objects are changed after the title
 * has accepted the write.
 */
#include "editors/CodeEdit.h"
#include "ui_CodeEdit.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "editors/CodeEditHighlighter.h"
#include "editors/ShowStyles.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "props/SceneIdDropper.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

namespace vq {

CodeEdit::CodeEdit(QWidget *parent, const QString &code_, int target_, int id_, bool home_,
                   unsigned int mode_, bool group_)
    : CommonEdit(parent), ui(new Ui::CodeEdit), target(target_), id(id_),
      home(home_), mode(mode_), group(group_)
{
    // Without a main window the pointer stays null; saving then skips the page objects, and the id
    // labels have no scene to appear on.
    if (MainWindow::exists())
        mainWindow = MainWindow::instance();
    ui->setupUi(this);
    codeText = ui->codeWidget;
    butSave = ui->butSave;
    butOK = ui->butOK;
    butCancel = ui->butCancel;
    floatkeyboard::setupButton(ui->keybButton, false);
    codeText->installEventFilter(this);

    // With id -1 there is no place to save to, so Save is hidden and OK simply accepts.
    ui->butSave->setVisible(id != -1);
    ui->butCancelFound->hide();
    // The keyboard focus stays in the code: Tab indents there.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setFocusPolicy(Qt::ClickFocus);

    buildToolBar();

    // Simplified first, so that indentation already in the text is not added to the new one.
    if (mode == 0 || mode == 1)
        codeText->setPlainText(indentByBraces(simplifyLines(code_)));
    else
        codeText->setPlainText(code_);
    if (mode == 0)
        codeText->setBrackets(QStringLiteral("{(["), QStringLiteral("})]"));
    else if (mode == 1)
        codeText->setBrackets(QStringLiteral("{"), QStringLiteral("}"));
    else if (mode == 2)
        codeText->setBrackets(QStringLiteral("<"), QStringLiteral(">"));
    else
        codeText->setBrackets(QString(), QString());
    ui->butPrev->setVisible(mode == 1);

    highlighter = new CodeEditHighlighter(codeText->document(), int(mode));
    {
        // Coloured now rather than from the event loop, where it would be
        // taken for an edit of the text.
        const QSignalBlocker quiet(codeText->document());
        highlighter->rehighlight();
    }
    if (mode <= 2) {
        connect(codeText, &CodeTextEdit::highlightRequest, highlighter,
                &CodeEditHighlighter::slot_highlightRequest);
        connect(codeText, &CodeTextEdit::resetAllHighlights, highlighter,
                &CodeEditHighlighter::slot_resetAllHighlights);
        connect(codeText, &CodeTextEdit::resetBraceHighlights, highlighter,
                &CodeEditHighlighter::slot_resetBraceHighlights);
    }

    connect(ui->butCancel, &QPushButton::clicked, this, &CodeEdit::reject);
    connect(ui->butCancelFound, &QPushButton::clicked, this, &CodeEdit::slot_resetDialogState);
    // Connected after the text is set and coloured, so opening does not count as an edit. From
    // here on a change of the text drops the search results, whose positions would no longer fit.
    connect(codeText->document(), &QTextDocument::contentsChanged, this, &CodeEdit::slot_resetDialogState);
    connect(codeText, &QPlainTextEdit::cursorPositionChanged, this, &CodeEdit::slot_cursorPositionChanged);
    connect(ui->butShowToolBar, &QPushButton::clicked, this, &CodeEdit::slot_showToolBar);
    ui->butShowToolBar->hide();
}

CodeEdit::~CodeEdit()
{
    // The page keeps no id labels for an editor that is gone.
    if (state == IdsShown)
        slot_resetDialogState();
    // Frees the struct of pointers; the widgets themselves are children of the dialog and go with
    // it.
    delete ui;
}

void CodeEdit::buildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setOrientation(Qt::Horizontal);

    QAction *findAction =
        toolBar->addAction(QIcon(QStringLiteral(":/panel/resources/images/zoom.png")), tr("Najít"));
    findAction->setObjectName(QStringLiteral("actionFind"));
    connect(findAction, &QAction::triggered, this, &CodeEdit::slot_findTriggered);

    showIdsButton = new QToolButton(toolBar);
    showIdsButton->setObjectName(QStringLiteral("showIdsButton"));
    showIdsButton->setIcon(QIcon(QStringLiteral(":/general/resources/images/visible.png")));
    showIdsButton->setText(tr("Ukázat ID"));
    showIdsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    showIdsButton->setCheckable(true);
    showIdsButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto *idsMenu = new QMenu(showIdsButton);
    QAction *allIds = idsMenu->addAction(tr("Včetně skrytých"));
    allIds->setObjectName(QStringLiteral("actionAllIds"));
    connect(allIds, &QAction::triggered, this, &CodeEdit::slot_showAllIds);
    visibleIdsAction = idsMenu->addAction(tr("Jen viditelné"));
    visibleIdsAction->setObjectName(QStringLiteral("actionVisibleIds"));
    visibleIdsAction->setCheckable(true);
    connect(visibleIdsAction, &QAction::triggered, this, &CodeEdit::slot_toggleIdsVisibility);
    showIdsButton->setMenu(idsMenu);
    // A click on the button and the first menu entry share one slot, which also serves to switch
    // the labels off.
    connect(showIdsButton, &QToolButton::clicked, this, &CodeEdit::slot_showAllIds);
    toolBar->addWidget(showIdsButton);

    idDropper = new SceneIdDropper(mainWindow ? mainWindow->view() : nullptr, toolBar);
    idDropper->setObjectName(QStringLiteral("idDropper"));
    idDropper->setText(tr("Vložit ID"));
    idDropper->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addWidget(idDropper);
    connect(idDropper, &SceneIdDropper::idDropped, this, &CodeEdit::slot_idPicked);

    QAction *hideAction =
        toolBar->addAction(QIcon(QStringLiteral(":/panel/resources/images/up_arrow.png")), tr("Skrýt"));
    hideAction->setObjectName(QStringLiteral("actionHideToolBar"));
    connect(hideAction, &QAction::triggered, this, &CodeEdit::slot_hideToolBar);

    ui->toolBarLayout->addWidget(toolBar);
}

// Takes out the indentation again in modes 0 and 1, so the blanks seen in the editor are not
// stored.
QString CodeEdit::code() const
{
    const QString typed = codeText->toPlainText();
    return mode == 0 || mode == 1 ? simplifyLines(typed) : typed;
}

// For example "  a  =  1; " becomes "a = 1;". An empty line stays as an empty line, so the number
// of lines is kept.
QString CodeEdit::simplifyLines(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (QString &line : lines)
        line = line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Closing braces count before the line is indented, opening ones after it: "} else {" at depth 1
// stands at column 0 and the next line at column 4. The lower bound of 0 keeps surplus closing
// braces from giving a negative width. Braces inside strings and comments count as well.
QString CodeEdit::indentByBraces(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    int depth = 0;
    for (QString &line : lines) {
        depth = qMax(0, depth - int(line.count(QLatin1Char('}'))));
        const int opened = int(line.count(QLatin1Char('{')));
        line.prepend(QString(4 * depth, QLatin1Char(' ')));
        depth += opened;
    }
    return lines.join(QLatin1Char('\n'));
}

// A line of nothing but white space gives its whole length. A tab counts as one character.
int CodeEdit::leadingSpaces(const QString &text)
{
    int count = 0;
    while (count < text.length() && text.at(count).isSpace())
        ++count;
    return count;
}

// --- saving

void CodeEdit::on_butSave_clicked()
{
    saveCode();
}

// The group test comes first because id is then a group id and target plays no part. After it, -2
// means the title's styles, other negative ids store nothing, and the rest are items. The result
// decides whether on_butOK_clicked may close the editor.
bool CodeEdit::saveCode()
{
    const QString text = code();
    if (group) {
        if (!openTitle || !openTitle->setGroupScript(id, text))
            return false;
        saved = true;
        lastStored = text;
        FreeHandScene *scene = mainWindow ? mainWindow->pageScene() : nullptr;
        // The page may not hold this group; the title has its script by now in either case.
        if (ItemGroup *shown = scene ? scene->getGroupById(id) : nullptr)
            shown->setScript(text);
        return true;
    }
    if (id == -2) {
        if (!openTitle || !openTitle->setDocumentStyles(text))
            return false;
        saved = true;
        lastStored = text;
        return true;
    }
    if (id < 0) {
        // Nothing is stored here; the caller reads the code back.
        saved = true;
        lastStored = text;
        return true;
    }
    return saveItemCode(text);
}

bool CodeEdit::saveItemCode(const QString &text)
{
    // Other targets write nothing yet count as success, so OK still closes the editor; saved stays
    // false.
    if (target != 0 && target != 1)
        return true;
    if (!openTitle)
        return false;
    QString stored = text;
    const bool written =
        target == 1 ? openTitle->setItemScript(id, stored) : openTitle->setItemSrc(id, home, stored);
    // A refused or failed write leaves the page as the title holds it.
    if (!written)
        return false;
    saved = true;
    lastStored = stored;
    FreeHandScene *scene = mainWindow ? mainWindow->pageScene() : nullptr;
    GraphicsFileItem *item = scene ? scene->getFileItemById(id) : nullptr;
    // The first stored save ends the new item stage, so a later cancel no longer deletes the item.
    if (newItem) {
        newItem = false;
        // The saving editor becomes the script item's own, in place of one
        // it opened itself on the older text.
        if (auto *scriptItem = dynamic_cast<ScriptItem *>(item))
            scriptItem->adoptCodeEdit(this);
    }
    // Brings the item on the page in line with the title; if the page has no such item, the title
    // alone is changed.
    if (item) {
        if (target == 1)
            item->script = stored;
        else
            item->src = stored;
    }
    return true;
}

void CodeEdit::on_butOK_clicked()
{
    // A refused save keeps the editor open, with its text.
    if (id != -1 && !saveCode())
        return;
    accept();
}

// Cancelling the editor of a new item before its first save also removes that item. Both flags
// change before deleteItemById, so a reject() reached again during the deletion does not delete a
// second time. deleteLater waits for the event loop, which keeps this object alive for the base
// call below.
void CodeEdit::reject()
{
    if (newItem && !saved && !deletingItem) {
        newItem = false;
        deletingItem = true;
        if (mainWindow)
            mainWindow->deleteItemById(id);
        deleteLater();
    }
    CommonEdit::reject();
}

void CodeEdit::on_butPrev_clicked()
{
    // The button is visible in mode 1 alone, but the slot is public and can be called in other
    // modes.
    if (mode != 1)
        return;
    // The preview gets the text as it now stands in the editor, saved or not.
    ShowStyles preview(code(), nullptr);
    prompts::runOnDialogStack(&preview);
}

// --- events

bool CodeEdit::event(QEvent *event)
{
    // The help context sees the event first and does not keep the dialog from handling it.
    help.helpEvent(event);
    return CommonEdit::event(event);
}

void CodeEdit::showEvent(QShowEvent *event)
{
    CommonEdit::showEvent(event);
    // The signal comes only when the cursor moves, so the label gets its first value here.
    slot_cursorPositionChanged();
    codeText->setFocus();
}

void CodeEdit::closeEvent(QCloseEvent *event)
{
    slot_resetDialogState();
    // The base stores the rectangle and rejects a shown dialog.
    CommonEdit::closeEvent(event);
}

void CodeEdit::keyPressEvent(QKeyEvent *event)
{
    // Gets the Return presses that the code widget has not used up itself. Accepting the key here
    // keeps QDialog from clicking its default button, and the queued call runs OK after this key
    // event is finished.
    if (event->key() == Qt::Key_Return) {
        event->accept();
        QMetaObject::invokeMethod(this, "on_butOK_clicked", Qt::QueuedConnection);
        return;
    }
    CommonEdit::keyPressEvent(event);
}

// Returning true swallows the key, false passes it on to the text widget. Tab, Backtab and Home
// are therefore fully replaced, while Return and a plain F still reach the text.
bool CodeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != codeText || event->type() != QEvent::KeyPress)
        return CommonEdit::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_F:
        if (key->modifiers() & Qt::ControlModifier)
            find();
        return false;
    case Qt::Key_Escape:
        // Escape first clears what is shown; with nothing shown it closes.
        return slot_resetDialogState();
    case Qt::Key_Tab:
        insertTab();
        return true;
    case Qt::Key_Backtab:
        removeTab();
        return true;
    case Qt::Key_Return: {
        // The line break goes in first; the indentation follows it.
        const int count = leadingSpaces(codeText->textCursor().block().text());
        QMetaObject::invokeMethod(this, "newLineAdded_invokable", Qt::QueuedConnection, Q_ARG(int, count));
        return false;
    }
    case Qt::Key_Home:
        lineStartHome(key->modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_F3:
        findNext(key->modifiers() & Qt::ShiftModifier);
        return false;
    default:
        return false;
    }
}

// --- indentation

void CodeEdit::insertTab()
{
    QTextCursor cursor = codeText->textCursor();
    const int column = cursor.positionInBlock();
    cursor.insertText(QString(4 - column % 4, QLatin1Char(' ')));
    codeText->setTextCursor(cursor);
}

// Removes white space directly before the cursor, back to the previous multiple of four: at column
// 10 up to 2 characters, at column 8 up to 4. If fewer blanks stand there, just those go, and at
// column 0 nothing happens.
void CodeEdit::removeTab()
{
    const QTextCursor cursor = codeText->textCursor();
    const int column = cursor.positionInBlock();
    const QString line = cursor.block().text();
    int blanks = 0;
    while (blanks < column && line.at(column - 1 - blanks).isSpace())
        ++blanks;
    const int step = column % 4 == 0 ? 4 : column % 4;
    const int n = qMin(blanks, step);
    if (n <= 0)
        return;
    QTextCursor deletion(codeText->document());
    deletion.setPosition(cursor.position());
    deletion.setPosition(cursor.position() - n, QTextCursor::KeepAnchor);
    deletion.removeSelectedText();
}

// Switches between the first character after the indentation and the line start. With an
// indentation of 4, Home goes from column 9 to 4, then to 0, then to 4 again. The local target is
// a document position and hides the member of that name.
void CodeEdit::lineStartHome(bool extend)
{
    QTextCursor cursor = codeText->textCursor();
    const QTextBlock block = cursor.block();
    const int indent = leadingSpaces(block.text());
    const int target = cursor.positionInBlock() == indent ? block.position() : block.position() + indent;
    cursor.setPosition(target, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    codeText->setTextCursor(cursor);
}

void CodeEdit::newLineAdded_invokable(int n)
{
    QTextCursor cursor = codeText->textCursor();
    const QTextBlock block = cursor.block();
    // Blanks carried over from the broken line count: with n 8 and 3 blanks already there, 5 are
    // added and the cursor goes behind those 5. If there are enough, nothing is added and the
    // cursor stays at the line start.
    const int missing = n - leadingSpaces(block.text());
    QTextCursor place(block);
    if (missing > 0)
        place.insertText(QString(missing, QLatin1Char(' ')));
    cursor.setPosition(block.position() + qMax(0, missing));
    codeText->setTextCursor(cursor);
}

// --- search

void CodeEdit::slot_findTriggered()
{
    // With results on show the action steps to the next match instead of asking again.
    if (state == Found)
        findNext(false);
    else
        find();
}

void CodeEdit::find()
{
    bool ok = false;
    search.needle = prompts::getText(this, tr("Najít"), tr("Prohledat kód"), QLineEdit::Normal,
                                        search.needle, &ok);
    // Cancel is treated like an empty entry, so the next prompt starts without the old text.
    if (!ok)
        search.needle.clear();
    if (search.needle.isEmpty()) {
        // Reset before the message is set, because leaving the search results clears the status
        // label.
        slot_resetDialogState();
        ui->statusLabel->setText(tr("Nezadáno nic k vyhledání."));
        return;
    }
    slot_resetDialogState();
    search.text = codeText->toPlainText();
    search.positions.clear();
    search.from = codeText->textCursor().position();
    search.caseSensitivity = Qt::CaseInsensitive;
    search.backward = false;
    const int after = CodeTextEdit::findFrom(search);
    CodeTextEdit::findAll(search);
    if (search.positions.isEmpty()) {
        ui->statusLabel->setText(tr("Text \"%1\" nenalezen.").arg(search.needle));
        return;
    }
    codeText->highlightFound(search);
    ui->butCancelFound->show();
    ui->statusLabel->setText(tr("Text \"%1\" nalezen %2 krát.").arg(search.needle, QString::number(search.positions.size())));
    // When findFrom gives a negative value, the first match in the text is selected instead.
    selectMatch(after >= 0 ? after : search.positions.first());
    // Set last, so a contentsChanged signal raised while the matches are being highlighted finds
    // the state Idle and does not discard them.
    state = Found;
}

// Relies on ascending positions and wraps at both ends. With matches at 5, 20 and 40 and a needle
// of 3 characters, the cursor stands at 8 after the first, so forward gives 20. Backward from 20
// looks from 19 and gives 5; from 5 it looks from 4, finds none and takes 40.
void CodeEdit::findNext(bool backward)
{
    if (state != Found || search.positions.isEmpty())
        return;
    const QTextCursor cursor = codeText->textCursor();
    const int reference = backward ? cursor.selectionStart() - 1 : cursor.position();
    int index = -1;
    if (backward) {
        for (int i = search.positions.size() - 1; i >= 0 && index < 0; --i) {
            if (search.positions.at(i) <= reference)
                index = i;
        }
        if (index < 0)
            index = search.positions.size() - 1;
    } else {
        for (int i = 0; i < search.positions.size() && index < 0; ++i) {
            if (search.positions.at(i) >= reference)
                index = i;
        }
        if (index < 0)
            index = 0;
    }
    selectMatch(search.positions.at(index));
    ui->statusLabel->setText(tr("%1. výskyt z %2").arg(index + 1).arg(search.positions.size()));
}

void CodeEdit::selectMatch(int at)
{
    QTextCursor cursor = codeText->textCursor();
    // characterCount() includes the final paragraph separator, so the last valid cursor position
    // is one less.
    const int end = qMin(at + int(search.needle.length()), codeText->document()->characterCount() - 1);
    cursor.setPosition(at);
    // The anchor is at the start and the cursor at the end of the match, which findNext needs to
    // move past it.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    codeText->setTextCursor(cursor);
}

// The result tells eventFilter whether Escape was used up here or should go on to close the
// dialog.
bool CodeEdit::slot_resetDialogState()
{
    if (state == Found) {
        search.positions.clear();
        emit codeText->resetAllHighlights();
        ui->statusLabel->clear();
        ui->butCancelFound->hide();
        state = Idle;
        return true;
    }
    if (state == IdsShown) {
        showIdsButton->setChecked(false);
        visibleIdsAction->setChecked(false);
        // Switched off before the repaint below, which then draws the page in the new mode.
        if (VarnelScene *scene = pageVarnelScene())
            scene->idLabelMode = 0;
        state = Idle;
        repaintPageView();
        return true;
    }
    return false;
}

// --- the tool bar

void CodeEdit::slot_hideToolBar()
{
    toolBar->hide();
    ui->butShowToolBar->show();
}

void CodeEdit::slot_showToolBar()
{
    ui->butShowToolBar->hide();
    toolBar->show();
}

// Acts as the off switch while labels are shown. Otherwise the state stays Idle, and the check
// mark that the click has just set is taken back.
void CodeEdit::slot_showAllIds()
{
    if (state == IdsShown) {
        slot_resetDialogState();
        return;
    }
    // If the editor is deleted while showAllToolTips runs, self becomes null and its button is not
    // touched.
    QPointer<CodeEdit> self(this);
    if (VarnelScene *scene = pageVarnelScene())
        scene->showAllToolTips();
    if (self)
        showIdsButton->setChecked(false);
}

void CodeEdit::slot_toggleIdsVisibility(bool checked)
{
    // The reset also unchecks the action that was just clicked, so the button and the action are
    // checked again below. setChecked does not emit triggered, so this slot is not entered again.
    slot_resetDialogState();
    if (checked) {
        if (VarnelScene *scene = pageVarnelScene())
            scene->idLabelMode = 1;
        showIdsButton->setChecked(true);
        visibleIdsAction->setChecked(true);
        state = IdsShown;
    }
    repaintPageView();
}

VarnelScene *CodeEdit::pageVarnelScene() const
{
    // An editor that outlives the main window (it goes with the window's
    // children) finds no page.
    if (!mainWindow || !MainWindow::exists() || MainWindow::instance() != mainWindow)
        return nullptr;
    // Gives null for a page scene of another type, which callers treat as no page.
    return dynamic_cast<VarnelScene *>(mainWindow->pageScene());
}

void CodeEdit::repaintPageView()
{
    // The scene test also proves that mainWindow is still alive, so it must come before the use of
    // the pointer.
    if (pageVarnelScene() && mainWindow->view())
        mainWindow->view()->viewport()->update();
}

void CodeEdit::slot_idPicked(const QString &picked)
{
    QTextCursor cursor = codeText->textCursor();
    // Read before the insertion, which replaces a selection. As the new id ends up selected,
    // picking another one replaces it.
    const int start = cursor.selectionStart();
    cursor.insertText(picked);
    cursor.setPosition(start);
    cursor.setPosition(start + picked.length(), QTextCursor::KeepAnchor);
    codeText->setTextCursor(cursor);
}

void CodeEdit::slot_cursorPositionChanged()
{
    const QTextCursor cursor = codeText->textCursor();
    // Both numbers count from 0: line first, then column.
    ui->posLabel->setText(QStringLiteral("%1, %2").arg(cursor.blockNumber()).arg(cursor.positionInBlock()));
}

} // namespace vq

#include "moc_CodeEdit.cpp"
