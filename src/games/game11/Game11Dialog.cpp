/*
 * Builds and runs the configurator window: it fills a form with defaults, adds level tabs at run
 * time and collects the user's choices in fields and line edits. Files picked for pictures and
 * sounds go through an import into the exercise folder, and the name that comes back is put in the
 * matching field. The levels list runs parallel to the tabs, so the index of the open tab selects
 * the level. OK first checks that the levels can be played, then writes the configuration, and
 * closes only if both succeed.
 */
#include "games/game11/Game11Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game11Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardDialog.h"
#include "games/game11/Game11DialogCardLayout.h"
#include "games/game11/Game11DialogSpeedDialog.h"
#include "app/Prompts.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QColorDialog>

namespace vq {

namespace {

const char game11PickIcon[] = ":/graphicstoolbox/resources/images/new_image.png";
const char game11ClearIcon[] = ":/graphicstoolbox/resources/images/reset.png";
const char game11AudioIcon[] = ":/general/resources/images/audio.png";

// The parent owns the button, so callers need not delete it.
QPushButton *game11SmallButton(const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setFixedSize(26, 26);
    return button;
}

} // namespace

Game11Dialog::Game11Dialog(const QDir &folder, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game11Dialog), dir(folder),
      configPath(folder.filePath(QStringLiteral("game11_config.xml"))),
      help(QStringLiteral("pages/insgame11cfg.html")), font(QFont())
{
    ui->setupUi(this);
    header = new GameHeaderDialog(dir, this);
    bgColor = QColor(255, 255, 255, 255);
    fadeColor = QColor(0, 0, 0, 150);
    // Default speed steps, from the longest times to the shortest; the list keeps the order of
    // these calls.
    addSpeed(6000, 6000, 600);
    addSpeed(4000, 4000, 400);
    addSpeed(2600, 2600, 300);
    addSpeed(1500, 1500, 200);
    addSpeed(500, 500, 200);
    auto *plus = new QPushButton(QStringLiteral("+"), ui->tabWidget);
    plus->setMaximumSize(26, 26);
    ui->tabWidget->setCornerWidget(plus, Qt::TopRightCorner);
    connect(plus, &QPushButton::clicked, this, &Game11Dialog::slot_newTab_clicked);
    connect(ui->btnFinalImageReset, &QPushButton::clicked, ui->leFinalImage, &QLineEdit::clear);
    connect(ui->btnCardBackReset, &QPushButton::clicked, ui->leCardBack, &QLineEdit::clear);
    connect(ui->btnBackButtonReset, &QPushButton::clicked, ui->leBackButton, &QLineEdit::clear);
    // The dialog starts with one level, so there is a tab to work on at once.
    addLevel();
}

Game11Dialog::~Game11Dialog()
{
    // The generated form is no QObject and has to be deleted by hand, while header is a child of
    // the dialog and goes with it.
    delete ui;
}

bool Game11Dialog::event(QEvent *event)
{
    // The help context sees each event first, but the result comes from QDialog alone, so the help
    // does not stop normal handling.
    help.helpEvent(event);
    return QDialog::event(event);
}

QString Game11Dialog::folderPrefix() const
{
    // Ends with a separator, so a file name can be appended directly.
    return dir.path() + QDir::separator();
}

void Game11Dialog::addSpeed(int show, int description, int returned)
{
    Game11Speed speed;
    speed.show = show;
    speed.description = description;
    speed.returned = returned;
    speeds.append(speed);
}

// Builds one tab page in code, since the number of levels is open. The page is the parent of the
// edits, buttons and spin boxes, while the Game11DialogLevel appended to levels keeps plain
// pointers to those needed later. These pointers hold only as long as the page exists.
void Game11Dialog::addLevel()
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    pageLayout->addLayout(form);

    Game11DialogLevel level;
    level.soundEdit = new QLineEdit(page);
    auto *soundRow = new QHBoxLayout;
    soundRow->addWidget(level.soundEdit);
    QPushButton *soundSel = game11SmallButton(game11AudioIcon, page);
    QPushButton *soundClear = game11SmallButton(game11ClearIcon, page);
    soundRow->addWidget(soundSel);
    soundRow->addWidget(soundClear);
    form->addRow(tr("Zvuk:"), soundRow);
    // The slot is not told which level it serves; it asks for the open tab, which works because
    // only the buttons of the visible page can be pressed.
    connect(soundSel, &QPushButton::clicked, this, &Game11Dialog::slot_btnSoundSel_clicked);
    connect(soundClear, &QPushButton::clicked, level.soundEdit, &QLineEdit::clear);

