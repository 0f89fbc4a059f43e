#include "script/RandomVisible.h"

namespace vq {

RandomVisible::RandomVisible(MainWindow *, QWidget *parent)
    : GeneratorDialog(QStringLiteral("RandomVisible"), tr("Náhodně viditelné položky"), parent)
{
}

RandomVisible::~RandomVisible() = default;

} // namespace vq

#include "moc_RandomVisible.cpp"
