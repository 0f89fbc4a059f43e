#include "app/SecretRedaction.h"

#include <QRegularExpression>
#include <QStringView>
#include <QVector>

#include <algorithm>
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
    const auto sameMark = [&text, &opening](int at) {
        const RedactionQuote quote = redactionQuoteAt(text, at);
        return quote.length > 0 && quote.mark == opening.mark && quote.entity == opening.entity ? quote.length : 0;
    };
    for (int at = contentStart; at < text.size(); ++at) {
        const int length = sameMark(at);
        if (length == 0 || redactionBackslashesBefore(text, at, contentStart) % cycle != depth)
            continue;
        // A mark written twice, as SQL and CSV write one inside the value.
        const int doubled = depth == 0 ? sameMark(at + length) : 0;
        if (doubled == 0)
            return at + length;
        at += length + doubled - 1;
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

// The element content in its literal form: in the HTML-escaped form its
// tags are written "&lt;...&gt;", and a literal "<" there is text.
QString redactionLiteralContent(const QString &content, bool escaped)
{
    if (!escaped)
        return content;
    static const QRegularExpression marks(QStringLiteral("[<>]"));
    static const QRegularExpression lessThan(QStringLiteral("&lt;"), anyCase);
    static const QRegularExpression greaterThan(QStringLiteral("&gt;"), anyCase);
    return QString(content).remove(marks).replace(lessThan, QStringLiteral("<")).replace(greaterThan,
                                                                                       QStringLiteral(">"));
}

// Whether a secret's element only carries other fields, among them secrets
// of their own (a request: <changePasswd><hash/><login/><newPasswd/>):
// nothing but elements and blanks stands in it, one of the elements
// named as a secret. Its elements are then looked at one by one; any
// other element named as a secret is hidden whole.
bool redactionCarriesFields(const QString &content)
{
    static const QRegularExpression token(QStringLiteral("<!\\[CDATA\\[.*?(?:\\]\\]>|$)|<!--.*?(?:-->|$)"
                                                         "|<(/?)([\\w.:-]+)[^<>]*?(/?)>|[^<]+|<"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression secretName(QStringLiteral("^(?:[\\w.-]+:)?") + secretNamePattern()
                                                   + QStringLiteral("$"),
                                               anyCase);
    bool secretField = false;
    int depth = 0;
    for (auto it = token.globalMatch(content); it.hasNext();) {
        const QRegularExpressionMatch part = it.next();
        const QString whole = part.captured(0);
        if (whole.startsWith(QLatin1String("<!--")))
            continue;
        if (part.capturedLength(2) == 0) {
            // Text, CDATA or a stray mark.
            if (depth == 0 && !whole.trimmed().isEmpty())
                return false;
            continue;
        }
        if (part.capturedLength(1) > 0) {
            --depth;
            continue;
        }
        if (depth == 0 && secretName.match(part.captured(2)).hasMatch())
            secretField = true;
        if (part.capturedLength(3) == 0)
            ++depth;
    }
    return secretField;
}

// Whether an element's own name is nothing but a secret's word (a
// password, passwd, pwd or hash of any namespace): whatever such an
// element holds is the secret, fields of its own included. A request
// named after a password (changePasswd) is not one.
bool redactionBareSecretName(const QString &name)
{
    static const QRegularExpression bare(QStringLiteral("^(?:[\\w.-]+:)?(?:hash|passw(?:or)?d|pwd)$"), anyCase);
    return bare.match(name).hasMatch();
}

// Where the element whose content starts there ends: at its own closing
// tag, past those of elements of the same name inside it and past CDATA;
// the text's end when it is not closed.
int redactionElementEnd(const QString &text, int contentStart, const QString &name, bool escaped)
{
    const QString open = escaped ? QStringLiteral("&lt;") : QStringLiteral("<");
    const QString close = escaped ? QStringLiteral("&gt;") : QStringLiteral(">");
    // 1: a CDATA section; 2: the slash of a closing tag; 3: that of an
    // element closed in its own tag.
    const QRegularExpression tag(QStringLiteral("(") + open + QStringLiteral("!\\[CDATA\\[.*?(?:\\]\\]") + close
                                     + QStringLiteral("|$))|") + open + QStringLiteral("(/?)")
                                     + QRegularExpression::escape(name)
                                     + QStringLiteral("(?=[\\s/>]|&gt;)(?:[^<>&]|&(?!gt;|lt;))*?(/?)\\s*") + close,
                                 anyCase | QRegularExpression::DotMatchesEverythingOption);
    int depth = 1;
    for (auto it = tag.globalMatch(text, contentStart); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        if (found.capturedLength(1) > 0)
            continue;
        if (found.capturedLength(2) > 0) {
            if (--depth == 0)
                return found.capturedStart();
        } else if (found.capturedLength(3) == 0) {
            ++depth;
        }
    }
    return text.size();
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
        const bool escaped = text.at(tag.capturedStart()) == QLatin1Char('&');
        const int contentEnd = redactionElementEnd(text, contentStart, tag.captured(1), escaped);
        const QString content = text.mid(contentStart, contentEnd - contentStart);
        if (!redactionBareSecretName(tag.captured(1))
            && redactionCarriesFields(redactionLiteralContent(content, escaped)))
            continue;
        out += text.midRef(copied, contentStart - copied);
        out += redacted();
        copied = contentEnd;
        from = contentEnd;
    }
    out += text.midRef(copied);
    return out;
}

// The text with the escapes that may spell a key's letters or its "=" or
// ":" read as what they stand for (JSON's \u0077, HTML's &#61;, &#x3D;,
// &equals;), and for each of its characters where it stands in the text;
// one more entry for the end. Quotes, "&" and "<" stay as they are
// written: the values are still read in the text itself.
struct RedactionKeyView
{
    QString text;
    QVector<int> at;
};

QChar redactionNamedCharacter(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("equals"))
        return QLatin1Char('=');
    if (lower == QLatin1String("colon"))
        return QLatin1Char(':');
    if (lower == QLatin1String("period"))
        return QLatin1Char('.');
    if (lower == QLatin1String("lowbar"))
        return QLatin1Char('_');
    return QLatin1Char('-');
}

RedactionKeyView redactionKeyView(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("\\\\+u([0-9a-f]{4})|&#(?:0*(\\d{1,7})|x0*([0-9a-f]{1,6}));"
                                                          "|&(equals|colon|period|lowbar|hyphen);"),
                                           anyCase);
    static const QRegularExpression keyCharacter(QStringLiteral("[\\w.=:-]"));
    RedactionKeyView view;
    view.text.reserve(text.size());
    view.at.reserve(text.size() + 1);
    int copied = 0;
    const auto copyUpTo = [&](int end) {
        for (; copied < end; ++copied) {
            view.text += text.at(copied);
            view.at.append(copied);
        }
    };
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        uint code = 0;
        if (found.capturedLength(1) > 0)
            code = found.captured(1).toUInt(nullptr, 16);
        else if (found.capturedLength(2) > 0)
            code = found.captured(2).toUInt();
        else if (found.capturedLength(3) > 0)
            code = found.captured(3).toUInt(nullptr, 16);
        else
            code = redactionNamedCharacter(found.captured(4)).unicode();
        const QChar meant = code < 0x80 ? QChar(ushort(code)) : QChar();
        if (meant.isNull() || !keyCharacter.match(QString(meant)).hasMatch())
            continue;
        copyUpTo(found.capturedStart());
        view.text += meant;
        view.at.append(found.capturedStart());
        copied = found.capturedEnd();
    }
    copyUpTo(text.size());
    view.at.append(text.size());
    return view;
}

