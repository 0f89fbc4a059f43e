/*
 * Turns the editor's HTML into question markup for the configuration file. textToQuestions walks
 * the body from tag to tag, passes visible text through xmlSafeText and replaces each link by an
 * option element, whose code placeCode builds from the place that the link's number selects. Text
 * inside a link is dropped, since the place list supplies the answers. The outermost question tags
 * are not written here, just the separators between questions.
 */
#include "templates/tmpl2/Tmpl2Dialog.h"

#include <QTextDocument>

namespace vq {

namespace {

// Matched exactly: an anchor with another first attribute is skipped as an ordinary tag, and its
// "</a>" then makes textToQuestions fail.
const QString linkStart = QStringLiteral("<a href=\"");

bool isXmlEntity(const QStringRef &name)
{
    return name == QLatin1String("amp") || name == QLatin1String("lt")
        || name == QLatin1String("gt") || name == QLatin1String("quot")
        || name == QLatin1String("apos") || name.startsWith(QLatin1Char('#'));
}

// The editor's HTML may hold named entities that XML does not define
// ("&nbsp;"); the file must stay readable, so they become numeric references.
// An ampersand that starts no known entity is written as "&amp;".
QString xmlSafeText(const QString &html)
{
    QString out;
    int from = 0;
    while (true) {
        const int amp = html.indexOf(QLatin1Char('&'), from);
        if (amp < 0)
            break;
        out += html.midRef(from, amp - from);
        const int semi = html.indexOf(QLatin1Char(';'), amp + 1);
        const QStringRef name = semi < 0 ? QStringRef() : html.midRef(amp + 1, semi - amp - 1);
        // The nearest semicolon may belong to later text. In "a & b &lt; c" the first name is " b
        // &lt", which is not plain, so that ampersand is escaped and the scan resumes right behind
        // it, where "&lt;" is found.
        bool plainName = !name.isEmpty();
        for (const QChar c : name)
            plainName = plainName && (c.isLetterOrNumber() || c == QLatin1Char('#'));
        if (plainName && isXmlEntity(name)) {
            out += html.midRef(amp, semi - amp + 1);
            from = semi + 1;
            continue;
        }
        QString decoded;
        if (plainName) {
            QTextDocument probe;
            probe.setHtml(html.mid(amp, semi - amp + 1));
            // Raw text keeps a no-break space, which toPlainText() would turn into a blank, so
            // "&nbsp;" becomes "&#160;". An unknown name comes back with its ampersand in front,
            // which marks it below as not decoded.
            decoded = probe.toRawText();
        }
        if (plainName && !decoded.isEmpty() && !decoded.startsWith(QLatin1Char('&'))) {
            for (const uint code : decoded.toUcs4())
                out += QStringLiteral("&#%1;").arg(code);
            from = semi + 1;
        } else {
            out += QLatin1String("&amp;");
            from = amp + 1;
        }
    }
    out += html.midRef(from);
    return out;
}

bool hasVisibleText(const QStringRef &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

} // namespace

QString Tmpl2Dialog::placeLabel(const Tmpl2Place &place)
{
    for (const auto &option : place) {
        if (option->correct && !option->text.isEmpty())
            return option->text;
    }
    return QStringLiteral("_");
}

// With "cat" right and "dog" wrong, mode 1 gives "T;cat;cat|dog" and any other mode
// "S;cat;dog;cat;". A place without options gives "S;;;" in the second form. Equal right answers
// are written once, but stay repeated in the full list.
QString Tmpl2Dialog::placeCode(int mode, const Tmpl2Place &place)
{
    QStringList correct;
    QStringList all;
    for (const auto &option : place) {
        // Escaped because the code is written into an XML attribute.
        const QString text = option->text.toHtmlEscaped();
        all << text;
        if (option->correct && !correct.contains(text))
            correct << text;
    }
    if (mode == 1)
        return QStringLiteral("T;") + correct.join(QLatin1Char('|')) + QLatin1Char(';')
            + all.join(QLatin1Char('|'));
    QString code = QStringLiteral("S;");
    for (const QString &text : all)
        code += text + QLatin1Char(';');
    if (all.isEmpty())
        code += QLatin1Char(';');
    return code + correct.join(QLatin1Char('|')) + QLatin1Char(';');
}

bool Tmpl2Dialog::textToQuestions(QString &out, int mode, const QString &editedHtml,
                                  const Tmpl2PlaceList &places)
{
    const QString &html = editedHtml;
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return false;
    int pos = html.indexOf(QLatin1Char('>'), body + 5);
    if (pos < 0)
        return false;
    ++pos;
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;
    // An empty body is a success that adds nothing to out.
    if (pos >= html.size())
        return true;

    const QString separator = QStringLiteral("</question><question>");
    bool inLink = false;
    QString pending;
    QString result;
    while (true) {
        const int lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            if (inLink)
                return false;
            result += xmlSafeText(html.mid(pos));
            break;
        }
        const QStringRef text = html.midRef(pos, lt - pos);
        if (!inLink && hasVisibleText(text)) {
            result += pending + xmlSafeText(text.toString());
            pending.clear();
        }
        const QStringRef tag = html.midRef(lt);
        int end;
        if (tag.startsWith(QLatin1String("</a>"))) {
            if (!inLink)
                return false;
            inLink = false;
            end = lt + 4;
        } else if (tag.startsWith(QLatin1String("</p>"))) {
            // The separator waits until text or a place follows. "<p>a</p><p></p><p>b</p>" thus
            // gives one separator between a and b, and none after b.
            pending = separator;
            end = lt + 4;
        } else if (tag.startsWith(linkStart)) {
            if (inLink)
                return false;
            int digits = lt + linkStart.size();
            // isDigit() also accepts digits of other scripts, hence the limit to ASCII.
            while (digits < html.size() && html.at(digits).isDigit()
                   && html.at(digits).unicode() < 128)
                ++digits;
            const QString number = html.mid(lt + linkStart.size(),
                                            digits - lt - linkStart.size());
            bool ok = true;
            // A link without digits means place 0; a number too large for an int clears ok.
            const int index = number.isEmpty() ? 0 : number.toInt(&ok);
            // A link to a place the list does not hold cannot be stored.
            if (!ok || index < 0 || index >= int(places.size()))
                return false;
            result += pending + QStringLiteral("<option code=\"")
                + placeCode(mode, *places.at(size_t(index))) + QStringLiteral("\" />");
            pending.clear();
            inLink = true;
            const int close = html.indexOf(QLatin1Char('>'), digits);
            if (close < 0)
                return false;
            end = close + 1;
        } else {
            // Other tags are skipped, so formatting is not stored.
            const int close = html.indexOf(QLatin1Char('>'), lt);
            if (close < 0)
                return false;
            end = close + 1;
        }
        pos = end;
        if (pos >= html.size())
            break;
    }
    // Appended only here, so a failed conversion leaves out unchanged.
    out += result;
    return true;
}

} // namespace vq
