#ifndef VQ_OCRITEMBUTTON_H
#define VQ_OCRITEMBUTTON_H

#include <QGraphicsPixmapItem>

namespace vq {

// The redo button shown on an OCR area (a child item of the OCR item).
class OCRItemButton : public QGraphicsPixmapItem
{
public:
    explicit OCRItemButton(QGraphicsItem *parent = nullptr);
    ~OCRItemButton() override;
};

} // namespace vq

#endif
