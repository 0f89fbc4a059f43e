#include "editors/SelSymb.h"

namespace vq {

SelSymb::SelSymb(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SelSymb"));
}

} // namespace vq

#include "moc_SelSymb.cpp"
