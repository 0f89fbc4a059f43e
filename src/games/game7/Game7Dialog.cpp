/*
 * Lets an author edit the levels and settings of game 7 and moves them between the widgets and a
 * Game7Config. loadConfig() reads the file and fills the tabs through fromConfig(); OK checks the
 * content, collects it with toConfig() and writes it. The list of levels runs parallel to the
 * tabs: the index of a tab is the index of its level, so adding, closing and moving a tab must
 * change both. The on_ slots are connected by the names of the form's widgets, so renaming one
 * side cuts the connection.
 */
#include "games/game7/Game7Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game7Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game7/Game7Config.h"
#include "app/Prompts.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QToolButton>
#include <QXmlStreamReader>

namespace vq {

namespace {

// Shared by all these dialogs while the program runs. A negative side means that none has been
// opened yet.
QSize game7DialogSize(-1, -1);

QPushButton *game7SmallButton(QWidget *page, const QString &text, const QString &icon)
{
    auto *button = new QPushButton(text, page);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setMaximumSize(26, 26);
    // Push buttons in a dialog are auto-default, so without this Enter in a line edit could press
    // one of these small buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Game7Dialog::Game7Dialog(const QDir &folder, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game7Dialog), help(QStringLiteral("pages/insgame7cfg.html")), dir(folder)
{
    ui->setupUi(this);
    // Must exist before toConfig() or loadConfig() run, which take the header from it and hand it
    // over.
    headerDialog = new GameHeaderDialog(folder, this);
    configPath = folder.filePath(QStringLiteral("game7_config.xml"));
    answerLast = false;

    auto *plus = new QToolButton(ui->tabWidget);
    plus->setText(QStringLiteral("+"));
    plus->setAutoRaise(true);
    plus->setCursor(Qt::ArrowCursor);
    plus->setObjectName(QStringLiteral("game7LevelAdd"));
    ui->tabWidget->setCornerWidget(plus, Qt::TopLeftCorner);
    connect(plus, &QToolButton::clicked, this, &Game7Dialog::tabAdd);
    ui->tabWidget->setTabsClosable(true);
    connect(ui->tabWidget, &QTabWidget::tabCloseRequested, this, &Game7Dialog::tabClose);
    // Dragging a tab reorders only the tab widget; this connection lets the list of levels follow.
    connect(ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &Game7Dialog::tabMoved);

    connect(ui->btnImageOvrReset, &QPushButton::clicked, ui->leImageOvr, &QLineEdit::clear);
    connect(ui->btnFinalImageReset, &QPushButton::clicked, ui->leFinalImage, &QLineEdit::clear);
    connect(ui->btnNextBtnReset, &QPushButton::clicked, ui->leNextBtn, &QLineEdit::clear);

    // A new dialog offers one empty level. loadConfig() removes it before it fills in the levels
    // of the file.
    tabAdd();
    ui->gbAdvanced->hide();

    // The first dialog records the size given by its form; later ones take over the last recorded
    // size.
    if (game7DialogSize.width() < 0 || game7DialogSize.height() < 0)
        game7DialogSize = size();
    else
        resize(game7DialogSize);
}

Game7Dialog::~Game7Dialog()
{
    // Deleting a child takes it out of its parent's children, so the base class does not delete it
    // again. The form object holds just pointers; its widgets go with the dialog.
    delete headerDialog;
    delete ui;
}

QSize Game7Dialog::sharedSize()
{
    return game7DialogSize;
}

// The help context sees each event before the dialog handles it.
bool Game7Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game7Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Whichever dialog was resized last sets the size for the next one.
    game7DialogSize = event->size();
}

void Game7Dialog::on_btnCancel_clicked()
{
    reject();
}

// Stops at the first level without a usable answer card and brings its tab to the front, so the
// message and the visible tab agree. The additional cards are not checked.
QString Game7Dialog::missingContent()
{
    if (levels.isEmpty())
        return tr("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"+\".");
    for (int l = 0; l < levels.size(); ++l) {
        bool hasCard = false;
        // The text is split just as for writing, so the check sees the cards the file would get.
        // An answer of "," gives no card and "#" gives one with an empty source; neither counts.
        for (const Game7Card &card : Game7Config::cards(levels.at(l).answer->text()))
            hasCard = hasCard || !card.source.isEmpty();
        // The game drops cards without a source: the answer line would be empty.
        if (!hasCard) {
            ui->tabWidget->setCurrentIndex(l);
            return tr("Úroveň %1 nemá žádnou kartu odpovědi. Napište, prosím, do pole \"Správně\" karty, "
                      "ze kterých žák slovo složí, oddělené čárkou.")
                .arg(l + 1);
        }
    }
    return QString();
}

// The dialog closes only after both the content check and the writing have succeeded.
void Game7Dialog::on_btnOk_clicked()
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

void Game7Dialog::on_btnSettings_clicked()
{
    // isHidden() tells whether the box itself was hidden, whatever the state of the windows around
    // it.
    const bool show = ui->gbAdvanced->isHidden();
    ui->gbAdvanced->setVisible(show);
    // Has to precede setChecked(), which does nothing on a button that is not checkable. The
    // explicit state then keeps the button in step with the box.
    ui->btnSettings->setCheckable(true);
    ui->btnSettings->setChecked(show);
}

void Game7Dialog::on_btnHeader_clicked()
{
    // Opening the header settings switches the header on, and it stays on however that dialog is
    // closed.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(headerDialog);
}

// Builds the page of one level, and its widgets are owned by that page. The pointers in the list
// are valid as long as the page lives, so whoever deletes a page must drop its entry too.
void Game7Dialog::tabAdd()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    Game7DialogLevel level;

