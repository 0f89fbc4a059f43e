#ifndef VQTEST_CONFIGXMLREAD_H
#define VQTEST_CONFIGXMLREAD_H

#include <QByteArray>
#include <QString>

namespace vqtest {

// What a configuration file holds, read as XML: the attribute (or, for an
// empty name, the text) of the n-th element of the tag; "<not xml>" for a
// file that is no XML, "<none>" when there is no such element and
// "<unset>" for a missing attribute.
QString configXmlValue(const QByteArray &bytes, const QString &tag, int n, const QString &attribute);
// How many elements of the tag the file has; -1 for a file that is no XML.
int configXmlCount(const QByteArray &bytes, const QString &tag);

} // namespace vqtest

#endif
