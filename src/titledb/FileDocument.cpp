#include "titledb/FileDocument.h"

#include "titledb/VarnelFileCache.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

FileDocument::FileDocument(int id_, const QString &name_, const QString &desc_, int width_,
                           int height_, bool dblPg_, bool txt2img_, int startPage_,
                           const QString &createdBy_, const QString &styles_,
                           const QString &assocVqFile_, const QString &createdOn_,
                           const QString &updatedOn_, const QString &bgcol1_)
    : id(id_), name(name_), desc(desc_), dblPg(dblPg_), width(width_), height(height_),
      txt2img(txt2img_), startPage(startPage_), createdBy(createdBy_), styles(styles_),
      assocVqFile(assocVqFile_), createdOn(createdOn_), updatedOn(updatedOn_), bgcol1(bgcol1_)
{
}

void FileDocument::normalizeTimestamps()
{
    if (!updatedOn.isNull() && updatedOn < createdOn)
        updatedOn = QString();
}

int FileDocument::pageNumber(int ord) const
{
    return startPage + (dblPg ? 2 * ord - 2 : ord - 1);
}

QString FileDocument::pageLabel(int ord) const
{
    // Wide arithmetic: ords and start pages near the int limits do not wrap.
    if (dblPg) {
        const qint64 left = qint64(startPage) + 2 * qint64(ord) - 2;
        return QStringLiteral("%1, %2").arg(left).arg(left + 1);
    }
    return QString::number(qint64(startPage) + qint64(ord) - 1);
}

namespace {

int documentIntColumn(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

bool documentIsOne(const QVariant &value)
{
    bool ok = false;
    return value.toInt(&ok) == 1 && ok;
}

FileDocument documentRead(const QSqlDatabase &db, int documentId, bool withBgcol1)
{
    FileDocument record;
    QSqlQuery query(db);
    const QString sql = QStringLiteral("select name, desc, width, height, dbl_pg, txt2img, start_page,\n"
                                        "    created_by, styles, assoc_vq_file, created_on, updated_on")
        + (withBgcol1 ? QStringLiteral(", bgcol1") : QString())
        + QStringLiteral("\nfrom documents\nwhere id = ") + QString::number(documentId)
        + QLatin1Char(';');
    bool ran = query.exec(sql);
    if (!ran) {
        // A title of an older version that lacks some of the columns: the
        // missing ones read as NULL.
        QStringList columns = {
            QStringLiteral("name"), QStringLiteral("desc"), QStringLiteral("width"),
            QStringLiteral("height"), QStringLiteral("dbl_pg"), QStringLiteral("txt2img"),
            QStringLiteral("start_page"), QStringLiteral("created_by"), QStringLiteral("styles"),
            QStringLiteral("assoc_vq_file"), QStringLiteral("created_on"),
            QStringLiteral("updated_on")};
        if (withBgcol1)
            columns << QStringLiteral("bgcol1");
        query.prepare(QStringLiteral("select ") + titleSelectList(db, QStringLiteral("documents"), columns)
                      + QStringLiteral("\nfrom documents\nwhere id = ?;"));
        query.addBindValue(documentId);
        ran = query.exec();
    }
    if (!ran || !query.next())
        return record;
    const auto text = [&query](int column) {
        const QVariant value = query.value(column);
        return value.isNull() ? QString() : value.toString();
    };
    record.id = documentId;
    record.name = text(0);
    record.desc = text(1);
    record.width = boundedSizeColumn(query.value(2), maxPageSide);
    record.height = boundedSizeColumn(query.value(3), maxPageSide);
    record.dblPg = documentIsOne(query.value(4));
    record.txt2img = documentIsOne(query.value(5));
    record.startPage = documentIntColumn(query.value(6));
    record.createdBy = text(7);
    record.styles = text(8);
    record.assocVqFile = text(9);
    record.createdOn = text(10);
    record.updatedOn = text(11);
    if (withBgcol1)
        record.bgcol1 = text(12);
    record.normalizeTimestamps();
    return record;
}

} // namespace

FileDocument FileDocument::load(const QSqlDatabase &db, int documentId)
{
    return documentRead(db, documentId, true);
}

FileDocument FileDocument::loadWithoutBgcol1(const QSqlDatabase &db, int documentId)
{
    return documentRead(db, documentId, false);
}

} // namespace vq
