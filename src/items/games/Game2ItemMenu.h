#ifndef VQ_GAME2ITEMMENU_H
#define VQ_GAME2ITEMMENU_H

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace vq {

class Game2Item;

// One line of the pick list: its text, height and the text's offset.
struct Game2MenuEntry
{
    QString text;
    int height = 0;
    int offset = 0;
};

// The pick list of game 2 in pick mode: the names of all asked objects,
// one line each, stacked from the top. A press on a line gives its text.
class Game2ItemMenu : public QWidget
{
    Q_OBJECT

public:
    Game2ItemMenu(int left, int top, int width, const QString &fontFamily, int fontSize, const QColor &textColor,
                  const QColor &backgroundColor, Game2Item *gameItem);

    void addEntry(const QString &text);
    // The lines go; the list keeps its height.
    void clearEntries();

    const QList<Game2MenuEntry> &entries() const { return lines; }
    Game2Item *gameItem() const { return game; }
    QColor textColor() const { return ink; }
    QColor backgroundColor() const { return paper; }

signals:
    void signal_clicked(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFont lineFont() const;

    Game2Item *game;
    QList<Game2MenuEntry> lines;
    QString family;
    int pixelSize;
    QColor ink;
    QColor paper;
};

} // namespace vq

#endif
