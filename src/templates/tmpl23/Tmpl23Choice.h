#ifndef VQ_TMPL23CHOICE_H
#define VQ_TMPL23CHOICE_H

#include <QColor>
#include <QList>
#include <QString>

namespace vq {

// One card of a blinking-text level: its text (or picture path in a level
// of pictures), the text flashed for it, whether it is the right answer and
// whether it may stand first in a composed answer.
struct Tmpl23Item
{
    QString src;
    QString hint;
    bool correct = false;
    bool first = true;
};

// One level: the kind of its cards ("images" means pictures, anything else
// texts) and its cards in order.
struct Tmpl23Choice
{
    QString type = QStringLiteral("text");
    QList<Tmpl23Item> items;
};

// One answer box: its background picture and fill colour (may be invalid).
struct Tmpl23Box
{
    QString background;
    QColor color;
};

} // namespace vq

#endif
