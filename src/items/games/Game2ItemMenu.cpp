/*
 * Stacks text lines into a list widget and turns a press back into the text under it. Adding a
 * line fixes its height and offset and makes the widget taller by that height. Painting and hit
 * testing both walk the lines in order and sum these heights, so the two must stay in step.
 */
#include "items/games/Game2ItemMenu.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vq {

Game2ItemMenu::Game2ItemMenu(int left, int top, int width, const QString &fontFamily, int fontSize,
                             const QColor &textColor, const QColor &backgroundColor, Game2Item *gameItem)
    : QWidget(nullptr),
      game(gameItem),
      family(fontFamily),
      pixelSize(fontSize),
      ink(textColor),
      paper(backgroundColor)
{
    setGeometry(left, top, width, 0);
    // Only the painted lines cover the page.
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
}

QFont Game2ItemMenu::lineFont() const
{
    QFont font(family);
    // A pixel size below 1 is refused by QFont: such lines have no height
    // and draw nothing.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

void Game2ItemMenu::addEntry(const QString &text)
{
    const int textWidth = QFontMetrics(lineFont()).horizontalAdvance(text);
    const int w = width() - 1;
    Game2MenuEntry entry;
    entry.text = text;
    // Centres text that fits: at width 200 an 80 pixel text starts at int((200 - 80) * 0.5) = 60.
    // Wider text starts at 0 and loses its end.
    entry.offset = textWidth <= w ? int((w + 1 - textWidth) * 0.5) : 0;
    entry.height = int(pixelSize * 1.2);
    lines.append(entry);
    setFixedHeight(height() + entry.height);
    update();
}

void Game2ItemMenu::clearEntries()
{
    lines.clear();
    update();
}

void Game2ItemMenu::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        painter.setFont(lineFont());
        int y = 0;
        for (const Game2MenuEntry &line : lines) {
            if (line.height <= 0)
                continue;
            painter.setBrush(QBrush(paper, Qt::SolidPattern));
            painter.drawRect(0, y, width() - 1, line.height);
            // Flags 0 mean top left, so the centring comes from the offset alone.
            painter.drawText(QRect(line.offset, y, width() - 1, line.height - 1), 0, line.text);
            y += line.height;
        }
    }
    QWidget::paintEvent(event);
}

void Game2ItemMenu::mousePressEvent(QMouseEvent *event)
{
    const int y = int(std::lround(event->localPos().y()));
    int sum = 0;
    for (const Game2MenuEntry &line : lines) {
        sum += line.height;
        if (sum > y) {
            event->accept();
            emit signal_clicked(line.text);
            return;
        }
    }
}

} // namespace vq

#include "moc_Game2ItemMenu.cpp"