    level.image = new QLineEdit(page);
    level.image->setObjectName(QStringLiteral("game7Image"));
    auto *imageAdd = game7SmallButton(page, QStringLiteral("+"), QString());
    auto *imageReset = game7SmallButton(page, QString(), QStringLiteral(":/panel/resources/images/reset.png"));
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(level.image);
    imageRow->addWidget(imageAdd);
    imageRow->addWidget(imageReset);
    form->addRow(tr("Obrázek") + QLatin1Char(':'), imageRow);

    level.fillBackground = new QCheckBox(tr("Vyplnít pozadí"), page);
    form->addRow(level.fillBackground);

    level.sound = new QLineEdit(page);
    level.sound->setObjectName(QStringLiteral("game7Sound"));
    auto *soundAdd = game7SmallButton(page, QStringLiteral("+"), QString());
    auto *soundReset = game7SmallButton(page, QString(), QStringLiteral(":/panel/resources/images/reset.png"));
    auto *soundRow = new QHBoxLayout;
    soundRow->addWidget(level.sound);
    soundRow->addWidget(soundAdd);
    soundRow->addWidget(soundReset);
    form->addRow(tr("Zvuk") + QLatin1Char(':'), soundRow);

    level.answer = new QLineEdit(page);
    level.answer->setObjectName(QStringLiteral("game7Answer"));
    form->addRow(tr("Správně") + QLatin1Char(':'), level.answer);

    level.additional = new QPlainTextEdit(page);
    level.additional->setObjectName(QStringLiteral("game7Additional"));
    level.additional->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    form->addRow(tr("Další") + QLatin1Char(':'), level.additional);

    // These slots do not learn which level sent the signal. They work on the current tab, or on
    // the one flag shared by all levels.
    connect(level.answer, &QLineEdit::textChanged, this, &Game7Dialog::slot_correctText_changed);
    connect(level.answer, &QLineEdit::cursorPositionChanged, this, &Game7Dialog::slot_answer_last);
    connect(level.additional, &QPlainTextEdit::selectionChanged, this, &Game7Dialog::slot_additional_last);
    connect(imageAdd, &QPushButton::clicked, this, &Game7Dialog::slot_btnImageAdd_clicked);
    connect(soundAdd, &QPushButton::clicked, this, &Game7Dialog::slot_btnSoundAdd_clicked);
    // The reset buttons are tied directly to the edits of their own level and need no index.
    connect(imageReset, &QPushButton::clicked, level.image, &QLineEdit::clear);
    connect(soundReset, &QPushButton::clicked, level.sound, &QLineEdit::clear);

