#ifndef VQ_EDITIMAGEGRI_H
#define VQ_EDITIMAGEGRI_H

#include <QGraphicsRectItem>

namespace vq {

class EditImage;

// The selection rectangle of the picture editor (no editor link) or one of
// its eight handles. Edge flags: 0x10 left, 0x20 right, 0x01 top, 0x02 bottom.
class EditImageGRI : public QGraphicsRectItem
{
public:
    EditImageGRI(EditImage *editor, int edges);
    ~EditImageGRI() override;

    int edges() const { return edgeFlags; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    EditImage *editor;
    int edgeFlags;
};

} // namespace vq

#endif
