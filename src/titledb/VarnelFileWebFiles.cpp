// Table web_files: for every item that shows web content, the files and
// configuration files it needs around its target and the template or game it
// was made from.
#include "titledb/VarnelFile.h"

#include "items/LinkItem.h"
#include "items/WebItem.h"
#include "lists/ExerciseTemplates.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleSavepoint.h"
#include "util/ResourceZip.h"
#include "util/FileRefs.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace vq {

namespace {

// The names and configuration files gathered for one item.
struct WebFilesFound
{
    // One set takes the names from configuration files, the exercise player and the source file,
    // so a name given by several of them is stored once.
    QSet<QString> files;
    QSet<QString> configs;
    // Stays null unless a game or a known exercise template sets it, and both of those add a
    // configuration file in the same step.
    QString templateName;
};

// A QSet has no fixed order, so the names are sorted: equal sets must give equal text, or
// webFilesTableHolds() would see a change where there is none. The names "b.png" and "A.png"
// become "A.png:b.png".
QString webFilesJoined(const QSet<QString> &names)
{
    QStringList sorted = names.values();
    // QString's order is that of the UTF-16 code units, case-sensitive.
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char(':'));
}

// The names of the web content an item's src can give.
const QRegularExpression &webFilesGameConfig()
{
    // Matched against the lower-cased src. "swf/exc12/game3_config.xml" matches and its group 1 is
    // "game3_config.xml", the name the game branch looks for beside the target.
    static const QRegularExpression expression(QStringLiteral("^swf/exc[^/]+/(game[0-9]+_config.xml)$"));
    return expression;
}

const QRegularExpression &webFilesExercise()
{
    // At least one character must follow "exc", and exactly one name follows the folder:
    // "swf/exc1/index.html" matches, "swf/exc/index.html" and "swf/exc1/a/index.html" do not.
    static const QRegularExpression expression(QStringLiteral("^swf/exc[^/]+/[^/]+$"));
    return expression;
}

const QRegularExpression &webFilesSwf()
{
    // Every path the exercise expression accepts is accepted here too, so the early return in
    // collectItemWebFiles() that uses this one loses no exercise.
    static const QRegularExpression expression(QStringLiteral("^swf/[^/]+/[^/]+$"));
    return expression;
}

// The captured text is written only on a match. Of the three expressions only the one for games
// has a group 1 to give.
bool webFilesMatches(const QString &key, const QRegularExpression &expression, QString *captured = nullptr)
{
    const QRegularExpressionMatch match = expression.match(key);
    if (!match.hasMatch())
        return false;
    if (captured)
        *captured = match.captured(1);
    return true;
}

// Empty texts are stored as '' (never NULL), as readers of the table expect.
QString webFilesText(const QString &text)
{
    // A null QString would be bound as SQL NULL. The same conversion serves the insert and the
    // comparison in webFilesTableHolds(), so that both agree on what is stored.
    return text.isNull() ? QStringLiteral("") : text;
}

// For message texts only; the paths used for file access keep their forward slashes.
QString webFilesNative(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The names a configuration file holds, added to the set; false when it
// cannot be read or is no valid XML.
bool webFilesAddConfigRefs(QSet<QString> &files, const QString &folder, const QString &path,
                           const QString &root)
{
    // Gathered in a local list first, so a file that fails to parse adds nothing to the caller's
    // set.
    QList<FileRefOccurrences> refs;
    if (!collectConfigFileRefsFromFile(refs, QDir(folder), path, QDir(root)))
        return false;
    for (const FileRefOccurrences &ref : qAsConst(refs))
        files.insert(ref.fileName);
    return true;
}

} // namespace

