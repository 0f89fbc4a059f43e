/*
 * Lends the scene a white canvas at the lowest layer used here and passes presses on it to the
 * host.
 */
#include "templates/tmpl10/Tmpl10GPIBG.h"

#include "templates/tmpl10/Tmpl10Parent.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

Tmpl10GPIBG::Tmpl10GPIBG(Tmpl10Parent *host, int width, int height) : host(host)
{
    canvas = new QPixmap(width, height);
    canvas->fill(Qt::white);
    // The item holds its own copy, so later painting on canvas shows only after another setPixmap.
    setPixmap(*canvas);
    setZValue(0);
}

Tmpl10GPIBG::~Tmpl10GPIBG()
{
    delete canvas;
}

void Tmpl10GPIBG::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    host->backgroundPressed(event);
}

} // namespace vq
