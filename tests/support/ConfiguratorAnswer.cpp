#include "ConfiguratorAnswer.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1Dialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"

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
    // Games 3 and 4 name their own OK "btnOk" (their header dialog has one too).
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly);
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

bool fillGame34Header(QWidget *dialog, const QString &header, const QString &task)
{
    if (auto *game3 = qobject_cast<vq::Game3Dialog *>(dialog)) {
        game3->findChild<QLineEdit *>(QStringLiteral("header"))->setText(header);
        game3->findChild<QLineEdit *>(QStringLiteral("todo"))->setText(task);
        return true;
    }
    auto *game4 = qobject_cast<vq::Game4Dialog *>(dialog);
    if (!game4)
        return false;
    game4->headerDialog()->header->setPlainText(header);
    game4->headerDialog()->todo->setPlainText(task);
    game4->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
    return true;
}
