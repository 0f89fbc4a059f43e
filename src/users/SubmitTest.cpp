#include "users/SubmitTest.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

SubmitTest::SubmitTest(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SubmitTest"));
    setWindowTitle(tr("Odeslání testu"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Odeslání testu")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SubmitTest::~SubmitTest() = default;

} // namespace vq

#include "moc_SubmitTest.cpp"