    level.finalImageEdit = new QLineEdit(page);
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(level.finalImageEdit);
    QPushButton *imageSel = game11SmallButton(game11PickIcon, page);
    QPushButton *imageClear = game11SmallButton(game11ClearIcon, page);
    imageRow->addWidget(imageSel);
    imageRow->addWidget(imageClear);
    form->addRow(tr("Závěrečný obrázek:"), imageRow);
    connect(imageSel, &QPushButton::clicked, this, &Game11Dialog::slot_btnImageSel_clicked);
    connect(imageClear, &QPushButton::clicked, level.finalImageEdit, &QLineEdit::clear);

    level.widthSpin = new QSpinBox(page);
    level.heightSpin = new QSpinBox(page);
    // Set before the signals are connected, so the grid gets its first size once, from setSize(3,
    // 3) below, and not piece by piece. These two places must name the same size, or the spin
    // boxes and the grid disagree from the start.
    level.widthSpin->setValue(3);
    level.heightSpin->setValue(3);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(level.widthSpin);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), page));
    sizeRow->addWidget(level.heightSpin);
    sizeRow->addStretch();
    form->addRow(tr("Velikost:"), sizeRow);

    level.cardLayout = new Game11DialogCardLayout(this);
    pageLayout->addLayout(level.cardLayout);
    level.cardLayout->setSize(3, 3);
    // From here on a changed spin box resizes the card grid directly, without passing through the
    // dialog.
    connect(level.widthSpin, qOverload<int>(&QSpinBox::valueChanged), level.cardLayout,
            &Game11DialogCardLayout::setWidth);
    connect(level.heightSpin, qOverload<int>(&QSpinBox::valueChanged), level.cardLayout,
            &Game11DialogCardLayout::setHeight);

    // List and tab grow together, which keeps the tab index equal to the level index. The tab is
    // labelled from 1 because the size is read after the append: the first level gives "1".
    levels.append(level);
    ui->tabWidget->addTab(page, QString::number(levels.size()));
}

void Game11Dialog::slot_newTab_clicked()
{
    addLevel();
}

void Game11Dialog::on_btnHeader_clicked()
{
    // Opening the header editor switches the header on, even if the editor is then cancelled.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(header);
}

void Game11Dialog::setBgColor(const QColor &color)
{
    bgColor = color;
    // HexRgb leaves out the alpha part, so the button shows the colour opaque while bgColor keeps
    // its transparency. A colour of (0, 0, 0, 150) appears as #000000.
    ui->btnBgColor->setStyleSheet(QStringLiteral("background-color: ") + color.name(QColor::HexRgb));
}

void Game11Dialog::setFadeColor(const QColor &color)
{
    fadeColor = color;
    ui->btnFadeColor->setStyleSheet(QStringLiteral("background-color: ") + color.name(QColor::HexRgb));
}

void Game11Dialog::on_btnBgColor_clicked()
{
    const QColor color = prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    // A cancelled colour dialog yields an invalid colour, and the old one stays.
    if (color.isValid())
        setBgColor(color);
}

void Game11Dialog::on_btnFadeColor_clicked()
{
    const QColor color = prompts::getColor(fadeColor, this, tr("Zvol barvu zakrytí"), QColorDialog::ShowAlphaChannel);
    if (color.isValid())
        setFadeColor(color);
}

// Returns null when the user cancels the file dialog, and text that is not null in the other
// cases. Callers test isNull() and not isEmpty(), so cancelling leaves their field as it was while
// a failed import overwrites it.
QString Game11Dialog::pickImage(const QString &title, const QString &filter)
{
    const QString file = prompts::getOpenFileName(this, title, prompts::imageFileDialogPath(), filter);
    if (file.isEmpty())
        return QString();
    // The path function returns a reference, so this assignment makes the next picture dialog open
    // in the same folder.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // A picture the import refuses empties the field.
    const QString name = importUserImage(file, dir, QSize(1600, 1200), Qt::KeepAspectRatio);
    return name.isNull() ? QStringLiteral("") : name;
}

QString Game11Dialog::pickSound()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::soundFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return QString();
    prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
    const QString name = importUserFile(file, dir, QStringLiteral("audio"));
    // Follows the same rule as pickImage(): null is kept for a cancelled dialog, so a failed
    // import is turned into empty text.
    return name.isNull() ? QStringLiteral("") : name;
}

