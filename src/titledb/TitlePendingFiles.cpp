#include "titledb/TitlePendingFiles.h"

#include "titledb/TitleMediaList.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SaveFileLeftovers.h"
#include "util/WriteFailure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace vq {

namespace {

const char pendingListHead[] = "folvex pending files 1";
const qint64 pendingListMaxBytes = 64 * 1024 * 1024;

// The names of the kinds in the list file, in the order of Kind.
const char *const pendingKindNames[] = {"file", "exercise-file", "exercise-folder", "new-folder", "outdated", "saving"};

// Paths stay readable; tabs, line breaks and "%" do not break the lines.
QByteArray pendingEncoded(const QString &text)
{
    return QUrl::toPercentEncoding(text, "/");
}

QString pendingDecoded(const QByteArray &text)
{
    return QUrl::fromPercentEncoding(text);
}

// The only folders an import makes: what VarnelFile::newExerciseFolder names.
bool pendingIsImportFolder(const QString &relative)
{
    static const QRegularExpression form(QStringLiteral("^swf/user_swf/exc[0-9]{4,}$"));
    return form.match(relative).hasMatch();
}

} // namespace

TitlePendingFiles::TitlePendingFiles(const QString &titleFile)
    : titleFile(QFileInfo(titleFile).absoluteFilePath())
{
    titleFolder = QFileInfo(this->titleFile).absolutePath() + QLatin1Char('/');
}

QString TitlePendingFiles::listPath(const QString &titleFile)
{
    return QFileInfo(titleFile).absoluteFilePath() + QStringLiteral("-files");
}

QString TitlePendingFiles::relativeInside(const QString &path) const
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = QDir(titleFolder).relativeFilePath(clean);
    if (relative.isEmpty() || resolveInside(titleFolder, relative) != clean)
        return QString();
    return relative;
}

bool TitlePendingFiles::addNewFolder(const QString &path)
{
    return addNewFolders({path});
}

bool TitlePendingFiles::addNewFolders(const QStringList &paths)
{
    bool all = true;
    int added = 0;
    for (const QString &path : paths) {
        const QString relative = relativeInside(path);
        if (!pendingIsImportFolder(relative)) {
            all = false;
            continue;
        }
        entries.append({Kind::NewFolder, relative, QString(), QString()});
        ++added;
    }
    if (added == 0)
        return all;
    return store() && all;
}

void TitlePendingFiles::forgetUnmadeFolders(const QStringList &paths)
{
    bool changed = false;
    for (const QString &path : paths) {
        const QFileInfo folder(path);
        if (folder.exists() || folder.isSymLink())
            continue;
        const QString relative = relativeInside(path);
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).kind == Kind::NewFolder && entries.at(i).path == relative) {
                entries.removeAt(i);
                changed = true;
                break;
            }
        }
    }
    if (changed)
        store();
}

bool TitlePendingFiles::addUpgrade(const QString &listsFolder, const QStringList &files,
                                   const QStringList &exerciseFiles, const QStringList &exerciseFolders,
                                   const QStringList &outdated, const QString &versionBefore,
                                   const QString &versionAfter)
{
    if (!isSameFolder(listsFolder, titleFolder))
        return false;
    for (const QString &path : files)
        entries.append({Kind::File, path, QString(), QString()});
    for (const QString &path : exerciseFiles)
        entries.append({Kind::ExerciseFile, path, QString(), QString()});
    for (const QString &path : exerciseFolders)
        entries.append({Kind::ExerciseFolder, path, QString(), QString()});
    for (const QString &path : outdated)
        entries.append({Kind::Outdated, path, versionBefore, versionAfter});
    return store();
}

bool TitlePendingFiles::isOutdated(const QString &relative) const
{
    const QString wanted = QDir::cleanPath(relative);
    for (const Entry &entry : entries) {
        if (entry.kind == Kind::Outdated && QDir::cleanPath(entry.path) == wanted)
            return true;
    }
    return false;
}

bool TitlePendingFiles::addSaving(const QString &path)
{
    const QString relative = relativeInside(path);
    if (relative.isEmpty())
        return false;
    entries.append({Kind::Saving, relative, QString(), QString()});
    store();
    return true;
}

void TitlePendingFiles::doneSaving(const QString &path)
{
    const QString relative = relativeInside(path);
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).kind == Kind::Saving && entries.at(i).path == relative) {
            entries.removeAt(i);
            store();
            return;
        }
    }
}

