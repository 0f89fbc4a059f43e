#include "items/TextFieldItem.h"

#include "mainwindow/MainWindow.h"
#include "util/ColorText.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPalette>

namespace vq {

TextFieldItem::TextFieldItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    const QString typed = MainWindow::exists() ? MainWindow::instance()->textFieldValues.value(row.id) : QString();
    edit = new QLineEdit(typed);
    proxy = new QGraphicsProxyWidget(this);
    proxy->setWidget(edit);
    edit->setGeometry(0, 0, qMax(1, row.width), qMax(1, row.height));
    connect(edit, &QLineEdit::textChanged, this, &TextFieldItem::slot_lineEdit_textChanged);
}

TextFieldItem::~TextFieldItem() = default;

void TextFieldItem::applyBgColor()
{
    if (brushColor.isEmpty() || !edit)
        return;
    const QColor color = colorFromString(brushColor);
    if (!color.isValid())
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, color);
    edit->setPalette(palette);
}

void TextFieldItem::slot_lineEdit_textChanged(const QString &text)
{
    if (MainWindow::exists())
        MainWindow::instance()->textFieldValues.insert(id, text);
}

} // namespace vq

#include "moc_TextFieldItem.cpp"
