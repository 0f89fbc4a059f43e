#include "script/DragAndDropDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

DragAndDropDialog::DragAndDropDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DragAndDropDialog"));
    setWindowTitle(tr("Přetahování"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Přetahování")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DragAndDropDialog::~DragAndDropDialog() = default;

} // namespace vq

#include "moc_DragAndDropDialog.cpp"
