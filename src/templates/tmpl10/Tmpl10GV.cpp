/*
 * Offers each key press to the host and gives QGraphicsView only those the host does not take.
 */
#include "templates/tmpl10/Tmpl10GV.h"

#include "templates/tmpl10/Tmpl10Parent.h"

namespace vq {

Tmpl10GV::Tmpl10GV(Tmpl10Parent *host) : QGraphicsView(static_cast<QWidget *>(nullptr)), host(host) {}

void Tmpl10GV::keyPressEvent(QKeyEvent *event)
{
    if (!host->keyPressed(event))
        QGraphicsView::keyPressEvent(event);
}

} // namespace vq