// False means that an error box was already shown and the rebuild has to stop. True with a row id
// of 0 means that the item needs no row. The names are gathered in two stages, first by game or
// exercise template, then from the source file itself, and both add to the same sets.
bool VarnelFile::collectItemWebFiles(WebFilesRow &row, const FileItem &item)
{
    // Clears what the caller's row held, so that each early return below leaves it reading as
    // "nothing to store".
    row = WebFilesRow();
    if (item.home)
        return true;
    const QString &type = item.FileItemCache::type;
    QString path = item.src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the matching ignores case; path keeps the case of the src for the disk.
    // "SWF\Exc5\Index.html" gives the path "SWF/Exc5/Index.html" and the key
    // "swf/exc5/index.html".
    const QString key = path.toLower();
    // Apart from games, only an src of the form swf/folder/name can name web
    // content; the rest (most of a title) need no path work.
    if (type != itemkind::game && !webFilesMatches(key, webFilesSwf()))
        return true;

    const QString root = titlecontext::docFolder();
    // Everything below is named by the title's row: it stays inside the
    // title folder, or counts as missing.
    const QString target = resolveInside(root, path);
    // An empty target gives an empty folder, which the game branch takes as a missing
    // configuration file.
    const QString folder = target.isEmpty() ? QString() : QFileInfo(target).absolutePath();
    const QString itemId = QString::number(item.id);
    const QString page = pageLabel(pageOrd(item.pgId));
    // Every message names the item and its page as %1 and %2.
    auto error = [](const QString &text) {
        // Returns false in every case, so a failing step can show its message and leave the method
        // in one statement.
        prompts::critical(prompts::dialogParent(), tr("Chyba"), text, QMessageBox::Ok);
        return false;
    };
    WebFilesFound found;

    if (type == itemkind::game) {
        QString configName;
        if (webFilesMatches(key, webFilesGameConfig(), &configName)) {
            const QString configPath = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + configName;
            // When the path could not be resolved, the message still names a place, put together
            // from the title folder and the src.
            const QString shown = webFilesNative(configPath.isEmpty() ? root + QLatin1Char('/') + path : configPath);
            if (configPath.isEmpty() || !QFileInfo::exists(configPath))
                return error(tr("Neexistuje konfigurační soubor \"%3\" pro hru mající id %1 a nacházející se na "
                                "straně %2.").arg(itemId, page, shown));
            if (!webFilesAddConfigRefs(found.files, folder, configPath, root))
                return error(tr("Konfigurační soubor \"%3\" pro hru mající id %1 a nacházející se na straně %2 "
                                "není platný.").arg(itemId, page, shown));
            // The expression guarantees the underscore. In "game12_config.xml" it stands at index
            // 6, so the template name is "game12".
            found.templateName = configName.left(configName.indexOf(QLatin1Char('_')));
            found.configs.insert(configName);
        } else {
            // Only a warning: the method goes on, and one such game does not stop the rebuild of
            // the whole table.
            prompts::warning(prompts::dialogParent(), tr("Varování"),
                             tr("Položka typu \"game\" mající id %1 a nacházející se na straně %2 má "
                                "nestandartní src \"%3\" a nebyla proto zapsána do tabulky web_files.")
                                 .arg(itemId, page, item.src),
                             QMessageBox::Ok);
        }
    } else if ((type == itemkind::web
                || (type == itemkind::link && LinkItem::isExerciseLink(item.src)))
               && webFilesMatches(key, webFilesExercise()) && !target.isEmpty()) {
        QString targetPath = target;
        const QString templateName = WebItem::exerciseTemplateName(targetPath);
        const QList<ExerciseTemplate> templates = exerciseTemplates();
        // The end iterator stands for "no template". The search runs backwards, so the last of
        // several templates with the same id is the one taken.
        auto entry = templates.crend();
        if (!templateName.isEmpty())
            entry = std::find_if(templates.crbegin(), templates.crend(),
                                 [&](const ExerciseTemplate &t) { return t.id == templateName; });
        // An exercise without a known template is no error; it adds nothing here and goes on to
        // the source file stage.
        if (entry != templates.crend()) {
            const QString configPath = folder + QLatin1Char('/') + entry->configFile;
            const QString shown = webFilesNative(configPath);
            if (!QFileInfo::exists(configPath))
                return error(tr("Neexistuje konfigurační soubor \"%4\" pro cvičení typu \"%3\" mající id %1 a "
                                "nacházející se na straně %2.")
                                 .arg(itemId, page, entry->name, shown));
            if (!webFilesAddConfigRefs(found.files, folder, configPath, root))
                return error(tr("Konfigurační soubor \"%4\" pro cvičení typu \"%3\" mající id %1 a nacházející "
                                "se na straně %2 není platný.")
                                 .arg(itemId, page, entry->name, shown));
            // The files listed for the template are added even when neither the configuration nor
            // the source names them.
            const QList<ZipEntryInfo> playerFiles = html5ExcFiles(templateName);
            for (const ZipEntryInfo &file : playerFiles)
                found.files.insert(file.name);
            found.templateName = templateName;
            found.configs.insert(entry->configFile);
        }
    }

    if (FileItemCache::srcKind(type, item.src) < 0 && webFilesMatches(key, webFilesSwf())) {
        const QString source = target.isEmpty() ? root + QLatin1Char('/') + path : target;
        const QString shown = webFilesNative(source);
        // The multi-argument arg() fills all places in one pass, so a "%1" inside a path is not
        // replaced again. A null second argument means that the text has no %4; texts with %4 must
        // be given the name.
        const auto fail = [&](const QString &text, const QString &named = QString()) {
            return error(named.isNull() ? text.arg(itemId, page, shown)
                                        : text.arg(itemId, page, shown, webFilesNative(named)));
        };
        QFile file(target);
        // The two messages tell a file that exists but cannot be opened from one that is not
        // there; an empty target counts as the latter.
        if (target.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            if (!target.isEmpty() && QFileInfo::exists(target))
                return fail(tr("Nepodařilo se otevřít zdrojový soubor \"%3\" položky mající id %1 a nacházející "
                               "se na straně %2."));
            return fail(tr("Neexistuje zdrojový soubor \"%3\" položky mající id %1 a nacházející se na "
                           "straně %2."));
        }
        QByteArray bytes;
        if (!readLimitedFile(file, maxTitleTextBytes, &bytes))
            return fail(tr("Nepodařilo se načíst obsah zdrojového souboru \"%3\" položky mající id %1 a "
                           "nacházející se na straně %2."));
        QList<FileRefOccurrences> refs;
        QStringList configNames;
        QStringList outside;
        // One pass over the source gives three lists: the files it names, the configuration files
        // it names, and the names that lead out of the title folder.
        collectXmlFileRefs(refs, configNames, bytes, QDir(folder), QDir(root), &outside);
        const QString missingFile = tr("Neexistuje soubor \"%4\", který je uveden ve zdrojovém souboru \"%3\" "
                                       "položky mající id %1 a nacházející se na straně %2.");
        // A name that leaves the title folder names nothing the title has.
        if (!outside.isEmpty())
            return fail(missingFile, outside.first());
        for (const FileRefOccurrences &ref : qAsConst(refs)) {
            // Names already in the set are passed over, so the test on disk below applies only to
            // names that are new from the source.
            if (found.files.contains(ref.fileName))
                continue;
            const QString named = fileRefPath(QDir(folder), ref.fileName, QDir(root));
            if (named.isEmpty() || !QFileInfo::exists(named))
                return fail(missingFile, folder + QLatin1Char('/') + ref.fileName);
            found.files.insert(ref.fileName);
        }
        for (const QString &name : qAsConst(configNames)) {
            // A configuration file taken in by the first stage is not read a second time.
            if (found.configs.contains(name))
                continue;
            const QString named = fileRefPath(QDir(folder), name, QDir(root));
            const QString shownName = folder + QLatin1Char('/') + name;
            if (named.isEmpty() || !QFileInfo::exists(named))
                return fail(tr("Neexistuje konfigurační soubor \"%4\", který je uveden ve zdrojovém souboru "
                               "\"%3\" položky mající id %1 a nacházející se na straně %2."),
                            shownName);
            if (!webFilesAddConfigRefs(found.files, folder, named, root))
                return fail(tr("Konfigurační soubor \"%4\", který je uveden ve zdrojovém souboru \"%3\" položky "
                               "mající id %1 a nacházející se na straně %2, není platný."),
                            shownName);
            // Added only after its names were read, so the set holds no configuration file that
            // failed.
            found.configs.insert(name);
        }
    }

    // The id is set last and only here, which is what marks the row as one to store. No template
    // name is lost by the test, since it never comes without a configuration file.
    if (!found.files.isEmpty() || !found.configs.isEmpty()) {
        row.id = item.id;
        row.tmpl = found.templateName;
        row.files = webFilesJoined(found.files);
        row.xml = webFilesJoined(found.configs);
    }
    return true;
}

