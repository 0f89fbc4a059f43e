#ifndef VQ_EDITIMAGEGPIBG_H
#define VQ_EDITIMAGEGPIBG_H

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QPixmap>

class QImage;
class QPaintDevice;

namespace vq {

// Paints the 8-pixel grey checkerboard that shows through transparent
// pixels over the whole image.
void fillChecker(QImage &image);

// The backdrop under the picture editor's tiles: a plain colour, or the
// checkerboard for a transparent one. It is the parent of every tile.
class EditImageGPIBG : public QGraphicsPixmapItem
{
public:
    EditImageGPIBG(int width, int height);
    ~EditImageGPIBG() override;

    void setBackdrop(const QColor &color);
    const QPixmap &backdropPixmap() const { return backdrop; }

private:
    QPixmap backdrop;
};

} // namespace vq

#endif
