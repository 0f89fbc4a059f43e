/*
 * Splits a style sheet into rules and edits its selector lists in place, without a full CSS
 * parser. Both styleSheetSelectors and removeStyleSelector walk the sheet with cssNextRule, which
 * gets its three positions from cssNextCodePos and cssFindUnquoted. The walk ends at the first
 * rule that is not complete, so the text from there on is neither listed nor changed. Positions
 * are plain offsets into the text and hold only until the text before them changes length.
 */
#include "interchange/StyleSheetSelectors.h"

#include <QRegularExpression>
#include <QSet>

namespace vq {

namespace {

const QLatin1String cssCommentOpen("/*");
const QLatin1String cssCommentClose("*/");

// One rule's selector list from a to b ("{") and its body up to c ("}").
bool cssNextRule(const QString &text, int from, int &a, int &b, int &c)
{
    // The list begins behind leading white space and comments, so a comment in front of a rule
    // survives when the rule is removed.
    a = cssNextCodePos(text, from);
    if (a < 0)
        return false;
    b = cssFindUnquoted(text, QLatin1Char('{'), a);
    if (b < 0)
        return false;
    c = cssFindUnquoted(text, QLatin1Char('}'), b + 1);
    return c >= 0;
}

} // namespace

int cssNextCodePos(const QString &text, int start)
{
    static const QRegularExpression nonSpace(QStringLiteral("\\S"));
    int pos = start;
    for (;;) {
        if (pos > text.size())
            return -1;
        pos = text.indexOf(nonSpace, pos);
        if (pos < 0)
            return -1;
        if (text.midRef(pos, 2) != cssCommentOpen)
            return pos;
        const int close = text.indexOf(cssCommentClose, pos + 2);
        if (close < 0)
            return -1;
        pos = close + 2;
    }
}

int cssFindUnquoted(const QString &text, QChar character, int start)
{
    int pos = start;
    for (;;) {
        if (pos > text.size())
            return -1;
        const int r = text.indexOf(character, pos);
        if (r < 0)
            return -1;
        const int quote = text.indexOf(QLatin1Char('"'), pos);
        const int apostrophe = text.indexOf(QLatin1Char('\''), pos);
        const int comment = text.indexOf(cssCommentOpen, pos);
        int earliest = -1;
        QChar closing;
        if (quote >= 0 && (apostrophe < 0 || quote < apostrophe) && (comment < 0 || quote < comment)) {
            earliest = quote;
            closing = QLatin1Char('"');
        } else if (apostrophe >= 0 && (comment < 0 || apostrophe < comment)) {
            earliest = apostrophe;
            closing = QLatin1Char('\'');
        } else if (comment >= 0) {
            earliest = comment;
        }
        // An opener before the candidate means the candidate may be quoted or commented out, so
        // that stretch is skipped and both are looked for again. In a[title="{"]{ the first brace
        // is at 9, behind the quote at 8; the scan resumes at 11 and returns 12.
        if (earliest < 0 || earliest >= r)
            return r;
        const int close = closing.isNull() ? text.indexOf(cssCommentClose, earliest + 2)
                                           : text.indexOf(closing, earliest + 1);
        if (close < 0)
            return -1;
        pos = close + (closing.isNull() ? 2 : 1);
    }
}

void cssBlankComments(QString &text)
{
    int pos = 0;
    for (;;) {
        const int open = text.indexOf(cssCommentOpen, pos);
        if (open < 0)
            return;
        const int close = text.indexOf(cssCommentClose, open + 2);
        if (close < 0)
            return;
        const int end = close + 2;
        // The length must not change: removeStyleSelector finds commas in the blanked copy and
        // cuts at the same offsets in the original.
        text.replace(open, end - open, QString(end - open, QLatin1Char(' ')));
        pos = end;
    }
}

void cssSimplify(QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    text = text.trimmed();
    text.replace(spaces, QStringLiteral(" "));
}

QStringList styleSheetSelectors(const QString &styleSheet)
{
    QSet<QString> selectors;
    int a = 0;
    int b = 0;
    int c = 0;
    int pos = 0;
    while (cssNextRule(styleSheet, pos, a, b, c)) {
        QString list = styleSheet.mid(a, b - a);
        cssBlankComments(list);
        const QStringList parts = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString part : parts) {
            cssSimplify(part);
            selectors.insert(part);
        }
        pos = c + 1;
    }
    return QStringList(selectors.cbegin(), selectors.cend());
}

void removeStyleSelector(QString &styleSheet, const QString &selector)
{
    QString wanted = selector;
    cssSimplify(wanted);
    wanted = wanted.toLower();
    int a = 0;
    int b = 0;
    int c = 0;
    int pos = 0;
    while (cssNextRule(styleSheet, pos, a, b, c)) {
        int ruleEnd = c + 1;
        while (ruleEnd < styleSheet.size() && styleSheet.at(ruleEnd).isSpace())
            ++ruleEnd;
        int listEnd = b;
        while (listEnd - 1 > a && styleSheet.at(listEnd - 1).isSpace())
            --listEnd;
        const QString list = styleSheet.mid(a, listEnd - a);
        QString blanked = list;
        cssBlankComments(blanked);
        QStringList kept;
        int start = 0;
        while (start < list.size()) {
            const int comma = blanked.indexOf(QLatin1Char(','), start);
            const int end = comma < 0 ? list.size() : comma;
            QString part = blanked.mid(start, end - start);
            cssSimplify(part);
            if (part.toLower() != wanted)
                kept.append(list.mid(start, end - start));
            if (comma < 0)
                break;
            start = comma + 1;
        }
        if (kept.isEmpty()) {
            // The following text moves down to a, so the walk goes on there.
            styleSheet.remove(a, ruleEnd - a);
            pos = a;
        } else {
            const QString joined = kept.join(QLatin1Char(','));
            styleSheet.replace(a, list.size(), joined);
            // The next rule has moved by the change in the list's length. Taking ".x" out of "h1,
            // .x {a} p{b}" shortens the list from 6 to 2, and ruleEnd 11 becomes 7, where "p" now
            // stands.
            pos = ruleEnd + joined.size() - list.size();
        }
    }
}

} // namespace vq
