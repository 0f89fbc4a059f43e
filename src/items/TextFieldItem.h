#ifndef VQ_TEXTFIELDITEM_H
#define VQ_TEXTFIELDITEM_H

#include "items/GraphicsFileItemGI.h"

class QGraphicsProxyWidget;
class QLineEdit;

namespace vq {

// A field the reader types into (type "textfield"). What is typed lives in
// the main window's table of text-field values, not in the title.
class TextFieldItem : public GraphicsFileItemGI
{
    Q_OBJECT

public:
    TextFieldItem(QGraphicsView *view, const FileItem &row);
    ~TextFieldItem() override;

    // The line edit over the item's box; it starts with the text typed
    // into the field before.
    QLineEdit *lineEdit() const { return edit; }
    // Shows the row copy's brush colour, when it names one, as the field's
    // background.
    void applyBgColor();

public slots:
    // Every change of the text is kept under the item's id.
    void slot_lineEdit_textChanged(const QString &text);

private:
    QGraphicsProxyWidget *proxy = nullptr;
    QLineEdit *edit = nullptr;
};

} // namespace vq

#endif
