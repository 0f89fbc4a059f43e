/*
 * Lays out what two choice dialogs have in common and returns the empty list layout for the caller
 * to fill. The two buttons come back through the reference parameters without any connection, so
 * the caller has to wire them.
 */
#include "dialogs/ChoiceDialogFrame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

QVBoxLayout *ChoiceDialogFrame::build(QDialog *dialog, QVBoxLayout *column, const QString &listName,
                                      QPushButton *&cancel, QPushButton *&proceed)
{
    auto *list = new QVBoxLayout;
    list->setObjectName(listName);
    column->addLayout(list);
    // The spacer takes the spare height and so keeps the buttons at the bottom.
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cancel = new QPushButton(tr("Storno"), dialog);
    cancel->setObjectName(QStringLiteral("butCancel"));
    proceed = new QPushButton(tr("Pokračovat"), dialog);
    proceed->setObjectName(QStringLiteral("butContinue"));
    row->addWidget(cancel);
    row->addWidget(proceed);
    column->addLayout(row);
    return list;
}

} // namespace vq
