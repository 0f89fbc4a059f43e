#include "app/SecretRedaction.h"

#include <QRegularExpression>
#include <QStringView>

#include <cstring>

namespace vq {

namespace {

const QRegularExpression::PatternOption anyCase = QRegularExpression::CaseInsensitiveOption;

// The name of a secret: the token's "hash" itself, or any name that holds
// passwd, password or pwd.
QString secretNamePattern()
{
    return QStringLiteral("(?:hash|[\\w.-]*(?:passw(?:or)?d|pwd)[\\w.-]*)");
}

QString redacted()
{
    return QStringLiteral("***");
}

// A quotation mark, literal or as an HTML entity (&quot;, &#39;, ...).
struct RedactionQuote
{
    int length = 0; // 0: none
    QChar mark;
    bool entity = false;
};

RedactionQuote redactionQuoteAt(const QString &text, int at)
{
    RedactionQuote quote;
    if (at >= text.size())
        return quote;
    const QChar c = text.at(at);
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        quote.length = 1;
        quote.mark = c;
        return quote;
    }
    if (c != QLatin1Char('&'))
        return quote;
    static const QRegularExpression entity(QStringLiteral("&(?:(quot|#0*34|#x0*22)|apos|#0*39|#x0*27);"), anyCase);
    const QRegularExpressionMatch found =
        entity.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    if (!found.hasMatch())
        return quote;
    quote.length = found.capturedLength();
    quote.mark = found.capturedLength(1) > 0 ? QLatin1Char('"') : QLatin1Char('\'');
    quote.entity = true;
    return quote;
}

int redactionBackslashesBefore(const QString &text, int at, int floor)
{
    int run = 0;
    while (at - run - 1 >= floor && text.at(at - run - 1) == QLatin1Char('\\'))
        ++run;
    return run;
}

// Where a quoted value ends whose opening mark followed depth backslashes
// (JSON inside a JSON string escapes its marks once more for each level):
// after the first mark of the same kind that closes at that level, or at
// the end of the text. Each level doubles the backslashes of the level inside
// and adds one for its own mark, so a closing mark follows a run r of them
// with r = depth modulo 2 * (depth + 1).
int redactionQuotedEnd(const QString &text, int contentStart, const RedactionQuote &opening, int depth)
{
    const int cycle = 2 * (depth + 1);
    for (int at = contentStart; at < text.size(); ++at) {
        const RedactionQuote quote = redactionQuoteAt(text, at);
        if (quote.length == 0 || quote.mark != opening.mark || quote.entity != opening.entity)
            continue;
        if (redactionBackslashesBefore(text, at, contentStart) % cycle == depth)
            return at + quote.length;
    }
    return text.size();
}

// The end of the quoted value that starts at (after its backslashes); -1
// when no quoted value starts there.
int redactionQuotedValueEnd(const QString &text, int at)
{
    int depth = 0;
    while (at + depth < text.size() && text.at(at + depth) == QLatin1Char('\\'))
        ++depth;
    const RedactionQuote opening = redactionQuoteAt(text, at + depth);
    if (opening.length == 0)
        return -1;
    return redactionQuotedEnd(text, at + depth + opening.length, opening, depth);
}

// The end of a JSON array or object: after its matching bracket, the
// strings inside skipped whole.
int redactionBracketedEnd(const QString &text, int at)
{
    int open = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++open;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--open == 0)
                return at + 1;
        } else {
            const int stringEnd = redactionQuotedValueEnd(text, at);
            if (stringEnd > at) {
                at = stringEnd;
                continue;
            }
        }
        ++at;
    }
    return text.size();
}

int redactionFirstOf(const QString &text, int at, const char *stops)
{
    for (; at < text.size(); ++at) {
        const ushort c = text.at(at).unicode();
        if (c != 0 && c < 0x80 && std::strchr(stops, char(c)))
            return at;
    }
    return text.size();
}

// A pair whose key follows "?", "&" or "&amp;" stands in an address's query,
// where a value cannot hold an "&" or "#" of its own.
bool redactionInQuery(const QString &text, int keyStart)
{
    if (keyStart == 0)
        return false;
    const QChar before = text.at(keyStart - 1);
    return before == QLatin1Char('?') || before == QLatin1Char('&')
        || QStringView(text).left(keyStart).endsWith(QLatin1String("&amp;"), Qt::CaseInsensitive);
}

int redactionValueEnd(const QString &text, int at, bool inQuery)
{
    if (inQuery)
        return redactionFirstOf(text, at, "&#\r\n");
    const int quoted = redactionQuotedValueEnd(text, at);
    if (quoted >= 0)
        return quoted;
    if (at < text.size() && (text.at(at) == QLatin1Char('[') || text.at(at) == QLatin1Char('{')))
        return redactionBracketedEnd(text, at);
    // A bare value may hold blanks and separators: nothing but the line's
    // end tells where it ends.
    return redactionFirstOf(text, at, "\r\n");
}

