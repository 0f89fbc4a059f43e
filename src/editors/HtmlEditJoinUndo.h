#ifndef VQ_HTMLEDITJOINUNDO_H
#define VQ_HTMLEDITJOINUNDO_H

#include <QUndoCommand>
#include <QVariant>

class QWebFrame;

namespace vq {

// A Backspace that the edit view joined two lines with by itself, on the
// edit page's undo stack beside the web engine's own steps: undo splits the
// lines again with the caret at the start of the second, redo joins them
// again. The page keeps what moved under the join's number; after a reload
// of the page there is nothing left to undo or redo.
class HtmlEditJoinUndo : public QUndoCommand
{
public:
    HtmlEditJoinUndo(QWebFrame *frame, qint64 join);

    void undo() override;
    void redo() override;

    // The expression that joins the caret's line to the one before when the
    // caret is at its start and the join is one the page can make by itself
    // (see pageFunctions); the number join (an expression) names the join
    // for its undo. Its value
    // is true when it joined, false, with the page unchanged, otherwise. It
    // needs the page functions, which pageFunctionsOnce puts into a page
    // that lacks them.
    static QString joinExpression(const QString &join);
    static QString pageFunctionsOnce();

private:
    static const char *const pageFunctions;
    static QVariant run(QWebFrame *frame, const QString &expression);

    QWebFrame *frame;
    qint64 join;
    // The join was made when the command was pushed.
    bool pushed = true;
};

} // namespace vq

#endif
