/*
 * Builds the bold label that other account dialogs, such as the password change, put at the top of
 * their column; the dialog owns it.
 */
#include "users/AccountDialogHeading.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

QLabel *AccountDialogHeading::add(QWidget *dialog, QVBoxLayout *column, const QString &text)
{
    auto *heading = new QLabel(text, dialog);
    heading->setObjectName(QStringLiteral("label_3"));
    QFont font = heading->font();
    font.setPointSize(12);
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    return heading;
}

} // namespace vq
