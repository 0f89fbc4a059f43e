// The source, preview picture and poster of the item property dialog, and
// the folder button beside the source.

#include "props/ItemProp.h"
#include "titledb/TitleUserFiles.h"
#include "ui_ItemProp.h"

#include "net/NetUtils.h"
#include "props/ExtAppFile.h"
#include "props/PrevImgFile.h"
#include "util/FileFacts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"
#include "util/TitleFiles.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QUrl>

namespace vq {

namespace {

// Text containing ":/" keeps its slashes: a resource such as ":/a.png" or an address with "://"
// would no longer work with backslashes. Other text gets the platform's separators.
QString itemPropNative(const QString &text)
{
    return text.contains(QLatin1String(":/")) ? text : QDir::toNativeSeparators(text);
}

// Both separators count, as the text may come from storage or from the field. The prefix is 4
// characters long, which the mid(4) calls rely on.
bool itemPropStartsWithExt(const QString &text)
{
    return text.startsWith(QLatin1String("ext/")) || text.startsWith(QLatin1String("ext\\"));
}

} // namespace

// Plain joining works because titleFolder() ends with "/". An empty folder gives the title folder
// itself.
QString ItemProp::baseFolder() const
{
    return titleFolder() + folder;
}

// ---- source

void ItemProp::closeSrcFile()
{
    // Deleting the QFile also closes it. The pointer must be cleared as well, because src() tests
    // it to decide where the answer comes from.
    delete srcFile;
    srcFile = nullptr;
}

// Starts a new source and forgets any held or chosen file. initialSrc keeps the stored form and
// shownSrc the form in the field: for kind 2, "ext/app.exe" is shown as "app.exe", and src() still
// returns "ext/app.exe" while the field is untouched. The members must be set before the text,
// since the text handler compares against them.
void ItemProp::setSrc(const QString &src, int kind, const QString &folderPath)
{
    closeSrcFile();
    chosenExtSrc.clear();
    srcKind = kind;
    initialFolder = folderPath;
    srcChosen = false;
    initialSrc = src;
    shownSrc = src;
    if (kind == 2 && itemPropStartsWithExt(shownSrc))
        shownSrc = shownSrc.mid(4);
    shownSrc = itemPropNative(shownSrc);
    ui->src->setText(shownSrc);
    on_src_textChanged();
}

bool ItemProp::isSrcChanged() const
{
    // A choice counts as a change even when the name is equal, because the file behind it can be a
    // different one.
    if (srcChosen)
        return true;
    QString text = ui->src->text();
    // Typed slashes are brought to the form shownSrc has, so a difference in separators alone is
    // no change.
    if (!shownSrc.contains(QLatin1String(":/")))
        text = QDir::toNativeSeparators(text);
    return text != shownSrc;
}

QString ItemProp::src() const
{
    // The field shows just the name of a held file; its full path comes from the file object.
    if (srcFile)
        return srcFile->fileName();
    if (srcKind != 2)
        return ui->src->text();
    // Returning the stored value keeps the prefix and separators that the field does not show.
    if (!isSrcChanged())
        return initialSrc;
    const QString t = ui->src->text();
    // A chosen file in a subfolder of "ext" keeps its "ext/" prefix, which
    // the rule for typed names below would drop.
    if (srcChosen && !chosenExtSrc.isEmpty() && t == QDir::toNativeSeparators(itemPropStartsWithExt(chosenExtSrc)
                                                                               ? chosenExtSrc.mid(4) : chosenExtSrc))
        return chosenExtSrc;
    // A bare name gets "ext/" in front, and a leading "user_ext" folder does not count as a path:
    // "app.exe" becomes "ext/app.exe", "user_ext/app.exe" becomes "ext/user_ext/app.exe", and
    // "sub/app.exe" is returned as typed. The size test comes first so that at(8) exists.
    int k = 0;
    if (t.size() > 8 && t.left(8).compare(QLatin1String("user_ext"), Qt::CaseInsensitive) == 0
        && (t.at(8) == QLatin1Char('/') || t.at(8) == QLatin1Char('\\')))
        k = 9;
    const QString rest = t.mid(k);
    if (!rest.contains(QLatin1Char('/')) && !rest.contains(QLatin1Char('\\')))
        return QStringLiteral("ext/") + t;
    return t;
}

bool ItemProp::openSrcFile(const QString &path)
{
    auto *file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        prompts::critical(this, tr("Chyba"),
                             tr("Soubor %1 se nepodařilo otevřít pro čtení.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return false;
    }
    // The old file is released only once the new one is open, so a failed attempt leaves the
    // earlier source held.
    closeSrcFile();
    srcFile = file;
    return true;
}

QString ItemProp::srcPathForOpening(const QString &text) const
{
    // A file in the item's folder wins over the same text read as a path of its own; without such
    // a file the text is returned unchanged.
    const QString inside = PrevImgFile::inside(baseFolder(), text);
    if (!inside.isEmpty() && QFileInfo(inside).isFile())
        return inside;
    return text;
}

void ItemProp::setSvgTextChoice(const QString &picturePath, const QString &pagePath)
{
    svgTextPicture = picturePath;
    svgTextPage = pagePath;
}

bool ItemProp::takeSvgTextChoice(QString *picturePath, QString *pagePath)
{
    // Both paths are needed for a choice. They are cleared after being handed over, so a second
    // call returns false; a null output is skipped but its value is still used up.
    if (svgTextPicture.isEmpty() || svgTextPage.isEmpty())
        return false;
    if (picturePath)
        *picturePath = svgTextPicture;
    if (pagePath)
        *pagePath = svgTextPage;
    svgTextPicture.clear();
    svgTextPage.clear();
    return true;
}

void ItemProp::on_selSrc_clicked()
{
    QString text;
    if (srcKind == 2) {
        const QString chosen = ExtAppFile::chooseFile(this);
        if (chosen.isEmpty())
            return;
        text = itemPropStartsWithExt(chosen) ? chosen.mid(4) : chosen;
        // The full form is kept because the field loses "ext/"; src() compares the two to restore
        // it.
        chosenExtSrc = chosen;
    } else {
        const QString base = baseFolder();
        const QString start = lastFolder ? *lastFolder : base;
        const QString file = prompts::getOpenFileName(this, tr("Zvol soubor"), start, fileFilter);
        if (file.isEmpty())
            return;
        // Remembered before the checks below, so the next dialog starts here even if this file is
        // rejected.
        if (lastFolder)
            *lastFolder = QFileInfo(file).absolutePath();
        const bool picture = folder == QLatin1String("images");
        QSize size;
        bool sizeRead = false;
        // These kinds use the file where it lies: it is held open and the field shows its name. An
        // oversized picture is refused before opening, which leaves the earlier file held.
        if (srcKind == 1 || srcKind == 3) {
            if (picture) {
                size = imageFileSize(file);
                sizeRead = true;
                if (rejectOversizeImage(size))
                    return;
            }
            if (!openSrcFile(file))
                return;
            text = QFileInfo(file).fileName();
        } else {
            // Decided on resolved paths: a file reached through a link out of
            // the title is copied in like any file from elsewhere.
            const QString inside = relativePathInside(file, QDir(base));
            if (!inside.isEmpty()) {
                text = inside;
            } else {
                if (picture) {
                    size = imageFileSize(file);
                    sizeRead = true;
                    if (rejectOversizeImage(size))
                        return;
                }
                QString failure;
                const QString copy = importUserFileToDocuments(file, folder, &failure);
                // A failed copy keeps what the field held: an empty source
                // would clear the item's file at OK. The copy's own message
                // names a full disk.
                if (copy.isEmpty()) {
                    prompts::critical(this, tr("Chyba"),
                                         failure.isEmpty() || failure == QLatin1String("-")
                                             ? tr("Soubor %1 se nepodařilo zkopírovat do titulu.")
                                                   .arg(QDir::toNativeSeparators(file))
                                             : failure,
                                         QMessageBox::Ok);
                    return;
                }
                // The field is relative to the item's folder, so with folder "images" a copy at
                // "images/a.png" is shown as "a.png".
                const QString prefix = folder + QLatin1Char('/');
                text = copy.startsWith(prefix) ? copy.mid(prefix.size()) : copy;
            }
        }
        // A readable size becomes the proportions to keep. With an unreadable one only the fixed
        // mark is dropped, and aspectSize is left as it was.
        if (sizeRead) {
            if (size.width() >= 1 && size.height() >= 1) {
                aspectSize = size;
                aspectFixed = true;
                // The width itself has not changed and sends no signal, so its handler is called
                // directly to apply the new proportions.
                if (ui->cbResizeProp->isChecked())
                    on_width_valueChanged(itemWidth());
            } else {
                aspectFixed = false;
            }
        }
    }
    // Must be set before the text, because the handler asks isSrcChanged(). The handler is also
    // called directly: choosing another file of the same name leaves the text equal, so no signal
    // comes, yet the folder may differ.
    srcChosen = true;
    ui->src->setText(QDir::toNativeSeparators(text));
    on_src_textChanged();
}

void ItemProp::on_src_textChanged()
{
    // Works out the folder for the button beside the source, starting from none; cases that find
    // no folder leave the button hidden.
    srcFolderPath.clear();
    const QString text = ui->src->text();
    // isHidden() is true only for a field hidden explicitly. isVisible() would also be false
    // before the dialog is shown, when setSrc() already runs this.
    if (!ui->src->isHidden() && !text.isEmpty()) {
        if (!isSrcChanged()) {
            srcFolderPath = initialFolder;
        } else if (srcKind == 2) {
            QString path = src();
            if (itemPropStartsWithExt(path))
                path = PrevImgFile::inside(titleFolder(), path);
            if (!path.isEmpty())
                srcFolderPath = QFileInfo(path).absolutePath();
        } else if (srcKind == 1 || srcKind == 3) {
            // The held file gives the folder only while the field still shows its name. Otherwise
            // the text is resolved as a path, except for an address, which has no folder.
            if (srcFile && QFileInfo(srcFile->fileName()).fileName() == text)
                srcFolderPath = QFileInfo(srcFile->fileName()).absolutePath();
            else if (!(srcKind == 3 && text.contains(QLatin1String("://"))))
                srcFolderPath = QFileInfo(srcPathForOpening(text)).absolutePath();
        } else if (!folder.isEmpty()) {
            const QString inside = PrevImgFile::inside(baseFolder(), text);
            if (!inside.isEmpty())
                srcFolderPath = QFileInfo(inside).absolutePath();
        }
    }
    if (!srcFolderPath.isEmpty())
        ui->butFolder->setToolTip(tr("Zobrazit složku\n") + QDir::toNativeSeparators(srcFolderPath));
    ui->butFolder->setVisible(!srcFolderPath.isEmpty());
}

void ItemProp::on_butFolder_clicked()
{
    if (srcFolderPath.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QFileInfo(srcFolderPath).isDir()) {
        // A local-file address, so that "#", "?" and "%" in names stay part
        // of the path.
        QDesktopServices::openUrl(QUrl::fromLocalFile(srcFolderPath));
        // The normal cursor is restored on both ways out, and before the warning, so that the
        // message does not appear under a wait cursor.
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    prompts::warning(this, tr("Složka neexistuje"),
                        tr("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(srcFolderPath)),
                        QMessageBox::Ok);
}

// ---- preview picture

void ItemProp::setPrevImg(bool home, const QString &picture, const QString &createdBy)
{
    // Shows the stored picture and takes its proportions. The field holds a resource path or just
    // a file name, and initialPrevImg keeps it so that prevImg() can recognise an untouched field.
    // A missing file leaves the field empty.
    prevImgChosen = false;
    QSize size(0, 0);
    if (picture.startsWith(QLatin1String(":/"))) {
        initialPrevImg = picture;
        size = QPixmap(picture).size();
    } else {
        QString relative = picture;
        const bool fromHome = NetUtils::isItemFileInHome(home, relative, createdBy);
        // Only a file inside the title's folder counts; a path that leaves
        // it is a missing picture and nothing is read.
        const QString file = PrevImgFile::inside(titlecontext::docFolderPath(fromHome), relative);
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            initialPrevImg = QFileInfo(file).fileName();
            size = imageFileSize(file);
        } else {
            initialPrevImg.clear();
        }
    }
    // A missing or unreadable picture counts as 1 x 1, so the proportions never contain a zero.
    if (size.width() < 1 || size.height() < 1)
        size = QSize(1, 1);
    ui->prevImg->setText(itemPropNative(initialPrevImg));
    setAspectSize(size, true);
    setPrevImgVisible(true);
}

int ItemProp::prevImg(QString &stored, QString &full) const
{
    const QString text = ui->prevImg->text();
    // Both tests are needed: choosing a picture of the same name leaves the text equal but is
    // still a change.
    if (!prevImgChosen && text == itemPropNative(initialPrevImg))
        return 0;
    return PrevImgFile::decode(text, titleFolder(), stored, full);
}

int ItemProp::prevImg(QString *stored, QString *full) const
{
    // The incoming values are copied in first because result 0 leaves the outputs alone; the
    // caller's strings then come back unchanged instead of emptied.
    QString storedText = stored ? *stored : QString();
    QString fullText = full ? *full : QString();
    const int result = prevImg(storedText, fullText);
    if (stored)
        *stored = storedText;
    if (full)
        *full = fullText;
    return result;
}

void ItemProp::on_selPrevImg_clicked()
{
    const QString imported = PrevImgFile::chooseAndImport(this);
    if (imported.isEmpty())
        return;
    prevImgChosen = true;
    ui->prevImg->setText(QDir::toNativeSeparators(imported));
    // The flag stays set until both boxes are filled, and each path below reaches the line that
    // clears it.
    sizeGuard = true;
    const QString stored = PrevImgFile::inside(titleFolder() + QStringLiteral("images"), imported);
    const QSize size = stored.isEmpty() ? QSize() : imageFileSize(stored);
    if (size.width() >= 1 && size.height() >= 1) {
        aspectSize = size;
        aspectFixed = true;
        if (size.width() <= 400) {
            ui->width->setValue(size.width());
            ui->height->setValue(size.height());
        } else {
            // Wider pictures are scaled to a width of 400: 1600 x 1200 gives 400 x 300. The
            // product is formed in 64 bits so that a tall picture cannot overflow it, and the
            // division rounds down.
            ui->width->setValue(400);
            ui->height->setValue(int(qint64(size.height()) * 400 / size.width()));
        }
    } else {
        aspectFixed = false;
    }
    sizeGuard = false;
}

// ---- poster

void ItemProp::closePosterFile()
{
    delete posterFile;
    posterFile = nullptr;
}

void ItemProp::on_selPoster_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol náhledový snímek"), baseFolder(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    if (isImageOversized(file))
        return;
    // The new file is opened and decoded before the old poster is released, so each failure leaves
    // the previous file and text in place. The failing paths delete the new QFile themselves, as
    // nothing owns it yet.
    auto *held = new QFile(file);
    if (!held->open(QIODevice::ReadOnly)) {
        delete held;
        prompts::critical(this, tr("Chyba"),
                             tr("Soubor %1 se nepodařilo otevřít pro čtení.").arg(QDir::toNativeSeparators(file)),
                             QMessageBox::Ok);
        return;
    }
    if (readLimitedImage(file, maxPicturePixels()).isNull()) {
        delete held;
        prompts::critical(this, tr("Chyba"),
                             tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(file)),
                             QMessageBox::Ok);
        return;
    }
    closePosterFile();
    posterFile = held;
    ui->poster->setText(QFileInfo(file).fileName());
}

void ItemProp::on_resetPoster_clicked()
{
    // Clearing the text alone would not do: poster() prefers the held file.
    closePosterFile();
    ui->poster->clear();
}

void ItemProp::setPoster(const QString &text)
{
    ui->poster->setText(text);
}

QString ItemProp::poster() const
{
    // A chosen poster is returned with its full path, although the field shows only its name;
    // without one the text is returned as it stands.
    return posterFile ? posterFile->fileName() : ui->poster->text();
}

} // namespace vq
