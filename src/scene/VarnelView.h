#ifndef VQ_VARNELVIEW_H
#define VQ_VARNELVIEW_H

#include <QGraphicsView>

namespace vq {

// The view that shows the page scene in the main window (and temporary views
// that render pages off screen). A zoom animation runs as an accelerated
// transform: while it runs, the view only repaints and the items are
// refreshed when it ends.
class VarnelView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit VarnelView(QWidget *parent = nullptr);
    ~VarnelView() override;

    // A pinch runs; the time its last one ended (ms since the epoch, 0
    // none): releases within 499 ms after it are no clicks.
    static inline bool pinchInProgress = false;
    static inline qint64 pinchEndMsecs = 0;

    // True while an accelerated transform runs.
    bool isAccelTransform() const { return accelTransform; }
    // Ends a running accelerated transform: clears the flag and stops it.
    void endAccelTransform();

public slots:
    void startAccelTransform();
    void stopAccelTransform();

private:
    bool accelTransform = false;
};

} // namespace vq

#endif
