#ifndef VQTEST_SAMPLEDOCUMENTS_H
#define VQTEST_SAMPLEDOCUMENTS_H

#include <QByteArray>
#include <QString>

namespace vqtest {

// The bytes of a small, well-formed file of the kind its suffix names, as
// the applications that make them write it: "pdf", "png", "wav" (a short
// tone), "odt" (an OpenDocument text), "docx" (an Office Open XML text),
// "jar" (a Java program's archive) and "svg". Empty for any other suffix.
QByteArray sampleDocument(const QString &suffix);

} // namespace vqtest

#endif
