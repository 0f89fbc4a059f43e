// The setters of an item's content, files and geometry. Unlike the one-column
// setters they read the row first: its page for the preview mark, its type
// for the path rules, and for a text item the width, positioned words and
// HTML that decide whether src2 is laid out again.

#include "titledb/VarnelFile.h"

#include "titledb/FileItemCache.h"
#include "titledb/ItemKinds.h"
#include "titledb/KeptStatement.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"
#include "titledb/UnreadItemText.h"
#include "util/FileNames.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>

namespace vq {

namespace {

// The width rule of a text item given a new width: its positioned words are
// laid out again when they exist and the width changed (unless the caller
// has laid them out already); true, with the new text in src2, when that
// layout differs from the stored one.
bool itemContentSrc2ForWidth(const QString &type, const QVariant &storedWidth, const QString &storedSrc2,
                             const QString &html, int width, const QString *laidOut, QString &src2)
{
    if (type != itemkind::text || storedSrc2.isEmpty())
        return false;
    if (width == boundedSizeColumn(storedWidth, maxItemExtent))
        return false;
    // An empty layout (MathML, no script) is written as the empty text.
    src2 = laidOut ? *laidOut : VarnelFile::getSrc2(width, html);
    if (src2.isNull())
        src2 = QString(QLatin1String(""));
    return src2 != storedSrc2;
}

} // namespace

bool VarnelFile::readItemForWrite(int id, const QString &columns, QSqlDatabase *db, QVariantList &row)
{
    if (!checkItemOwner(id, db))
        return false;
    if (!db && !checkWritable())
        return false;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    // The columns are the program's own names, never row data. Each kind
    // of change asks for its own few: the statement is kept prepared.
    QSqlQuery *query =
        KeptStatement::take(QSqlQuery(connection), QStringLiteral("select %1 from items where id = ?;").arg(columns));
    if (!query)
        return false;
    query->addBindValue(id);
    const bool found = query->exec() && query->next();
    if (found) {
        row.clear();
        const int count = query->record().count();
        for (int i = 0; i < count; ++i)
            row.append(query->value(i));
    }
    query->finish();
    return found;
}

void VarnelFile::announceItemFiles(int id, int pageId, const QString &type, bool home, const QString &src,
                                   const QString &highresImg)
{
    setUnsaved(pageId);
    emit TitleChanges::instance()->itemInfoChanged(id, home, src, highresImg);
    if (type == itemkind::jump)
        emit TitleChanges::instance()->itemListsChanged();
}

void VarnelFile::setItemContent(int id, bool home, QString &src, const QString &src2, int width, int height,
                                QSqlDatabase *db)
{
    QVariantList row;
    if (!readItemForWrite(id, QStringLiteral("pg_id, type, highres_img"), db, row) || !checkItemTextRead(id, db))
        return;
    const QString type = row.at(1).toString();
    normaliseItemSrc(type, src);
    const QString assignments = QStringLiteral("src = ?, src2 = ?, home = ?, width = ?, height = ?");
    const QVariantList values = {sqlTextValue(src), sqlTextValue(src2), home ? 1 : 0, width, height};
    if (!(db ? execItemUpdate(connectionFor(db), id, assignments, values)
             : writeOwnItemColumns(id, assignments, values, intOrDefault(row.at(0), 0))))
        return;
    if (!db)
        announceItemFiles(id, intOrDefault(row.at(0), 0), type, home, src, row.at(2).toString());
}

void VarnelFile::setItemImageFiles(int id, bool home, QString &src, QString &highresImg, QSqlDatabase *db)
{
    QVariantList row;
    if (!readItemForWrite(id, QStringLiteral("pg_id, type"), db, row))
        return;
    const QString type = row.at(1).toString();
    normaliseItemSrc(type, src);
    normalizeSeparators(highresImg);
    const QString assignments = QStringLiteral("src = ?, highres_img = ?, home = ?");
    const QVariantList values = {sqlTextValue(src), sqlTextValue(highresImg), home ? 1 : 0};
    if (!(db ? execItemUpdate(connectionFor(db), id, assignments, values)
             : writeOwnItemColumns(id, assignments, values, intOrDefault(row.at(0), 0))))
        return;
    if (!db)
        announceItemFiles(id, intOrDefault(row.at(0), 0), type, home, src, highresImg);
}

void VarnelFile::setItemHighresImg(int id, bool home, QString &highresImg, QSqlDatabase *db)
{
    normalizeSeparators(highresImg);
    const QString assignments = QStringLiteral("highres_img = ?, home = ?");
    const QVariantList values = {sqlTextValue(highresImg), home ? 1 : 0};
    if (db) {
        // The export writes without reading the row and tells nobody.
        if (checkItemOwner(id, db))
            execItemUpdate(*db, id, assignments, values);
        return;
    }
    QVariantList row;
    if (!readItemForWrite(id, QStringLiteral("pg_id, src"), nullptr, row))
        return;
    if (!writeOwnItemColumns(id, assignments, values, intOrDefault(row.at(0), 0)))
        return;
    setUnsaved(intOrDefault(row.at(0), 0));
    emit TitleChanges::instance()->itemInfoChanged(id, home, row.at(1).toString(), highresImg);
}

void VarnelFile::setItemGeometry(int id, int left, int top, int width, int height)
{
    if (!writeItemExtent(id, QStringLiteral("left = ?, top = ?, width = ?, height = ?"), {left, top, width, height},
                         width))
        return;
    emit TitleChanges::instance()->itemLeftTopChanged(id, left, top);
}

bool VarnelFile::setItemSize(int id, int width, int height)
{
    return writeItemExtent(id, QStringLiteral("width = ?, height = ?"), {width, height}, width);
}

bool VarnelFile::setItemSize(int id, int width, int height, const QString &laidOutSrc2)
{
    return writeItemExtent(id, QStringLiteral("width = ?, height = ?"), {width, height}, width, &laidOutSrc2);
}

bool VarnelFile::writeItemExtent(int id, QString assignments, QVariantList values, int width,
                                 const QString *laidOutSrc2)
{
    // A text too long to read is not read here either: its positioned words
    // stay as stored, whatever the width.
    const bool textUnread = UnreadItemText::isStored(connectionFor(nullptr), id);
    const QString columns = textUnread ? QStringLiteral("pg_id, type") : QStringLiteral("pg_id, type, width, src2, src");
    QVariantList row;
    if (!readItemForWrite(id, columns, nullptr, row))
        return false;
    QString src2;
    if (!textUnread
        && itemContentSrc2ForWidth(row.at(1).toString(), row.at(2), row.at(3).toString(), row.at(4).toString(),
                                   width, laidOutSrc2, src2)) {
        assignments += QStringLiteral(", src2 = ?");
        values.append(src2);
    }
    if (!writeOwnItemColumns(id, assignments, values, intOrDefault(row.at(0), 0)))
        return false;
    setUnsaved(intOrDefault(row.at(0), 0));
    return true;
}

int VarnelFile::normaliseItemSrc(const QString &type, QString &src)
{
    // Only what the type keeps as a path; HTML and scripts keep backslashes.
    const int kind = FileItemCache::srcKind(type, src);
    if (kind != 0)
        normalizeSeparators(src);
    return kind;
}

} // namespace vq
