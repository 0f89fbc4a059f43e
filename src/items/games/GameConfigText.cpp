#include "items/games/GameConfigText.h"

#include "titledb/TitleContext.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"

#include <QApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vq {

bool GameConfigText::isWellFormed(const QByteArray &text)
{
    QXmlStreamReader reader(text);
    bool sawElement = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            sawElement = true;
    }
    return sawElement && !reader.hasError();
}

bool GameConfigText::writeElementAttributes(const QString &path, const QString &name, const Values &values,
                                            bool addMissing)
{
    if (!titlecontext::titleWritable() || path.isEmpty())
        return false;
    QByteArray before;
    if (!readTitleText(path, &before) || !isWellFormed(before))
        return false;
    QString text = QString::fromUtf8(before);
    const QRegularExpression startTag(QStringLiteral("<%1(?=[\\s/>])[^>]*>").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = startTag.match(text);
    if (match.hasMatch()) {
        QString tag = match.captured(0);
        for (const auto &value : values) {
            const QRegularExpression attribute(
                QStringLiteral("(\\s%1\\s*=\\s*)(\"[^\"]*\"|'[^']*')").arg(QRegularExpression::escape(value.first)));
            const QString quoted = QLatin1Char('"') + value.second.toHtmlEscaped() + QLatin1Char('"');
            const QRegularExpressionMatch old = attribute.match(tag);
            if (old.hasMatch()) {
                tag.replace(old.capturedStart(2), old.capturedLength(2), quoted);
            } else {
                const int end = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
                tag.insert(end, QLatin1Char(' ') + value.first + QLatin1Char('=') + quoted);
            }
        }
        text.replace(match.capturedStart(0), match.capturedLength(0), tag);
    } else {
        if (!addMissing)
            return false;
        // Before the end tag of the root element (the last end tag).
        const int close = text.lastIndexOf(QLatin1String("</"));
        if (close < 0)
            return false;
        QString tag = QLatin1Char('<') + name;
        for (const auto &value : values)
            tag += QLatin1Char(' ') + value.first + QStringLiteral("=\"") + value.second.toHtmlEscaped()
                + QLatin1Char('"');
        text.insert(close, tag + QStringLiteral("/>\n"));
    }
    const QByteArray after = text.toUtf8();
    if (after == before || !isWellFormed(after))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A short write (a full disk) is never committed as the file.
    const bool ok = writeTitleFile(path, after);
    QApplication::restoreOverrideCursor();
    return ok;
}

bool GameConfigText::readGeometry(const QString &path, int &left, int &top, int &width, int &height)
{
    if (path.isEmpty())
        return false;
    QByteArray text;
    if (!readTitleText(path, &text) || !isWellFormed(text))
        return false;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("geometry"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto take = [&attributes](const char *attribute, int &into) {
            if (attributes.hasAttribute(QLatin1String(attribute)))
                into = attributes.value(QLatin1String(attribute)).toInt();
        };
        take("width", width);
        take("height", height);
        take("left", left);
        take("top", top);
        break;
    }
    return true;
}

} // namespace vq
