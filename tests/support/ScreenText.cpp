#include "ScreenText.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>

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

namespace {

// Every pixel that stands out from the area's commonest grey becomes black,
// every other white: greyed-out text (a disabled menu entry) is read as
// well as black text then.
QImage blackOnWhite(const QImage &part)
{
    QImage grey = part.convertToFormat(QImage::Format_Grayscale8);
    QVector<int> counts(256, 0);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++counts[line[x]];
    }
    const int background = int(std::max_element(counts.constBegin(), counts.constEnd()) - counts.constBegin());
    for (int y = 0; y < grey.height(); ++y) {
        uchar *line = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            line[x] = qAbs(line[x] - background) > 40 ? 0 : 255;
    }
    return grey;
}

// The area of the screen, enlarged by scale (and made black on white when
// asked), saved in the folder; its path, empty when there was no screen
// shot.
QString screenPartFile(const QTemporaryDir &shots, const QRect &area, int scale, bool twoTones, QString *problem)
{
    if (!shots.isValid()) {
        if (problem)
            *problem = QStringLiteral("no folder for the screen shot");
        return QString();
    }
    const QImage screen = rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    const QImage shot = screen.copy(area);
    const QImage part = twoTones && !shot.isNull() ? blackOnWhite(shot) : shot;
    const QString partFile = shots.filePath(QStringLiteral("part.png"));
    if (part.isNull()
        || !part.scaled(part.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(partFile)) {
        if (problem)
            *problem = QStringLiteral("no screen shot of %1,%2 %3x%4")
                           .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        return QString();
    }
    return partFile;
}

// What tesseract writes for the area of the screen, with the extra
// arguments (an output format); empty when the screen or the tool failed.
QString tesseractOutput(const QRect &area, int scale, bool twoTones, const QStringList &extra, QString *problem)
{
    QTemporaryDir shots;
    const QString partFile = screenPartFile(shots, area, scale, twoTones, problem);
    if (partFile.isEmpty())
        return QString();
    QString out;
    if (runWithTimeout(QStringLiteral("tesseract"),
                       QStringList{partFile, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("ces")}
                           + extra,
                       waitMs, &out, nullptr, problem)
        != 0)
        return QString();
    return out;
}

// The box of the word in tesseract's table of words (tsv: level, page,
// block, paragraph, line, word, left, top, width, height, confidence,
// text), in the screen's pixels; the words read go to read.
QRect tsvWordBox(const QString &table, const QString &word, const QRect &area, int scale, QStringList &read)
{
    for (const QString &line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 12 || fields.at(0) != QLatin1String("5"))
            continue;
        read << fields.at(11);
        if (ocrPlain(fields.at(11)) != ocrPlain(word))
            continue;
        return QRect(area.x() + fields.at(6).toInt() / scale, area.y() + fields.at(7).toInt() / scale,
                     qMax(1, fields.at(8).toInt() / scale), qMax(1, fields.at(9).toInt() / scale));
    }
    return QRect();
}

} // namespace

QString screenText(const QRect &area, int scale, QString *problem)
{
    return tesseractOutput(area, scale, false, {}, problem);
}

QRect screenWord(const QRect &area, const QString &word, int scale, QString *read)
{
    QString problem;
    const QString table = tesseractOutput(area, scale, true, {QStringLiteral("tsv")}, &problem);
    QStringList words;
    const QRect box = tsvWordBox(table, word, area, scale, words);
    if (read)
        *read = table.isEmpty() ? QStringLiteral("(nothing: %1)").arg(problem) : words.join(QLatin1Char(' '));
    return box;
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
