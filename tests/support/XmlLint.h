#ifndef VQTEST_XMLLINT_H
#define VQTEST_XMLLINT_H

#include <QString>

namespace vqtest {

// xmllint's verdict on a file, as an author's tools would see it: empty when
// the file is well formed (or xmllint is missing here), else its complaint.
QString xmlLintErrors(const QString &path);

} // namespace vqtest

#endif
