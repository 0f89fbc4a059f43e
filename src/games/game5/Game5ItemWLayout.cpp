// Where everything of game 5 stands: the card area, the continue button,
// the speaker, the response picture and the cards of a level in their grid.

#include "games/game5/Game5ItemW.h"

#include "items/games/Game5Item.h"
#include "items/games/GameItemFit.h"

#include <QDir>
#include <QFontMetrics>

#include <cmath>

namespace vq {

namespace {

// One element by its alignment words inside the full area (BW x BH at the
// margins), shrinking the working area where it takes room.
void game5Place(QRect &r, const QString &halign, const QString &valign, double lm, double tm, double bw, double bh,
                double &aL, double &aT, double &aW, double &aH)
{
    const int sw = r.width();
    const int sh = r.height();
    if (halign == QLatin1String("left")) {
        r.moveLeft(int(lm));
        // The area gives way only if the element reaches past its left edge, and its right edge
        // stays. With lm = 50, aL = 50, aW = 900 and sw = 120 the area becomes aL = 170, aW = 780;
        // a second left element 100 wide then changes nothing, since 100 is not above 120.
        if (sw > aL - lm) {
            aW -= lm + sw - aL;
            aL = lm + sw;
        }
    } else if (halign == QLatin1String("right")) {
        r.moveRight(int(lm + bw));
        if (sw > bw - aW)
            aW = (lm + bw) - sw - aL;
    } else if (halign == QLatin1String("center")) {
        r.moveLeft(int((bw - sw) * 0.5 + lm));
    }
    // An element at the left or right takes a column off the area, so only a horizontally centred
    // one may also take a strip at the top or bottom.
    const bool centred = halign == QLatin1String("center");
    if (valign == QLatin1String("top")) {
        r.moveTop(int(tm));
        if (centred && sh > aT - tm) {
            aT += sh;
            aH -= sh;
        }
    } else if (valign == QLatin1String("bottom")) {
        r.moveBottom(int(tm + bh));
        if (centred && sh > bh - aH)
            aH = (tm + bh) - sh - aT;
    } else if (valign == QLatin1String("center")) {
        r.moveTop(int((bh - sh) * 0.5 + tm));
    }
}

} // namespace

// Works from margins of 5% of the widget on each side. The speaker and then the response picture
// shrink the same four area values, so the second one starts from what the first one left.
void Game5ItemW::placeElements()
{
    const double w = width();
    const double h = height();
    const double lm = 0.05 * w;
    const double tm = 0.05 * h;
    const double bw = w - 2 * lm;
    const double bh = h - 2 * tm;
    double aL = lm;
    double aT = tm;
    double aW = bw;
    double aH = bh;
    if (!continuePixmap.isNull()) {
        const QSize s = scaleSizeToFit(continuePixmap.size(), continueSize, true);
        continueRect = QRect(int(w - s.width() - lm), int(h - s.height() - tm), s.width(), s.height());
        // Keeps one margin of space above the button. At height 600 the margin is 30 and bh is
        // 540; a button 60 high starts at 510, while the area ends at 30 + 450 = 480.
        aH = bh - s.height() - tm;
    }
    game5Place(speaker.rect, speaker.halign, speaker.valign, lm, tm, bw, bh, aL, aT, aW, aH);
    game5Place(responseRect, responseHAlign, responseVAlign, lm, tm, bw, bh, aL, aT, aW, aH);
    // Equal alignment words put both elements on the same spot, so they are moved apart here. The
    // area values are not touched by this step.
    if (speaker.halign == responseHAlign && speaker.valign == responseVAlign) {
        const int sw = speaker.rect.width();
        const int sh = speaker.rect.height();
        const int rw = responseRect.width();
        const int rh = responseRect.height();
        if (speaker.halign == QLatin1String("center")) {
            // Both share one centre, and two shifts of a quarter of the summed widths leave them
            // side by side. Widths 200 and 100 give t = 75, so the centres end 150 apart, half of
            // 300.
            const int t = int((rw + sw) * 0.25);
            if (rh > sh) {
                speaker.rect.translate(-t, 0);
                responseRect.translate(t, 0);
            } else {
                speaker.rect.translate(t, 0);
                responseRect.translate(-t, 0);
            }
        } else if (speaker.valign == QLatin1String("top")) {
            // The wider element keeps the edge and the narrower one moves past it by the other's
            // height; at equal widths the speaker stays.
            if (rw > sw)
                speaker.rect.translate(0, rh);
            else
                responseRect.translate(0, sh);
        } else if (speaker.valign == QLatin1String("bottom")) {
            if (rw > sw)
                speaker.rect.translate(0, -rh);
            else
                responseRect.translate(0, -sh);
        } else {
            const int v = int((rh + sh) * 0.25);
            if (rw > sw) {
                speaker.rect.translate(0, -v);
                responseRect.translate(0, v);
            } else {
                speaker.rect.translate(0, v);
                responseRect.translate(0, -v);
            }
        }
    }
    areaLeft = aL;
    areaTop = aT;
    areaWidth = aW;
    areaHeight = aH;
}

void Game5ItemW::relayout()
{
    // A widget without a size yet would give empty cells, so the layout waits for a real one.
    if (width() < 1 || height() < 1)
        return;
    placeElements();
    if (started) {
        const Game5Choice copy = current;
        layoutCards(copy);
    }
}

void Game5ItemW::layoutCards(const Game5Choice &choice)
{
    clearCards();
    // A fixed size for measuring only: cardBoxRect() uses the proportion of cw to ch, not their
    // absolute values.
    font.setPixelSize(50);
    if (boxes.isEmpty())
        boxes.append(Game5Box());
    const int n = choice.items.size();
    if (n == 0)
        return;
    const bool pictures = choice.type == QLatin1String("images");
    int cw = 0;
    int ch = 0;
    QList<int> lineCounts;
    if (pictures) {
        for (const Game5ChoiceItem &entry : choice.items) {
            const QPixmap p = loadPicture(entry.src);
            cw = qMax(cw, p.width());
            ch = qMax(ch, p.height());
        }
    } else {
        const QFontMetrics fm(font);
        const int sp = fm.horizontalAdvance(QLatin1Char(' '));
        int most = 1;
        for (const Game5ChoiceItem &entry : choice.items) {
            // A '#' in the text separates lines, so "ab#cde" counts as two, and the box shape
            // follows the widest single line and the highest line count.
            const QStringList parts = entry.src.split(QLatin1Char('#'));
            for (const QString &part : parts)
                cw = qMax(cw, fm.horizontalAdvance(part) + 2 * sp);
            lineCounts << parts.size();
            most = qMax(most, int(parts.size()));
        }
        ch = int(fm.height() * (most + 0.2));
    }
    int cols = 2;
    if (style == QLatin1String("vertical"))
        cols = 1;
    else if (style == QLatin1String("horizontal"))
        cols = 4;
    // Fewer entries than columns would leave empty columns. The row count rounds up: 5 entries in
    // 2 columns give (5 + 1) / 2 = 3 rows.
    cols = qMin(cols, n);
    const int rows = (n + cols - 1) / cols;
    const double cellW = areaWidth / cols;
    const double cellH = areaHeight / rows;
    // The starting size for this level; addCard() lowers it through fitFont() for text that is too
    // wide.
    font.setPixelSize(qMax(1, int(cellH * 0.8)));
    int perRow = cols;
    int offset = 0;
    int b = 0;
    int next = 0;
    for (int r = 0; next < n; ++r) {
        const int left = n - next;
        // Only the last row can be short. In an area 600 wide with two columns, a single leftover
        // card is shifted by 150 for "center" and by 300 for "right".
        if (left < perRow) {
            perRow = left;
            if (align == QLatin1String("center"))
                offset = int((areaWidth - perRow * cellW) * 0.5);
            else if (align == QLatin1String("right"))
                offset = int(areaWidth - perRow * cellW);
        }
        for (int k = 0; k < perRow && next < n; ++k, ++next) {
            const int cl = int(offset + areaLeft + k * cellW);
            const int ct = int(r * cellH + areaTop);
            // QRect built from two points includes both corners, hence the - 1 to get a width of
            // int(cellW).
            QRect cell(QPoint(cl, ct), QPoint(cl + int(cellW) - 1, ct + int(cellH) - 1));
            // Takes the icon's side plus a tenth off the cell, so the card box is fitted into what
            // remains.
            if (showIcons) {
                if (iconAlign == QLatin1String("top"))
                    cell.setTop(int(cell.top() + 1.1 * iconSize));
                else if (iconAlign == QLatin1String("bottom"))
                    cell.setBottom(int(cell.bottom() - 1.1 * iconSize));
                else if (iconAlign == QLatin1String("left"))
                    cell.setLeft(int(cell.left() + 1.1 * iconSize));
                else if (iconAlign == QLatin1String("right"))
                    cell.setRight(int(cell.right() - 1.1 * iconSize));
            }
            const Game5Box &box = boxes.at(b);
            addCard(cardBoxRect(cell, QSize(cw, ch)), choice.items.at(next), choice.type, box.color, box.background,
                    box.icon);
            if (!pictures && next < lineCounts.size())
                cards.last().lines = lineCounts.at(next);
            // The box styles repeat in turn when there are more cards than boxes; the default box
            // appended above keeps the modulus from being zero.
            b = (b + 1) % boxes.size();
        }
    }
    // Done after the last card, because a later text may have shrunk the font: all cards get the
    // smallest size.
    for (Game5Card &card : cards)
        card.fontPixelSize = font.pixelSize();
}

// Fits the proportions of the content into the cell and takes 90% of the result. Content 100 x 50
// in a cell 300 x 200 scales to 300 x 150 and gives a box of 270 x 135.
QRect Game5ItemW::cardBoxRect(const QRect &cell, const QSize &content) const
{
    const double gw = cell.width();
    const double gh = cell.height();
    // Scales the content up well beyond the cell first, so the two steps below only have to shrink
    // it, width first and then height.
    const double m = qMax(gw, gh);
    double w = m * content.width();
    double h = m * content.height();
    if (w > gw && w > 0) {
        h *= gw / w;
        w = gw;
    }
    if (h > gh && h > 0) {
        w *= gh / h;
        h = gh;
    }
    const int bw = int(std::floor(0.9 * w));
    const int bh = int(std::floor(0.9 * h));
    const int centreLeft = int(cell.left() + (gw - bw) * 0.5);
    const int centreTop = int(cell.top() + (gh - bh) * 0.5);
    if (align == QLatin1String("left"))
        return QRect(cell.left(), centreTop, bw, bh);
    // right() is the last pixel inside the rectangle, so + 1 makes the box end on it: with right()
    // = 299 and bw = 270 it starts at 30.
    if (align == QLatin1String("right"))
        return QRect(cell.right() - bw + 1, centreTop, bw, bh);
    if (align == QLatin1String("top"))
        return QRect(centreLeft, cell.top(), bw, bh);
    if (align == QLatin1String("bottom"))
        return QRect(centreLeft, cell.bottom() - bh + 1, bw, bh);
    // "center", and any word the file may hold, keeps the box in its cell.
    return QRect(centreLeft, centreTop, bw, bh);
}

void Game5ItemW::addCard(const QRect &box, const Game5ChoiceItem &choiceItem, const QString &type,
                         const QColor &colour, const QString &backgroundName, const QString &iconName)
{
    Game5Card card(choiceItem);
    card.rect = box;
    if (type == QLatin1String("images")) {
        card.setImage(filePath(choiceItem.src));
    } else {
        card.text = choiceItem.src;
        // Changes the shared font, not the card; layoutCards() copies the final size into the
        // cards afterwards.
        fitFont(card.text, 0.8 * box.width());
    }
    card.colour = colour;
    card.background = loadPicture(backgroundName);
    card.icon = loadPicture(iconName);
    cards.append(card);
}

// Needs a font sized in pixels, as layoutCards() sets it, because pixelSize() is -1 for a point
// size. Text 400 wide at 80 pixels with a limit of 300 comes down to 60; narrower text leaves the
// font as it is.
void Game5ItemW::fitFont(const QString &text, double limit)
{
    const int w = QFontMetrics(font).horizontalAdvance(text);
    if (w > limit && w > 0)
        font.setPixelSize(qMax(1, int(limit / w * font.pixelSize())));
    if (gameItem)
        gameItem->setGameFont(font);
}

} // namespace vq
