#include "XmlLint.h"

#include <QProcess>
#include <QStandardPaths>

namespace vqtest {

QString xmlLintErrors(const QString &path)
{
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The package list installs it: a check that passes without it would
    // check nothing.
    if (lint.isEmpty())
        return QStringLiteral("xmllint is not installed (Debian package libxml2-utils)");
    QProcess check;
    check.start(lint, {QStringLiteral("--noout"), path});
    if (!check.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    return check.exitCode() == 0 ? QString() : QString::fromLocal8Bit(check.readAllStandardError()) + QLatin1Char('!');
}

} // namespace vqtest
