/*
 * Copies a published title, with the files its items need, into a folder the user picks.
 * createPlayerCopy reads the document row and the item rows over a short-lived SQLite connection,
 * refuses titles that are unpublished or published by somebody else, and only then asks for the
 * target. playerCopyCollect turns the item rows into a FileSet, and copyTitleFiles copies the
 * title file and that set. Item paths come out of the title's data, so they go through
 * resolveInside on the reading side and again on the writing side. Failures are shown in message
 * boxes where they occur, so callers only need to stop.
 */
#include "interchange/PlayerCopy.h"

#include "dialogs/MessageBoxWithSB.h"
#include "interchange/FileSet.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/FileUser.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleIcon.h"
#include "users/UserRegistry.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>

namespace vq {

namespace {

// A connection name of its own keeps this short read apart from the program's other database
// connections. The same name must be used to add and to remove it.
const char *const playerCopyConnection = "qt_sql_export_connection";

QString playerCopyTr(const char *text)
{
    // The context string is the key under which translations are looked up, so changing it loses
    // the existing ones.
    return QCoreApplication::translate("createPlayerCopy", text);
}

QString playerCopyFailure(const QString &source, const QString &target)
{
    return playerCopyTr("Nepodařilo se zkopírovat soubor \"%1\" do \"%2\".")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
}

// The folder part of an item's src, "." when it has none.
QString playerCopySrcFolder(const QString &src)
{
    QString slashed = src;
    // Both kinds of slash are accepted: "ext\game\index.html" gives "ext/game".
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = slashed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slashed.left(slash);
}

// The file a Flash player page of the exercise plays, empty when none.
QString playerCopyPlayedFile(const QString &sourceFolder, const QString &src)
{
    QString slashed = src;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last path segment counts, and in any letter case, so "ext/clip/SwfPlay.html" is
    // recognised too.
    const QString page = slashed.section(QLatin1Char('/'), -1).toLower();
    if (page != QLatin1String("swfplay.html") && page != QLatin1String("jarisflvplayer.html"))
        return QString();
    const QString path = resolveInside(sourceFolder, slashed);
    if (path.isEmpty())
        return QString();
    // An unreadable page is treated like a page that plays nothing; the copy goes on without an
    // error.
    bool ok = false;
    const QByteArray bytes = WebItem::readPage(path, &ok);
    if (!ok)
        return QString();
    return page == QLatin1String("swfplay.html") ? WebItem::embedSrc(WebItem::decodePage(bytes))
                                                 : WebItem::flashVarSource(bytes);
}

// Items of these types bring no files into the copy. The comparison is exact, including letter
// case.
bool playerCopyLeftOut(const QString &type)
{
    static const QStringList types{QStringLiteral("audio"), QStringLiteral("video"), QStringLiteral("video2"),
                                   QStringLiteral("extapp"), QStringLiteral("timeline"), QStringLiteral("svg")};
    return types.contains(type);
}

// Adds the files of the items to the set, which may already hold entries. Depending on the type
// and on srcKind an item adds nothing, its single file, or the whole folder its src lies in.
void playerCopyCollect(FileSet &files, const QString &sourceFolder, const QList<FileItem> &items)
{
    const QString prefix = sourceFolder + QLatin1Char('/');
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        const QString &type = item.FileItemCache::type;
        QString src = item.FileItemCache::src;
        // The sign decides: a kind of 0 or more contributes nothing, -2 takes the surrounding
        // folder along, and other negative kinds stand for one file.
        const int kind = FileItemCache::srcKind(type, src);
        if (kind >= 0 || playerCopyLeftOut(type))
            continue;
        // A row naming a file outside the title brings nothing along.
        if (resolveInside(sourceFolder, QString(src).replace(QLatin1Char('\\'), QLatin1Char('/'))).isEmpty())
            continue;
        if (type == itemkind::image) {
            // An image goes along only when a page number can be read from its name; other images
            // are left behind without a message.
            if (pageNumberFromImageName(src) >= 0)
                files.addFile(src);
            continue;
        }
        QString folder = playerCopySrcFolder(src);
        // A file lying directly in the title folder has the folder ".". Taking that tree would
        // pull the entire title into the copy, so such an item falls through to the end of the
        // loop and adds only its own file.
        if (kind == -2 && folder != QLatin1String(".")) {
            // The src was checked above, but here a whole tree is about to be added, so its folder
            // has to resolve inside the title as well.
            if (resolveInside(sourceFolder, folder).isEmpty())
                continue;
            FileSet below;
            below.addFolderTree(prefix, folder);
            if (type == itemkind::web) {
                const QString played = playerCopyPlayedFile(sourceFolder, src);
                if (!played.isEmpty()) {
                    FileSet excluded;
                    QString path = folder + played;
                    excluded.addFile(path);
                    below.subtract(excluded);
                }
            }
            files.unite(below);
            continue;
        }
        // Reached by single-file kinds and by items of kind -2 that lie directly in the title
        // folder.
        files.addFile(src);
    }
}

// One error gets a plain box, several are joined one per line in the other box, and an empty list
// shows nothing.
void playerCopyShowErrors(const QStringList &errors)
{
    if (errors.size() == 1)
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"), errors.first());
    else if (errors.size() > 1)
        MessageBoxWithSB::critical(prompts::dialogParent(), playerCopyTr("Chyby"), errors.join(QLatin1Char('\n')));
}

} // namespace

