#ifndef VQ_EDITIMAGEGS_H
#define VQ_EDITIMAGEGS_H

#include <QGraphicsScene>

namespace vq {

class EditImage;

// The picture editor's scene: it hands presses, moves and releases to the
// editor's tools unless a selection handle took them, and shows the
// pointer position in the editor's status label.
class EditImageGS : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit EditImageGS(EditImage *editor);
    ~EditImageGS() override;

    void setTaken() { taken = true; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    EditImage *editor;
    bool pressedOnce = false;
    bool taken = false;
};

} // namespace vq

#endif
