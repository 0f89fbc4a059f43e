#ifndef VQ_GAME4ITEMTEXTWIMAGES_H
#define VQ_GAME4ITEMTEXTWIMAGES_H

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace vq {

// Where a picture named in a game's text lies; empty refuses the name (the
// picture counts as missing).
using GameFileResolver = std::function<QString(const QString &name)>;

// One screen of the reading trainer's text: one source line, split into
// rows at "#", of words and inline pictures ("\image name"). White text on
// the background its page item paints; it sizes itself to its rows.
class Game4ItemTextWImages : public QWidget
{
    Q_OBJECT

public:
    struct Element
    {
        bool isImage = false;
        QString text;
        QPixmap pixmap;
    };

    explicit Game4ItemTextWImages(QWidget *parent = nullptr);
    Game4ItemTextWImages(const QString &line, const QString &folder, QWidget *parent = nullptr);

    // Pictures are taken inside the folder only.
    void setText(const QString &line, const QString &folder);
    void setText(const QString &line, const GameFileResolver &resolve);
    void setTextFont(const QFont &f) { font = f; }
    void setPixelSize(int n);
    QFont textFont() const { return font; }
    int textWidth() const;
    void placeIn(const QRect &area);

    QList<QList<Element>> textRows() const { return rows; }
    QRect placedRect() const { return rect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int elementWidth(const Element &e) const;

    QList<QList<Element>> rows;
    QRect rect;
    QFont font;
};

// The estimated width of the widest row of the line in that font, with which
// the trainer picks one font size for its whole text.
int measureLine(const QString &line, const QFont &font, const QString &folder);
int measureLine(const QString &line, const QFont &font, const GameFileResolver &resolve);

} // namespace vq

#endif
