// Single values and id lists of a title database: page ords, the ids of rows
// that belong together, the chapters below a chapter, the common script and
// whether any script plays audio files. Nothing here writes or marks the
// title changed; a failed statement reads as no row and is logged.

#include "titledb/VarnelFile.h"

#include "titledb/BoundedItemRows.h"
#include "titledb/FileChapter.h"
#include "titledb/GroupNames.h"
#include "titledb/SqlText.h"
#include "titledb/TitleDbLog.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// A statement that failed reads as no row for the caller; the log keeps why.
// The statement's text only: the values bound to it stay out of the log.
bool singleReadsExec(const QSqlDatabase &connection, QSqlQuery &query, const QString &sql,
                     const QVariantList &values)
{
    if (execBound(query, sql, values))
        return true;
    qCWarning(lcTitleDb).noquote() << "read failed, taken as no row:" << query.lastError().text()
                                   << "| statement:" << sql.simplified()
                                   << "| file:" << connection.databaseName();
    return false;
}

// The first column of the first row as an integer (0 when it is no number);
// missing when there is no row or the statement failed.
int singleReadsInt(const QString &sql, const QVariantList &values, QSqlDatabase *db, int missing)
{
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return missing;
    QSqlQuery query(connection);
    if (!singleReadsExec(connection, query, sql, values) || !query.next())
        return missing;
    bool ok = false;
    const int number = query.value(0).toInt(&ok);
    return ok ? number : 0;
}

// The first column of every row, in the order the statement yields them.
QList<int> singleReadsIds(const QString &sql, const QVariantList &values, QSqlDatabase *db)
{
    QList<int> ids;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return ids;
    QSqlQuery query(connection);
    if (!singleReadsExec(connection, query, sql, values))
        return ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

} // namespace

int VarnelFile::readPageOrd(int pageId, QSqlDatabase *db)
{
    return singleReadsInt(QStringLiteral("select ord from pages\nwhere id = ?;"), {pageId}, db, -1);
}

int VarnelFile::readPageIdByOrd(int ord, QSqlDatabase *db)
{
    return singleReadsInt(QStringLiteral("select id from pages\nwhere ord = ?;"), {ord}, db, -1);
}

int VarnelFile::maxPageOrd(QSqlDatabase *db, int docId)
{
    // max() of no rows is null, which reads as 0 like a missing row.
    return singleReadsInt(QStringLiteral("select max(ord) from pages where doc_id = ?;"), {docId}, db,
                          0);
}

QList<int> VarnelFile::groupItemIds(int groupId, QSqlDatabase *db)
{
    return singleReadsIds(QStringLiteral("select id\nfrom items\nwhere group_id = ?;"), {groupId}, db);
}

QList<int> VarnelFile::albumItemIds(int albumId, QSqlDatabase *db)
{
    return singleReadsIds(QStringLiteral("select id\nfrom items\nwhere album_id = ?;"), {albumId}, db);
}

QList<int> VarnelFile::photoAlbumIds(QSqlDatabase *db)
{
    return singleReadsIds(QStringLiteral("select id from photo_albums"), {}, db);
}

QList<int> VarnelFile::groupIds(QSqlDatabase *db)
{
    return singleReadsIds(QStringLiteral("select id from item_groups;"), {}, db);
}

// One read for a list of every group by name: a read per group cost far
// more than the list.
QList<QPair<int, QString>> readGroupNames(QSqlDatabase *db)
{
    QList<QPair<int, QString>> groups;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return groups;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!execBound(query, QStringLiteral("select id, name from item_groups;")))
        return groups;
    while (query.next()) {
        const QVariant name = query.value(1);
        groups.append(qMakePair(query.value(0).toInt(),
                                name.isNull() ? QString(QLatin1String("")) : name.toString()));
    }
    return groups;
}

QStringList VarnelFile::itemCreatedByLogins(const QString &except, QSqlDatabase *db,
                                            QMultiMap<QString, QString> *typesOut)
{
    QStringList logins;
    if (typesOut)
        typesOut->clear();
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return logins;
    QSqlQuery query(connection);
    if (!singleReadsExec(connection, query,
                         QStringLiteral("select distinct created_by, type\nfrom items\n"
                                        "where type <> ? and ifnull(created_by, '') <> ''\n"
                                        "and created_by <> ? and created_by <> ?\norder by created_by, type;"),
                         // No login is an empty text: a null one would match nobody.
                         {QStringLiteral("freehand"), QStringLiteral("Anonymous"), sqlTextValue(except)}))
        return logins;
    while (query.next()) {
        const QString login = query.value(0).toString();
        if (logins.isEmpty() || logins.last() != login)
            logins.append(login);
        if (typesOut)
            typesOut->insert(login, query.value(1).toString());
    }
    return logins;
}

QList<int> VarnelFile::childChapters(int chapterId) const
{
    QList<int> ids;
    for (auto it = chapterCache.constBegin(); it != chapterCache.constEnd(); ++it) {
        if (it.value().parentId == chapterId)
            ids.append(it.key());
    }
    return ids;
}

bool VarnelFile::hasPlayAudioScripts(QSqlDatabase *db)
{
    // Script items keep their script in src, image items in script.
    static const QString pattern = QStringLiteral("%q.playAudioFile(%");
    return singleReadsInt(QStringLiteral("select 1 from items where\n"
                                         "(type = 'script' and src like ?)\n"
                                         "or (type = 'image' and script like ?);"),
                          {pattern, pattern}, db, 0)
           == 1;
}

QString VarnelFile::includeScript()
{
    const QSqlDatabase connection = connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return QString(QLatin1String(""));
    // Only the first include item counts; later ones are ignored. One too
    // long to read counts as empty.
    QStringList texts;
    const bool read = readBoundedItemRows(
        connection, {QStringLiteral("src")},
        QStringLiteral("\nfrom items\nwhere type = 'script' and name='include'\norder by id\nlimit 1"),
        {}, &texts, [](const QSqlQuery &query, const QStringList &) {
            const QString text = query.value(0).toString();
            return text.isNull() ? QString(QLatin1String("")) : text;
        });
    if (!read)
        qCWarning(lcTitleDb).noquote() << "read failed, taken as no row: the include script | file:"
                                       << connection.databaseName();
    return texts.isEmpty() ? QString(QLatin1String("")) : texts.first();
}

bool VarnelFile::isExerciseSrc(const QString &src)
{
    // "swf", optionally "user_swf", then "exc" with a name of at least four
    // characters and something inside that folder; either separator.
    static const QRegularExpression exercise(
        QStringLiteral("^swf[/\\\\]+(?:|user_swf[/\\\\]+)exc[^/\\\\]{4,}[/\\\\]+[^/\\\\]"),
        QRegularExpression::CaseInsensitiveOption);
    return exercise.match(src).hasMatch();
}

} // namespace vq
