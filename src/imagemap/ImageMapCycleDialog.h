#ifndef VQ_IMAGEMAPCYCLEDIALOG_H
#define VQ_IMAGEMAPCYCLEDIALOG_H

#include <QColor>
#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class QSpinBox;

namespace vq {

// Edits the bounding rectangle of one cycle in image pixels: X, Y, width
// and height, with the right and bottom edges shown, red past the image,
// where OK cannot be pressed.
class ImageMapCycleDialog : public QDialog
{
    Q_OBJECT

public:
    ImageMapCycleDialog(const QRect &rect, int imageWidth, int imageHeight, QWidget *parent = nullptr);

    QRect rect() const;

private slots:
    void slot_valChng();

private:
    void buildInterface();

    QLabel *labelX = nullptr;
    QLabel *labelY = nullptr;
    QLabel *labelW = nullptr;
    QLabel *labelH = nullptr;
    QLabel *labelR = nullptr;
    QLabel *labelB = nullptr;
    QSpinBox *spinBoxX = nullptr;
    QSpinBox *spinBoxY = nullptr;
    QSpinBox *spinBoxW = nullptr;
    QSpinBox *spinBoxH = nullptr;
    QSpinBox *spinBoxR = nullptr;
    QSpinBox *spinBoxB = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    QColor normalColor;
};

} // namespace vq

#endif
