/*
 * Runs the configurator's window: it builds the level tabs and their decks, takes the colours and
 * calendar pictures, and accepts on OK only when the content check and the write both succeed. The
 * list of levels and the tabs of the tab widget run in parallel, so a level's index is also its
 * tab's index and both must change together. tabAdd builds a tab and fills it through listAdd;
 * tabClose and listClose undo this and renumber what is left. The on_..._clicked slots have no
 * connect call here, because setupUi links them to the form's widgets by object name.
 */
#include "games/game8/Game8Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game8Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game8/Game8DialogList.h"
#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QColorDialog>

namespace vq {

Game8Dialog::Game8Dialog(const QDir &folder, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game8Dialog), dir(folder), help(QStringLiteral("pages/insgame8cfg.html"))
{
    ui->setupUi(this);
    headerDialog = new GameHeaderDialog(folder, this);
    configPath = dir.filePath(QStringLiteral("game8_config.xml"));
    bgColor = QColor(Qt::white);
    panelColor = QColor(Qt::white);

    auto *plus = new QToolButton(ui->tabWidget);
    plus->setText(QStringLiteral("+"));
    plus->setAutoRaise(true);
    plus->setCursor(Qt::ArrowCursor);
    plus->setObjectName(QStringLiteral("game8LevelAdd"));
    ui->tabWidget->setCornerWidget(plus, Qt::TopRightCorner);
    // The lambda lets tabAdd's default arguments apply, three decks and no subtitle; a plain
    // pointer to the slot would not carry them.
    connect(plus, &QToolButton::clicked, this, [this]() { tabAdd(); });
    ui->tabWidget->setTabsClosable(true);
    connect(ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game8Dialog::tabClose);

    // A new game starts with one level of three unnamed decks; loadConfig throws it away before it
    // reads a file.
    tabAdd(3, QString());
}

Game8Dialog::~Game8Dialog()
{
    // The deck lists have no QObject parent, so they are deleted by hand here; each takes its
    // panel with it.
    for (const Level &level : qAsConst(levels))
        qDeleteAll(level.lists);
    delete headerDialog;
    delete ui;
}

bool Game8Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// Reports only the first gap, going level by level and deck by deck. Numbers in the text count
// from 1: an empty first deck in the second level is named as deck 1 of level 2.
QString Game8Dialog::missingContent() const
{
    for (int l = 0; l < levels.size(); ++l) {
        const QList<Game8DialogList *> &lists = levels.at(l).lists;
        if (lists.isEmpty())
            return tr("Úroveň %1 nemá žádný balíček. Přidejte, prosím, balíček tlačítkem \"+\".").arg(l + 1);
        for (int d = 0; d < lists.size(); ++d) {
            // An empty deck is only a blank name on the game's panel.
            if (lists.at(d)->tree->topLevelItemCount() == 0)
                return tr("Balíček %1 v úrovni %2 nemá žádnou kartu. Přidejte, prosím, karty, nebo balíček zavřete.")
                    .arg(d + 1)
                    .arg(l + 1);
        }
    }
    return QString();
}

void Game8Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (writeConfig())
        accept();
}

void Game8Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game8Dialog::on_btnHeader_clicked()
{
    // toXml writes the header only while this box is ticked, so opening the header dialog ticks
    // it, however that dialog is then closed.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(headerDialog);
}

void Game8Dialog::tabAdd(int lists, const QString &subtitle)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *subtitleRow = new QHBoxLayout;
    Level level;
    level.subtitleEdit = new QLineEdit(subtitle, page);
    level.subtitleEdit->setObjectName(QStringLiteral("game8Subtitle"));
    subtitleRow->addWidget(new QLabel(QStringLiteral("Podnadpis"), page));
    subtitleRow->addWidget(level.subtitleEdit);
    column->addLayout(subtitleRow);
    auto *listRow = new QHBoxLayout;
    level.listLayout = new QHBoxLayout;
    listRow->addLayout(level.listLayout);
    level.addListButton = new QPushButton(QStringLiteral("+"), page);
    level.addListButton->setObjectName(QStringLiteral("game8ListAddButton"));
    level.addListButton->setMaximumWidth(26);
    level.addListButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(level.addListButton, &QPushButton::clicked, this, [this]() { listAdd(); });
    listRow->addWidget(level.addListButton);
    column->addLayout(listRow);

    // The level must be in the list before listAdd runs, since listAdd finds it by index and
    // changes the stored copy, not this local one.
    levels.append(level);
    ui->tabWidget->addTab(page, QString::number(levels.size()));
    const int index = levels.size() - 1;
    for (int i = 0; i < lists; ++i)
        listAdd(index, QString());
}

