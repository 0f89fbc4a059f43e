/*
 * Owns the top and left rulers and passes showing, hiding, layout and line lists on to them.
 * showRulers makes a missing ruler, which has no extent until layoutRulers gives it one. setLines
 * reaches just the rulers that exist, so showRulers has to come first. A ruler destroyed
 * elsewhere, say together with its scene, resets its pointer here through a signal.
 */
#include "tools/GuideLines.h"

#include "app/AppWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "tools/GuideLinesRuler.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace vq {

GuideLines::GuideLines(const QColor &color, QGraphicsScene *scene)
    : lineColor(color), rulerScene(scene)
{
}

GuideLines::~GuideLines()
{
    delete verticalRuler;
    verticalRuler = nullptr;
    delete horizontalRuler;
    horizontalRuler = nullptr;
}

void GuideLines::horizontalRulerDeleted()
{
    horizontalRuler = nullptr;
}

void GuideLines::verticalRulerDeleted()
{
    verticalRuler = nullptr;
}

GuideLinesRuler *GuideLines::makeRuler(bool vertical)
{
    auto *ruler = new GuideLinesRuler(vertical, lineColor);
    // A scene deletes its items when it dies; this connection then clears the pointer, so the
    // destructor does not delete the ruler a second time.
    connect(ruler, &QObject::destroyed, this,
            vertical ? &GuideLines::verticalRulerDeleted : &GuideLines::horizontalRulerDeleted);
    QGraphicsScene *scene = rulerScene;
    if (!scene && appwindow::exists())
        scene = shownpage::scene();
    if (scene)
        scene->addItem(ruler);
    return ruler;
}

void GuideLines::showRulers()
{
    if (horizontalRuler) {
        horizontalRuler->setVisible(true);
        horizontalRuler->showLines();
    } else {
        horizontalRuler = makeRuler(false);
    }
    if (verticalRuler) {
        verticalRuler->setVisible(true);
        verticalRuler->showLines();
    } else {
        verticalRuler = makeRuler(true);
    }
}

void GuideLines::layoutRulers(QGraphicsView *view)
{
    const bool top = horizontalRuler && horizontalRuler->isVisible();
    const bool left = verticalRuler && verticalRuler->isVisible();
    if (!view || (!top && !left))
        return;
    const QRect contents = view->contentsRect();
    // With 800 x 600 contents at (0, 0) and scale 2, the corners lie 400 x 300 scene units apart:
    // the top ruler gets length 400, the left one 300.
    const QPointF tl = view->mapToScene(QPoint(0, 0));
    const QPointF br = view->mapToScene(QPoint(contents.width() - contents.x(), contents.height() - contents.y()));
    const double scale = view->transform().m11();
    if (top)
        horizontalRuler->rebuild(tl.x(), tl.y(), br.x() - tl.x(), scale);
    if (left)
        verticalRuler->rebuild(tl.x(), tl.y(), br.y() - tl.y(), scale);
}

void GuideLines::hideRulers()
{
    for (GuideLinesRuler *ruler : {horizontalRuler, verticalRuler}) {
        if (!ruler)
            continue;
        // Lines are scene items of their own, not children of the ruler, so hiding the ruler alone
        // would leave them on the page.
        ruler->hideLines();
        ruler->setVisible(false);
    }
}

void GuideLines::clearLines()
{
    for (GuideLinesRuler *ruler : {horizontalRuler, verticalRuler}) {
        if (ruler)
            ruler->deleteLines();
    }
}

bool GuideLines::isShown() const
{
    // The top ruler stands for both, as showRulers and hideRulers switch the two together.
    return horizontalRuler && horizontalRuler->isVisible();
}

void GuideLines::setLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    if (horizontalRuler) {
        for (const double y : horizontal)
            horizontalRuler->addLine(y);
    }
    if (verticalRuler) {
        for (const double x : vertical)
            verticalRuler->addLine(x);
    }
}

void GuideLines::getLines(QList<double> &horizontal, QList<double> &vertical) const
{
    // Replaces what the caller's lists held; a missing ruler gives an empty list.
    horizontal = horizontalRuler ? horizontalRuler->linePositions() : QList<double>();
    vertical = verticalRuler ? verticalRuler->linePositions() : QList<double>();
}

} // namespace vq
