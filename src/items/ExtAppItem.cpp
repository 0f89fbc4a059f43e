/*
 * Opens a row's file in the desktop's own application. doAction asks openablePath for a local file
 * and goes on only when the answer is not empty; every refusal, missing file or unfinished
 * download comes back as an empty string. The property dialog resolves names through filePath
 * instead, which puts no question of its own to the user.
 */
#include "items/ExtAppItem.h"

#include "app/AppWindow.h"
#include "items/IconItemClass.h"
#include "net/NetUtils.h"
#include "net/BrowserWindows.h"
#include "titledb/WindowState.h"
#include "util/DesktopOpen.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QPixmap>

namespace vq {

QPixmap *ExtAppItem::otherUserIcon = nullptr;
QPixmap *ExtAppItem::currentUserIcon = nullptr;
QPixmap *ExtAppItem::noOwnerIcon = nullptr;

ExtAppItem::ExtAppItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

ExtAppItem::~ExtAppItem() = default;

void ExtAppItem::initIcons()
{
    makeClassIcons<ExtAppItem>(QStringLiteral(":/general/resources/images/extapp.png"));
}

QPixmap ExtAppItem::plainIcon()
{
    return *iconExtApp();
}

QPixmap ExtAppItem::ownerPixmap() const
{
    return classOwnerIcon<ExtAppItem>(createdBy);
}

void ExtAppItem::addMenuEntries()
{
    addPropertiesEntry();
}

void ExtAppItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    const QString path = openablePath(home, src, createdBy);
    if (!path.isEmpty())
        openDocumentOrTell(path, src);
}

// Sorts a source into three cases: a name below "ext/", which may have to be fetched first,
// another relative name, looked up in the title as it is, and an absolute path, which needs the
// user's consent.
QString ExtAppItem::openablePath(bool home, const QString &src, const QString &createdBy)
{
    QString path = src;
    // Stored names may use backslashes; without this, "ext\a.pdf" would miss the "ext/" test.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1String("ext/"))) {
        // A home row is looked up on disk at once and does not reach the fetching call below.
        if (home)
            return existingInside(titlecontext::docFolderPath(NetUtils::isHomeRowFileInHome(path)), path);
        if (!appwindow::exists())
            return QString();
        // The call gets a copy of its own, so path still holds the normalised name for the lookups
        // and the message below.
        QString relative = path;
        const int rc = windowstate::netUtils()->ensureFileAvailable(relative, createdBy, nullptr);
        // Zero picks the title folder and a positive result the home copy. Of the negative
        // results, -1 tells the user to try later, and the others end silently with an empty path.
        if (rc >= 0)
            return existingInside(titlecontext::docFolderPath(rc != 0), path);
        if (rc == -1)
            prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                tr("Soubor %1 ještě není stažen. Zkuste to později.").arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Ok);
        return QString();
    }
    if (!QDir::isAbsolutePath(path)) {
        // A relative name outside "ext/" still belongs to the title.
        return existingInside(titlecontext::docFolderPath(home && NetUtils::isHomeRowFileInHome(path)), path);
    }
    // A file outside the title is opened only when the user agrees to the
    // very file named.
    const QString full = QDir::cleanPath(path);
    // Only a document is offered: never a program, asked or not.
    if (!QFileInfo(full).isFile())
        return QString();
    if (!isDesktopDocument(full)) {
        tellLinkRefused(src);
        return QString();
    }
    const int answer = prompts::question(prompts::dialogParent(), tr("Otevření souboru"),
                                            tr("Soubor \"%1\" neleží ve složce titulu.\nOtevřít ho?")
                                                .arg(QDir::toNativeSeparators(full)));
    // The cleaned path is returned, the same one the question showed: "C:/a/../b.pdf" is both
    // shown and opened as "C:/b.pdf".
    return answer == QMessageBox::Yes ? full : QString();
}

QString ExtAppItem::existingInside(const QString &folder, const QString &relative)
{
    // An empty result means the name could not be resolved inside the folder; a name that leads to
    // a folder, not a file, also gives an empty string.
    const QString full = resolveInside(folder, relative);
    return !full.isEmpty() && QFileInfo(full).isFile() ? full : QString();
}

void ExtAppItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void ExtAppItem::applyProp(const FileItem &row, bool save)
{
    // applyGeometry takes a row it may change, so the constant row is copied first.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void ExtAppItem::applyGeometry(FileItem &row, ExtAppItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool ExtAppItem::editRecordProp(FileItem &row, ExtAppItem *item)
{
    MediaEdit edit;
    edit.subfolder = QStringLiteral("ext");
    edit.lastFolder = &prompts::extFileDialogPath();
    edit.external = true;
    edit.plainIcon = QPixmap(QStringLiteral(":/general/resources/images/extapp.png"));
    edit.resolve = &filePath;
    // item is captured as a pointer and may be null; it is passed on unchecked to applyGeometry.
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editMediaRecord(row, item, edit);
}

QString ExtAppItem::filePath(bool home, const QString &src, const QString &createdBy)
{
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Sources outside "ext/" come back with just their slashes changed and no test that they
    // exist.
    if (!path.startsWith(QLatin1String("ext/")))
        return path;
    return titleMediaPath(home, path, createdBy);
}

void ExtAppItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
