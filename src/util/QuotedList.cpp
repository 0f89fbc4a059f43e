#include "util/QuotedList.h"

namespace vq {

QString joinQuoted(const QStringList &items)
{
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        QString item = items.at(i);
        item.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += QLatin1Char('"') + item + QLatin1Char('"');
    }
    return out;
}

QStringList splitQuoted(const QString &text)
{
    QStringList list;
    if (text.isEmpty() || text.at(0) != QLatin1Char('"'))
        return list;
    int pos = 1;
    QString item;
    for (;;) {
        const int quote = text.indexOf(QLatin1Char('"'), pos);
        if (quote < 0) {
            item += text.mid(pos);
            list.append(item);
            return list;
        }
        item += text.mid(pos, quote - pos);
        if (quote == text.size() - 1) {
            list.append(item);
            return list;
        }
        const QChar next = text.at(quote + 1);
        if (next == QLatin1Char(',')) {
            list.append(item);
            item.clear();
            if (quote + 2 < text.size() && text.at(quote + 2) == QLatin1Char('"')) {
                pos = quote + 3;
                continue;
            }
            return list;
        }
        if (next == QLatin1Char('"')) {
            item += QLatin1Char('"');
            pos = quote + 2;
            continue;
        }
        return list;
    }
}

} // namespace vq
