#include "ConfiguratorAnswer.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(formName)))
        return edit;
    return dialog->findChild<QLineEdit *>(QLatin1String(ownName));
}

void closeConfigurator(QDialog *dialog, bool accept)
{
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    if (accept && save)
        save->click();
    else
        dialog->reject();
}