namespace {

// SQLite keeps the text of a CREATE TABLE statement, spaces included, and webFilesTableHolds()
// compares it literally. A change of spacing alone makes existing tables count as different, and
// they are made anew.
const char webFilesCreate[]
    = "CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    files TEXT,    tmpl  TEXT,    xml   TEXT)";

// True when the table stands as made here and holds exactly these rows (in
// the order of their ids).
bool webFilesTableHolds(QSqlDatabase &db, QList<WebFilesRow> rows)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'web_files';"));
    if (!query.exec() || !query.next() || query.value(0).toString() != QLatin1String(webFilesCreate))
        return false;
    // The rows are sorted by id to walk in step with the ORDER BY below; the list is a copy, so
    // the caller's order stays.
    std::sort(rows.begin(), rows.end(), [](const WebFilesRow &a, const WebFilesRow &b) { return a.id < b.id; });
    if (!query.exec(QStringLiteral("SELECT id, files, tmpl, xml FROM web_files ORDER BY id;")))
        return false;
    for (const WebFilesRow &row : qAsConst(rows)) {
        if (!query.next() || query.value(0).toInt() != row.id)
            return false;
        // In the order of columns 1 to 3 of the select, hence the index column - 1.
        const QString stored[] = {row.files, row.tmpl, row.xml};
        for (int column = 1; column <= 3; ++column) {
            const QVariant value = query.value(column);
            // A NULL counts as a difference even where the text is empty, so a table holding NULLs
            // is rewritten with ''.
            if (value.isNull() || value.toString() != webFilesText(stored[column - 1]))
                return false;
        }
    }
    // A row left over belongs to an item that no longer needs one, and the table must be made
    // again. No rows and an empty table count as equal.
    return !query.next();
}

} // namespace

