#ifndef VQ_HTMLEDITWV_H
#define VQ_HTMLEDITWV_H

#include <QWebPage>
#include <QWebView>

class QAction;
class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class QWebFrame;

namespace vq {

class HtmlEdit;

// The edit view of the HTML editor: a content-editable page that keeps
// formulas whole (keys inside one are swallowed, Backspace and Delete next
// to one remove it), pastes and drops plain text only, keeps the body's
// style when two lines are merged (joining plain lines itself, with its own
// undo step), and brings its own context menu. Links on the page do not
// navigate.
class HtmlEditWV : public QWebView
{
    Q_OBJECT

public:
    explicit HtmlEditWV(HtmlEdit *editor);

    HtmlEdit *editor() const { return owner; }

    // When the coming edit (a key, 0 for none) merges two lines and the
    // body has a style: the style, taken off the body (the caller sets it
    // back after the edit); otherwise empty.
    static QString takeBodyStyle(QWebFrame *frame, int key);
    // Takes back what the web engine wrote of the body's style onto the
    // text a key moved into the caret's line; once per joining key, before
    // anything else reads the page after it.
    void tidyJoinedLine();
    // The text a paste or drop of the data inserts; empty without HTML and
    // text. HTML is turned into text in a page of its own that runs no
    // script and loads nothing.
    QString mimeToPlainText(const QMimeData *data);
    // Inserts the text line by line at the caret of the edit page.
    void insertPlainText(const QString &text);

public slots:
    void slot_cut();
    void slot_paste();

protected:
    bool event(QEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    // Before a key that may join lines: either arms tidyJoinedLine, or takes
    // the body's style off and returns it for the caller to set back.
    QString prepareJoin(int key);
    // A Backspace at a line's start that the page joins by itself, with
    // its step on the undo stack and the editor told of the change as after
    // the engine's edits; false when the engine is to join.
    bool joinAtCaret();
    bool formulaKey(QKeyEvent *event, bool *handled);
    void removeFormulaByKey(int index);
    bool contextMenu(QContextMenuEvent *event);
    bool drop(QDropEvent *event);
    void setBodyStyle(const QString &style);
    QWebFrame *editFrame() const;

    HtmlEdit *owner;
    QAction *cutAction = nullptr;
    QAction *paragraphAction = nullptr;
    QMenu *menu = nullptr;
    bool joinPending = false;
    // Numbers the page's own joins for their undo.
    qint64 joins = 0;
    QAction *menuCut = nullptr;
    QAction *menuCopy = nullptr;
    QAction *menuPaste = nullptr;
    QAction *menuSelectAll = nullptr;
    // Turns pasted and dropped HTML into text: no scripts, no network, no
    // window object.
    QWebPage plainPage;
};

} // namespace vq

#endif
