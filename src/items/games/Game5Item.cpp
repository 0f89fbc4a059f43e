#include "items/games/Game5Item.h"

#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/GameItemFit.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace vq {

namespace {

// A card text drawn letter by letter: "#" starts the next line, "_" is a
// line on the baseline as wide as "_".
void game5DrawCardText(QPainter &painter, const Game5Card &card, const QFont &font, const QColor &colour)
{
    QFont f = font;
    f.setPixelSize(qMax(1, int(card.fontPixelSize)));
    painter.setFont(f);
    const QFontMetrics fm(f);
    const QStringList lines = card.text.split(QLatin1Char('#'));
    const int count = qMax(card.lines, int(lines.size()));
    const int blockHeight = fm.height() * count;
    int y = card.rect.top() + (card.rect.height() - blockHeight) / 2 + fm.ascent();
    QPen textPen(colour.isValid() ? colour : QColor(Qt::black));
    QPen blankPen = textPen;
    blankPen.setWidthF(qMax(1.0, 0.025 * blockHeight));
    for (const QString &line : lines) {
        int x = card.rect.left() + (card.rect.width() - fm.horizontalAdvance(line)) / 2;
        for (const QChar c : line) {
            const int advance = fm.horizontalAdvance(c);
            if (c == QLatin1Char('_')) {
                painter.setPen(blankPen);
                painter.drawLine(x, y, x + advance, y);
            } else {
                painter.setPen(textPen);
                painter.drawText(x, y, QString(c));
            }
            x += advance;
        }
        y += fm.height();
    }
}

} // namespace

Game5Item::Game5Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new Game5ItemW(view_, gameFolder(), this);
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
    const int h = area.height();
    const int w = area.width();
    painter.setPen(Qt::NoPen);
    if (bgColor.isValid())
        painter.fillRect(area, bgColor);
    if (!bgPixmap.isNull())
        painter.drawPixmap(area, bgPixmap);

    const QList<Game5Card> cards = game->cardList();
    for (const Game5Card &card : cards) {
        QColor frame = card.colour.isValid() ? card.colour : QColor(Qt::white);
        frame.setHsv(frame.hue(), 255, frame.value(), frame.alpha());
        painter.setPen(QPen(frame, int(0.01 * h), Qt::SolidLine));
        painter.setBrush(card.colour.isValid() ? QBrush(card.colour) : QBrush(Qt::NoBrush));
        painter.drawRect(card.rect);
        if (!card.background.isNull())
            painter.drawPixmap(card.rect, card.background);
        if (game->showIcons && !card.icon.isNull()) {
            const int s = game->iconSize;
            const QRect box = card.rect;
            QRect icon(0, 0, s, s);
            if (game->iconAlign == QLatin1String("top"))
                icon.moveTo(box.center().x() - s / 2, int(box.top() - 1.1 * s));
            else if (game->iconAlign == QLatin1String("bottom"))
                icon.moveTo(box.center().x() - s / 2, int(box.bottom() + 0.1 * s));
            else if (game->iconAlign == QLatin1String("left"))
                icon.moveTo(int(box.left() - 1.1 * s), box.center().y() - s / 2);
            else if (game->iconAlign == QLatin1String("right"))
                icon.moveTo(int(box.right() + 0.1 * s), box.center().y() - s / 2);
            painter.drawPixmap(icon, card.icon);
        }
        if (!card.image.isNull())
            painter.drawPixmap(card.imageRectOnScreen(), card.image);
        else
            game5DrawCardText(painter, card, cardFont, game->fontColor);
    }
    if (!game->continuePixmap.isNull())
        painter.drawPixmap(game->continueRect, game->continuePixmap);
    const Game5ItemSpeaker &speaker = game->speakerSymbol();
    if (!speaker.pixmap.isNull())
        painter.drawPixmap(speaker.scaledRect(), speaker.pixmap);
    if (!game->feedbackPixmap.isNull())
        painter.drawPixmap(game->responseRect, game->feedbackPixmap);

    if (game->overlay) {
        painter.fillRect(area, QColor(0x00, 0x00, 0x00, 0x99));
        const QPixmap picture = game->isFinished() ? game->finalPixmap : game->hintPixmap;
        const QString text = game->isFinished() ? QString() : game->hintText;
        QFont font = cardFont;
        font.setPixelSize(qMax(1, int(0.15 * h)));
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, QFontMetrics(font).horizontalAdvance(line + QStringLiteral("  ")));
        if (widest > 0.9 * w)
            font.setPixelSize(qMax(1, int(font.pixelSize() * 0.9 * w / widest)));
        const QFontMetrics fm(font);
        int textWidth = 0;
        for (const QString &line : lines)
            textWidth = qMax(textWidth, fm.horizontalAdvance(line + QStringLiteral("  ")));
        const int textHeight = lines.isEmpty() ? 0 : fm.height() * lines.size();
        const int frame = int(0.01 * h);
        QRect pictureRect;
        if (!picture.isNull()) {
            const QSize s = scaleSizeToFit(picture.size(), QSize(int(0.9 * w), qMax(1, h - textHeight - 4 * frame)),
                                           true);
            const int top = (h - s.height() - textHeight) / 2;
            pictureRect = QRect((w - s.width()) / 2, top, s.width(), s.height());
            painter.setPen(QPen(Qt::black, frame));
            painter.setBrush(Qt::white);
            painter.drawRect(pictureRect);
            painter.drawPixmap(pictureRect, picture);
        }
        if (!lines.isEmpty()) {
            const int top = pictureRect.isNull() ? (h - textHeight) / 2 : pictureRect.bottom() + 1;
            const QRect box((w - textWidth) / 2, top, textWidth, textHeight);
            painter.setPen(QPen(Qt::black, 3));
            painter.setBrush(Qt::white);
            painter.drawRect(box);
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
    if (isSelected() && !group()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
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
    Game5Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->restart();
}

} // namespace vq
