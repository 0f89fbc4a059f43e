#ifndef VQ_GAME8LABEL_H
#define VQ_GAME8LABEL_H

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace vq {

// A text box of game 8: the two header boxes and the caption of every
// calendar.
class Game8Label
{
public:
    // When the text is wider than the box: with shrinkHeight the box loses
    // height in proportion; then the font takes 0.8 of the box height.
    void shrinkToFit(bool shrinkHeight);

    QRect rect;
    QFont font;
    QString text;
    QColor textColor = Qt::black;
    QColor boxColor = Qt::white;
    // Where a caption's text starts inside the box.
    int textX = 0;
    int textY = 0;
};

} // namespace vq

#endif
