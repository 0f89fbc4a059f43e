// The names of the page categories and the letter coordinates of a page (the
// letters printed on it with their positions, for searching page pictures).
// Every value is bound.

#include "titledb/VarnelFile.h"

#include "titledb/FilePage.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/SqlText.h"
#include "util/SafeNames.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// Categories 1 to 6 are the ones a new title receives and the page
// dialogs offer.
const int categoryChoiceCount = 6;

} // namespace

QString VarnelFile::getCategoryName(int catId)
{
    QSqlQuery query(connectionFor(nullptr));
    if (!query.prepare(QStringLiteral("select name from categories\nwhere id = ?;")))
        return QString();
    query.addBindValue(catId);
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

QStringList VarnelFile::getCategoryNames()
{
    QStringList names = {tr("Bez kategorie")};
    for (int id = 1; id <= categoryChoiceCount; ++id)
        names.append(getCategoryName(id));
    return names;
}

int VarnelFile::setLetterCoords(const QString &letters, const QString &coords, int pageId, QSqlDatabase *db)
{
    if (!db) {
        if (!pageById(pageId) || !checkWritable())
            return -1;
        // A transaction SQLite dropped by itself is renewed before writing.
        checkTransaction();
    }
    const QSqlDatabase connection = connectionFor(db);
    // The old row goes only together with the new one coming in.
    TitleSavepoint savepoint(connection, QStringLiteral("letter_coords"));
    QSqlQuery inserted(connection);
    savepoint.run(QStringLiteral("delete from letter_coords where pg_id = ?;"), {pageId});
    savepoint.run(QStringLiteral("insert into letter_coords(pg_id, letters, coords)\nvalues(?,\n?,\n?);"),
                  {pageId, sqlTextValue(letters), sqlTextValue(coords)}, &inserted);
    const int id = inserted.lastInsertId().toInt();
    if (!savepoint.finish())
        return -1;
    if (db)
        return id;
    setUnsaved(-1);
    if (FilePage *page = pageById(pageId)) {
        page->letters = letters;
        page->letterCoords = coords;
        page->searchLetters = safeFileName(letters).toLower();
    }
    return id;
}

QStringList VarnelFile::getLetterCoords(int pageId, QSqlDatabase *db)
{
    QSqlQuery query(connectionFor(db));
    if (!query.prepare(QStringLiteral("select letters, coords from letter_coords where pg_id = ?;")))
        return {};
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString()};
}

} // namespace vq
