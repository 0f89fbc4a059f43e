/*
 * Reads the packed columns of a cached page row: icon, scale, grid and letter coordinates. The
 * icon accessors go through decodeIcon, which fills the held pixmaps on first use; setIcon and
 * setIconText change text and pixmaps together, whereas assigning iconText directly would leave an
 * already decoded icon in use. The parts of the scale text come together in formatLength.
 * pageLetterPitch cuts the coordinate list to the number of letters, parses it and passes word
 * lengths and points to wordsLetterPitch. Scale or coordinate texts that can't be read give
 * neutral numbers, 1 for the factor and 0 for the pitch.
 */
#include "titledb/FilePage.h"

#include "util/ImageFunctions.h"
#include "util/TitleLimits.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace vq {

FilePage::FilePage(int ord_, int masterId_, bool hidden_, const QString &sub_,
                   const QString &name_, int catId_, int gridType_, int exc_,
                   const QString &icon_, const QString &scale_, const QString &unit_,
                   int width_, int height_, int fitHeight_, const QString &createdBy_,
                   const QByteArray &syncId_)
    : ord(ord_), masterId(masterId_), hidden(hidden_), sub(sub_), name(name_), catId(catId_),
      gridType(gridType_), exc(exc_), iconText(icon_), scale(scale_), unit(unit_),
      width(width_), height(height_), fitHeight(fitHeight_), createdBy(createdBy_),
      syncId(syncId_)
{
}

const FilePage::IconPixmaps &FilePage::decodeIcon() const
{
    if (icons.held)
        return *icons.held;
    // Set even when the text is empty or no picture, so that decoding is tried once per text and
    // not at each call. The holder is mutable, which lets const methods fill it.
    icons.held = std::make_unique<IconPixmaps>();
    if (!iconText.isEmpty())
        icons.held->pixmap = QPixmap::fromImage(
            readLimitedImage(QByteArray::fromBase64(iconText.toLatin1()), maxIconPixels));
    return *icons.held;
}

QPixmap FilePage::icon() const
{
    return decodeIcon().pixmap;
}

int FilePage::iconWidth() const
{
    const QPixmap &pixmap = decodeIcon().pixmap;
    return pixmap.isNull() ? 0 : pixmap.width();
}

