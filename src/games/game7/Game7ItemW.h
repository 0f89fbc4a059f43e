#ifndef VQ_GAME7ITEMW_H
#define VQ_GAME7ITEMW_H

#include "games/game7/Game7Level.h"
#include "games/game7/Game7Piece.h"
#include "items/games/GameItemPixmap.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsView;
class QXmlStreamReader;

namespace vq {

class Game7Item;

// The runtime of game 7 (building the answer from cards): reads
// "game7_config.xml", lays the board out, plays the levels. Its page item
// paints it from the accessors below.
class Game7ItemW : public QWidget
{
    Q_OBJECT

public:
    Game7ItemW(QGraphicsView *view, const QString &folder, Game7Item *item);
    ~Game7ItemW() override;

    void loadConfig();

    GameItemPixmap *levelImage() { return &mLevelImage; }
    QFont pieceFont() const { return mPieceFont; }
    QSize pieceSize() const;
    QColor solutionColor() const { return mSolutionColor; }
    bool isSolved() const { return solved; }
    bool isFinished() const { return finished; }
    bool isImageShown() const { return imageShown; }
    QPixmap overlayPixmap() const;
    QList<Game7Piece *> answerSlots() const { return slotPieces; }
    QList<Game7Piece *> allPieces() const { return palettePieces + movingPieces; }
    QList<Game7Piece *> paletteList() const { return palettePieces; }
    bool fillBackground() const;
    int levelCount() const { return levels.size(); }
    int levelIndex() const { return currentLevel; }
    QString playDirection() const { return direction; }
    QRect pictureRect() const { return imageRect; }
    QRect paletteArea() const { return paletteRect; }
    QRect imageArea() const { return imageRect; }
    // Rectangles of the page's own items that show through the board, in the
    // widget's coordinates: the picture, the answer line and the cards keep
    // out of them. A change lays the board out again.
    void setKeepClear(const QList<QRect> &rects);
    QRect continueArea() const { return continueRect; }
    bool isFlashing() const { return colorTimer.isActive(); }

    QRect answerRect;
    int lineWidth = 0;
    QPixmap continuePixmap;
    QRect continueDrawRect;

public slots:
    void slot_step();
    void slot_resetSolutionColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void readXml(QXmlStreamReader &reader, const QString &enclosing);
    void readGame(QXmlStreamReader &reader);
    void startLevel(int index);
    void addPalettePiece(const QString &text);
    void shuffleLevelList();
    void shufflePalette();
    void layoutBoard();
    void layoutPieces();
    void advanceSlot(bool count);
    void flashSolutionColor(const QColor &color);
    void clearPieces();
    // A file the configuration names, confined to the title; null when
    // refused or unreadable.
    QPixmap loadPicture(const QString &name) const;
    int slotX(int target, int pieceWidth) const;

    QRect imageRect;
    QRect paletteRect;
    QList<QRect> keepClear;
    QString direction = QStringLiteral("left");
    QSize continueSize{-1, -1};
    QRect continueRect;
    QGraphicsView *view = nullptr;
    QString exerciseFolder;
    Game7Item *item = nullptr;
    QString configPath;
    GameItemPixmap mLevelImage;
    bool imageShown = false;
    QList<Game7Piece *> palettePieces;
    QList<Game7Piece *> movingPieces;
    QList<Game7Level> levels;
    int currentLevel = -1;
    QList<Game7Piece *> slotPieces;
    QColor mSolutionColor;
    QTimer colorTimer;
    int slotIndex = 0;
    bool solved = false;
    bool finished = false;
    QFont mPieceFont;
    double fontScale = 0.8;
    int dragIndex = -1;
    bool moved = false;
    QTimer stepTimer;
    bool shuffle = false;
    bool shuffleLevels = false;
    bool shuffleKeepFirst = false;
    QPixmap finalImage;
    QString layoutMode = QStringLiteral("original");
    double imageHeight = -1.0;
    QPoint lastPos;
};

} // namespace vq

#endif
