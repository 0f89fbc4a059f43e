#ifndef VQTEST_FORWARDEDADDRESS_H
#define VQTEST_FORWARDEDADDRESS_H

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vqtest {

// Opens html as a local page (a file of its own) in a web engine, with or
// without scripts, and answers the first web address (http or https) the
// page sends it to; an empty URL when it sends it nowhere within the wait,
// with what was seen in error. Nothing leaves the machine: the engine's
// requests are answered by an empty page.
QUrl forwardedAddress(const QByteArray &html, bool scripts, QString *error);

} // namespace vqtest

#endif