QPixmap FilePage::scaledIcon(int size) const
{
    const IconPixmaps &decoded = decodeIcon();
    const QPixmap stored = decoded.scaled.value(size);
    if (!stored.isNull())
        return stored;
    // Only the width decides: with an icon 64 wide, size 32 is scaled and kept, while 64 or 100
    // returns the decoded pixmap itself, never enlarged.
    if (size < decoded.pixmap.width()) {
        const QPixmap scaled = scalePixmap(decoded.pixmap, size, size, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
        icons.held->scaled.insert(size, scaled);
        return scaled;
    }
    return decoded.pixmap;
}

void FilePage::setIcon(const QString &text, const QPixmap &pixmap)
{
    iconText = text;
    // A new holder also drops the sizes scaled from the former icon.
    icons.held = std::make_unique<IconPixmaps>();
    icons.held->pixmap = pixmap;
}

void FilePage::setIconText(const QString &text)
{
    iconText = text;
    // Nothing is decoded here; the next use of the icon does it from the new text.
    icons.held.reset();
}

QString FilePage::scaleText() const
{
    const int hash = scale.indexOf(QLatin1Char('#'));
    return hash < 0 ? scale : scale.left(hash);
}

int FilePage::scaleDecimals() const
{
    const int hash = scale.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return 1;
    bool ok = false;
    const int decimals = scale.mid(hash + 1).toInt(&ok);
    if (!ok || decimals < 0)
        return 1;
    // 1:50#2 gives 2 and 1:50#9 is cut to 3; a negative or unreadable count has already given 1.
    return qMin(decimals, 3);
}

double FilePage::scaleFactor() const
{
    const int colon = scale.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return 1;
    const QLocale c = QLocale::c();
    bool ok = false;
    const double a = c.toDouble(scale.left(colon), &ok);
    // Written as a negation so that NaN is refused along with zero and negative numbers.
    if (!ok || !(a > 0))
        return 1;
    int end = scale.indexOf(QLatin1Char('#'), colon + 1);
    if (end < 0)
        end = scale.length();
    const double b = c.toDouble(scale.mid(colon + 1, end - colon - 1), &ok);
    if (!ok || !(b > 0))
        return 1;
    // Both parts are above zero here, so 1:50#2 gives 0.02.
    return a / b;
}

QString FilePage::formatLength(double length) const
{
    // With scale 1:50 and unit cm, a length of 100 is divided by 0.02 * 10 and gives "500.0 cm".
    QString text = QString::number(length / (scaleFactor() * 10), 'f', scaleDecimals());
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

int FilePage::gridKind() const
{
    // The low byte is the kind and the rest the size: 517 is kind 5 with size 2.
    return gridType % 256;
}

int FilePage::gridSize() const
{
    return gridType >> 8;
}

bool FilePage::setGridKind(unsigned kind)
{
    if (kind > 6)
        return false;
    // The size is read from the old value and kept; a kind above 6 has left everything unchanged.
    gridType = int(kind) + gridSize() * 256;
    return true;
}

bool FilePage::setGridSize(unsigned size)
{
    if (size > 255)
        return false;
    // The kind stays: size 3 set on 517 gives 773.
    gridType = int(size) * 256 + gridKind();
    return true;
}

QString pointListSlice(const QString &text, int first, int count)
{
    if (first < 0 || count <= 0)
        return QString();
    int start = 0;
    // Skips one ";" for each point before the first wanted one; a list that ends earlier gives a
    // null string.
    for (int seen = 0; seen < first; ++seen) {
        start = text.indexOf(QLatin1Char(';'), start);
        if (start < 0)
            return QString();
        ++start;
    }
    int end = start;
    for (int taken = 0; taken < count; ++taken) {
        end = text.indexOf(QLatin1Char(';'), end);
        if (end < 0)
            return text.mid(start);
        // Steps over the separator only between wanted points, so the last one is left out: point
        // 1 of 1,2;3,4;5,6 is 3,4.
        if (taken + 1 < count)
            ++end;
    }
    return text.mid(start, end - start);
}

double pageLetterPitch(const FilePage &page)
{
    // A list with more points than the page has letters is read only as far
    // as its letters go.
    const int letterCount = page.letters.size() - page.letters.count(QLatin1Char(' '));
    QList<QPoint> points;
    if (!parsePointList(points, pointListSlice(page.letterCoords, 0, letterCount)).isEmpty())
        return 0;
    QList<int> lengths;
    // Repeated blanks make no empty words, in line with letterCount, which leaves blanks out.
    const QStringList words = page.letters.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        lengths << word.length();
    return wordsLetterPitch(lengths, points);
}

int encodeGridType(unsigned kind, unsigned size)
{
    if ((kind == 1 || kind == 2) && size <= 255)
        return int(kind + size * 256);
    return -1;
}

QString parsePointList(QList<QPoint> &points, const QString &text)
{
    points.clear();
    QString rest = text.trimmed();
    // One closing ";" is allowed; a second one leaves an empty part, which is reported as having
    // no comma.
    if (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    if (rest.isEmpty())
        return QString();
    const QStringList parts = rest.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const int comma = part.indexOf(QLatin1Char(','));
        // The points read before a bad part stay in the list, so callers have to check the
        // returned message.
        if (comma < 1)
            return QCoreApplication::translate("vq::FilePage", "\"%1\" neobsahuje čárku.").arg(part);
        bool okX = false;
        bool okY = false;
        const int x = part.left(comma).toInt(&okX);
        const int y = part.mid(comma + 1).toInt(&okY);
        if (!okX || !okY)
            return QCoreApplication::translate("vq::FilePage", "\"%1\" nepodařilo převést na čísla.")
                .arg(part);
        points.append(QPoint(x, y));
    }
    return QString();
}

namespace {

// Sums the steps to a larger x over points [start, start + count).
void pageLetterSteps(const QList<QPoint> &points, int start, int count, double &sum, int &steps)
{
    // Steps back or on the spot, as at a line change, are left out: x values 10, 18, 5, 13 add 16
    // over 2 steps.
    for (int i = start + 1; i < start + count; ++i) {
        // Coordinates come from imported pages: the step is taken wide.
        const qint64 step = qint64(points.at(i).x()) - points.at(i - 1).x();
        if (step > 0) {
            sum += step;
            ++steps;
        }
    }
}

} // namespace

double letterPitch(int count, const QList<QPoint> &points, int start)
{
    // Compares with what is left after start, so that start + count can't overflow.
    if (count <= 1 || start < 0 || start > points.size() || count > points.size() - start)
        return 0;
    double sum = 0;
    int steps = 0;
    pageLetterSteps(points, start, count, sum, steps);
    return steps > 0 ? sum / steps : 0;
}

double wordsLetterPitch(const QList<int> &wordLengths, const QList<QPoint> &points)
{
    if (wordLengths.isEmpty())
        return 0;
    // Sum and steps run over all words, so longer words weigh more. The gaps between words don't
    // count: two words of two letters at 0, 10, 40, 50 give 10.
    double sum = 0;
    int steps = 0;
    int at = 0;
    for (const int length : wordLengths) {
        if (length < 0 || length > points.size() - at)
            return 0;
        // A word of one letter has no step but still uses up its point below.
        if (length >= 2)
            pageLetterSteps(points, at, length, sum, steps);
        at += length;
    }
    return at == points.size() && steps > 0 ? sum / steps : 0;
}

} // namespace vq
