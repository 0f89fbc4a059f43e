/*
 * Copies language data from the system's Tesseract folders into a folder the caller names,
 * stopping at the first failure. The reason text doubles as the state: work goes on while it is
 * empty, and the result is true only if it still is at the end.
 */
#include "TessdataStage.h"

#include <QDir>
#include <QFile>

namespace vqtest {

namespace {

QString installedLanguageFile(const QString &language)
{
    // The folder listed first wins when both hold the language.
    for (const QString &folder : {QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"),
                                  QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata")}) {
        const QString path = folder + QLatin1Char('/') + language + QStringLiteral(".traineddata");
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

} // namespace

bool stageTessdata(const QString &folder, const QStringList &languages, QString *problem)
{
    QString reason;
    if (!QDir().mkpath(folder))
        reason = QStringLiteral("cannot make %1").arg(folder);
    for (const QString &language : languages) {
        if (!reason.isEmpty())
            break;
        const QString source = installedLanguageFile(language);
        // A target that is already there is kept, as QFile::copy refuses to overwrite a file.
        const QString target = QDir(folder).filePath(language + QStringLiteral(".traineddata"));
        if (source.isEmpty())
            reason = QStringLiteral("the language file of \"%1\" is not installed").arg(language);
        else if (!QFile::exists(target) && !QFile::copy(source, target))
            reason = QStringLiteral("cannot copy %1 to %2").arg(source, target);
    }
    if (problem)
        *problem = reason;
    return reason.isEmpty();
}

} // namespace vqtest
