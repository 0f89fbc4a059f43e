#ifndef VQ_GAME5ITEM_H
#define VQ_GAME5ITEM_H

#include "items/games/GameItem.h"

#include <QFont>
#include <QRect>

namespace vq {

class Game5ItemW;

// The page item of game 5, listen and choose (a "game" row with
// game5_config.xml). It paints the whole game from its widget's state.
class Game5Item : public GameItem
{
public:
    Game5Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game5Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;

    // The font card texts are drawn with (size per card).
    void setGameFont(const QFont &f) { cardFont = f; }
    QFont gameFont() const { return cardFont; }
    bool isSoundPlaying() const;

    Game5ItemW *runtimeWidget() const { return game; }

    // Where the dimmed task screen puts its picture frame and text box, and
    // the font of the text; null rectangles for what it does not show.
    struct Overlay
    {
        QRect picture;
        QRect text;
        QFont font;
    };
    Overlay overlayLayout() const;

private:
    // The picture and text laid out in area, text at the given pixel size
    // at most (smaller where the text is wider than the area).
    Overlay overlayIn(const QRect &area, int pixelSize, const QString &text, const QSize &picture) const;

    Game5ItemW *game = nullptr;
    QFont cardFont;
};

} // namespace vq

#endif
