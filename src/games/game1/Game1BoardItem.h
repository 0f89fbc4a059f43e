#ifndef VQ_GAME1BOARDITEM_H
#define VQ_GAME1BOARDITEM_H

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace vq {

// One item lying on the caterpillar's board: a letter or syllable drawn as
// a coloured text with a black outline, or a picture, fitted into its cell.
class Game1BoardItem
{
public:
    // value: the text, or the confined path of the picture ("" for a
    // picture that may not be read: a null picture).
    Game1BoardItem(const QString &value, const QString &type, const QColor &colour, const QFont &font);

    void setPos(int x, int y);
    void setSize(int w, int h);

    QString value() const { return itemValue; }
    QString type() const { return itemType; }
    int x() const { return px; }
    int y() const { return py; }
    int cellWidth() const { return cw; }
    int cellHeight() const { return ch; }
    QPixmap pixmap() const { return picture; }
    QRect hitRect() const;
    QRect drawRect() const;

private:
    void render();
    void fitPixmap();

    QString itemValue;
    QString itemType;
    int px = 0;
    int py = 0;
    int cw = 0;
    int ch = 0;
    QPixmap picture;
    int drawWidth = 0;
    int drawHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    QColor colour;
    QFont font;
};

} // namespace vq

#endif
