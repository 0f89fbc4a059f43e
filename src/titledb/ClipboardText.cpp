#include "titledb/ClipboardText.h"

#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QSet>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <climits>

namespace vq {

QString clipboardItemsText(const QString &titleFileName, const QList<const FileItem *> &rows)
{
    QVector<const FileItem *> sorted;
    sorted.reserve(rows.size());
    for (const FileItem *row : rows) {
        if (row)
            sorted.append(row);
    }
    if (sorted.isEmpty())
        return QString();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FileItem *a, const FileItem *b) { return a->id < b->id; });
    QString text = titleFileName + QLatin1Char('\n');
    int lastId = INT_MIN;
    bool first = true;
    for (const FileItem *row : qAsConst(sorted)) {
        if (!first && row->id == lastId)
            continue;
        first = false;
        lastId = row->id;
        text += row->clipboardLine();
    }
    return text;
}

bool parseStrictId(const QString &text, int *id)
{
    // At most 10 digits (INT_MAX has 10); the first one not 0.
    if (text.isEmpty() || text.size() > 10)
        return false;
    if (text.at(0) == QLatin1Char('0'))
        return false;
    qint64 value = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < '0' || u > '9')
            return false;
        value = value * 10 + (u - '0');
    }
    if (value > INT_MAX)
        return false;
    if (id)
        *id = int(value);
    return true;
}

QList<int> parseClipboardItemIds(const QString &text, const QString &titleFileName)
{
    QList<int> ids;
    if (titleFileName.isEmpty() || text.isEmpty())
        return ids;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.first() != titleFileName)
        return ids;
    QSet<int> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 1)
            continue;
        int id = 0;
        if (!parseStrictId(line.left(colon), &id))
            continue;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
    }
    return ids;
}

QString clipboardItemsSource(const QString &text)
{
    QString source = text.section(QLatin1Char('\n'), 0, 0);
    if (source.endsWith(QLatin1Char('\r')))
        source.chop(1);
    return parseClipboardItemIds(text, source).isEmpty() ? QString() : source;
}

QList<int> clipboardItemIdsForOpenTitle(const QString &text)
{
    if (!openTitle)
        return QList<int>();
    return parseClipboardItemIds(text, openTitle->fileName());
}

} // namespace vq
