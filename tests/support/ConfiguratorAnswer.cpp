#include "ConfiguratorAnswer.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1Dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QWizard>

QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(formName)))
        return edit;
    return dialog->findChild<QLineEdit *>(QLatin1String(ownName));
}

QLineEdit *configuratorTaskEdit(QWidget *dialog)
{
    // The game-2 configurator's task line is "header" (it has no header block).
    if (dialog->inherits("vq::Game2Dialog"))
        return dialog->findChild<QLineEdit *>(QStringLiteral("header"));
    if (QLineEdit *edit = configuratorEdit(dialog, "taskEdit", "todoText"))
        return edit;
    return dialog->findChild<QLineEdit *>(QStringLiteral("taskText"));
}

void addFirstAnswer(QWidget *dialog)
{
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("newButton"));
    if (save && add && !save->isEnabled())
        add->click();
}

void closeConfigurator(QDialog *dialog, bool accept)
{
    if (accept)
        addFirstAnswer(dialog);
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    // The game-2 configurator names its OK button so.
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("done"));
    if (accept && save)
        save->click();
    else
        dialog->reject();
}

void finishWizard(QWizard *wizard, const QString &header, const QString &task, bool accept)
{
    if (auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("leName")))
        edit->setText(header);
    if (auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("leTask")))
        edit->setText(task);
    if (!accept) {
        wizard->button(QWizard::CancelButton)->click();
        return;
    }
    QAbstractButton *finish = wizard->button(QWizard::FinishButton);
    for (int step = 0; step < 20 && !(finish->isVisible() && finish->isEnabled()); ++step)
        wizard->button(QWizard::NextButton)->click();
    if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
        showConf->setChecked(false);
    finish->click();
}

bool fillGame1Header(QWidget *dialog, const QString &header, const QString &task)
{
    auto *game1 = qobject_cast<vq::Game1Dialog *>(dialog);
    if (!game1)
        return false;
    game1->headerDialog()->header->setPlainText(header);
    game1->headerDialog()->todo->setPlainText(task);
    game1->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
    return true;
}
