/*
 * Builds a bare dialog from an object name and a title, which serves as window title and as label
 * text.
 */
#include "dialogs/GeneratorDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

GeneratorDialog::GeneratorDialog(const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(title));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // A Close button has the reject role, so the box reports it as rejected and the dialog ends as
    // rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

GeneratorDialog::~GeneratorDialog() = default;

} // namespace vq

#include "moc_GeneratorDialog.cpp"
