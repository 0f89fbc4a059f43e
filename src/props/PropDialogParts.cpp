/*
 * Builds the widgets that the geometry property dialogs share and hands them to the dialog through
 * its layout.
 */
#include "props/PropDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace vq {

QComboBox *refPointComboBox(int current)
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("refPoint"));
    for (int i = 0; i < 9; ++i)
        box->addItem(QString::number(i));
    // Index and point number are the same; a value outside 0 to 8 leaves nothing chosen.
    box->setCurrentIndex(current);
    return box;
}

void layOutPropDialog(QDialog *dialog, QFormLayout *form)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Installed on the dialog by its constructor, so the dialog must not have a layout yet. Adding
    // the parts makes the dialog their parent.
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace vq
