#include "util/QuotedList.h"

namespace vq {

namespace {

// One rule for texts and byte arrays: Text is QString or QByteArray, Unit
// its character type.
template <typename Text, typename Unit>
Text joinQuotedItems(const QList<Text> &items, Unit quote)
{
    Text out;
    Text doubled;
    doubled.append(quote);
    doubled.append(quote);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.append(Unit(','));
        Text item = items.at(i);
        item.replace(quote, doubled);
        out.append(quote);
        out.append(item);
        out.append(quote);
    }
    return out;
}

template <typename Text, typename Unit>
QList<Text> splitQuotedItems(const Text &text, Unit quote)
{
    QList<Text> list;
    if (text.isEmpty() || text.at(0) != quote)
        return list;
    int pos = 1;
    Text item;
    for (;;) {
        const int close = text.indexOf(quote, pos);
        if (close < 0) {
            item.append(text.mid(pos));
            list.append(item);
            return list;
        }
        item.append(text.mid(pos, close - pos));
        if (close == text.size() - 1) {
            list.append(item);
            return list;
        }
        const Unit next = text.at(close + 1);
        if (next == Unit(',')) {
            list.append(item);
            item.clear();
            if (close + 2 < text.size() && text.at(close + 2) == quote) {
                pos = close + 3;
                continue;
            }
            return list;
        }
        if (next == quote) {
            item.append(quote);
            pos = close + 2;
            continue;
        }
        return list;
    }
}

} // namespace

QString joinQuoted(const QStringList &items)
{
    return joinQuotedItems<QString, QChar>(items, QLatin1Char('"'));
}

QStringList splitQuoted(const QString &text)
{
    return splitQuotedItems<QString, QChar>(text, QLatin1Char('"'));
}

QByteArray joinQuotedBytes(const QList<QByteArray> &items, char quote)
{
    return joinQuotedItems<QByteArray, char>(items, quote);
}

QList<QByteArray> splitQuotedBytes(const QByteArray &data, char quote)
{
    return splitQuotedItems<QByteArray, char>(data, quote);
}

} // namespace vq
