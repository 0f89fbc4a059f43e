#ifndef VQ_GAME1ITEM_H
#define VQ_GAME1ITEM_H

#include "items/games/GameItem.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>

class QDir;
class QPainter;

namespace vq {

class Game1ItemW;

// A picture as the page item draws it: turned by angle and scaled to w x h.
struct Game1ScaledKey
{
    qint64 picture;
    int angle;
    int w;
    int h;
    int mode;
    bool operator==(const Game1ScaledKey &o) const
    {
        return picture == o.picture && angle == o.angle && w == o.w && h == o.h && mode == o.mode;
    }
};

inline uint qHash(const Game1ScaledKey &key, uint seed = 0)
{
    return ::qHash(key.picture, seed) ^ ::qHash((key.angle << 24) ^ (key.w << 12) ^ key.h ^ (key.mode << 30), seed);
}

// The page item of game 1, the caterpillar (a "game" row with
// game1_config.xml): embeds the game's widget and paints it from its
// state: the header strip, the board with its grid and items, the
// caterpillar and the end-of-turn picture and text.
class Game1Item : public GameItem
{
public:
    Game1Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game1Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void slot_configurator() override;
    void setSize(int width, int height) override;
    // The configurator of game 1 on an exercise folder, run modally; its
    // grid is preset with columns and rows when both are above 0. The
    // dialog's result.
    static int execConfigurator(const QDir &folder, int columns, int rows);
    static int configureFolder(const QString &folder, int columns, int rows);

    // --- what the game's file sets
    void setHeader(const QString &text, const QString &family, int size, const QString &colour,
                   const QString &background);
    void setHeaderV1(const QString &text, const QString &family, int points, const QString &colour,
                     const QString &background);
    int headerHeight() const { return stripHeight; }
    void applyBackground(const QString &colour, const QString &picture);
    void setBackgroundV1(const QString &value);
    void setGrid(int cellWidth, int cellHeight, bool show);
    void setShowLegs(bool on) { showLegs = on; }
    QString exerciseFolder() const { return gameFolder(); }
    bool inGameWindow() const { return isInWindow(); }

    Game1ItemW *runtimeWidget() const { return game; }
    QString headerTemplate() const { return headerText; }
    bool gridShown() const { return showGrid; }
    bool legsShown() const { return showLegs; }
    // The page view's horizontal scale; 1 without a view.
    double zoom() const;

private:
    void paintStartScreen(QPainter &painter);
    void paintHeaderStrip(QPainter &painter, double s);
    void paintBoard(QPainter &painter, double s);
    void paintCaterpillar(QPainter &painter, double s);
    void paintFinal(QPainter &painter);
    QPixmap scaled(const QPixmap &picture, int angle, int w, int h,
                   Qt::TransformationMode mode = Qt::SmoothTransformation);
    QPixmap smooth(const QPixmap &picture, int w, int h) { return scaled(picture, 0, w, h, Qt::SmoothTransformation); }

    Game1ItemW *game = nullptr;
    QColor headerBackground{0xFF, 0xFF, 0xFF, 0xFF};
    QColor headerColour{0, 0, 0, 0xFF};
    QString headerText;
    QFont headerFont;
    int stripHeight = 0;
    QPixmap headPixmap;
    QPixmap bodyPixmap;
    QPixmap tailPixmap;
    QPixmap legsPixmap1;
    QPixmap legsPixmap2;
    int cellWidth = 0;
    int cellHeight = 0;
    bool showGrid = false;
    bool showLegs = false;
    QHash<Game1ScaledKey, QPixmap> scaledPictures;
};

} // namespace vq

#endif
