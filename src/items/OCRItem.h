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
};

} // namespace vq

#endif
