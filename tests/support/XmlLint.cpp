#include "XmlLint.h"

#include <QProcess>
#include <QStandardPaths>

namespace vqtest {

QString xmlLintErrors(const QString &path)
{
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (lint.isEmpty())
        return QString();
    QProcess check;
    check.start(lint, {QStringLiteral("--noout"), path});
    if (!check.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    return check.exitCode() == 0 ? QString() : QString::fromLocal8Bit(check.readAllStandardError()) + QLatin1Char('!');
}

} // namespace vqtest
