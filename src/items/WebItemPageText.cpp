// The page texts of web items: embedded players, their sizes and sources,
// the template name of an exercise path and the view options of a web row.
#include "items/WebItem.h"

#include "titledb/TitleFileWriter.h"
#include "util/FileCompare.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QRegularExpression>

namespace vq {

// Each name stands between two colons, the first and the last one included, because
// isExerciseTemplatePage searches for ":name:". A new entry must keep both.
const QString exerciseTemplatePages = QStringLiteral(
    ":tmpl8.html:tmpl2.html:tmpl7.html:tmpl10.html:tmpl11.html:tmpl12.html:tmpl13.html:tmpl14.html:"
    "tmpl15.html:tmpl17.html:tmpl19.html:tmpl20.html:tmpl21.html:tmpl22.html:tmpl23.html:tmpl24.html:");

bool isExerciseTemplatePage(const QString &fileName)
{
    // The added colons allow whole names only: "mpl2.html" is part of the list text, but
    // ":mpl2.html:" is not.
    return exerciseTemplatePages.contains(QLatin1Char(':') + fileName + QLatin1Char(':'));
}

namespace {

// The writing and reading patterns of one size kind; false for an unknown kind.
bool embedPatterns(char kind, QString &widthWrite, QString &heightWrite, QString &widthRead,
                   QString &heightRead)
{
    // Kind 'X' finds param elements by name and value, 'H' plain width and height attributes, 'C'
    // style declarations. A writing pattern has two groups that enclose the old value, as
    // replaceBetweenGroups expects; a reading pattern has one group, the value itself.
    switch (kind) {
    case 'X':
        widthWrite = QStringLiteral("(\\sname=\"width\"\\s+value=\")[^\"]*(\"[\\s/>])");
        heightWrite = QStringLiteral("(\\sname=\"height\"\\s+value=\")[^\"]*(\"[\\s/>])");
        widthRead = QStringLiteral("\\sname=\"width\"\\s+value=\"([^\"]*)\"[\\s/>]");
        heightRead = QStringLiteral("\\sname=\"height\"\\s+value=\"([^\"]*)\"[\\s/>]");
        return true;
    case 'H':
        widthWrite = QStringLiteral("(\\swidth=\")[^\"]*(\"[\\s>])");
        heightWrite = QStringLiteral("(\\sheight=\")[^\"]*(\"[\\s>])");
        widthRead = QStringLiteral("\\swidth=\"([^\"]*)\"[\\s>]");
        heightRead = QStringLiteral("\\sheight=\"([^\"]*)\"[\\s>]");
        return true;
    case 'C':
        // Both semicolons are part of the match, so a width that opens the style text without a
        // semicolon before it is not found.
        widthWrite = QStringLiteral("(;width:)[^;]*(;)");
        heightWrite = QStringLiteral("(;height:)[^;]*(;)");
        widthRead = QStringLiteral(";width:([^;]*);");
        heightRead = QStringLiteral(";height:([^;]*);");
        return true;
    default:
        return false;
    }
}

// Every match of a pattern of two groups becomes its first group, the middle
// text and its second group; the middle is taken as plain text.
void replaceBetweenGroups(QString &text, const QString &pattern, const QString &middle)
{
    QRegExp expression(pattern);
    int from = 0;
    while ((from = expression.indexIn(text, from)) >= 0) {
        const QString replacement = expression.cap(1) + middle + expression.cap(2);
        text.replace(from, expression.matchedLength(), replacement);
        // The search goes on behind the inserted text, so a middle that itself fits the pattern is
        // not replaced again. The minimum of 1 keeps the loop moving if a replacement were empty.
        from += qMax(1, replacement.size());
    }
}

// Rewrites a page file of the folder through the edit, saved whole: a file
// that cannot be read or written keeps its old content.
template <typename Edit>
void rewritePageFile(const QString &folder, const QString &fileName, Edit edit)
{
    // The name is resolved within the folder, and an empty path or anything but an existing file
    // ends the rewrite without creating one.
    const QString path = resolveInside(folder, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    bool ok = false;
    const QByteArray bytes = WebItem::readPage(path, &ok);
    // Without this check a failed read would be edited as empty text and saved over the page.
    if (!ok)
        return;
    QString text = WebItem::decodePage(bytes);
    edit(text);
    const QByteArray out = text.toUtf8();
    writeTitleFile(path, out);
}

} // namespace

// An empty result can mean an empty file or a failed read; only ok tells them apart, and it may be
// null for callers that do not care. Files beyond maxTitleTextBytes count as failed, and bytes
// read up to a failure are dropped.
QByteArray WebItem::readPage(const QString &path, bool *ok)
{
    QFile file(path);
    QByteArray bytes;
    const bool read = file.open(QIODevice::ReadOnly) && readLimitedFile(file, maxTitleTextBytes, &bytes);
    if (!read)
        bytes.clear();
    if (ok)
        *ok = read;
    return bytes;
}

QString WebItem::decodePage(const QByteArray &bytes)
{
    // The text ends at the first zero byte; without one all bytes are decoded.
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

QString WebItem::embedSrc(const QString &text)
{
    // Only the first embed whose src follows the tag name directly is found; another attribute in
    // between hides it.
    static const QRegularExpression embed(QStringLiteral("<embed\\s+src=\"([^\"]*)\""));
    const QRegularExpressionMatch m = embed.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The value runs from the first "source=" to the nearer of the next ampersand and the next quote,
// so "source=a.flv&size=5" gives "a.flv". Without either end mark the result is empty.
QString WebItem::flashVarSource(const QByteArray &bytes)
{
    static const QByteArray key("source=");
    const int at = bytes.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    const int amp = bytes.indexOf('&', start);
    const int quote = bytes.indexOf('"', start);
    int end = -1;
    // indexOf gives -1 for a mark that is absent. With an ampersand at 20 and a quote at 35 the
    // end is 20; with the quote alone, qMax(-1, 35) gives 35; with neither it stays -1.
    if (amp >= 0 && quote >= 0)
        end = qMin(amp, quote);
    else
        end = qMax(amp, quote);
    if (end < 0)
        return QString();
    return decodePage(bytes.mid(start, end - start));
}

// Returns the embedded movie name, such as "tmpl12.swf", or an empty string for any other page.
// The caller's path is changed too: its backslashes become slashes.
QString WebItem::swfplayTemplate(QString &path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) compares the whole path.
    if (path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) != QLatin1String("swfplay.html"))
        return QString();
    bool ok = false;
    const QByteArray page = WebItem::readPage(path, &ok);
    if (!ok)
        return QString();
    const QString embedded = embedSrc(decodePage(page));
    static const QRegularExpression templateFile(QStringLiteral("\\Atmpl.+[.]swf"));
    return templateFile.match(embedded).hasMatch() ? embedded : QString();
}

// A Flash wrapper and an HTML page of the same template give the same name: an embedded
// "tmpl12.swf" and a path ending in "/tmpl12.html" both become "tmpl12". A bare page name without
// a folder gives an empty string.
QString WebItem::exerciseTemplateName(QString &path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString embedded = swfplayTemplate(path);
    if (!embedded.isEmpty())
        return QFileInfo(embedded).completeBaseName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    const QString fileName = path.mid(slash + 1);
    // "tmpl2.html" has exactly 10 characters, so the limit asks for at least one character after
    // "tmpl"; the 5 cut off are ".html".
    if (fileName.length() >= 10 && fileName.startsWith(QLatin1String("tmpl"))
        && path.endsWith(QLatin1String(".html")))
        return fileName.left(fileName.length() - 5);
    return QString();
}

// The page gets 16 less than the item in each direction, and embedSize adds the same 16 back: 640
// is written as 624 and read as 640. The two must change together. An unknown kind leaves the text
// alone.
void WebItem::setEmbedSize(QString &text, int width, int height, char kind)
{
    QString widthWrite, heightWrite, widthRead, heightRead;
    if (!embedPatterns(kind, widthWrite, heightWrite, widthRead, heightRead))
        return;
    replaceBetweenGroups(text, widthWrite, QString::number(width - 16));
    replaceBetweenGroups(text, heightWrite, QString::number(height - 16));
}

// Succeeds only when both sizes are found and are whole decimal numbers, so "100%" fails. After
// false, width and height may already have been overwritten and must not be used.
bool WebItem::embedSize(const QString &text, int &width, int &height, char kind)
{
    QString widthWrite, heightWrite, widthRead, heightRead;
    if (!embedPatterns(kind, widthWrite, heightWrite, widthRead, heightRead))
        return false;
    QRegExp widthPattern(widthRead);
    if (widthPattern.indexIn(text) < 0)
        return false;
    bool ok = false;
    width = widthPattern.cap(1).toInt(&ok, 10);
    if (!ok)
        return false;
    QRegExp heightPattern(heightRead);
    if (heightPattern.indexIn(text) < 0)
        return false;
    height = heightPattern.cap(1).toInt(&ok, 10);
    if (!ok)
        return false;
    width += 16;
    height += 16;
    return true;
}

void WebItem::setFileEmbedSize(const QString &folder, int width, int height, const QString &fileName,
                               char kind)
{
    rewritePageFile(folder, fileName, [&](QString &text) { setEmbedSize(text, width, height, kind); });
}

void WebItem::setFileFlashSource(const QString &folder, const QString &source, const QString &fileName)
{
    rewritePageFile(folder, fileName, [&](QString &text) {
        // The pattern needs an ampersand somewhere after "source="; without one the text stays as
        // it was.
        replaceBetweenGroups(text, QStringLiteral("(source=)[^&]*(&)"), source);
    });
}

// An absent file, a failed read and a page without the flv parameter all give an empty string.
QString WebItem::flvParam(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QString();
    bool ok = false;
    const QByteArray bytes = WebItem::readPage(path, &ok);
    if (!ok)
        return QString();
    static const QRegularExpression flv(QStringLiteral("<param\\s+name=\"flv\"\\s+value=\"([^\"]*)\""));
    const QRegularExpressionMatch m = flv.match(decodePage(bytes));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Meant to run once per text: "buffertime=10" and "<body" are still there after the replacement,
// so a second run would insert the additions again.
void WebItem::adaptPlayerForTouch(QString &text)
{
    text.replace(QLatin1String("controlsize=50"), QLatin1String("controlsize=80"));
    text.replace(QLatin1String("buffertime=10"), QLatin1String("buffertime=10&playfullscreen=true"));
    text.replace(QLatin1String("<body"), QLatin1String("<body style=\"-webkit-user-select: none;\""));
}

// All four outputs are reset first, so options that the region does not name come back as off and
// 0. "hsbOff|x=-20|abc" gives hsbOff true, vsbOff false, x -20 and y 0. Unknown tokens are
// skipped, and the last of several x or y tokens wins.
void WebItem::parseRegionOptions(const QString &region, bool &hsbOff, bool &vsbOff, int &x, int &y)
{
    hsbOff = false;
    vsbOff = false;
    x = 0;
    y = 0;
    const QStringList tokens = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == QLatin1String("hsbOff")) {
            hsbOff = true;
        } else if (token == QLatin1String("vsbOff")) {
            vsbOff = true;
        } else if (token.startsWith(QLatin1String("x=")) || token.startsWith(QLatin1String("y="))) {
            bool ok = false;
            const int value = token.mid(2).toInt(&ok, 10);
            // A value that is no number leaves the coordinate at what it was before.
            if (ok)
                (token.at(0) == QLatin1Char('x') ? x : y) = value;
        }
    }
}

// Writes in the form that parseRegionOptions reads. Options at their defaults are left out, since
// the parser restores them, and foreign tokens are kept behind the known ones. "abc|x=5" set to
// hsbOff with x 0 becomes "hsbOff|abc".
void WebItem::setRegionOptions(QString &region, bool hsbOff, bool vsbOff, int x, int y)
{
    bool oldH = false, oldV = false;
    int oldX = 0, oldY = 0;
    parseRegionOptions(region, oldH, oldV, oldX, oldY);
    // Equal options leave the region text exactly as it is, even where its tokens stand in another
    // order than the one written below.
    if (oldH == hsbOff && oldV == vsbOff && oldX == x && oldY == y)
        return;
    QString text;
    if (hsbOff)
        text += QLatin1String("hsbOff|");
    if (vsbOff)
        text += QLatin1String("vsbOff|");
    if (x != 0)
        text += QStringLiteral("x=%1|").arg(x);
    if (y != 0)
        text += QStringLiteral("y=%1|").arg(y);
    const QStringList tokens = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == QLatin1String("hsbOff") || token == QLatin1String("vsbOff")
            || token.startsWith(QLatin1String("x=")) || token.startsWith(QLatin1String("y=")))
            continue;
        text += token + QLatin1Char('|');
    }
    // Each token was added with a separator after it, so the last one is dropped; on empty text
    // chop does nothing.
    text.chop(1);
    region = text;
}

} // namespace vq