    // Appended before the tab is added, so the new size is its number: the third level gets the
    // title "3".
    levels.append(level);
    ui->tabWidget->addTab(page, QString::number(levels.size()));
}

void Game7Dialog::tabClose(int index)
{
    // The entry goes before the page is deleted, so the list never holds pointers to deleted
    // widgets.
    if (index >= 0 && index < levels.size())
        levels.removeAt(index);
    QWidget *page = ui->tabWidget->widget(index);
    // removeTab() only takes the page out of the tab widget; deleting it is left to the caller.
    ui->tabWidget->removeTab(index);
    delete page;
    // Closing shifts the later tabs, so all are numbered anew from 1. A title made from an answer
    // returns when that answer is edited.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        ui->tabWidget->setTabText(i, QString::number(i + 1));
}

// The tab itself has already moved when this is called. Moving 0 to 2 turns the levels A, B, C
// into B, C, A, the order in which toConfig() writes them.
void Game7Dialog::tabMoved(int from, int to)
{
    if (from >= 0 && from < levels.size() && to >= 0 && to < levels.size())
        levels.move(from, to);
}

void Game7Dialog::slot_correctText_changed(const QString &)
{
    // Right for typing, which happens in the visible tab. While a file is loaded, the signal comes
    // from tabs that need not be current, so loadConfig() sets all titles again at the end.
    retitleTab(ui->tabWidget->currentIndex());
}

void Game7Dialog::retitleTab(int index)
{
    if (index < 0 || index >= levels.size())
        return;
    // The separators and hyphens go but the spaces stay: "ko, čič, ka" becomes "ko čič ka". An
    // empty answer gives an empty title.
    QString title = levels.at(index).answer->text();
    title.remove(QLatin1Char(';'));
    title.remove(QLatin1Char(','));
    title.remove(QLatin1Char('-'));
    ui->tabWidget->setTabText(index, title);
}

void Game7Dialog::retitleTabs()
{
    for (int i = 0; i < levels.size(); ++i)
        retitleTab(i);
}

QString Game7Dialog::pickedImageFile()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    // The folder is remembered for the next picture, but a cancelled dialog leaves the old one in
    // place.
    if (!file.isEmpty())
        prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    return file;
}

// The path is set only when a file was chosen, so callers may use it only after true. The import
// is given a frame of 1600 by 1200 with the proportions kept.
bool Game7Dialog::pickImage(QString *path)
{
    const QString file = pickedImageFile();
    if (file.isEmpty())
        return false;
    *path = importUserImage(file, dir, QSize(1600, 1200), Qt::KeepAspectRatio);
    return true;
}

// Works like pickImage(), with a remembered folder of its own and "audio" as the target.
bool Game7Dialog::pickSound(QString *path)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::soundFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return false;
    prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
    *path = importUserFile(file, dir, QStringLiteral("audio"));
    return true;
}

void Game7Dialog::slot_btnImageAdd_clicked()
{
    const int index = ui->tabWidget->currentIndex();
    QString path;
    // The index is tested first, so no file dialog opens when there is no level to receive the
    // picture. Without tabs the index is -1.
    if (index >= 0 && index < levels.size() && pickImage(&path))
        levels.at(index).image->setText(path);
}

void Game7Dialog::slot_btnSoundAdd_clicked()
{
    const int index = ui->tabWidget->currentIndex();
    QString path;
    if (index >= 0 && index < levels.size() && pickSound(&path))
        levels.at(index).sound->setText(path);
}

void Game7Dialog::slot_answer_last()
{
    // Clicking the insert button can take the focus away, so the field used last is remembered
    // here for on_btnImageIns_clicked().
    answerLast = true;
}

void Game7Dialog::slot_additional_last()
{
    answerLast = false;
}

void Game7Dialog::on_btnImageIns_clicked()
{
    const int index = ui->tabWidget->currentIndex();
    if (index < 0 || index >= levels.size())
        return;
    QString path;
    if (!pickImage(&path))
        return;
    // This is the form that Game7Config::cardFromPiece() recognises. No comma is needed around it,
    // as the splitting separates pictures from the text beside them: "ko<img a.png>ka" makes three
    // cards.
    const QString mark = QStringLiteral("<img ") + path + QLatin1Char('>');
    const Game7DialogLevel &level = levels.at(index);
    // Both calls insert at the cursor and replace selected text.
    if (answerLast)
        level.answer->insert(mark);
    else
        level.additional->insertPlainText(mark);
}

void Game7Dialog::on_btnImageOvrAdd_clicked()
{
    QString path;
    if (pickImage(&path))
        ui->leImageOvr->setText(path);
}

void Game7Dialog::on_btnFinalImageAdd_clicked()
{
    QString path;
    if (pickImage(&path))
        ui->leFinalImage->setText(path);
}

void Game7Dialog::on_btnNextBtnAdd_clicked()
{
    QString path;
    if (pickImage(&path))
        ui->leNextBtn->setText(path);
}

// Only the family of the chosen font reaches the configuration.
void Game7Dialog::on_btnFont_clicked()
{
    chooseFont(cardFont, this, false, false, false, false);
}