QString redactPairs(const QString &text)
{
    // The key, bare or with its closing quote ("hash":, \"hash\":,
    // &quot;hash&quot;:), and "=" or ":" with blanks around it.
    static const QRegularExpression key(QStringLiteral("(?<![\\w.-])") + secretNamePattern()
                                            + QStringLiteral("(?:\\\\*[\"']|&(?:quot|apos|#0*3[49]|#x0*2[27]);)?"
                                                             "[ \\t]*[=:][ \\t]*"),
                                        anyCase);
    const RedactionKeyView view = redactionKeyView(text);
    QString out;
    int copied = 0;
    int from = 0;
    for (QRegularExpressionMatch pair = key.match(view.text); pair.hasMatch(); pair = key.match(view.text, from)) {
        const int keyStart = view.at.at(pair.capturedStart());
        const int valueStart = view.at.at(pair.capturedEnd());
        out += text.midRef(copied, valueStart - copied);
        out += redacted();
        copied = redactionValueEnd(text, valueStart, redactionInQuery(text, keyStart));
        from = int(std::lower_bound(view.at.cbegin(), view.at.cend(), copied) - view.at.cbegin());
    }
    out += text.midRef(copied);
    return out;
}

// Where a value encoded as deep as level ends (0: once, as hash%3D): at a
// separator of its own level ("%26" for 0, "%2526" for 1) or of one outside
// it, or where the address itself ends. A separator encoded deeper is
// part of the value.
int redactionEncodedValueEnd(const QString &text, int at, int level)
{
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('&') || c == QLatin1Char('#') || c == QLatin1Char('"') || c == QLatin1Char('\'')
            || c == QLatin1Char('<') || c == QLatin1Char('>') || c.isSpace())
            return at;
        if (c != QLatin1Char('%'))
            continue;
        int next = at + 1;
        for (int deeper = 0; deeper < level && QStringView(text).mid(next).startsWith(QLatin1String("25"));
             ++deeper)
            next += 2;
        const QStringView mark = QStringView(text).mid(next, 2);
        if (mark == QLatin1String("26") || mark == QLatin1String("23"))
            return at;
    }
    return text.size();
}

QString redactEncodedPairs(const QString &text)
{
    // The same pair inside an address that is itself a query value, encoded
    // once or more ("...%26hash%3D8F3A%26...", "...%2526hash%253D..."): the
    // key stands at the start, after a mark that no name holds, or after
    // any encoded character (an encoded "&", "?" or "/").
    static const QRegularExpression encoded(QStringLiteral("(?:^|(?<=[^\\w.%-])|%(?:25)*[0-9a-f]{2})(")
                                                + secretNamePattern() + QStringLiteral("%((?:25)*)3D)"),
                                            anyCase);
    QString out;
    int copied = 0;
    for (QRegularExpressionMatch pair = encoded.match(text); pair.hasMatch(); pair = encoded.match(text, copied)) {
        const int valueStart = pair.capturedEnd();
        out += text.midRef(copied, valueStart - copied);
        out += redacted();
        copied = redactionEncodedValueEnd(text, valueStart, pair.capturedLength(2) / 2);
    }
    out += text.midRef(copied);
    return out;
}

QString redactUserInfo(const QString &text)
{
    // The password of an address's user part ("https://eva:secret@host"):
    // the user part ends at its last "@" before the host, whatever "@"s the
    // user name or the password hold.
    static const QRegularExpression userInfo(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^/?#\\s:]*:)[^/?#\\s]*@"),
                                             anyCase);
    return QString(text).replace(userInfo, QStringLiteral("\\1***@"));
}

} // namespace

QString redactSecrets(const QString &text)
{
    return redactUserInfo(redactEncodedPairs(redactPairs(redactElements(text))));
}

} // namespace vq
