/*
 * Edits a game made of levels, each shown as a tab with a picture name, a word list and a column
 * box. The list of levels runs parallel to the tabs: adding, closing and moving a tab change both
 * in step, because the level being edited is found by the index of the current tab. One radio
 * button decides for all levels at once whether words carry check boxes. On OK the content is
 * checked first and written second, and the dialog is accepted only when both steps succeed.
 */
#include "games/game10/Game10Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game10Dialog.h"

#include "games/game10/Game10DialogLevel.h"
#include "app/Prompts.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QPushButton *game10SmallButton(QWidget *parent, const QString &text, const QIcon &icon = QIcon())
{
    auto *button = new QPushButton(text, parent);
    button->setIcon(icon);
    button->setMaximumSize(26, 26);
    // Push buttons in a dialog are auto-default, so without this Enter typed in a field could
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Game10Dialog::Game10Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game10Dialog), help(QStringLiteral("pages/insgame10cfg.html")),
      folder(folder_), font(QStringLiteral("Arial"))
{
    // setupUi also connects the slots named on_object_signal by their names, so renaming such a
    // slot breaks its connection without a compile error.
    ui->setupUi(this);
    configPath = folder.filePath(QStringLiteral("game10_config.xml"));
    font.setPointSize(1000);
    auto *corner = new QToolButton(ui->tabWidget);
    corner->setText(QStringLiteral("+"));
    corner->setToolTip(tr("Nová úroveň"));
    corner->setCursor(Qt::ArrowCursor);
    corner->setAutoRaise(true);
    ui->tabWidget->setCornerWidget(corner, Qt::TopRightCorner);
    ui->tabWidget->setTabsClosable(true);
    connect(corner, &QToolButton::clicked, this, &Game10Dialog::tabAdd);
    connect(ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game10Dialog::tabClose);
    connect(ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &Game10Dialog::tabMoved);
    connect(ui->btnFinalImageReset, &QPushButton::clicked, ui->leFinalImage, &QLineEdit::clear);
    // The dialog starts with one empty level, so words can be typed at once.
    tabAdd();
}

Game10Dialog::~Game10Dialog()
{
    // The levels are created without a parent, so they are deleted here; their fields and lists
    // are children of the tab pages.
    qDeleteAll(levels);
    delete ui;
}

bool Game10Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

Game10DialogLevel *Game10Dialog::currentLevel() const
{
    const int index = ui->tabWidget->currentIndex();
    // The current index is -1 when no tab is open, so callers must expect null.
    return index >= 0 && index < levels.size() ? levels.at(index) : nullptr;
}

void Game10Dialog::tabAdd()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *pictureRow = new QHBoxLayout;
    auto *level = new Game10DialogLevel;
    level->category = new QLineEdit(page);
    auto *add = game10SmallButton(page, QStringLiteral("+"));
    auto *reset = game10SmallButton(page, QString(), QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    pictureRow->addWidget(new QLabel(tr("Obrázek:"), page));
    pictureRow->addWidget(level->category);
    pictureRow->addWidget(add);
    pictureRow->addWidget(reset);
    layout->addLayout(pictureRow);
    level->words = new QListWidget(page);
    level->words->setDragEnabled(true);
    level->words->setDragDropMode(QAbstractItemView::DragDrop);
    // With the move action a dragged word leaves its old place instead of being copied.
    level->words->setDefaultDropAction(Qt::MoveAction);
    layout->addWidget(level->words);
    level->column = new QCheckBox(tr("Sloupec"), page);
    layout->addWidget(level->column);
    // Every page connects its buttons to the same two slots; they find the right level through
    // currentLevel, as only the open page can be clicked.
    connect(add, &QPushButton::clicked, this, &Game10Dialog::slot_categoryAdd);
    connect(reset, &QPushButton::clicked, this, &Game10Dialog::slot_categoryReset);
    // Titled with the number of levels before it, from 0; titles are not
    // renumbered when a level is closed.
    const int before = levels.size();
    // Level and tab are both appended at the end, which gives them the same index.
    levels.append(level);
    ui->tabWidget->addTab(page, QString::number(before));
}

void Game10Dialog::tabClose(int index)
{
    if (index < 0 || index >= levels.size())
        return;
    // The page is fetched while the index still names it. removeTab only detaches a page, so it
    // has to be deleted separately, just like the level taken from the list.
    QWidget *page = ui->tabWidget->widget(index);
    delete levels.takeAt(index);
    ui->tabWidget->removeTab(index);
    delete page;
}

void Game10Dialog::tabMoved(int from, int to)
{
    if (from < 0 || from >= levels.size() || to < 0 || to >= levels.size())
        return;
    // The tab widget has reordered its own pages; the levels must follow the same move. Moving 0
    // to 2 turns A, B, C into B, C, A.
    levels.move(from, to);
}

void Game10Dialog::removeLevels()
{
    // Closing from the end leaves the indices of the remaining levels unchanged.
    while (!levels.isEmpty())
        tabClose(levels.size() - 1);
    // tabClose ignores an index that has no level, so tabs without one would still be here.
    while (ui->tabWidget->count() > 0) {
        QWidget *page = ui->tabWidget->widget(0);
        ui->tabWidget->removeTab(0);
        delete page;
    }
}