// All items are gathered and checked before the table is touched, so an item in error leaves the
// old table in place. The changes committed at the start stay saved even then.
bool VarnelFile::rebuildWebFilesTable(QList<FileItem> *itemsRead)
{
    if (!database || !checkWritable())
        return false;
    // No autosave may commit while a message box of the rebuild is open.
    TitleBusyGuard busy(this);
    // The pending changes are saved the usual way (edited pictures, unsaved
    // state, undo log), so the table is made on the saved title.
    if (!commitChanges())
        return false;
    QList<WebFilesRow> rows;
    // A row does not carry its item's page; this keeps it for the message of a failed insert.
    QHash<int, int> pageOf;
    const QList<FileItem> items = readItems();
    for (const FileItem &item : items) {
        WebFilesRow row;
        if (!collectItemWebFiles(row, item))
            return false;
        if (row.id == 0)
            continue;
        rows.append(row);
        pageOf.insert(row.id, item.pgId);
    }
    // Handed over before the table is written, so the caller has the items even if the writing
    // then fails.
    if (itemsRead)
        *itemsRead = items;
    // A table that already holds these rows is left as it is: a copy or an
    // export of an unchanged title writes nothing into it.
    if (webFilesTableHolds(*database, rows))
        return commitChanges();
    {
        // All or nothing: an error rolls back to here and the old table stays.
        TitleSavepoint savepoint(*database, QStringLiteral("web_files"));
        QSqlQuery drop(*database);
        // The result is not looked at: if an old table is still there, the CREATE below fails and
        // reports it. The query that compared the rows is gone by now, as SQLite refuses to drop a
        // table that a running select still reads.
        drop.exec(QStringLiteral("DROP TABLE web_files;"));   // there may be none yet
        drop.finish();
        if (!savepoint.run(QLatin1String(webFilesCreate))) {
            prompts::critical(prompts::dialogParent(), tr("Chyba"),
                              tr("Nepodařilo se založit tabulku web_files."), QMessageBox::Ok);
            // Leaving the block without finish() is what rolls back the drop too.
            return false;
        }
        for (const WebFilesRow &row : qAsConst(rows)) {
            if (!savepoint.run(QStringLiteral("INSERT INTO web_files(id, files, tmpl, xml) VALUES (?, ?, ?, ?);"),
                               {row.id, webFilesText(row.files), webFilesText(row.tmpl), webFilesText(row.xml)})) {
                prompts::critical(prompts::dialogParent(), tr("Chyba"),
                                  tr("Pro položku mající id %1 a nacházející se na straně %2 se nepodařilo "
                                     "zapsat údaje do tabulky web_files.")
                                      .arg(row.id)
                                      .arg(pageLabel(pageOrd(pageOf.value(row.id)))),
                                  QMessageBox::Ok);
                return false;
            }
        }
        // Ends the savepoint only; the new table becomes permanent with the commit below.
        if (!savepoint.finish())
            return false;
    }
    return commitChanges();
}

// A script item has its script in src and an image item in script, so each kind is searched in its
// own column. A failed query reads as false, like a title without the call.
bool VarnelFile::usesPlayAudioFile() const
{
    if (!database)
        return false;
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("SELECT 1 FROM items WHERE (type = 'script' AND instr(src, ?) > 0) "
                                 "OR (type = 'image' AND instr(script, ?) > 0) LIMIT 1"));
    // A plain text search: instr() heeds case, unlike LIKE, and a call written with a space before
    // the bracket is not found. It is bound twice, once for each placeholder.
    const QString call = QStringLiteral("q.playAudioFile(");
    query.addBindValue(call);
    query.addBindValue(call);
    return query.exec() && query.next();
}

} // namespace vq
