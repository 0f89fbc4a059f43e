// The stored preview pictures of the title's pages.
#include "titledb/VarnelFile.h"

#include "util/TitleLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

bool VarnelFile::setPagePreview(int pageId, const QPixmap &picture, QSqlDatabase *db)
{
    if (picture.isNull())
        return false;
    // A preview is no change of the user's: a read-only title just keeps
    // the one it has, without a message.
    if (!db && (readOnly || !checkWritable()))
        return false;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    buffer.close();

    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("delete from page_previews where page_id = ?;")))
        return false;
    query.addBindValue(pageId);
    if (!query.exec())
        return false;
    if (!query.prepare(QStringLiteral("insert into page_previews(page_id, pixmap) values(?, ?);")))
        return false;
    query.addBindValue(pageId);
    query.addBindValue(previewText(png));
    if (!query.exec())
        return false;
    // Written in the open transaction: a title without other changes now
    // has page previews to save, which the save question names as such.
    if (!db && unsavedState == 0) {
        unsavedState = -1;
        tellUnsavedChange();
    }
    return true;
}

QPixmap VarnelFile::getPagePreview(int pageId, QSqlDatabase *db) const
{
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return QPixmap();
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select pixmap from page_previews where page_id = ? order by id desc;")))
        return QPixmap();
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return QPixmap();
    return QPixmap::fromImage(
        readLimitedImage(previewBytes(query.value(0).toString()), maxPreviewPixels, "PNG"));
}

} // namespace vq
