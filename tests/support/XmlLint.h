#ifndef VQTEST_XMLLINT_H
#define VQTEST_XMLLINT_H

#include <QString>

namespace vqtest {

// xmllint's verdict on a file, as an author's tools would see it: empty when
// the file is well formed, else its complaint (also when xmllint is missing).
QString xmlLintErrors(const QString &path);

} // namespace vqtest

#endif
