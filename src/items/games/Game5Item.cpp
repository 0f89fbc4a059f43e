/*
 * Draws the cards, symbols and task screen of the game in layers, later ones covering earlier
 * ones, and works out where the task screen puts its picture and text. paintWidget takes the state
 * from the Game5ItemW at each paint and asks overlayLayout for the places. overlayLayout tries the
 * free bands around the cards, calling overlayIn for each trial, and falls back to the whole
 * widget. The layout methods change no state, so they can be called outside a paint.
 */
#include "items/games/Game5Item.h"

#include "app/AppWindow.h"
#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/GameItemFit.h"
#include "player/media/AbstractAudioPlayer.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace vq {

namespace {

// A card text drawn letter by letter from the x that centres the whole text
// on one line: "#" starts the next line there, "_" is a blank line on the
// baseline as wide as "_".
void game5DrawCardText(QPainter &painter, const Game5Card &card, const QFont &gameFont, const QColor &colour)
{
    QFont f = gameFont;
    // setPixelSize refuses 0 and less, hence the lower bound of 1.
    f.setPixelSize(qMax(1, int(card.fontPixelSize)));
    painter.setFont(f);
    const QFontMetrics fm(f);
    const QRect box = card.rect;
    const int tw = fm.horizontalAdvance(card.text);
    const int th = fm.height() * qMax(1, card.lines);
    const int x0 = box.left() + int((box.width() - tw) * 0.5);
    double y = box.top() + int((box.height() - th) * 0.5);
    // x and y are the top left of the next letter's box, xr and yb its right and bottom edges. The
    // branches below move opposite edges by the same amount, so the box keeps the size of the
    // whole text, tw by th, wherever the letter stands.
    double x = x0;
    double xr = x0 + tw - 1;
    double yb = y + th - 1;
    double k = 0;
    QPen pen(colour.isValid() ? colour : QColor(Qt::black), 1, Qt::SolidLine);
    const int blankWidth = fm.horizontalAdvance(QLatin1Char('_'));
    for (const QChar c : card.text) {
        if (c == QLatin1Char('_')) {
            // With th below 40 this gives 0, which Qt draws as a line one pixel wide, so the blank
            // does not vanish on small cards.
            pen.setWidth(int(th * 0.025));
            painter.setPen(pen);
            painter.drawLine(QPointF(x - k, y + fm.ascent()), QPointF(x + blankWidth, y + fm.ascent()));
            x += blankWidth;
            xr += blankWidth;
            k = 0;
        } else if (c == QLatin1Char('#')) {
            // xr has to move before x is reset, because it shifts by the distance that x goes
            // back.
            xr += x0 - x;
            x = x0;
            y += fm.height();
            yb += fm.height();
            k = 0;
        } else {
            pen.setWidth(1);
            painter.setPen(pen);
            painter.drawText(QRectF(x, y, xr - x + 1, yb - y + 1), Qt::AlignLeft | Qt::AlignTop, QString(c));
            // Kept for a blank that may follow, whose line starts at x - k. With th 80 and a right
            // bearing of 1, k is int(1 - 2) = -1, so the line starts one pixel after x and stands
            // a little off the letter.
            k = int(fm.rightBearing(c) - th * 0.025);
            const int advance = fm.horizontalAdvance(c);
            x += advance;
            xr += advance;
        }
    }
}

} // namespace

Game5Item::Game5Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    bgColor = QColor(Qt::white);
    game = new Game5ItemW(gameFolder(), this);
    game->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(game);
}

Game5Item::~Game5Item() = default;

bool Game5Item::isSoundPlaying() const
{
    AbstractAudioPlayer *p = audioPlayer();
    return p && p->isPlaying();
}