Game7Config Game7Dialog::toConfig() const
{
    Game7Config config;
    // Removes the empty level that the constructor of Game7Config adds; it would otherwise be
    // written before the real ones.
    config.levels.clear();
    config.shuffleCards = ui->cbShuffleCards->isChecked();
    config.shuffleLevels = ui->cbShuffleLevels->isChecked();
    config.keepFirstLevel = ui->cbShuffleLevelsKeepFirst->isChecked();
    config.textHeight = int(ui->sbFontSize->value());
    config.imageHeight = int(ui->sbImageHeight->value());
    config.bulkImage = ui->leImageOvr->text();
    config.finalImage = ui->leFinalImage->text();
    config.directionRight = ui->rbRight->isChecked();
    config.verticalLayout = ui->rb_layoutVert->isChecked();
    config.fontFamily = cardFont.family();
    config.showHeader = ui->cbShowHeader->isChecked();
    // Taken over even when the header is off; Game7Config::toXml() then leaves it out.
    config.headerXml = headerDialog->toXml();
    config.nextButton = ui->leNextBtn->text();
    config.nextWidth = ui->sbNextBtnWidth->value();
    config.nextHeight = ui->sbNextBtnHeight->value();
    // The list follows the order of the tabs, so the levels are written as the author arranged
    // them.
    for (const Game7DialogLevel &level : levels) {
        Game7ConfigLevel record;
        record.image = level.image->text();
        record.sound = level.sound->text();
        record.fillBackground = level.fillBackground->isChecked();
        record.answer = level.answer->text();
        record.additional = level.additional->toPlainText();
        config.levels.append(record);
    }
    return config;
}

// The message is shown here, so callers need only the result to decide whether to stay open.
bool Game7Dialog::writeConfig()
{
    QString error;
    if (toConfig().write(configPath, &error))
        return true;
    Game7Config::showWriteFailure(this, configPath, error);
    return false;
}

void Game7Dialog::removeAllTabs()
{
    // Emptied first, for the pointers in it die with the pages deleted below.
    levels.clear();
    while (ui->tabWidget->count() > 0) {
        QWidget *page = ui->tabWidget->widget(0);
        ui->tabWidget->removeTab(0);
        delete page;
    }
}

// The tabs go before the file is read, so after a failed read the dialog has no level and OK is
// refused until one is added.
void Game7Dialog::loadConfig()
{
    removeAllTabs();
    Game7Config config;
    // The header block goes straight into the header dialog during the read and is not kept in the
    // configuration.
    const auto readHeader = [this](QXmlStreamReader &reader) { headerDialog->readXml(reader); };
    if (!config.read(configPath, readHeader)) {
        Game7Config::showReadFailure();
        return;
    }
    fromConfig(config);
    // Needed after all levels are filled, since the signals sent meanwhile retitle just the
    // current tab.
    retitleTabs();
}

// Expects the tabs to be empty, as it only adds levels. The common picture is not set, because
// reading leaves it in the images of the single levels.
void Game7Dialog::fromConfig(const Game7Config &config)
{
    ui->cbShuffleCards->setChecked(config.shuffleCards);
    ui->cbShuffleLevels->setChecked(config.shuffleLevels);
    ui->cbShuffleLevelsKeepFirst->setChecked(config.keepFirstLevel);
    ui->sbFontSize->setValue(config.textHeight);
    ui->sbImageHeight->setValue(config.imageHeight);
    ui->leFinalImage->setText(config.finalImage);
    (config.directionRight ? ui->rbRight : ui->rbLeft)->setChecked(true);
    (config.verticalLayout ? ui->rb_layoutVert : ui->rb_layoutOrig)->setChecked(true);
    cardFont.setFamily(config.fontFamily);
    if (config.showHeader)
        ui->cbShowHeader->setChecked(true);
    ui->leNextBtn->setText(config.nextButton);
    ui->sbNextBtnWidth->setValue(config.nextWidth);
    ui->sbNextBtnHeight->setValue(config.nextHeight);
    for (const Game7ConfigLevel &record : config.levels) {
        tabAdd();
        // tabAdd() appends, so the last entry is the tab just made. The entry is constant but its
        // pointers lead to widgets that can be changed.
        const Game7DialogLevel &level = levels.last();
        level.image->setText(record.image);
        level.sound->setText(record.sound);
        level.fillBackground->setChecked(record.fillBackground);
        level.answer->setText(record.answer);
        level.additional->setPlainText(record.additional);
    }
}

} // namespace vq

#include "moc_Game7Dialog.cpp"
