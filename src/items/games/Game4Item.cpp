/*
 * Draws the trainer's background on the widget it embeds and opens the dialog that edits the
 * exercise. The constructor creates the Game4ItemW and hands it to the base class; paintWidget
 * then asks that widget which of two pictures to draw. Title text and font are kept in the item
 * and come in through setters, so a paint uses whatever was set last. An accepted dialog ends with
 * a restart of the widget.
 */
#include "items/games/Game4Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4ItemW.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace vq {

Game4Item::Game4Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    bgColor = QColor(QStringLiteral("black"));
    game = new Game4ItemW(gameFolder(), this);
    game->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(game);
}

Game4Item::~Game4Item() = default;

void Game4Item::setTitleFont(const QString &family, int pixelSize)
{
    headerFont.setFamily(family);
    // QFont refuses a pixel size of 0 or less, so such a value changes the family and keeps the
    // former size.
    if (pixelSize > 0)
        headerFont.setPixelSize(pixelSize);
}

void Game4Item::paintWidget(QPaintEvent *)
{
    if (!game)
        return;
    QPainter painter(game);
    const QRect area = game->rect();
    const int w = area.width();
    const int h = area.height();
    if (game->isStartScreen()) {
        painter.fillRect(area, bgColor);
        painter.setPen(Qt::white);
        painter.setFont(headerFont);
        const QFontMetrics titleMetrics(headerFont);
        // drawText takes the baseline, not the top of the text, so the font size is added: with h
        // 600 and a 40 pixel font it is 160.
        const int baseline = int(0.2 * h + headerFont.pixelSize());
        painter.drawText((w - titleMetrics.horizontalAdvance(headerText)) / 2, baseline, headerText);

        // The legend is fixed text, not translated.
        const QString first = QStringLiteral("0: čeká se na kliknutí");
        const QString second = QStringLiteral("1\u2013" "5: rychlosti automatického přepínání");
        const int top = int(0.5 * h + w / 13);
        QFont legend = headerFont;
        // Half the height between top and 90 % of h: for 800 by 600, top is 300 + 61 = 361 and
        // size is 89. A wide, low widget can bring this to zero or less, and then the legend is
        // left out.
        int size = int((0.9 * h - top) * 0.5);
        if (size > 0) {
            legend.setPixelSize(size);
            // The second line sets the width: if it measures 1600 at 89 pixels against a limit of
            // 640, the size drops to 35.
            const int widest = QFontMetrics(legend).horizontalAdvance(second);
            const int limit = int(0.8 * w);
            if (widest > limit && widest > 0)
                size = qMax(1, int(double(size) * limit / widest));
            legend.setPixelSize(size);
            painter.setFont(legend);
            painter.drawText(QRect(int(0.1 * w), top, int(0.9 * w), top), Qt::TextWordWrap,
                             first + QLatin1Char('\n') + second);
        }
    } else {
        painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), Qt::black);
    }
    if (isSelected() && !group()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    }
}

void Game4Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game4Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    if (execConfigurator(QDir(folder), this) == QDialog::Rejected)
        return;
    configuratorAccepted();
    if (game)
        game->restart();
}

int Game4Item::execConfigurator(const QDir &folder, GraphicsFileItem *item)
{
    Game4Dialog dialog{folder, appwindow::widget()};
    dialog.loadConfig();
    return item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
}

} // namespace vq
