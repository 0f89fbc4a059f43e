#ifndef VQ_REFPOINT_H
#define VQ_REFPOINT_H

#include <QHash>
#include <QIcon>
#include <QPushButton>

class QMouseEvent;

namespace vq {

// The reference-point chooser: a 50 x 50 picture of the nine points of an
// item's box (0 top left ... 8 bottom right, 9 none). Mode 1 picks one of
// the nine points, mode 2 one of the four edges (1 top, 3 left, 5 right,
// 7 bottom) for aligning several items; mode 0 ignores presses.
class RefPoint : public QPushButton
{
    Q_OBJECT

public:
    explicit RefPoint(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return currentMode; }
    int refPoint() const { return current; }
    // Disabled, and no point chosen.
    void clear();

signals:
    void refPointChanged(int number);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    static int zone(int coordinate);

    QHash<int, QIcon> alignIcons;
    QIcon pointIcons[10];
    int current = 0;
    int currentMode = 0;
};

} // namespace vq

#endif
