#ifndef VQ_PAGESHAPESLOTS_H
#define VQ_PAGESHAPESLOTS_H

#include <QObject>

namespace vq {

class GraphicsFileItem;

// The slots every page shape (rectangle, ellipse, line, polygon, polyline,
// arc, point, curve) has alike: its context menu and other code call them by
// name. Each forwards to the row-backed operation of the shape's file item
// part; a shape class derives from this class first, as it would from
// QObject.
class PageShapeSlots : public QObject
{
    Q_OBJECT

public:
    explicit PageShapeSlots(QObject *parent = nullptr);
    ~PageShapeSlots() override;

public slots:
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();

private:
    // The file item part of the same shape.
    GraphicsFileItem *shapeFile();
};

} // namespace vq

#endif
