#include "util/Markup.h"

#include <QRegExp>

namespace vq {

namespace {

bool isTagBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isForbiddenInName(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"' || c == '\'';
}

int skipTagBlanks(const char *data, int length, int i)
{
    while (i < length && isTagBlank(data[i]))
        ++i;
    return i;
}

// The byte at i between attributes: the end of the tag (its index after the
// close), -1 on an error, or 0 when a name starts there.
int tagEndAt(const char *data, int length, int i)
{
    if (data[i] == '>')
        return i + 1;
    if (data[i] == '/')
        return i + 1 < length && data[i + 1] == '>' ? i + 2 : -1;
    if (isForbiddenInName(data[i]) || data[i] == '=')
        return -1;
    return 0;
}

} // namespace

int parseXmlAttributes(QList<QByteArray> &names, QList<int> &valueStarts, QList<int> &valueLengths,
                       const char *data, int length)
{
    names.clear();
    valueStarts.clear();
    valueLengths.clear();
    int i = skipTagBlanks(data, length, 0);
    for (;;) {
        if (i >= length)
            return -1;
        const int end = tagEndAt(data, length, i);
        if (end != 0)
            return end;
        const int nameStart = i;
        while (i < length && !isTagBlank(data[i]) && data[i] != '=' && data[i] != '/' && data[i] != '>') {
            if (isForbiddenInName(data[i]))
                return -1;
            ++i;
        }
        const QByteArray name(data + nameStart, i - nameStart);
        i = skipTagBlanks(data, length, i);
        if (i >= length)
            return -1;
        names.append(name);
        if (data[i] != '=') {
            valueStarts.append(-1);
            valueLengths.append(-1);
            continue;
        }
        i = skipTagBlanks(data, length, i + 1);
        if (i >= length)
            return -1;
        const char quote = data[i];
        if (quote == '"' || quote == '\'') {
            const int valueStart = i + 1;
            int close = valueStart;
            while (close < length && data[close] != quote)
                ++close;
            if (close >= length)
                return -1;
            valueStarts.append(valueStart);
            valueLengths.append(close - valueStart);
            i = skipTagBlanks(data, length, close + 1);
            continue;
        }
        if (quote == '<' || quote == '=' || quote == '>' || quote == '`')
            return -1;
        const int valueStart = i;
        while (i < length && !isTagBlank(data[i]) && data[i] != '>') {
            const char c = data[i];
            if (c == '"' || c == '\'' || c == '<' || c == '=' || c == '`')
                return -1;
            ++i;
        }
        if (i >= length)
            return -1;
        valueStarts.append(valueStart);
        valueLengths.append(i - valueStart);
        if (data[i] == '>')
            return i + 1;
        i = skipTagBlanks(data, length, i);
    }
}

bool hasBodyTag(const QByteArray &data)
{
    const QByteArray lower = data.toLower();
    int from = 0;
    for (;;) {
        const int at = lower.indexOf("<body", from);
        if (at < 0)
            return false;
        const int after = at + 5;
        if (after >= lower.size())
            return false;
        const char c = lower.at(after);
        // A signed byte: 0x80 and above count as blanks too.
        if (c == '>' || static_cast<signed char>(c) <= 0x20)
            return lower.indexOf('>', after) >= 0;
        from = after;
    }
}

namespace {

void blankRange(QString &text, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            text[i] = QLatin1Char(' ');
    }
}

int firstOf(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

bool comesFirst(int candidate, int other)
{
    return candidate >= 0 && (other < 0 || candidate < other);
}

} // namespace

void stripComments(QString &script)
{
    int pos = 0;
    const int length = script.size();
    while (pos < length) {
        const int literal = firstOf(script.indexOf(QLatin1Char('"'), pos), script.indexOf(QLatin1Char('\''), pos));
        const int block = script.indexOf(QLatin1String("/*"), pos);
        const int line = script.indexOf(QLatin1String("//"), pos);
        if (comesFirst(line, literal) && comesFirst(line, block)) {
            int lineEnd = line;
            while (lineEnd < length && script.at(lineEnd) != QLatin1Char('\r') && script.at(lineEnd) != QLatin1Char('\n'))
                ++lineEnd;
            blankRange(script, line, lineEnd);
            pos = lineEnd;
            if (pos >= length)
                return;
        } else if (comesFirst(block, literal)) {
            const int close = script.indexOf(QLatin1String("*/"), block + 2);
            const int end = close < 0 ? length : close + 2;
            blankRange(script, block, end);
            pos = end;
        } else if (literal >= 0) {
            const QChar quote = script.at(literal);
            int i = literal + 1;
            while (i < length && script.at(i) != quote)
                i += script.at(i) == QLatin1Char('\\') ? 2 : 1;
            const int close = qMin(i, length);
            blankRange(script, literal + 1, close);
            pos = close + 1;
        } else {
            return;
        }
    }
}

int indexOfDelimiter(const QString &text, int start)
{
    static const QRegExp delimiters(QStringLiteral("[,()[\\]{}]"), Qt::CaseSensitive, QRegExp::RegExp);
    int pos = start;
    for (;;) {
        const int at = delimiters.indexIn(text, pos);
        if (at < 0)
            return -1;
        const QChar c = text.at(at);
        QChar close;
        if (c == QLatin1Char('('))
            close = QLatin1Char(')');
        else if (c == QLatin1Char('['))
            close = QLatin1Char(']');
        else if (c == QLatin1Char('{'))
            close = QLatin1Char('}');
        else
            return at;
        int depth = 1;
        int i = at + 1;
        for (; i < text.size() && depth > 0; ++i) {
            if (text.at(i) == c)
                ++depth;
            else if (text.at(i) == close)
                --depth;
        }
        if (depth > 0)
            return -1;
        pos = i;
    }
}

} // namespace vq
