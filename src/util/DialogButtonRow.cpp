/*
 * Builds a dialog's closing buttons in one pass, wiring two of them by object name and leaving the
 * row for the caller to place.
 */
#include "util/DialogButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vq {

QHBoxLayout *dialogButtonRow(QDialog *dialog, const QList<QPair<QString, QString>> &buttons)
{
    // Created without a parent: the caller must add it to a layout, while the buttons belong to
    // the dialog at once.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(entry.second, dialog);
        button->setObjectName(entry.first);
        row->addWidget(button);
        if (entry.first == QLatin1String("butCancel"))
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
        else if (entry.first == QLatin1String("butClose"))
            QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    return row;
}

} // namespace vq
