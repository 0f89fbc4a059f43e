#ifndef VQ_EDITIMAGE_H
#define VQ_EDITIMAGE_H

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;

namespace vq {

// The raster picture editor. This form shows the picture and saves it as
// it is; the painting tools live elsewhere. A crop at the top or left moves
// the picture's corner: the editor reports that shift with the result.
// The checkerboard behind transparent pixels: the squares and the
// background; their halved component sum and their average as 0xRRGGBB.
extern const QColor editImageLightGrey;
extern const QColor editImageDarkGrey;
extern const int editImageGreySum;
extern const int editImageMidGrey;

class EditImage : public QDialog
{
    Q_OBJECT

public:
    // mode 0: the editor with its save button. autoSave: closing saves
    // without asking.
    EditImage(const QImage &picture, QWidget *parent = nullptr, int mode = 0, bool autoSave = false);
    ~EditImage() override;

    bool isSaved() const { return saved; }
    // The saved picture and the shift of its top-left corner made by
    // cropping, in picture pixels ((0, 0) without a crop at the top or left).
    QImage editedImage(QPoint *shift = nullptr) const;
    // The result of an edit done on the picture: it counts as saved.
    void setEdited(const QImage &picture, const QPoint &shift);

public slots:
    void save();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QImage edited;
    QPoint cropShift;
    bool saved = false;
    bool autoSave = false;
    QLabel *canvas = nullptr;
};

} // namespace vq

#endif
