#ifndef VQ_QSKINETICSCROLLER_H
#define VQ_QSKINETICSCROLLER_H

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointF>

class QAbstractScrollArea;

namespace vq {

// Flick scrolling for a scroll area: a drag with the left button moves the
// contents, and on release they glide on and slow down. A press and a release
// without a drag reach the area untouched, so clicks keep working.
class QsKineticScroller : public QObject
{
public:
    // mode: kept for the callers (the tables pass 2); every mode flicks.
    explicit QsKineticScroller(int mode = 0, QObject *parent = nullptr);
    ~QsKineticScroller() override;

    void attachTo(QAbstractScrollArea *area);
    int mode() const { return scrollMode; }
    // True while the contents glide after a flick.
    bool isGliding() const { return glide.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void scrollBy(const QPointF &delta);

    int scrollMode;
    QAbstractScrollArea *area = nullptr;
    bool pressed = false;
    bool dragging = false;
    QPoint pressPos;
    QPoint lastPos;
    QPointF velocity;   // pixels per millisecond
    QElapsedTimer lastMove;
    QBasicTimer glide;
};

} // namespace vq

#endif