// Removes only the decks and the list entry; the caller must also remove and delete the tab's
// page, which owns the level's other widgets.
void Game8Dialog::dropLevel(int index)
{
    qDeleteAll(levels.at(index).lists);
    levels.removeAt(index);
}

void Game8Dialog::tabClose(int index)
{
    // The last level cannot be closed.
    if (levels.size() < 2)
        return;
    if (index >= 0 && index < levels.size())
        dropLevel(index);
    QWidget *page = ui->tabWidget->widget(index);
    ui->tabWidget->removeTab(index);
    // removeTab only detaches the page, so it is deleted here.
    delete page;
    // Titles follow positions: when the second of three tabs is closed, the tab "3" becomes "2".
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, QString::number(i + 1));
}

void Game8Dialog::listAdd(int level, const QString &name)
{
    // A negative level means the visible tab, which is the one whose "+" was pressed.
    if (level < 0)
        level = ui->tabWidget->currentIndex();
    if (level < 0 || level >= levels.size())
        return;
    Level &target = levels[level];
    // The size before the append is the new deck's position, which its close button keeps for
    // listClose.
    auto *list = new Game8DialogList(this, target.lists.size());
    list->dir = dir;
    list->nameEdit->setText(name);
    target.lists.append(list);
    target.listLayout->addWidget(list->panel);
    // listClose hides the button of a sole remaining deck; a second deck brings it back.
    if (target.lists.size() > 1)
        target.lists.first()->closeButton->show();
    // The fourth deck hides "+". Only the button is limited: decks read from a file are added
    // beyond four as well.
    if (target.lists.size() > 3)
        target.addListButton->hide();
}

// Game8DialogList connects to this slot by its text name, so a rename here would break the link at
// run time without a compile error.
void Game8Dialog::listClose()
{
    const QObject *button = sender();
    const int level = ui->tabWidget->currentIndex();
    if (!button || level < 0 || level >= levels.size())
        return;
    Level &target = levels[level];
    const int index = button->property("game8").toInt();
    if (index < 0 || index >= target.lists.size())
        return;
    delete target.lists.takeAt(index);
    // The decks to the right moved one place left, so their buttons get new indexes: after deck 1
    // of 0 to 3 goes, decks 2 and 3 become 1 and 2.
    for (int i = index; i < target.lists.size(); ++i)
        target.lists.at(i)->closeButton->setProperty("game8", i);
    if (target.lists.size() == 1)
        target.lists.first()->closeButton->hide();
    if (target.lists.size() <= 3)
        target.addListButton->show();
}

void Game8Dialog::setBackgroundColor(const QColor &color)
{
    bgColor = color;
    ui->btnBgColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Game8Dialog::setPanelColor(const QColor &color)
{
    panelColor = color;
    ui->btnPanelColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Game8Dialog::on_btnBgColor_clicked()
{
    const QColor color = prompts::getColor(bgColor, this, tr("Zvol pozadí textu"), QColorDialog::ShowAlphaChannel);
    // An invalid colour from the prompt leaves the old one in place.
    if (color.isValid())
        setBackgroundColor(color);
}

void Game8Dialog::on_btnPanelColor_clicked()
{
    const QColor color = prompts::getColor(panelColor, this, tr("Zvol pozadí panelu"), QColorDialog::ShowAlphaChannel);
    if (color.isValid())
        setPanelColor(color);
}

void Game8Dialog::on_btnCalTopSelect_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // The folder is shared with the other calendar button and the decks' picture chooser, so the
    // next choice starts where this one ended.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The field takes the text returned by the import, not the chosen path, and toXml writes that
    // text as calendar_top.
    ui->calendarTop->setText(importUserImage(file, dir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game8Dialog::on_btnCalBottomSelect_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->calendarBottom->setText(importUserImage(file, dir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

} // namespace vq

#include "moc_Game8Dialog.cpp"
