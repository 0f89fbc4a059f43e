#ifndef VQ_SHOWNROWWATCH_H
#define VQ_SHOWNROWWATCH_H

#include <QObject>

#include <functional>

class QRect;
class QTableView;

namespace vq {

// Tells the owner of a table which rows come into sight: every paint of the
// view's viewport hands each row of the painted part that is not hidden to
// the callback. What a row shows from the server (a title's icon) is so
// fetched when someone can see it, not for thousands of rows at once. A row
// is handed over again whenever it is repainted: the callback decides what
// is still to do. The watch is a child of the view.
class ShownRowWatch : public QObject
{
public:
    using Shown = std::function<void(int row)>;

    ShownRowWatch(QTableView *view, const Shown &shown);

    // Whether some of the row lies inside the viewport of the visible view.
    bool isShown(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce(const QRect &area);

    QTableView *view;
    Shown shown;
};

} // namespace vq

#endif
