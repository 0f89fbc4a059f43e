#ifndef VQ_TEXTFIELDITEM_H
#define VQ_TEXTFIELDITEM_H

#include "dialogs/LineEditBG.h"
#include "items/GraphicsProxyWidgetFileItem.h"

namespace vq {

// A one-line answer field (type "textfield") the reader types into. What is
// typed lives in the main window's table of text-field values, not in the
// title; page scripts read it from there. The line edit is laid out at the
// view's resolution and the item scaled down to its size on the page, so
// the text stays sharp at every zoom.
class TextFieldItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    TextFieldItem(QGraphicsView *view, const FileItem &row);
    ~TextFieldItem() override;

    // The line edit over the item's box; it starts with the text typed
    // into the field before.
    LineEditBG *lineEdit() const { return edit; }
    // Puts the text into the line edit (kept under the item's id as typed
    // text is).
    void setText(const QString &text);
    // The name the property toolbar calls refreshBackground by.
    void applyBgColor();

    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void fillAt(const QColor &color, double x, double y) override;
    void postprocess() override;
    void applyProp(const FileItem &row, bool save) override;

    // The field's background for the colour text (shown until the item is
    // built again, never saved); a text that names no colour changes nothing.
    void applyBackground(const QString &colorText);
    // The row's background colour, when it has one.
    void refreshBackground();

    // The text of the line edit a proxy shows (empty when it shows none).
    static void setFieldText(QGraphicsProxyWidget *proxy, const QString &text);
    static QString fieldText(QGraphicsProxyWidget *proxy);

public slots:
    // Every change of the text is kept under the item's id.
    void slot_lineEdit_textChanged(const QString &text);
    void editProp();

private:
    // A line edit without a hint picture; owned by the proxy once it is its
    // widget.
    LineEditBG *edit = nullptr;
};

} // namespace vq

#endif
