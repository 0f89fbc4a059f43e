#include "script/DragAndDropDialog2.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

DragAndDropDialog2::DragAndDropDialog2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DragAndDropDialog2"));
    setWindowTitle(tr("Přetahování na obrázkovou mapu"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Přetahování na obrázkovou mapu")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DragAndDropDialog2::~DragAndDropDialog2() = default;

} // namespace vq

#include "moc_DragAndDropDialog2.cpp"
