#ifndef VQTEST_TESSDATASTAGE_H
#define VQTEST_TESSDATASTAGE_H

#include <QString>
#include <QStringList>

namespace vqtest {

// Copies the packaged Tesseract data of the languages into the folder (made
// when missing), laid out as the program reads it from "../tessdata". False
// with the reason in problem when a language is not installed or a copy
// failed.
bool stageTessdata(const QString &folder, const QStringList &languages, QString *problem = nullptr);

} // namespace vqtest

#endif
