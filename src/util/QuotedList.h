#ifndef VQ_QUOTEDLIST_H
#define VQ_QUOTEDLIST_H

#include <QString>
#include <QStringList>

namespace vq {

// A list of texts in one text: each item in double quotes, inner double
// quotes doubled, items separated by commas.
QString joinQuoted(const QStringList &items);
QStringList splitQuoted(const QString &text);

} // namespace vq

#endif
