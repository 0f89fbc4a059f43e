#ifndef VQ_TEXT2IMAGEW_H
#define VQ_TEXT2IMAGEW_H

#include <QImage>
#include <QString>
#include <QWidget>

namespace vq {

// The preview of a rendered answer-box formula: the rendering box with the
// picture in it, which the author drags to its place inside the box.
class Text2ImageW : public QWidget
{
public:
    Text2ImageW(int boxWidth, int boxHeight, double relX, double relY, QWidget *parent = nullptr);

    bool hasImage() const { return !image.isNull() && image.width() >= 1 && image.height() >= 1; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int boxWidth = 1;
    int boxHeight = 1;
    QImage image;
    int fontPixelSize = 0;
    QString fontFamily;
    int imageX = 0;
    int imageY = 0;
    double relX = 0.5;
    double relY = 0.5;
    int lastX = 0;
    int lastY = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vq

#endif
