#ifndef VQ_TEXTFIELDITEM_H
#define VQ_TEXTFIELDITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A field the reader types into (type "textfield").
class TextFieldItem : public GraphicsFileItemGI
{
public:
    TextFieldItem(QGraphicsView *view, const FileItem &row);
    ~TextFieldItem() override;
};

} // namespace vq

#endif
