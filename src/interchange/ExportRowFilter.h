#ifndef VQ_EXPORTROWFILTER_H
#define VQ_EXPORTROWFILTER_H

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class QSqlDatabase;

namespace vq {

// Reduces a fresh copy of the open title, open on db inside the caller's
// transaction, to what an export keeps: the questions and answers (when
// chosen) and the items of the chosen pages (with one level of sub-pages)
// and types that a user of ownerMap's keys changed within the period, with
// whatever they need: the item an OCR item reads, their groups and albums
// with the other members, the targets of their kept image-map regions.
// Everything else of those kinds is deleted; pages stay. Nothing is
// committed or shown. Returns the error text, empty on success; after an
// error the caller rolls back.
QString filterExportRows(QSqlDatabase *db, const QMap<QString, QString> &ownerMap, const QList<int> &pageIds,
                         const QSet<QString> &typeSet, bool questions, const QDateTime &changedFrom,
                         const QDateTime &changedTo);

} // namespace vq

#endif