QString titleCopyOwnerError(MainWindow *window, const FileDocument &document)
{
    // An unpublished title has no owner to protect, so it passes here. createPlayerCopy has to
    // turn such titles away itself before it calls this.
    if (document.createdBy.isEmpty() || document.createdOn.isEmpty())
        return QString();
    const FileUser user = window ? window->currentUser() : FileUser();
    const QString login = userOrEmpty(user.login);
    // createdBy is not empty at this point, so an anonymous user, whose login is empty, can never
    // match and always gets the refusal.
    if (document.createdBy == login)
        return QString();
    // login2 is used only for display, when it is filled in; the ownership test above compares
    // login.
    const QString who = login.isEmpty()
                            ? playerCopyTr("Vy jste anonymní uživatel.")
                            : playerCopyTr("Vy jste uživatel %1.").arg(user.login2.isEmpty() ? user.login : user.login2);
    return playerCopyTr("Titul byl vypublikován uživatelem %1.\n").arg(userDisplayName(document.createdBy)) + who;
}

QString chooseTitleCopyTarget(const QString &sourceFolder)
{
    const QString name = QFileInfo(sourceFolder).fileName();
    QString target;
    // Asks again until the target differs from the source; cancelling the folder dialog is the
    // other way out.
    for (;;) {
        const QString chosen = prompts::getExistingDirectory(prompts::dialogParent(),
                                                                playerCopyTr("Zvolte cílovou složku"),
                                                                titlecontext::documentsDir());
        if (chosen.isEmpty())
            return QString();
        // With the source "/titles/Algebra" and the chosen folder "/home/docs" the target is
        // "/home/docs/Algebra". Choosing "/titles" leads back to the source and is refused below.
        target = QDir::cleanPath(QDir(chosen).absoluteFilePath(name));
        // This test protects the source: copyTitleFiles removes whatever stands at a destination
        // before it copies, so a target equal to the source would lose the title. The cleaned
        // absolute paths are compared in addition to isSameFolder, and both tests must find a
        // difference.
        if (!isSameFolder(target, sourceFolder)
            && QDir::cleanPath(QFileInfo(target).absoluteFilePath()) != QDir::cleanPath(QFileInfo(sourceFolder).absoluteFilePath()))
            break;
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"),
                             playerCopyTr("Cílová složka je stejná jako zdrojová."));
    }
    QStringList folders{target};
    for (const char *media : {"images", "swf", "video", "ext", "audio"})
        folders << target + QLatin1Char('/') + QLatin1String(media);
    for (const QString &folder : qAsConst(folders)) {
        // mkpath also succeeds for a folder that already exists, so an existing target is reused
        // with its contents.
        if (!QDir().mkpath(folder)) {
            prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"),
                                 playerCopyTr("Nepodařilo se vytvořit složku %1.").arg(QDir::toNativeSeparators(folder)));
            // Folders made before the failing one stay on disk.
            return QString();
        }
    }
    return target;
}

