#ifndef VQ_GAME6ITEM_H
#define VQ_GAME6ITEM_H

#include "games/game6/Game6ItemAnimation.h"
#include "items/games/GameItem.h"

#include <QColor>
#include <QPointer>

namespace vq {


class Game6ItemW;

// The page item of game 6 (a "game" row with game6_config.xml): embeds the
// runtime, owns the answer box beside it, paints the text, and keeps the
// game's geometry and the box's place in the file.
class Game6Item : public GameItem
{
    Q_OBJECT

public:
    Game6Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game6Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    void setSize(int width, int height) override;

    Game6ItemW *runtimeWidget() const { return game; }
    Game6ItemAnimation *animation() const { return box.data(); }

    // Services of the runtime's file reader and its check.
    void setBoxPictures(const QString &neutral, const QString &correct, const QString &wrong, int width, int height);
    void setBoxState(const QString &state);
    void placeBox(int left, int top);
    void placeBoxDefault();
    void setBorder(int width, const QString &colourName);
    void setColors(const QColor &choice, const QColor &choiceBg, const QColor &hover, const QColor &hoverBg,
                   const QColor &corrected, const QColor &correctedBg);
    // The file's geometry: the row takes it only when it differs, through
    // the title's geometry setter (which checks the owner).
    void takeGeometry(int left, int top, int width, int height);

    // The file's "geometry" element set to the item's geometry; the file is
    // written only when that changes something, never in a read-only title,
    // and the rest of its text stays as it was. addMissing: a file without
    // the element gets one.
    void saveGeometry(bool addMissing);

public slots:
    void slot_configurator() override;
    void on_submit();
    void on_fix();
    void on_itemMoved(const QString &name, int x, int y);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString configFile() const;
    // Sets the attributes of the first start tag of that name in the file's
    // text and writes it whole; false when nothing was written.
    bool writeElementAttributes(const QString &name, const QList<QPair<QString, QString>> &values, bool addMissing);

    Game6ItemW *game = nullptr;
    QPointer<Game6ItemAnimation> box;
    int borderWidth = 0;
    QColor borderColor;
    QColor choiceColor;
    QColor choiceBgColor;
    QColor hoverColor;
    QColor hoverBgColor;
    QColor correctedColor;
    QColor correctedBgColor;
    bool constructing = true;
};

} // namespace vq

#endif
