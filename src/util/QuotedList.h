#ifndef VQ_QUOTEDLIST_H
#define VQ_QUOTEDLIST_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// A list of texts in one text: each item in double quotes, inner double
// quotes doubled, items separated by commas, no blanks. Splitting stops at
// the first thing that is not that form and keeps the items read before it.
QString joinQuoted(const QStringList &items);
QStringList splitQuoted(const QString &text);

// The same form for byte arrays with a chosen quote character; the separator
// is always a comma.
QByteArray joinQuotedBytes(const QList<QByteArray> &items, char quote);
QList<QByteArray> splitQuotedBytes(const QByteArray &data, char quote);

} // namespace vq

#endif