// The title file goes first, and its failure ends the copy at once. Failures of the other files
// are gathered and shown together at the end, so one bad file does not stop the rest.
bool copyTitleFiles(const QString &sourcePrefix, const QDir &target, const FileSet &files, const QString &name)
{
    const QString sourceFolder = QDir::cleanPath(sourcePrefix);
    const QString titleTarget = target.filePath(name);
    const QString titleFolder = QFileInfo(titleTarget).absolutePath();
    if (!QDir().mkpath(titleFolder)) {
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"),
                             playerCopyTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(titleFolder)));
        return false;
    }
    // An earlier copy of the title file at the target is removed without asking, which is why the
    // target must never be the source folder.
    QFile old(titleTarget);
    if (isPathTaken(titleTarget))
        forceRemove(old);
    if (!vq::copyFile(sourcePrefix + name, titleTarget)) {
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"),
                             playerCopyFailure(sourcePrefix + name, titleTarget));
        return false;
    }
    // Qt keeps override cursors on a stack, so this call needs exactly one restore. Inside the
    // loop use continue rather than return, or the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList errors;
    for (const QString &path : files.paths()) {
        // Paths starting with ":/" are Qt resources built into the program; there is no file in
        // the title folder to copy.
        if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
            continue;
        const QString source = resolveInside(sourceFolder, path);
        // A file that is missing, or a path leading out of the title, is skipped without an error
        // and does not make the result false.
        if (source.isEmpty() || !QFileInfo(source).isFile())
            continue;
        const QString destination = resolveInside(target.absolutePath(), path);
        // Used only in messages; files are written to the resolved destination.
        const QString shown = target.filePath(path);
        // Here the source file does exist, so a destination that cannot be resolved counts as a
        // failure, unlike a missing source.
        if (destination.isEmpty()) {
            errors << playerCopyFailure(sourcePrefix + path, shown);
            continue;
        }
        const QString folder = QFileInfo(destination).absolutePath();
        if (!QDir().mkpath(folder)) {
            const QString text = playerCopyTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folder));
            // Twenty files bound for the same folder that cannot be made produce one line in the
            // message, not twenty.
            if (!errors.contains(text))
                errors << text;
            continue;
        }
        QFile existing(destination);
        if (isPathTaken(destination))
            forceRemove(existing);
        if (!vq::copyFile(source, destination))
            errors << playerCopyFailure(sourcePrefix + path, shown);
    }
    // Restored before the errors are shown, so the message box does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    playerCopyShowErrors(errors);
    return errors.isEmpty();
}

void createPlayerCopy(MainWindow *window, const QString &titlePath)
{
    const QString sourceFolder = QFileInfo(titlePath).absolutePath();
    FileDocument document;
    QList<FileItem> items;
    bool opened = false;
    QString openError;
    {
        // The inner block makes db go out of scope before removeDatabase runs; Qt warns that the
        // connection is still in use when a QSqlDatabase object for it is alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(playerCopyConnection));
        db.setDatabaseName(titlePath);
        opened = openDatabaseFile(db, &openError);
        if (opened) {
            document = FileDocument::loadWithoutBgcol1(db, 1);
            items = VarnelFile::readItems(-1, -1, QString(), QString(), QString(), &db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(playerCopyConnection));
    if (!opened) {
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"),
                             playerCopyTr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(titlePath))
                                 + openError);
        return;
    }
    // Must come before titleCopyOwnerError, which accepts unpublished titles.
    if (document.createdBy.isEmpty() || document.createdOn.isEmpty()) {
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"), playerCopyTr("Titul nebyl vypublikován."));
        return;
    }
    const QString refusal = titleCopyOwnerError(window, document);
    if (!refusal.isEmpty()) {
        prompts::critical(prompts::dialogParent(), playerCopyTr("Chyba"), refusal);
        return;
    }
    const QString target = chooseTitleCopyTarget(sourceFolder);
    // Either the user cancelled or the failure has already been shown, so nothing more is said.
    if (target.isEmpty())
        return;
    FileSet files;
    QImage icon;
    QString iconName;
    loadTitleIcon(icon, iconName, QDir(sourceFolder));
    // The icon is not an item, so it is added separately, and only when an image was really loaded
    // under a name.
    if (!icon.isNull() && !iconName.isEmpty())
        files.addFile(iconName);
    playerCopyCollect(files, sourceFolder, items);
    // On false copyTitleFiles has already told the user; only success is announced here.
    if (copyTitleFiles(sourceFolder + QLatin1Char('/'), QDir(target), files, QFileInfo(titlePath).fileName()))
        prompts::information(prompts::dialogParent(), playerCopyTr("Kopie vytvořena"),
                                playerCopyTr("Ve složce \"%1\" byla úspěšně vytvořena kopie pro studentský player.")
                                    .arg(QDir::toNativeSeparators(target)));
}

} // namespace vq