void Game10Dialog::pickPicture(QLineEdit *field)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // Stored before the import, so the next file dialog starts in this folder even if the picture
    // is refused.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // Only what the import brought into the title reaches the file; a
    // picture it refused leaves the field as it was.
    const QString imported = importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (!imported.isEmpty() && field)
        field->setText(imported);
}

void Game10Dialog::slot_categoryAdd()
{
    if (Game10DialogLevel *level = currentLevel())
        pickPicture(level->category);
}

void Game10Dialog::slot_categoryReset()
{
    if (Game10DialogLevel *level = currentLevel())
        level->category->clear();
}

void Game10Dialog::addWord(Game10DialogLevel *level, const QString &word, bool checked)
{
    // Passing the list as parent also appends the entry to it and makes the list its owner.
    auto *entry = new QListWidgetItem(word, level->words);
    // A word has a check box only while words are chosen.
    Qt::ItemFlags flags = (entry->flags() | Qt::ItemIsEditable) & ~Qt::ItemIsUserCheckable;
    if (ui->rbSelect->isChecked()) {
        flags |= Qt::ItemIsUserCheckable;
        // The checked argument matters only in this mode; otherwise the entry gets no check state,
        // and so shows no box.
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    entry->setFlags(flags);
}

void Game10Dialog::on_btnAdd_clicked()
{
    // With no level open there is nowhere to add the word: it stays typed.
    Game10DialogLevel *level = currentLevel();
    const QString word = ui->leWord->text();
    if (!level || word.isEmpty())
        return;
    addWord(level, word, false);
    ui->leWord->clear();
    ui->leWord->setFocus();
}

void Game10Dialog::on_btnDelete_clicked()
{
    Game10DialogLevel *level = currentLevel();
    if (!level)
        return;
    const int row = level->words->currentRow();
    // takeItem hands the entry over to the caller, who must delete it. With no current word the
    // row is -1 and nothing happens.
    if (row >= 0)
        delete level->words->takeItem(row);
}

void Game10Dialog::on_rbSelect_toggled(bool checked)
{
    // Marks made earlier are not kept either way.
    for (Game10DialogLevel *level : qAsConst(levels)) {
        for (int i = 0; i < level->words->count(); ++i) {
            QListWidgetItem *entry = level->words->item(i);
            if (checked) {
                entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
                entry->setCheckState(Qt::Unchecked);
            } else {
                entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
                // Clearing the flag only stops the user from toggling the box; the view draws it
                // as long as the entry has a check state, so that is removed too.
                entry->setData(Qt::CheckStateRole, QVariant());
            }
        }
    }
}

void Game10Dialog::on_btnFinalImageAdd_clicked()
{
    pickPicture(ui->leFinalImage);
}

void Game10Dialog::on_btnFont_clicked()
{
    chooseFont(font, this, false, false, false, false);
}

// Returns the message for the first level that cannot be used and brings its tab to the front, or
// an empty string when all levels pass.
QString Game10Dialog::missingContent()
{
    if (levels.isEmpty())
        return tr("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"+\".");
    const bool chosen = ui->rbSelect->isChecked();
    for (int l = 0; l < levels.size(); ++l) {
        const Game10DialogLevel *level = levels.at(l);
        // The message names the tab's title, not its position: after tab 0 of 0, 1, 2 is closed,
        // the first level is still called 1.
        const QString name = ui->tabWidget->tabText(l);
        int words = 0;
        int marked = 0;
        for (int w = 0; w < level->words->count(); ++w) {
            const QListWidgetItem *word = level->words->item(w);
            // A word of blanks shows the pupil nothing to mark.
            if (word->text().trimmed().isEmpty())
                continue;
            // Blank words count neither as words nor as marks, so a level with one unmarked word
            // and a ticked blank has words 1 and marked 0, and is refused while words are chosen.
            ++words;
            if (chosen && word->checkState() == Qt::Checked)
                ++marked;
        }
        QString missing;
        // The checks run from the most basic one, so a level without words is not reported as
        // lacking marks. Marks and picture are required only while words are chosen.
        if (words == 0)
            missing = tr("Úroveň %1 nemá žádné slovo. Napište, prosím, slova a přidejte je tlačítkem \"Přidat\", "
                         "nebo úroveň zavřete.");
        else if (chosen && marked == 0)
            missing = tr("V úrovni %1 není zaškrtnuté žádné slovo, které má žák označit. Zaškrtněte, prosím, "
                         "slova, která patří k obrázku.");
        // The picture names the category the chosen words belong to.
        else if (chosen && level->category->text().trimmed().isEmpty())
            missing = tr("Úroveň %1 nemá obrázek, podle kterého žák pozná, která slova má označit. Vyberte, "
                         "prosím, obrázek tlačítkem \"+\" vedle pole \"Obrázek:\".");
        if (!missing.isEmpty()) {
            ui->tabWidget->setCurrentIndex(l);
            return missing.arg(name);
        }
    }
    return QString();
}

void Game10Dialog::on_btnOk_clicked()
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

void Game10Dialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Game10Dialog.cpp"
