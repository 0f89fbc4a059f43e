#ifndef VQ_OCRITEMBUTTON_H
#define VQ_OCRITEMBUTTON_H

#include <QGraphicsPixmapItem>

namespace vq {

class OCRItem;

// The submit button of a handwriting field, 24 x 24 screen pixels in its
// top right corner (a child item of the field). A press submits the
// writing; no mouse event reaches the field.
class OCRItemButton : public QGraphicsPixmapItem
{
public:
    explicit OCRItemButton(OCRItem *owner = nullptr);
    ~OCRItemButton() override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    OCRItem *owner;
};

} // namespace vq

#endif
