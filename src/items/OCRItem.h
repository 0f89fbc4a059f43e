#ifndef VQ_OCRITEM_H
#define VQ_OCRITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An area of handwriting to be recognised (type "ocr").
class OCRItem : public GraphicsFileItemGI
{
public:
    OCRItem(QGraphicsView *view, const FileItem &row);
    ~OCRItem() override;

    // An OCR area is at least 9 by 9 (OCRItemSize.cpp).
    void setSize(int width, int height) override;
    void applySize() override;
};

} // namespace vq

#endif
