/*
 * Holds a card with several pages, showing one picture and caption at a time. setGeometry sets the
 * areas and must run before flip, which crops the new picture to the page area; both end in
 * fitCaption, which sizes the text for the caption strip.
 */
#include "games/game8/Game8Card.h"

#include "games/common/GamePicture.h"
#include "items/games/GameItemFit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QTextOption>

namespace vq {

void Game8Card::setName(const QString &deckName)
{
    name = deckName;
    // A caption already set is kept.
    if (label.text.isEmpty())
        label.text = deckName;
}

void Game8Card::addPages(const QList<Game8Page> &more)
{
    if (!more.isEmpty())
        pages += more;
}

bool Game8Card::isCorrect() const
{
    // A negative current means that no page has been turned up yet.
    return current >= 0 && current < pages.size() && pages.at(current).correct;
}

// Steps to the next page and wraps round. The result tells whether the page changed, so a card
// with one page returns false from its second flip on.
bool Game8Card::flip()
{
    if (pages.isEmpty())
        return false;
    const int before = current;
    current = pages.size() == 1 ? 0 : (current + 1) % pages.size();
    // Loaded at every flip, through the loader that refuses a picture too
    // large to decode.
    const Game8Page &page = pages.at(current);
    image = cropToAspect(loadGamePicture(page.path), pageArea.size());
    label.text = page.name.isEmpty() ? name : page.name;
    fitCaption();
    return current != before;
}

void Game8Card::setGeometry(const QPoint &topLeft, const QPoint &bottomRight, int topHeight, int bottomHeight)
{
    const int x1 = topLeft.x();
    const int y1 = topLeft.y();
    const int x2 = bottomRight.x();
    rect = QRect(QPoint(x1, y1), QPoint(x2, y1 + topHeight - 1));
    const int cw = x2 - x1 + 1;
    const int ch = topHeight;
    // The caption strip overlaps the card by a tenth of its own height: with y1 = 0, topHeight 200
    // and bottomHeight 50 it starts at 194.
    const int yb = int((y1 + topHeight - 1) - 0.1 * bottomHeight);
    bottomArea = QRect(QPoint(x1, yb), QPoint(x2, yb + bottomHeight - 1));
    const int xp = int(x1 + 0.05 * cw);
    const int yp = int(y1 + 0.15 * ch);
    pageArea = QRect(QPoint(xp, yp), QPoint(xp + int(0.9 * cw) - 1, yp + int(0.8 * ch) - 1));
    imageArea = pageArea;
    // A card already flipped keeps its page picture.
    if (current < 0)
        image = questionPixmap(pageArea.size());
    fitCaption();
}

void Game8Card::fitCaption()
{
    label.rect = bottomArea;
    const int lines = label.text.count(QLatin1Char('\n')) + 1;
    int px = int(label.rect.height() * 0.7 / lines);
    label.font.setPixelSize(qMax(1, px));
    const int widest = maxLineWidth(label.text, QFontMetrics(label.font));
    double scale = 1.0;
    // Text wider than 90% of the strip is shrunk: 35 pixels and a width of 240 in a strip of 200
    // give scale 0.75 and 26 pixels.
    if (widest > 0.9 * label.rect.width()) {
        scale = 0.9 * label.rect.width() / widest;
        px = int(px * scale);
        label.font.setPixelSize(qMax(1, px));
    }
    label.textX = int((label.rect.width() - widest * scale) * 0.5);
    label.textY = int(0.5 * label.rect.height() - int(lines * px) * 0.5);
}

QPixmap Game8Card::questionPixmap(const QSize &size)
{
    // A painter can't draw on an empty pixmap, so a null one is returned first.
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(QStringLiteral("#FFAA00"))));
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(qMax(1, int(0.4 * size.height())));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString mark = QStringLiteral("?");
    const int tw = metrics.horizontalAdvance(mark);
    const int th = metrics.height();
    painter.drawText(QRectF(int((size.width() - tw) * 0.5), int((size.height() - th) * 0.5), tw, th), mark,
                     QTextOption());
    return picture;
}

} // namespace vq
