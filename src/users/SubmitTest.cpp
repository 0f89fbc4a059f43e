#include "users/SubmitTest.h"

namespace vq {

SubmitTest::SubmitTest(QWidget *parent)
    : GeneratorDialog(QStringLiteral("SubmitTest"), tr("Odeslání testu"), parent)
{
}

SubmitTest::~SubmitTest() = default;

} // namespace vq

#include "moc_SubmitTest.cpp"
