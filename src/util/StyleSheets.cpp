/*
 * Compares the two texts exactly, so even one differing blank sets the sheet again.
 */
#include "util/StyleSheets.h"

#include <QString>
#include <QWidget>

namespace vq {

void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace vq