// Whether an element's content holds elements of its own, written as its
// own tag is (escaped or not), CDATA sections left out: then they are looked
// at one by one, not hidden as a whole. In the literal form "&lt;" is text.
bool redactionHoldsElements(const QString &content, bool escaped)
{
    static const QRegularExpression cdata(QStringLiteral("<!\\[CDATA\\[.*?\\]\\]>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression escapedCdata(QStringLiteral("&lt;!\\[CDATA\\[.*?\\]\\]&gt;"),
                                                 anyCase | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[a-z_/]"), anyCase);
    static const QRegularExpression escapedTag(QStringLiteral("&lt;[a-z_/]"), anyCase);
    return escaped ? QString(content).remove(escapedCdata).contains(escapedTag)
                   : QString(content).remove(cdata).contains(tag);
}

QString redactElements(const QString &text)
{
    static const QRegularExpression opening(QStringLiteral("(?:<|&lt;)((?:[\\w.-]+:)?") + secretNamePattern()
                                                + QStringLiteral(")(?=[\\s/>]|&gt;)(?:[^<>&]|&(?!gt;|lt;))*?(?:>|&gt;)"),
                                            anyCase);
    QString out;
    int copied = 0;
    int from = 0;
    for (QRegularExpressionMatch tag = opening.match(text); tag.hasMatch(); tag = opening.match(text, from)) {
        const int contentStart = tag.capturedEnd();
        const QString closingTag = tag.captured(0).endsWith(QLatin1Char('>')) ? QStringLiteral(">")
                                                                             : QStringLiteral("&gt;");
        from = contentStart;
        // <ns1:hash/> holds nothing.
        if (text.at(contentStart - closingTag.size() - 1) == QLatin1Char('/'))
            continue;
        const QRegularExpression closing(QStringLiteral("(?:<|&lt;)/") + QRegularExpression::escape(tag.captured(1))
                                             + QStringLiteral("\\s*(?:>|&gt;)"),
                                         anyCase);
        const QRegularExpressionMatch end = closing.match(text, contentStart);
        const int contentEnd = end.hasMatch() ? end.capturedStart() : text.size();
        const bool escaped = text.at(tag.capturedStart()) == QLatin1Char('&');
        if (redactionHoldsElements(text.mid(contentStart, contentEnd - contentStart), escaped))
            continue;
        out += text.midRef(copied, contentStart - copied);
        out += redacted();
        copied = contentEnd;
        from = contentEnd;
    }
    out += text.midRef(copied);
    return out;
}

QString redactPairs(const QString &text)
{
    // The key, bare or with its closing quote ("hash":, \"hash\":,
    // &quot;hash&quot;:), and "=" or ":" with blanks around it.
    static const QRegularExpression key(QStringLiteral("(?<![\\w.-])") + secretNamePattern()
                                            + QStringLiteral("(?:\\\\*[\"']|&(?:quot|apos|#0*3[49]|#x0*2[27]);)?"
                                                             "[ \\t]*[=:][ \\t]*"),
                                        anyCase);
    QString out;
    int copied = 0;
    for (QRegularExpressionMatch pair = key.match(text); pair.hasMatch(); pair = key.match(text, copied)) {
        const int valueStart = pair.capturedEnd();
        out += text.midRef(copied, valueStart - copied);
        out += redacted();
        copied = redactionValueEnd(text, valueStart, redactionInQuery(text, pair.capturedStart()));
    }
    out += text.midRef(copied);
    return out;
}

QString redactEncodedPairs(const QString &text)
{
    // The same pair inside an address that is itself a query value, encoded
    // once or more ("...%26hash%3D8F3A%26...", "...%2526hash%253D..."): the
    // key may follow an encoded "&" or "?", and its value runs to the next
    // encoded separator or to the end of the address around it.
    static const QRegularExpression encoded(
        QStringLiteral("((?:(?<![\\w.-])|(?<=%26|%3F|%2526|%253F|%252526|%25253F))") + secretNamePattern()
            + QStringLiteral("%(?:25)*3D)(?:(?!%(?:25)*(?:26|23))[^&#\\s\"'<>])*"),
        anyCase);
    return QString(text).replace(encoded, QStringLiteral("\\1***"));
}

QString redactUserInfo(const QString &text)
{
    // The password of an address's user part ("https://eva:secret@host").
    static const QRegularExpression userInfo(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^/\\s:@]*:)[^@/\\s]*@"), anyCase);
    return QString(text).replace(userInfo, QStringLiteral("\\1***@"));
}

} // namespace

QString redactSecrets(const QString &text)
{
    return redactUserInfo(redactEncodedPairs(redactPairs(redactElements(text))));
}

} // namespace vq
