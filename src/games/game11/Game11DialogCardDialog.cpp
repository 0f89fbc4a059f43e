/*
 * Edits the texts of one card in line edits and previews its picture. The caller fills the
 * setters, runs the dialog and reads the getters after Accepted; nothing is written back from
 * here. Pictures are read through a path check that keeps names inside the title folder, and
 * through size limits. The full picture is kept beside the preview, which is scaled anew from it.
 */
#include "games/game11/Game11DialogCardDialog.h"
#include "ui_Game11DialogCardDialog.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QFileInfo>

namespace vq {

namespace {

// A card's file, named relative to the exercise folder: confined to the
// title, which is the folder above "swf" for an exercise folder there, or
// the exercise folder itself. Empty when it leaves it.
QString game11CardFilePath(const QDir &folder, const QString &name)
{
    // An absolute name is refused outright, since names are meant relative to the exercise folder.
    // Callers take an empty path as no picture.
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    // Made absolute and cleaned, so that taking the last folder name and going up work even for a
    // folder given as "." or with a trailing slash.
    const QString exercise = QDir::cleanPath(folder.absolutePath());
    QDir title(exercise);
    QString relative = name;
    // The condition itself moves title upwards. For /t/swf/ex and a.png it climbs to /t/swf, finds
    // "swf", climbs to /t, and the name becomes swf/ex/a.png. This lets a card use files elsewhere
    // in the title through "..".
    if (title.cdUp() && QFileInfo(title.absolutePath()).fileName() == QLatin1String("swf") && title.cdUp())
        relative = QStringLiteral("swf/") + QFileInfo(exercise).fileName() + QLatin1Char('/') + name;
    else
        title = QDir(exercise);
    return resolveInside(title.absolutePath(), relative);
}

} // namespace

Game11DialogCardDialog::Game11DialogCardDialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game11DialogCardDialog), folder(folder_)
{
    ui->setupUi(this);
    connect(ui->btnImageReset, &QPushButton::clicked, ui->leImage, &QLineEdit::clear);
    connect(ui->btnSoundFlipReset, &QPushButton::clicked, ui->leSoundFlip, &QLineEdit::clear);
    connect(ui->btnSoundClickReset, &QPushButton::clicked, ui->leSoundClick, &QLineEdit::clear);
}

Game11DialogCardDialog::~Game11DialogCardDialog()
{
    delete ui;
}

QPixmap Game11DialogCardDialog::loadCardPicture(const QDir &folder, const QString &name)
{
    const QString path = game11CardFilePath(folder, name);
    return path.isEmpty() ? QPixmap() : QPixmap::fromImage(readLimitedImage(path, maxPicturePixels()));
}

QPixmap Game11DialogCardDialog::loadCardIcon(const QDir &folder, const QString &name)
{
    const QString path = game11CardFilePath(folder, name);
    // Uses the same path check and pixel limit as loadCardPicture(), but reads a thumbnail bounded
    // by 256, which suits a small button icon.
    return path.isEmpty() ? QPixmap() : QPixmap::fromImage(readLimitedThumbnail(path, maxPicturePixels(), 256));
}

void Game11DialogCardDialog::setSoundFlip(const QString &name)
{
    ui->leSoundFlip->setText(name);
}

void Game11DialogCardDialog::setSoundClick(const QString &name)
{
    ui->leSoundClick->setText(name);
}

void Game11DialogCardDialog::setDescription(const QString &text)
{
    ui->leDescription->setText(text);
}

void Game11DialogCardDialog::setImage(const QString &name)
{
    ui->leImage->setText(name);
    // Setting the text alone loads nothing, so the preview has to be asked for here.
    loadPicture(name);
}

QString Game11DialogCardDialog::soundFlip() const
{
    return ui->leSoundFlip->text();
}

QString Game11DialogCardDialog::soundClick() const
{
    return ui->leSoundClick->text();
}

QString Game11DialogCardDialog::description() const
{
    return ui->leDescription->text();
}

QString Game11DialogCardDialog::image() const
{
    return ui->leImage->text();
}

void Game11DialogCardDialog::loadPicture(const QString &name)
{
    picture = loadCardPicture(folder, name);
    showPreview();
}

void Game11DialogCardDialog::showPreview()
{
    if (picture.isNull()) {
        // Takes away the preview of an earlier picture when the new name is empty or cannot be
        // read.
        ui->lbPixmap->setPixmap(QPixmap());
        return;
    }
    // Scaled from the full picture and not from the last preview, so shrinking and enlarging the
    // window does not wear the image down.
    ui->lbPixmap->setPixmap(picture.scaled(ui->lbPixmap->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Game11DialogCardDialog::resizeEvent(QResizeEvent *event)
{
    // The preview depends on the label's size, so it is redone on resize; without a picture there
    // is nothing to scale.
    if (!picture.isNull())
        showPreview();
    QDialog::resizeEvent(event);
}

void Game11DialogCardDialog::on_btnImageAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // Unlike the game dialog's pickers, the import result goes straight into the field: a failed
    // import empties it. The preview is then loaded from the field, so both show the same outcome.
    ui->leImage->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
    loadPicture(ui->leImage->text());
}

void Game11DialogCardDialog::on_btnSoundFlipAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::soundFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    // The folder is kept in the same place as for the click sound and the level sounds, so these
    // dialogs open where the last sound was picked.
    prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
    ui->leSoundFlip->setText(importUserFile(file, folder, QStringLiteral("audio")));
}

void Game11DialogCardDialog::on_btnSoundClickAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::soundFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return;
    prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
    // Only a cancelled dialog leaves the old name; after a choice the import result replaces it,
    // even when it is empty.
    ui->leSoundClick->setText(importUserFile(file, folder, QStringLiteral("audio")));
}

void Game11DialogCardDialog::on_btnOk_clicked()
{
    // The fields are accepted as typed, without a check that the named files exist.
    accept();
}

void Game11DialogCardDialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Game11DialogCardDialog.cpp"
