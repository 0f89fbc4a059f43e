#ifndef VQ_SCROLLBOXBUT_H
#define VQ_SCROLLBOXBUT_H

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

class QLabel;

namespace vq {

class ScrollBox;

// One button of the scrollable tool panel. A tap triggers it after the
// release, holding it still for 500 ms at once; a swipe along the panel
// scrolls it, a drag across lifts a translucent ghost of the icon that the
// panel places on the release.
class ScrollBoxBut : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int longPressMs = 500;

    ScrollBoxBut(int position, int tool, ScrollBox *box);
    ~ScrollBoxBut() override;

    int position() const { return cellPosition; }
    int tool() const { return toolNumber; }
    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted; }
    // -1 undecided, 0 dragging out, 1 scrolling.
    int currentGesture() const { return gesture; }
    QLabel *ghost() const { return dragLabel; }
    bool longPressPending() const { return longPressTimer.isActive(); }
    // The panel is going: the button must not reach it any more.
    void forgetPanel();

public slots:
    void slot_sbValueChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pressed(QMouseEvent *event);
    bool moved(QMouseEvent *event);
    bool released(QMouseEvent *event);
    void liftGhost();

    int cellPosition;
    int toolNumber;
    QPointer<ScrollBox> panel;
    QPoint pressPos;
    QTimer longPressTimer;
    QLabel *dragLabel = nullptr;
    QPoint dragOffset;
    int gesture = -1;
    bool highlighted = false;
};

} // namespace vq

#endif
