#include "util/DesktopOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>
#include <QUrl>

namespace vq {

namespace {

// The documents the desktop may show for a title: their applications show
// them and run nothing they hold without asking.
const char *const documentTypes[] = {
    "application/pdf",
    "text/plain",
    "application/rtf",
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.spreadsheet",
    "application/vnd.oasis.opendocument.presentation",
    "application/vnd.oasis.opendocument.graphics",
    "application/msword",
    "application/vnd.ms-excel",
    "application/vnd.ms-powerpoint",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.openxmlformats-officedocument.presentationml.presentation",
};

// A title's own web pages (the player pages its links open) go to the
// browser, which keeps their script to the page.
const char *const titlePageTypes[] = {"text/html", "application/xhtml+xml"};

// Pictures, sound and video of every kind...
const char *const documentMediaKinds[] = {"image/", "audio/", "video/"};

// ...except an SVG picture: desktops open it in a web browser, where the
// script it may carry runs, and a title needs none of its pictures shown
// outside the program, which draws its SVG items itself.
const char *const scriptedPictureTypes[] = {"image/svg+xml", "image/svg+xml-compressed"};

// Office Open XML files have no signature of their own: their content says
// only the zip they are made of.
const char *const documentContainer = "application/zip";

// How much of a text file is read for a launcher or script in disguise.
constexpr qint64 disguiseProbeBytes = 4096;

bool isDocumentType(const QMimeType &type)
{
    const QString name = type.name();
    for (const char *scripted : scriptedPictureTypes) {
        if (name == QLatin1String(scripted))
            return false;
    }
    for (const char *kind : documentMediaKinds) {
        if (name.startsWith(QLatin1String(kind)))
            return true;
    }
    for (const char *document : documentTypes) {
        if (name == QLatin1String(document))
            return true;
    }
    for (const char *page : titlePageTypes) {
        if (name == QLatin1String(page))
            return true;
    }
    return false;
}

// Every kind the name may mean is a document; a name without a known
// suffix says nothing and is refused.
bool nameSaysDocument(const QMimeDatabase &db, const QString &fileName, QList<QMimeType> *types)
{
    *types = db.mimeTypesForFileName(fileName);
    if (types->isEmpty())
        return false;
    for (const QMimeType &type : qAsConst(*types)) {
        if (!isDocumentType(type))
            return false;
    }
    return true;
}

// A Java archive is a zip as well; its first entry is its manifest folder.
bool zipHoldsJavaProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return file.read(39).mid(30).startsWith("META-INF/");
}

bool contentSaysDocument(const QMimeType &content, const QList<QMimeType> &named, const QString &path)
{
    if (isDocumentType(content))
        return true;
    if (content.name() != QLatin1String(documentContainer) || zipHoldsJavaProgram(path))
        return false;
    for (const QMimeType &type : named) {
        if (type.inherits(content.name()))
            return true;
    }
    return false;
}

// Text that a desktop starts: a script by its first line, or a launcher
// whose group header the content sniffing may not reach.
bool hidesProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(disguiseProbeBytes);
    if (head.startsWith("#!"))
        return true;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray plain = line.trimmed();
        if (plain.startsWith("[Desktop Entry]") || plain.startsWith("\xEF\xBB\xBF[Desktop Entry]"))
            return true;
    }
    return false;
}

} // namespace

bool isDesktopDocument(const QString &path)
{
    // A link is read at its target; both its own name and the target's
    // reach the desktop's handlers.
    const QFileInfo named(path);
    const QString target = named.canonicalFilePath();
    if (path.isEmpty() || target.isEmpty())
        return false;
    const QFileInfo info(target);
    if (!info.isFile() || info.isExecutable())
        return false;
    // Desktops choose the application by the name, and some (the generic
    // xdg-open through "file") by the content: a file goes only when both
    // say a document, so a launcher named "deskfile" or a script named
    // "x.pdf" stays here.
    const QMimeDatabase db;
    QList<QMimeType> byName;
    QList<QMimeType> byTargetName;
    if (!nameSaysDocument(db, named.fileName(), &byName) || !nameSaysDocument(db, info.fileName(), &byTargetName))
        return false;
    const QMimeType content = db.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    if (!contentSaysDocument(content, byName, target) || !contentSaysDocument(content, byTargetName, target))
        return false;
    return !hidesProgram(target);
}

bool openFileOnDesktop(const QString &path)
{
    if (!isDesktopDocument(path)) {
        qWarning("file not handed to the desktop: %s", qPrintable(path));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool taken = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QApplication::restoreOverrideCursor();
    return taken;
}

} // namespace vq