bool TitlePendingFiles::store()
{
    const QString path = listPath(titleFile);
    if (entries.isEmpty()) {
        QFile::remove(path);
        return !QFileInfo::exists(path);
    }
    QByteArray text = QByteArray(pendingListHead) + '\n';
    for (const Entry &entry : qAsConst(entries)) {
        text += QByteArray(pendingKindNames[int(entry.kind)]) + '\t' + pendingEncoded(entry.path);
        if (entry.kind == Kind::Outdated)
            text += '\t' + pendingEncoded(entry.before) + '\t' + pendingEncoded(entry.after);
        text += '\n';
    }
    return writeFileWhole(path, text);
}

bool TitlePendingFiles::load()
{
    const QString path = listPath(titleFile);
    // A write of the list cut short leaves its temporary file.
    removeSaveFileLeftovers(path);
    QFile file(path);
    // Far more than any upgrade lists; anything longer is no list of ours.
    if (file.size() > pendingListMaxBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const QList<QByteArray> lines = text.split('\n');
    if (lines.value(0) != QByteArray(pendingListHead))
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        int kind = -1;
        for (int k = 0; k < int(sizeof pendingKindNames / sizeof *pendingKindNames); ++k) {
            if (fields.value(0) == pendingKindNames[k])
                kind = k;
        }
        if (kind < 0 || fields.size() != (Kind(kind) == Kind::Outdated ? 4 : 2))
            continue;
        const Entry entry{Kind(kind), pendingDecoded(fields.at(1)), pendingDecoded(fields.value(2)),
                          pendingDecoded(fields.value(3))};
        if (entry.kind == Kind::NewFolder && !pendingIsImportFolder(entry.path))
            continue;
        entries.append(entry);
    }
    return !entries.isEmpty();
}

bool TitlePendingFiles::goes(const Entry &entry, Outcome outcome, const TitleMediaList &inventory,
                             const QString &version) const
{
    switch (entry.kind) {
    case Kind::NewFolder:
        return !inventory.usesFolder(entry.path);
    case Kind::Outdated:
        if (outcome == Outcome::Reopened)
            return version == entry.after && entry.after != entry.before;
        return outcome == Outcome::Saved;
    case Kind::Saving:
        return outcome == Outcome::Reopened;
    default:
        break;
    }
    // Files the upgrade dropped were named by the rows rolled back to.
    if (outcome == Outcome::RolledBack)
        return false;
    if (entry.kind == Kind::File)
        return !inventory.containsFileName(entry.path);
    if (entry.kind == Kind::ExerciseFile)
        return !inventory.needsExerciseFile(entry.path);
    return !inventory.needsExerciseFolder(entry.path);
}

void TitlePendingFiles::remove(const Entry &entry) const
{
    // The list lies beside the title and may have been put there by anyone:
    // a path goes only inside the title folder, a link at its end goes as a
    // link, and the title's own files stay.
    const QString path = resolveEntryInside(titleFolder, entry.path);
    if (path.isEmpty() || isSameFolder(path, titleFolder))
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList ownFiles{titleFile, titleFile + QStringLiteral("-journal"), titleFile + QStringLiteral("-wal"),
                               titleFile + QStringLiteral("-shm"), listPath(titleFile)};
    for (const QString &own : ownFiles) {
        if (absolute == own)
            return;
    }
    const QFileInfo info(path);
    if (entry.kind == Kind::Saving) {
        // The file itself is whole (its old version or its new one); only
        // what its writer left beside it goes.
        removeSaveFileLeftovers(path);
    } else if (entry.kind == Kind::ExerciseFolder || entry.kind == Kind::NewFolder) {
        removeDirRecursive(path);
    } else if (info.isSymLink() || !info.isDir()) {
        removeFile(path);
    }
}

QString TitlePendingFiles::storedVersion(QSqlDatabase *db)
{
    QSqlQuery query(db ? *db : QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select updated_on from documents where id = 1;")) || !query.next())
        return QString();
    return query.value(0).toString();
}

void TitlePendingFiles::settle(Outcome outcome, QSqlDatabase *db)
{
    if (entries.isEmpty())
        return;
    const QString version = outcome == Outcome::Reopened ? storedVersion(db) : QString();
    bool read = false;
    const TitleMediaList inventory(&read, db, 0, QString());
    // Without the rows nothing can be decided: everything waits.
    if (!read)
        return;
    QList<Entry> kept;
    for (const Entry &entry : qAsConst(entries)) {
        if (goes(entry, outcome, inventory, version))
            remove(entry);
        else if (entry.kind == Kind::Saving && outcome != Outcome::Reopened)
            kept.append(entry);
    }
    entries = kept;
    store();
}

} // namespace vq
