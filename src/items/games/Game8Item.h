#ifndef VQ_GAME8ITEM_H
#define VQ_GAME8ITEM_H

#include "items/games/GameItem.h"

#include <QColor>

class QDir;

namespace vq {

class Game8ItemW;

// The page item of game 8 (a "game" row with game8_config.xml): embeds the
// calendar game's runtime and paints its calendars, panel and smiley.
class Game8Item : public GameItem
{
public:
    Game8Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game8Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;
    // Game 8's configurator on an exercise folder, modal through the main
    // window's wrappers (with a page item: as that item's open dialog). The
    // dialog's result.
    static int execConfigurator(const QDir &folder, GraphicsFileItem *item = nullptr);

    // Taken only when the name gives a valid colour.
    void setPanelColor(const QString &colourName);
    QColor panelColor() const { return panelColour; }
    Game8ItemW *runtimeWidget() const { return game; }

private:
    QColor panelColour = Qt::white;
    Game8ItemW *game = nullptr;
};

} // namespace vq

#endif
