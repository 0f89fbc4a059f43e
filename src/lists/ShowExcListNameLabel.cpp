#include "lists/ShowExcListNameLabel.h"

namespace vq {

ShowExcListNameLabel::ShowExcListNameLabel(const QFont &font, QWidget *parent) : QLabel(parent)
{
    setFont(font);
    setTextFormat(Qt::RichText);
    // Clicks go through to the table, which decides what a row click does.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setContentsMargins(3, 0, 0, 0);
}

} // namespace vq
