#include "ScreenText.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace vqtest {

QString ocrPlain(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
    QString plain;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            plain += c;
    return plain;
}

QString screenText(const QRect &area, int scale, QString *problem)
{
    QTemporaryDir shots;
    if (!shots.isValid()) {
        if (problem)
            *problem = QStringLiteral("no folder for the screen shot");
        return QString();
    }
    const QImage screen = rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    const QImage part = screen.copy(area);
    const QString partFile = shots.filePath(QStringLiteral("part.png"));
    if (part.isNull()
        || !part.scaled(part.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(partFile)) {
        if (problem)
            *problem = QStringLiteral("no screen shot of %1,%2 %3x%4")
                           .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        return QString();
    }
    QString out;
    if (runWithTimeout(QStringLiteral("tesseract"),
                       {partFile, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("ces")}, waitMs,
                       &out, nullptr, problem)
        != 0)
        return QString();
    return out;
}

bool waitForScreenText(const QRect &area, const QStringList &wanted, QString *read)
{
    static const int scales[] = {3, 4, 2};
    int reading = 0;
    QString last;
    const bool seen = waitUntil([&]() {
        QString problem;
        last = screenText(area, scales[reading++ % 3], &problem);
        if (last.isEmpty())
            last = QStringLiteral("(nothing: %1)").arg(problem);
        const QString plain = ocrPlain(last);
        for (const QString &text : wanted)
            if (!plain.contains(ocrPlain(text)))
                return false;
        return true;
    });
    if (read)
        *read = last.simplified();
    return seen;
}

} // namespace vqtest
