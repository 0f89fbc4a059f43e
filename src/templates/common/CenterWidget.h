#ifndef VQ_CENTERWIDGET_H
#define VQ_CENTERWIDGET_H

#include <QWidget>

namespace vq {

// A table cell that keeps one child (a check box, radio button or button)
// centred, or stretched across the full width and centred vertically.
class CenterWidget : public QWidget
{
    Q_OBJECT
public:
    CenterWidget(QWidget *child, bool stretch, QWidget *parent = nullptr);
    ~CenterWidget() override;

    QWidget *widget() const;

signals:
    void mousePressed();
    void mouseReleased();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreChild();

    QWidget *child = nullptr;
    bool stretch = false;
    bool busy = false;
};

} // namespace vq

#endif