void Game11Dialog::on_btnCardBackSel_clicked()
{
    const QString name = pickImage(tr("Zvol obrázek pozadí"), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (!name.isNull())
        ui->leCardBack->setText(name);
}

void Game11Dialog::on_btnFinalImageSel_clicked()
{
    const QString name = pickImage(tr("Zvol závěrečný obrázek"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (!name.isNull())
        ui->leFinalImage->setText(name);
}

void Game11Dialog::on_btnBackButtonSel_clicked()
{
    const QString name = pickImage(tr("Zvol obrázek tlačítka zpět"), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (!name.isNull())
        ui->leBackButton->setText(name);
}

int Game11Dialog::currentLevelIndex() const
{
    const int index = ui->tabWidget->currentIndex();
    // With no tab open QTabWidget reports -1; the upper bound covers a tab that has no entry in
    // levels. Callers treat a negative result as nothing to do.
    return index >= 0 && index < levels.size() ? index : -1;
}

void Game11Dialog::slot_btnImageSel_clicked()
{
    const int index = currentLevelIndex();
    if (index < 0)
        return;
    // The level was fixed before the file dialog opened, so the name goes to the tab from which
    // the dialog was started.
    const QString name = pickImage(tr("Zvol závěrečný obrázek"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (!name.isNull())
        levels.at(index).finalImageEdit->setText(name);
}

void Game11Dialog::slot_btnSoundSel_clicked()
{
    const int index = currentLevelIndex();
    if (index < 0)
        return;
    const QString name = pickSound();
    if (!name.isNull())
        levels.at(index).soundEdit->setText(name);
}

void Game11Dialog::on_btnSpeedSetting_clicked()
{
    Game11DialogSpeedDialog dialog(this);
    // The dialog works on its own steps, and the list is replaced as a whole only on Accepted.
    dialog.setSpeeds(speeds);
    if (prompts::runDialog(&dialog) == QDialog::Accepted)
        speeds = dialog.speeds();
}

void Game11Dialog::on_btnFont_clicked()
{
    chooseFont(font, this, false, false, false, false);
}

// Edits one card: its data is copied into the editor, and the card is touched only after Accepted,
// so cancelling leaves data and icon unchanged.
void Game11Dialog::slot_card_clicked(Game11DialogCard *card)
{
    if (!card)
        return;
    Game11DialogCardDialog editor(dir, this);
    const Game11CardData data = card->cardData();
    editor.setSoundFlip(data.soundFlip);
    editor.setSoundClick(data.soundClick);
    editor.setDescription(data.description);
    editor.setImage(data.image);
    // The card editor never runs in the touch frame.
    if (prompts::runOnDialogStack(&editor) != QDialog::Accepted)
        return;
    Game11CardData edited;
    edited.soundFlip = editor.soundFlip();
    edited.soundClick = editor.soundClick();
    edited.description = editor.description();
    edited.image = editor.image();
    card->setCardData(edited);
    // setCardData() does not load a picture, so the icon has to be set separately or the card
    // would go on showing the old one.
    card->setIcon(QIcon(editor.pixmap()));
}

// Reports the first obstacle only, going through the levels in tab order. Just the picture is
// required; sounds and descriptions may stay empty.
QString Game11Dialog::missingContent() const
{
    if (levels.isEmpty())
        return tr("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"+\".");
    for (int l = 0; l < levels.size(); ++l) {
        const QList<Game11CardData> cardList = levels.at(l).cardLayout->cards();
        // All cards are counted before reporting, so the message can give the extent: a 3 x 3
        // first level with two blank pictures names level 1, 2 and 9. A name made only of spaces
        // counts as blank.
        int blank = 0;
        for (const Game11CardData &card : cardList)
            if (card.image.trimmed().isEmpty())
                ++blank;
        if (cardList.isEmpty())
            return tr("Úroveň %1 nemá žádnou kartu. Nastavte, prosím, její velikost.").arg(l + 1);
        // A card without a picture shows the pupil nothing to recognise.
        if (blank > 0)
            return tr("V úrovni %1 nemá obrázek %2 z %3 karet. Vyberte, prosím, obrázky kliknutím na karty, "
                      "nebo zmenšete velikost úrovně.")
                .arg(l + 1)
                .arg(blank)
                .arg(cardList.size());
    }
    return QString();
}

void Game11Dialog::on_btnOk_clicked()
{
    // Checked before writing, so an incomplete game does not replace an existing configuration
    // file.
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

void Game11Dialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Game11Dialog.cpp"
