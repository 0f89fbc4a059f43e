#include "users/SubmitTestLE.h"

#include <QPalette>

namespace vq {

SubmitTestLE::SubmitTestLE(QWidget *parent)
    : QLineEdit(parent)
    , keptTextColour(palette().color(QPalette::Active, QPalette::Text))
{
    connect(this, &QLineEdit::textChanged, this, &SubmitTestLE::slot_textChanged);
}

SubmitTestLE::~SubmitTestLE() = default;

bool SubmitTestLE::hasHash() const
{
    return text().contains(QLatin1Char('#'));
}

void SubmitTestLE::slot_textChanged()
{
    QPalette changed = palette();
    changed.setColor(QPalette::Active, QPalette::Text, hasHash() ? QColor(Qt::red) : keptTextColour);
    setPalette(changed);
}

} // namespace vq

#include "moc_SubmitTestLE.cpp"
