#ifndef VQ_IMAGEMAPDIALOGBACKGROUNDW_H
#define VQ_IMAGEMAPDIALOGBACKGROUNDW_H

#include <QImage>
#include <QWidget>

namespace vq {

// Paints the editor's picture scaled to the widget (the map's size),
// resampled at screen resolution for the exposed rectangle only.
class ImageMapDialogBackgroundW : public QWidget
{
public:
    explicit ImageMapDialogBackgroundW(QImage *image, QWidget *parent = nullptr);

    double scale = 1;
    QImage *image = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vq

#endif
