#ifndef VQ_IMAGEMAPDIALOGGV_H
#define VQ_IMAGEMAPDIALOGGV_H

#include <QGraphicsView>

namespace vq {

class ImageMapDialog;

// The image-map editor's view: every key press goes to the editor first.
class ImageMapDialogGV : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ImageMapDialogGV(ImageMapDialog *editor);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ImageMapDialog *editor = nullptr;
};

} // namespace vq

#endif
