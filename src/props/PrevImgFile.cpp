/*
 * Turns a preview picture, picked in a file dialog or named by a text, into a path within the
 * title. chooseAndImport copies a chosen file in; decode reads a text back and passes it through
 * inside, so that it stays within the images folder. The functions share no state but the folder
 * the file dialog last used.
 */
#include "props/PrevImgFile.h"

#include "mainwindow/MainWindow.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "app/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace vq {

QString PrevImgFile::inside(const QString &folder, QString relative)
{
    // Windows separators are turned first, so that sub\a.png is resolved as a.png in the folder
    // sub on every platform.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return resolveInside(folder, relative);
}

QString PrevImgFile::chooseAndImport(QWidget *parent)
{
    const QString file = prompts::getOpenFileName(parent, tr("Zvol náhledový obrázek"),
                                                     prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return QString();
    // Remembered before the checks below, so the next dialog opens here even after a refused
    // picture.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    if (isImageOversized(file))
        return QString();
    const QString imported = importUserImageScaled(file, MainWindow::sceneAreaSize(), Qt::KeepAspectRatio);
    // A picture that could not be brought in keeps the item's own one.
    if (imported.isEmpty())
        prompts::critical(parent, tr("Chyba"),
                             tr("Obrázek %1 se nepodařilo uložit do titulu.").arg(QDir::toNativeSeparators(file)),
                             QMessageBox::Ok);
    return imported;
}

int PrevImgFile::decode(const QString &text, const QString &titleFolder, QString &stored, QString &full)
{
    // A resource leaves with full equal to its text; the later branches overwrite it.
    full = text;
    if (text.startsWith(QLatin1String(":/"))) {
        stored = text;
        return 1;
    }
    QString entry = text;
    entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The picture must lie inside the title's images folder; anything that
    // leads elsewhere is no picture of the title.
    const QString file = entry.isEmpty() ? QString() : inside(titleFolder + QStringLiteral("images"), entry);
    // The isFile test also turns away a folder. With the entry sub\a.png, stored becomes
    // images/sub/a.png.
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        stored = QStringLiteral("images/") + entry;
        full = file;
        return -1;
    }
    stored.clear();
    full.clear();
    return 1;
}

} // namespace vq