void Game5Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const QRect area = game->rect();
    const int w = area.width();
    const int h = area.height();
    painter.setPen(Qt::NoPen);
    if (bgColor.isValid())
        painter.fillRect(area, bgColor);
    // A null source rectangle stands for the whole picture, which is stretched to the target; the
    // other drawPixmap calls here rely on the same.
    if (!bgPixmap.isNull())
        painter.drawPixmap(QRectF(area), bgPixmap, QRectF());
    painter.setFont(cardFont);

    const QList<Game5Card> cards = game->cardList();
    for (const Game5Card &card : cards) {
        painter.setBrush(QBrush(card.colour));
        QColor frame = card.colour;
        // The frame is the card's colour at full saturation. A grey has no hue (-1) and so keeps a
        // grey frame.
        frame.setHsv(frame.hue(), 255, frame.value(), frame.alpha());
        painter.setPen(QPen(frame, int(h * 0.01), Qt::SolidLine));
        painter.drawRect(card.rect);
        if (!card.background.isNull())
            painter.drawPixmap(QRectF(card.rect), card.background, QRectF());
        if (game->showIcons) {
            const int s = game->iconSize;
            const QRect box = card.rect;
            const int cx = (box.left() + box.right()) / 2;
            const int cy = (box.top() + box.bottom()) / 2;
            QPoint corner;
            bool placed = true;
            // The icon stands off the card by a tenth of its own size: with s 50 and a card whose
            // left edge is at 100, a left icon starts at 45 and leaves 5 pixels free.
            if (game->iconAlign == QLatin1String("top"))
                corner = QPoint(int(cx - s * 0.5), int(box.top() - s * 1.1));
            else if (game->iconAlign == QLatin1String("bottom"))
                corner = QPoint(int(cx - s * 0.5), int(box.bottom() + s * 0.1));
            else if (game->iconAlign == QLatin1String("left"))
                corner = QPoint(int(box.left() - s * 1.1), int(cy - s * 0.5));
            else if (game->iconAlign == QLatin1String("right"))
                corner = QPoint(int(box.right() + s * 0.1), int(cy - s * 0.5));
            else
                placed = false;  // no side named: no icon
            if (placed && !card.icon.isNull())
                painter.drawPixmap(QRectF(QRect(corner, QSize(s, s))), card.icon, QRectF());
        }
        if (!card.image.isNull())
            painter.drawPixmap(QRectF(card.imageRectOnScreen()), card.image, QRectF());
        else
            game5DrawCardText(painter, card, cardFont, game->fontColor);
    }
    if (!cards.isEmpty() && !game->continuePixmap.isNull())
        painter.drawPixmap(QRectF(game->continueRect), game->continuePixmap, QRectF());
    const Game5ItemSpeaker &speaker = game->speakerSymbol();
    if (!speaker.pixmap.isNull())
        painter.drawPixmap(QRectF(speaker.scaledRect()), speaker.pixmap, QRectF());
    if (!game->feedbackPixmap.isNull())
        painter.drawPixmap(QRectF(game->responseRect), game->feedbackPixmap, QRectF());

    if (game->overlay) {
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), QColor(0, 0, 0, 0x99));
        // overlayLayout makes the same choice of text and picture. The two must stay alike, or a
        // picture would be drawn into a frame measured for another one.
        const bool done = game->isFinished();
        const QString text = done ? QString() : game->hintText;
        const QPixmap picture = done ? game->finalPixmap : game->hintPixmap;
        const Overlay layout = overlayLayout();
        if (!layout.picture.isNull()) {
            painter.setPen(QPen(Qt::black, int(h * 0.01), Qt::SolidLine));
            painter.setBrush(Qt::white);
            painter.drawRect(layout.picture);
            painter.drawPixmap(QRectF(layout.picture), picture, QRectF());
        }
        if (!layout.text.isNull()) {
            painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
            painter.setBrush(Qt::white);
            painter.drawRect(layout.text);
            painter.setPen(QPen(Qt::black, 1));
            painter.setFont(layout.font);
            painter.drawText(layout.text, Qt::AlignCenter, text);
        }
    }
    if (isSelected() && !group()) {
        // The frame goes round what the proxy embeds (with the header).
        QWidget *embedded = widget() ? widget() : game;
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // The embedded widget's corner in the game's own coordinates: below a header 40 pixels
        // high it is (0, -40); without a header it is (0, 0).
        const QPoint origin = game->mapFrom(embedded, QPoint(0, 0));
        painter.drawRect(QRect(origin, QPoint(origin.x() + embedded->width() - 2, origin.y() + embedded->height() - 2)));
    }
}

