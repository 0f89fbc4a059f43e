#ifndef VQ_CODEEDIT_H
#define VQ_CODEEDIT_H

#include "editors/CodeTextEdit.h"
#include "editors/CommonEdit.h"
#include "mainwindow/HelpContext.h"

#include <QPointer>

class QAction;
class QPushButton;
class QTextBlock;
class QToolBar;
class QToolButton;

namespace Ui {
class CodeEdit;
}

namespace vq {

class CodeEditHighlighter;
class MainWindow;
class SceneIdDropper;
class VarnelScene;

// "Editor kódu": the script of an item or a group, the title's CSS styles or
// MathML source. Scripts and styles are stored without indentation, with
// their white space simplified, and indented by their braces when opened.
//
// target: what an item id saves to, 0 items.src, 1 items.script.
// id: item or group id; -2 the title's styles; -1 nothing is saved, the
// caller reads code() back.
// mode: 0 JavaScript, 1 CSS styles, 2 markup (MathML), other plain text.
class CodeEdit : public CommonEdit
{
    Q_OBJECT

public:
    enum EditorState { Idle, Found, IdsShown };

    CodeEdit(QWidget *parent, const QString &code, int target, int id, bool home, unsigned int mode,
             bool group);
    ~CodeEdit() override;

    // The edited text as it is stored: scripts and styles line by line with
    // their white space simplified, other modes as typed.
    QString code() const;
    int editedId() const { return id; }
    unsigned int editMode() const { return mode; }
    bool isGroupScript() const { return group; }
    // True once a save was stored (with id -1: once Save ran).
    bool isSaved() const { return saved; }
    // The code of the last stored save.
    QString storedCode() const { return lastStored; }
    // Marks the editor of a script item inserted for it: cancelled before
    // its first save, the item is deleted again; saved, the editor stays
    // with the item.
    void setNewItem(bool on) { newItem = on; }
    bool isNewItem() const { return newItem; }
    EditorState editorState() const { return state; }
    CodeTextEdit *codeWidget() const { return codeText; }

    // Each line trimmed, inner white space runs made one blank (in strings
    // and comments too); lines joined with "\n".
    static QString simplifyLines(const QString &text);
    // Each line indented by four blanks per "{" not yet closed before it.
    static QString indentByBraces(const QString &text);
    // White space characters at the start of the text.
    static int leadingSpaces(const QString &text);

    Ui::CodeEdit *ui = nullptr;
    QPushButton *butSave = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QToolBar *toolBar = nullptr;
    QToolButton *showIdsButton = nullptr;
    QAction *visibleIdsAction = nullptr;
    // Takes the id of an item from the page view ("Vložit ID").
    SceneIdDropper *idDropper = nullptr;

public slots:
    void on_butSave_clicked();
    void on_butOK_clicked();
    void on_butPrev_clicked();
    void reject() override;
    void slot_findTriggered();
    void slot_hideToolBar();
    void slot_showToolBar();
    void slot_showAllIds();
    void slot_toggleIdsVisibility(bool checked);
    // Puts a picked item id into the code at the cursor, selected.
    void slot_idPicked(const QString &id);
    void slot_cursorPositionChanged();
    // Leaves the search results or the id labels; false when idle.
    bool slot_resetDialogState();

public:
    // Indents the new line of a Return to the count of the line it ended.
    Q_INVOKABLE void newLineAdded_invokable(int n);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildToolBar();
    void find();
    void findNext(bool backward);
    void selectMatch(int at);
    void insertTab();
    void removeTab();
    void lineStartHome(bool extend);
    // Writes the code where it belongs; false when nothing could be stored
    // (the title has told the user why).
    bool saveCode();
    bool saveItemCode(const QString &text);
    VarnelScene *pageVarnelScene() const;
    void repaintPageView();

    MainWindow *mainWindow = nullptr;
    CodeTextEdit *codeText = nullptr;
    CodeEditHighlighter *highlighter = nullptr;
    QString lastStored;
    int target;
    int id;
    bool home;
    unsigned int mode;
    bool group;
    EditorState state = Idle;
    bool saved = false;
    bool newItem = false;
    bool deletingItem = false;
    CodeSearch search;
    HelpContext help{QStringLiteral("pages/instxt.html#code")};
};

} // namespace vq

#endif
