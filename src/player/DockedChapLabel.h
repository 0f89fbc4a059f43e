#ifndef VQ_DOCKEDCHAPLABEL_H
#define VQ_DOCKEDCHAPLABEL_H

#include "player/QLabelDotDotDot.h"

#include <QColor>
#include <QPointer>

class QFont;
class QToolBar;

namespace vq {

// The current chapter's name in a small frameless window floating just above
// one of the main window's tool bars; a click opens the chapter list.
class DockedChapLabel : public QLabelDotDotDot
{
    Q_OBJECT

public:
    DockedChapLabel(QToolBar *toolBar, const QColor &fill, const QColor &text, const QFont &font, int width,
                    int height);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Just above the tool bar, never left of the page view while docked.
    void updatePos();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QToolBar> toolBar;
    QColor fill;
};

} // namespace vq

#endif
