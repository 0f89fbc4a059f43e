/*
 * Finds which font families the web engine can draw by laying out sample text in a throwaway page,
 * and resolves CSS family lists against the result. The names enter the page as a JSON array, the
 * script returns indexes, and these pick entries from the same name list. The outcome stays in
 * function statics, so the first look-up pays for the measurement and later ones read the stored
 * list. Resolving splits the list, strips quotes and tries each part in order, while the settings
 * supply the generic families and the final fallback.
 */
#include "util/WebFontFamilies.h"

#include "util/FontFunctions.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// The indexes of the families (CSS strings) whose sample differs from the
// sample of a generic family behind them: those the page found.
const char measureScript[] =
    "(function(names){var b=document.body,r=[],made=[];if(!b)return r;"
    "function box(f){var s=document.createElement('span');s.style.position='absolute';s.style.fontFamily=f;"
    "s.style.fontSize='40px';s.style.whiteSpace='nowrap';s.textContent='mmmmmmmmmmlli WWQ@#';b.appendChild(s);"
    "made.push(s);return s;}"
    "function size(s){return s.offsetWidth+'x'+s.offsetHeight;}"
    // All samples first, so that the page lays them out once.
    "var g=['monospace','serif'],base=[box(g[0]),box(g[1])],own=[];"
    "for(var i=0;i<names.length;i++)own.push([box(names[i]+','+g[0]),box(names[i]+','+g[1])]);"
    "var plain=[size(base[0]),size(base[1])];"
    "for(var i=0;i<names.length;i++)if(size(own[i][0])!=plain[0]||size(own[i][1])!=plain[1])r.push(i);"
    "for(var i=0;i<made.length;i++)b.removeChild(made[i]);"
    "return r;})(%1)";

void loadBlankPage(QWebFrame *frame)
{
    QEventLoop loop;
    bool finished = false;
    // Connected before setHtml, because the load may finish inside that call, when quitting a loop
    // not yet running has no effect; the flag records it instead. With the loop as context object,
    // the connection ends before the captured locals can be used again.
    QObject::connect(frame, &QWebFrame::loadFinished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    frame->setHtml(QStringLiteral("<html><body></body></html>"), QUrl());
    if (!finished && frame->evaluateJavaScript(QStringLiteral("document.readyState")).toString()
                         != QLatin1String("complete")) {
        // A page of no resources settles at once; the limit only guards.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // Timers and other events still run here, so other code may ask for the families while
        // this waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

QStringList measuredFamilies()
{
    // The script answers with positions in this list, so the JSON array must keep its order and
    // length.
    const QStringList names = fontFamilyNames();
    QWebPage page;
    loadBlankPage(page.mainFrame());
    QJsonArray quoted;
    for (const QString &name : names)
        quoted.append(cssFontFamily(name));
    // A script that fails gives a variant with no list in it, and then no family counts as drawn.
    const QVariantList found =
        page.mainFrame()
            ->evaluateJavaScript(QString::fromLatin1(measureScript)
                                     .arg(QString::fromUtf8(QJsonDocument(quoted).toJson(QJsonDocument::Compact))))
            .toList();
    QStringList drawn;
    for (const QVariant &index : found) {
        const int i = index.toInt();
        if (i >= 0 && i < names.size())
            drawn << names.at(i);
    }
    return drawn;
}

// The parts of a CSS family list, commas inside quotes kept; quoted parts
// keep their quotes.
QStringList cssListParts(const QString &list)
{
    // For "'A, B', serif" the parts are "'A, B'" and "serif". A quote left open runs to the end of
    // the list as one part.
    QStringList parts;
    QString part;
    QChar quote;
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (!quote.isNull()) {
            part += c;
            // The character after a backslash is taken along unread, so an escaped quote does not
            // end the string.
            if (c == QLatin1Char('\\') && i + 1 < list.size())
                part += list.at(++i);
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            part += c;
        } else if (c == QLatin1Char(',')) {
            parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part.trimmed();
    // Stray commas leave empty parts: "a,,b" gives just "a" and "b".
    parts.removeAll(QString());
    return parts;
}

// Expects a part with a quote at both ends: the first and last characters are dropped unseen, and
// a backslash gives way to the character after it, so 'a\'b' becomes a'b.
QString unquoted(const QString &part)
{
    QString name;
    for (int i = 1; i < part.size() - 1; ++i) {
        if (part.at(i) == QLatin1Char('\\') && i + 1 < part.size() - 1)
            ++i;
        name += part.at(i);
    }
    return name;
}

} // namespace

QStringList webDrawnFontFamilies()
{
    // Not a guarded static: the measurement waits for its page in an event
    // loop, where a second caller must not wait for the first.
    static QStringList drawn;
    static bool measured = false;
    if (!measured) {
        const QStringList found = measuredFamilies();
        // A call made from the event loop during the wait may have finished its own measurement;
        // its list then stands and this one is dropped.
        if (!measured) {
            drawn = found;
            measured = true;
        }
    }
    return drawn;
}

QString webShownFontFamily(const QString &cssFamilies, const QWebSettings *settings)
{
    static const struct {
        const char *keyword;
        QWebSettings::FontFamily family;
    } generics[] = {{"serif", QWebSettings::SerifFont},       {"sans-serif", QWebSettings::SansSerifFont},
                    {"monospace", QWebSettings::FixedFont},   {"cursive", QWebSettings::CursiveFont},
                    {"fantasy", QWebSettings::FantasyFont}};
    if (!settings)
        settings = QWebSettings::globalSettings();
    const QStringList drawn = webDrawnFontFamilies();
    for (const QString &part : cssListParts(cssFamilies)) {
        // The length check keeps a lone quote character from passing as both the opening and the
        // closing one.
        const bool isQuoted = part.size() >= 2 && (part.startsWith(QLatin1Char('\'')) || part.startsWith(QLatin1Char('"')))
                              && part.endsWith(part.at(0));
        const QString name = isQuoted ? unquoted(part) : part.simplified();
        // In quotes, "serif" is the name of a font and no generic keyword, so it is looked up
        // among the drawn families only.
        if (!isQuoted) {
            for (const auto &generic : generics) {
                if (name.compare(QLatin1String(generic.keyword), Qt::CaseInsensitive) == 0)
                    return settings->fontFamily(generic.family);
            }
        }
        for (const QString &family : drawn) {
            // The spelling returned is that of the measured list, not that of the CSS text.
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return settings->fontFamily(QWebSettings::StandardFont);
}

} // namespace vq