Game5Item::Overlay Game5Item::overlayIn(const QRect &area, int pixelSize, const QString &text,
                                        const QSize &picture) const
{
    Overlay o;
    o.font = cardFont;
    o.font.setPixelSize(qMax(1, pixelSize));
    const int w = area.width();
    const int h = area.height();
    // The picture may use what the text leaves of 90 % of the height.
    int room = int(h * 0.9);
    int tw = 0;
    int th = 0;
    if (!text.isEmpty()) {
        const double m = w * 0.9;
        QFontMetrics fm(o.font);
        tw = maxLineWidth(text, fm) + fm.horizontalAdvance(QStringLiteral("  "));
        // Text that is too wide shrinks in proportion: with w 800, m is 720, and a text 1440 wide
        // at 60 pixels is set at 30. The font's metrics must then be taken again, since th depends
        // on them.
        if (m < tw) {
            o.font.setPixelSize(qMax(1, int(o.font.pixelSize() * m / tw)));
            fm = QFontMetrics(o.font);
            tw = int(m);
        }
        // Line count times line height plus a fifth: two lines of 40 pixels give a box 96 high.
        th = int(fm.height() * (text.count(QLatin1Char('\n')) + 1) * 1.2);
        room -= th;
    }
    int textTop = area.top() + int((h - th) * 0.5);
    if (picture.isValid() && !picture.isEmpty()) {
        // Picture and text are centred as one stack, the text box starting at the picture's last
        // row. Text that takes more than 90 % of the height leaves the picture no height, not a
        // negative one.
        const QSize s = scaleSizeToFit(picture, QSize(int(w * 0.9), qMax(0, room)), true);
        o.picture = QRect(area.left() + int((w - s.width()) * 0.5), area.top() + int((h - th - s.height()) * 0.5),
                          s.width(), s.height());
        textTop = o.picture.bottom();
    }
    if (!text.isEmpty())
        o.text = QRect(area.left() + int((w - tw) * 0.5), textTop, tw, th);
    return o;
}

Game5Item::Overlay Game5Item::overlayLayout() const
{
    if (!game)
        return Overlay();
    const bool done = game->isFinished();
    const QString text = done ? QString() : game->hintText;
    // A null pixmap has the size 0 by 0, which overlayIn takes as no picture.
    const QSize picture = (done ? game->finalPixmap : game->hintPixmap).size();
    const QRect whole = game->rect();
    const int full = int(whole.height() * 0.15);
    QRect cards;
    // The margin is added on all four sides of a card, whichever side iconAlign names.
    const int icon = game->showIcons ? int(game->iconSize * 1.1) : 0;
    for (const Game5Card &card : game->cardList())
        cards |= card.rect.adjusted(-icon, -icon, icon, icon);
    // Without a text there is nothing to keep beside the cards, so a picture alone, as on the
    // finished screen, is laid out over the whole widget.
    if (cards.isNull() || text.isEmpty())
        return overlayIn(whole, full, text, picture);
    // The task stands beside the cards, where the largest text fits, so that
    // the veil leaves every card to be seen; the bands keep clear of the
    // cards' frames.
    const int pen = qMax(1, int(whole.height() * 0.01));
    const QRect clear = cards.adjusted(-pen, -pen, pen, pen);
    // Above, below, left and right of the cards. The bands overlap in the corners, which does no
    // harm because one of them is chosen. Cards that reach an edge give a band of zero or negative
    // size, which the loop skips.
    const QList<QRect> bands{QRect(QPoint(whole.left(), whole.top()), QPoint(whole.right(), clear.top() - 1)),
                             QRect(QPoint(whole.left(), clear.bottom() + 1), whole.bottomRight()),
                             QRect(whole.topLeft(), QPoint(clear.left() - 1, whole.bottom())),
                             QRect(QPoint(clear.right() + 1, whole.top()), whole.bottomRight())};
    Overlay best;
    int bestSize = 0;
    for (const QRect &band : bands) {
        if (band.width() <= 0 || band.height() <= 0)
            continue;
        // Smaller steps until the box keeps a tenth of the band free.
        int size = full;
        Overlay o = overlayIn(band, size, text, picture);
        // A picture can push the text box out of the band, so its position is tested as well as
        // its height. Each step lowers size by at least 1 (90, 81, 72, 64), so the loop ends at 1
        // at the latest, fitting or not.
        while (size > 1 && (o.text.height() > int(band.height() * 0.9) || !band.contains(o.text))) {
            size = int(size * 0.9);
            o = overlayIn(band, size, text, picture);
        }
        // Bands are compared by the font that overlayIn really set, which may be smaller than
        // size. On a tie the earlier band stays.
        if (o.font.pixelSize() > bestSize && band.contains(o.text)) {
            bestSize = o.font.pixelSize();
            best = o;
        }
    }
    // A band too small to read in: the task goes over the cards as before.
    const int readable = qMax(12, int(full * 0.25));
    if (bestSize < readable)
        return overlayIn(whole, full, text, picture);
    return best;
}

void Game5Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game5Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game5Dialog dialog{QDir(folder), appwindow::widget()};
    dialog.loadConfig();
    if (runConfigurator(&dialog))
        game->restart();
}

} // namespace vq
