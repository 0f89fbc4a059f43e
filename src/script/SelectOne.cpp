#include "script/SelectOne.h"

namespace vq {

QColor SelectOne::activeColor(Qt::green);
QColor SelectOne::inactiveColor(204, 204, 204);
QFont SelectOne::font;

SelectOne::SelectOne(QWidget *parent)
    : GeneratorDialog(QStringLiteral("SelectOne"), tr("Výběr jedné možnosti"), parent)
{
}

SelectOne::~SelectOne() = default;

} // namespace vq

#include "moc_SelectOne.cpp"
