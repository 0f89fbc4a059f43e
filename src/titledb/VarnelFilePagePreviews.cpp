// The whole list of a title's pages rows, the stored preview pictures of its
// pages and their icons. Every value is bound.
#include "titledb/VarnelFile.h"

#include "titledb/FilePage.h"
#include "titledb/PreviewPng.h"
#include "titledb/TitleSavepoint.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// The picture as a PNG file at that quality; empty when it cannot be saved.
QByteArray previewPngBytes(const QPixmap &picture, int quality)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", quality))
        return QByteArray();
    return png;
}

// True when the page's stored preview is the one given: the same text, or
// the same pixels in a file written at another PNG quality (titles saved
// before the quality changed).
bool previewIsStored(const QSqlDatabase &connection, int pageId, const QByteArray &text, const QPixmap &picture)
{
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select pixmap\nfrom page_previews\nwhere page_id = ?;")))
        return false;
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return false;
    const QByteArray stored = query.value(0).toByteArray();
    if (stored == text)
        return true;
    const QImage old = readLimitedImage(VarnelFile::previewBytes(stored), maxPreviewPixels);
    if (old.size() != picture.size())
        return false;
    const QImage::Format format = QImage::Format_ARGB32;
    return old.convertToFormat(format) == picture.toImage().convertToFormat(format);
}

} // namespace

QList<FilePageRow> VarnelFile::readPages(QSqlDatabase *db)
{
    QList<FilePageRow> rows;
    QSqlQuery query(connectionFor(db));
    if (!query.exec(QStringLiteral("select ") + FilePageRow::columnList() + QStringLiteral("\nfrom pages;")))
        return rows;
    while (query.next())
        rows.append(FilePageRow::fromQuery(query));
    return rows;
}

QPixmap VarnelFile::getPagePreview(int pageId, QSqlDatabase *db)
{
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return QPixmap();
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select pixmap\nfrom page_previews\nwhere page_id = ?;")))
        return QPixmap();
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return QPixmap();
    // A preview has the page's size at most: a header that claims more is
    // not decoded.
    return QPixmap::fromImage(
        readLimitedImage(previewBytes(query.value(0).toByteArray()), maxPreviewPixels));
}

bool VarnelFile::setPagePreview(int pageId, const QPixmap &picture, QSqlDatabase *db)
{
    // A preview is no change of the user's: a read-only title just keeps
    // the one it has, without a message.
    if (!db && (readOnly || !checkWritable()))
        return false;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    const QByteArray png = previewPngBytes(picture, previewPngQuality);
    if (png.isEmpty())
        return false;
    const QByteArray text = previewText(png);
    // Rendering an unchanged page again must not offer a save.
    if (!db && unsavedState == 0 && previewIsStored(connection, pageId, text, picture))
        return true;

    // The old preview goes only together with the new one coming in.
    TitleSavepoint savepoint(connection, QStringLiteral("page_preview"));
    savepoint.run(QStringLiteral("delete from page_previews where page_id = ?"), {pageId});
    savepoint.run(QStringLiteral("insert into page_previews(page_id, pixmap)\nvalues(?, ?);"),
                  {pageId, QString::fromLatin1(text)});
    if (!savepoint.finish())
        return false;
    if (db)
        return true;
    // A title without other changes now has page previews to save, which
    // the save question names as such.
    if (unsavedState == 0) {
        unsavedState = -1;
        tellUnsavedChange();
    }
    if (FilePage *page = pageById(pageId))
        page->previewState = -1;
    return true;
}

bool VarnelFile::setPageIcon(int pageId, const QPixmap &icon)
{
    if (!checkPageOwner(pageId) || !checkWritable())
        return false;
    QString text;
    if (!icon.isNull()) {
        const QByteArray png = previewPngBytes(icon, 0);
        if (png.isEmpty())
            return false;
        text = QString::fromLatin1(png.toBase64());
    }
    QSqlQuery query(connectionFor(nullptr));
    if (!query.prepare(QStringLiteral("update pages set icon = ? where id = ?;")))
        return false;
    query.addBindValue(text.isEmpty() ? QVariant(QVariant::String) : QVariant(text));
    query.addBindValue(pageId);
    if (!query.exec())
        return false;
    setUnsaved(-1);
    if (FilePage *page = pageById(pageId))
        page->setIcon(text, icon);
    return true;
}

} // namespace vq
