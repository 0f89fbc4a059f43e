#include "ConfiguratorAnswer.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1Dialog.h"
#include "games/game5/Game5Dialog.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8DialogList.h"
#include "games/game11/Game11CardData.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardLayout.h"
#include "games/game11/Game11DialogLevel.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QImage>
#include <QTreeWidget>
#include <QWizard>

QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(formName)))
        return edit;
    if (auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(ownName)))
        return edit;
    // The configurators of templates 20 to 23 name their heading so.
    if (qstrcmp(formName, "headerEdit") == 0)
        return dialog->findChild<QLineEdit *>(QStringLiteral("header"), Qt::FindDirectChildrenOnly);
    return nullptr;
}

QLineEdit *configuratorTaskEdit(QWidget *dialog)
{
    // The game-2 configurator's task line is "header" (it has no header block).
    if (dialog->inherits("vq::Game2Dialog"))
        return dialog->findChild<QLineEdit *>(QStringLiteral("header"));
    if (QLineEdit *edit = configuratorEdit(dialog, "taskEdit", "todoText"))
        return edit;
    if (QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("taskText")))
        return edit;
    return dialog->findChild<QLineEdit *>(QStringLiteral("todo"), Qt::FindDirectChildrenOnly);
}

void addFirstAnswer(QWidget *dialog)
{
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("newButton"));
    if (save && add && !save->isEnabled())
        add->click();
}

void fillConfiguratorContent(QDialog *dialog)
{
    if (auto *bingo = qobject_cast<vq::Game8Dialog *>(dialog)) {
        for (const vq::Game8Dialog::Level &level : bingo->levelList()) {
            for (vq::Game8DialogList *deck : level.lists) {
                if (deck->tree->topLevelItemCount() > 0)
                    continue;
                auto *card = new QTreeWidgetItem(deck->tree, {QString(), QStringLiteral("Karta")});
                card->setFlags(card->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
                card->setCheckState(0, Qt::Checked);
            }
        }
    } else if (auto *cards = qobject_cast<vq::Game11Dialog *>(dialog)) {
        for (const vq::Game11DialogLevel &level : cards->levelWidgets()) {
            for (int r = 0; r < level.cardLayout->rowCountShown(); ++r) {
                for (int c = 0; c < level.cardLayout->columnCountShown(); ++c) {
                    vq::Game11DialogCard *card = level.cardLayout->cardAt(r, c);
                    if (!card || !card->cardData().image.isEmpty())
                        continue;
                    vq::Game11CardData data = card->cardData();
                    data.image = QStringLiteral("karta.png");
                    card->setCardData(data);
                }
            }
        }
    } else if (auto *path = qobject_cast<vq::Tmpl22Dialog *>(dialog)) {
        auto *board = path->findChild<vq::Tmpl22DialogGrid *>(QStringLiteral("gameArea"));
        bool hasTile = false;
        for (int r = 0; board && r < board->rowCount(); ++r)
            for (int c = 0; c < board->columnCount(); ++c)
                if (vq::Tmpl22DialogGridLabel *cell = board->labelAt(c, r))
                    hasTile = hasTile || (!cell->isEmptyCell() && cell->kind() == QLatin1String("path"));
        if (board && !hasTile) {
            QImage tile(16, 16, QImage::Format_RGB32);
            tile.fill(Qt::darkYellow);
            QString name = QStringLiteral("cesta.png");
            if (tile.save(path->exerciseFolder().filePath(name)))
                board->setItemAt(1, 0, name, QString(), 0, QStringLiteral("path"), false, false);
        }
    }
}

void closeConfigurator(QDialog *dialog, bool accept)
{
    if (accept) {
        addFirstAnswer(dialog);
        fillConfiguratorContent(dialog);
    }
    // The blinking-text configurator's own OK (its header dialog has one of
    // the same name).
    if (accept && qobject_cast<vq::Tmpl23Dialog *>(dialog)) {
        for (QPushButton *ok : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk"))) {
            if (ok->window() == dialog) {
                ok->click();
                return;
            }
        }
    }
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    // The configurators of templates with a header dialog name their OK so
    // (the header dialog's own "btnOk" lies deeper).
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly);
    // The game-2 configurator names its OK button so.
    if (!save)
        save = dialog->findChild<QPushButton *>(QStringLiteral("done"));
    if (accept && save)
        save->click();
    else
        dialog->reject();
}

void fillWizardContent(QWizardPage *page)
{
    // The least that each content page takes on: a card pair, a word.
    if (auto *images = qobject_cast<vq::Tmpl7WizardPageImages *>(page)) {
        if (images->pairCount == 0)
            images->btnAdd->click();
    } else if (auto *words = qobject_cast<vq::Tmpl12WizardPageWords *>(page)) {
        if (words->leWord->text().isEmpty())
            words->leWord->setText(QStringLiteral("SLOVO"));
    } else if (auto *question = qobject_cast<vq::Tmpl11WizardPageQuestions *>(page)) {
        if (question->current->answers.isEmpty()) {
            vq::Tmpl11AnswerData right;
            right.text = QStringLiteral("ANO");
            right.correct = true;
            question->current->answers.append(right);
        }
    }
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
    for (int step = 0; step < 20 && !(finish->isVisible() && finish->isEnabled()); ++step) {
        fillWizardContent(wizard->currentPage());
        wizard->button(QWizard::NextButton)->click();
    }
    if (auto *showConf = wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf")))
        showConf->setChecked(false);
    finish->click();
}

bool fillGame1Header(QWidget *dialog, const QString &header, const QString &task)
{
    if (auto *tmpl23 = qobject_cast<vq::Tmpl23Dialog *>(dialog)) {
        tmpl23->header()->header->setPlainText(header);
        tmpl23->header()->todo->setPlainText(task);
        tmpl23->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
        return true;
    }
    if (auto *game5 = qobject_cast<vq::Game5Dialog *>(dialog)) {
        game5->headerDialog()->header->setPlainText(header);
        game5->headerDialog()->todo->setPlainText(task);
        game5->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"))->setChecked(true);
        return true;
    }
    auto *game1 = qobject_cast<vq::Game1Dialog *>(dialog);
    // The other configurators with a header dialog keep it as their child.
    vq::GameHeaderDialog *headerDialog =
        game1 ? game1->headerDialog()
              : dialog->findChild<vq::GameHeaderDialog *>(QString(), Qt::FindDirectChildrenOnly);
    if (!headerDialog)
        headerDialog = dialog->findChild<vq::GameHeaderDialog *>();
    auto *show = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowHeader"));
    if (!headerDialog || !show)
        return false;
    headerDialog->header->setPlainText(header);
    headerDialog->todo->setPlainText(task);
    show->setChecked(true);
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
