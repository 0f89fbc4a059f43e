#ifndef VQ_COLORDROPPER_H
#define VQ_COLORDROPPER_H

#include <QColor>
#include <QPushButton>
#include <QRgb>

namespace vq {

// A button that takes the colour of one pixel of the main window: a click
// arms it, the next mouse press anywhere picks; Escape cancels.
class ColorDropper : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorDropper(QWidget *parent = nullptr);
    ~ColorDropper() override;

    // 0 idle, 1 pressed on the button, 2 waiting for the picking press.
    int pickState() const { return state; }

signals:
    void colorDropped(QRgb rgb);
    void colorDropped(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void stopPicking();
    void pick();

    int state = 0;
};

} // namespace vq

#endif
