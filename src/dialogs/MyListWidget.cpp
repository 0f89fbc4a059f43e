/*
 * Defines the constructor and destructor out of line and adds the moc code.
 */
#include "dialogs/MyListWidget.h"

namespace vq {

MyListWidget::MyListWidget(QWidget *parent)
    : QListWidget(parent)
{
}

MyListWidget::~MyListWidget() = default;

} // namespace vq

#include "moc_MyListWidget.cpp"
