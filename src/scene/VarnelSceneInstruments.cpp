// The presentation instruments, guide lines and shade on the page.
#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/Markup.h"
#include "tools/Compass.h"
#include "tools/FloatColorPalette.h"
#include "tools/GuideLines.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPen>
#include <QRegularExpression>
#include <QTransform>
#include <QtGlobal>

#include <cmath>

namespace vq {

namespace {

// Takes a pointer to a data member of the generated window class, so one helper serves each
// action. It answers false without a main window or without the action, and the show methods then
// do nothing.
bool varnelSceneActionChecked(QAction *Ui::MainWindow::*member)
{
    if (!MainWindow::exists())
        return false;
    const QAction *action = MainWindow::instance()->uiAction(member);
    return action && action->isChecked();
}

// Instruments are twice the size on pages 1600 wide or more.
double varnelSceneDisplayScale(int pageWidth)
{
    return pageWidth > 1599 ? 2.0 : 1.0;
}

// Puts the instrument on this scene, taking it off another one first. An instrument already here
// is left alone, because Qt warns when an item is added twice to the same scene.
void varnelSceneLayOn(QGraphicsScene *scene, QGraphicsItem *instrument)
{
    if (instrument->scene() == scene)
        return;
    if (instrument->scene())
        instrument->scene()->removeItem(instrument);
    scene->addItem(instrument);
}

// The part of the page that the view shows, in scene coordinates; empty
// without a view or when the view shows none of the page.
QRectF varnelSceneVisiblePage(QGraphicsView *view, const QRectF &page)
{
    if (!view || !view->viewport())
        return QRectF();
    // A rotated view maps its viewport to a tilted polygon, hence the bounding rectangle, which is
    // then cut to the page.
    return view->mapToScene(view->viewport()->rect()).boundingRect().intersected(page);
}

// How far a span [low, high] moves to lie within [areaLow, areaHigh]: not at
// all when it does, to the near end when it pokes out, to areaLow when it is
// the longer one.
double varnelSceneShiftInto(double low, double high, double areaLow, double areaHigh)
{
    // In the area 0 to 1000, a span 900 to 1100 moves by -100 and a span -30 to 70 by 30. A span
    // 200 to 1400 is too long to fit and moves by -200, so that its start shows.
    if (low < areaLow || high - low > areaHigh - areaLow)
        return areaLow - low;
    if (high > areaHigh)
        return areaHigh - high;
    return 0.0;
}

// How much of the box the other boxes cover, added up.
double varnelSceneCovered(const QRectF &box, const QList<QRectF> &others)
{
    double area = 0.0;
    for (const QRectF &other : others) {
        // Boxes that do not meet give a null rectangle and add nothing. Ground that two of the
        // others share counts twice.
        const QRectF common = box.intersected(other);
        area += common.width() * common.height();
    }
    return area;
}

// The top-left corner for a box of that size inside the visible part of the
// page, searched in rows from its top-left corner: the first place where it
// covers none of the other boxes, else the place where it covers least.
QPointF varnelSceneFreePlace(const QSizeF &size, const QRectF &visible, const QList<QRectF> &others)
{
    const double step = 20.0;
    // The last column and row keep the box inside the visible part. When the box is larger than
    // that part, max() leaves just the first column or row to try.
    const double lastX = std::max(visible.left(), visible.right() - size.width());
    const double lastY = std::max(visible.top(), visible.bottom() - size.height());
    QPointF best = visible.topLeft();
    // A negative value marks that no place has been measured yet, so the first one is taken
    // whatever it covers.
    double bestCovered = -1.0;
    // min() puts the last step exactly on the far edge: with lastY 145 the rows run 0, 20 and so
    // on to 140, then 145. The loops end by the breaks below, after that last place has been
    // tried.
    for (double y = visible.top();; y = std::min(lastY, y + step)) {
        for (double x = visible.left();; x = std::min(lastX, x + step)) {
            const double covered = varnelSceneCovered(QRectF(QPointF(x, y), size), others);
            // The strict comparison keeps the earlier place on a tie, so the one nearest the top
            // wins, then the one nearest the left.
            if (bestCovered < 0.0 || covered < bestCovered) {
                best = QPointF(x, y);
                bestCovered = covered;
                if (covered <= 0.0)
                    return best;
            }
            if (x >= lastX)
                break;
        }
        if (y >= lastY)
            break;
    }
    return best;
}

// An instrument shown from its action lies where the teacher sees it. A new
// one starts at a free place of the visible part of the page, beside the
// instruments shown already rather than on them; one that reaches out of
// the visible part (it stays where it was left when the view has scrolled
// away) moves in by the least amount. Scripts place theirs themselves.
void varnelSceneShowOnPage(QGraphicsScene *scene, QGraphicsItem *instrument, QGraphicsView *view,
                           const QRectF &page, bool made, const QList<QGraphicsItem *> &others)
{
    // Without a view of its own, the caller gets the scene's first view. If there is none either,
    // the visible part is empty and the instrument is laid on the page without being moved.
    if (!view && !scene->views().isEmpty())
        view = scene->views().first();
    const QRectF visible = varnelSceneVisiblePage(view, page);
    QRectF box = instrument->sceneBoundingRect();
    if (made && !visible.isEmpty() && !box.isEmpty()) {
        QList<QRectF> shown;
        for (QGraphicsItem *other : others) {
            // The list holds null for instruments not made yet. Hidden ones and ones on another
            // scene take up no room here.
            if (other && other != instrument && other->scene() == scene && other->isVisible())
                shown.append(other->sceneBoundingRect());
        }
        const QPointF corner = varnelSceneFreePlace(box.size(), visible, shown);
        instrument->moveBy(corner.x() - box.left(), corner.y() - box.top());
        // The box must be read again after the move, or the shift below would be worked out from
        // the old place.
        box = instrument->sceneBoundingRect();
    }
    if (!visible.isEmpty() && !box.isEmpty())
        instrument->moveBy(varnelSceneShiftInto(box.left(), box.right(), visible.left(), visible.right()),
                           varnelSceneShiftInto(box.top(), box.bottom(), visible.top(), visible.bottom()));
    varnelSceneLayOn(scene, instrument);
}

// The guide-line positions that are finite and lie within [low, high], in
// their order.
QList<double> varnelSceneLinesWithin(const QList<double> &positions, double low, double high)
{
    QList<double> kept;
    for (const double p : positions) {
        if (std::isfinite(p) && p >= low && p <= high)
            kept.append(p);
    }
    return kept;
}

} // namespace

// The entries are null for instruments that have not been made, so callers must test each one.
QList<QGraphicsItem *> VarnelScene::instrumentItems() const
{
    return {markerItem, rulerItem, trigRulerItem, protractorItem, compassItem};
}

// The instruments' pictures, lengths and units are filled in with the
// presentation tools; here they are made, reused and laid on the page.
void VarnelScene::showMarker()
{
    // An unchecked action only ends the call here; a marker already on the page is not hidden by
    // it.
    if (!varnelSceneActionChecked(&Ui::MainWindow::actionShowMarker))
        return;
    // Must be read before the marker is created below, since only a new marker is given a free
    // place.
    const bool made = !markerItem;
    if (markerItem)
        markerItem->dragging = false;
    else
        markerItem = new Marker(sceneView, this, 660, varnelSceneDisplayScale(pageWidth));
    // Set on a reused marker too, because the page may have another width than when the marker was
    // made: at 1599 the scale is 1, at 1600 it is 2.
    markerItem->setZoom(varnelSceneDisplayScale(pageWidth));
    varnelSceneShowOnPage(this, markerItem, sceneView, QRectF(0, 0, pageWidth, pageHeight), made, instrumentItems());
    updateDrawingMode();
}

void VarnelScene::showRuler()
{
    if (!varnelSceneActionChecked(&Ui::MainWindow::actionShowRuler))
        return;
    const double unit = scriptInstrumentScale(QStringLiteral("showRuler"));
    const double scale = varnelSceneDisplayScale(pageWidth);
    const bool made = !rulerItem;
    if (rulerItem) {
        rulerItem->dragging = false;
        // A reused ruler takes over the unit and scale of the present page; a new one gets the
        // same values through its constructor.
        rulerItem->setScales(unit, scale);
    } else {
        rulerItem = new Ruler(sceneView, this, 660, unit, scale);
    }
    varnelSceneShowOnPage(this, rulerItem, sceneView, QRectF(0, 0, pageWidth, pageHeight), made, instrumentItems());
    updateDrawingMode();
}

void VarnelScene::showTrigRuler()
{
    if (!varnelSceneActionChecked(&Ui::MainWindow::actionShowTrigRuler))
        return;
    const double unit = scriptInstrumentScale(QStringLiteral("showTrigRuler"));
    const double scale = varnelSceneDisplayScale(pageWidth);
    const bool made = !trigRulerItem;
    if (trigRulerItem) {
        trigRulerItem->dragging = false;
        trigRulerItem->setScales(unit, scale);
    } else {
        trigRulerItem = new TrigRuler(sceneView, this, unit, scale);
    }
    varnelSceneShowOnPage(this, trigRulerItem, sceneView, QRectF(0, 0, pageWidth, pageHeight), made,
                          instrumentItems());
    updateDrawingMode();
}

void VarnelScene::showProtractor()
{
    if (!varnelSceneActionChecked(&Ui::MainWindow::actionShowProtractor))
        return;
    // Unlike the rulers, the protractor takes no unit, only the display scale.
    const bool made = !protractorItem;
    if (protractorItem)
        protractorItem->dragging = false;
    else
        protractorItem = new Protractor(sceneView, this);
    const double scale = varnelSceneDisplayScale(pageWidth);
    // setTransform replaces the former transform, so repeated calls do not add up. It has to come
    // before the placing, which measures the scaled bounding box.
    protractorItem->setTransform(QTransform::fromScale(scale, scale));
    varnelSceneShowOnPage(this, protractorItem, sceneView, QRectF(0, 0, pageWidth, pageHeight), made,
                          instrumentItems());
    updateDrawingMode();
}

void VarnelScene::showCompass()
{
    // The compass asks the window itself whether it is shown, where the other instruments look at
    // their action.
    if (!MainWindow::exists() || !MainWindow::instance()->isCompassShown())
        return;
    const bool made = !compassItem;
    if (compassItem)
        compassItem->manipulating = false;
    else
        compassItem = new Compass(MainWindow::existing());
    const double scale = varnelSceneDisplayScale(pageWidth);
    compassItem->setTransform(QTransform::fromScale(scale, scale));
    varnelSceneShowOnPage(this, compassItem, sceneView, QRectF(0, 0, pageWidth, pageHeight), made,
                          instrumentItems());
    updateDrawingMode();
}

// Places the marker at an exact point without looking at the action or the visible part. The old
// marker is deleted and a new one made with the given length.
void VarnelScene::placeMarker(int x, int y, int angle, int length)
{
    delete markerItem;
    markerItem = new Marker(sceneView, this, length, varnelSceneDisplayScale(pageWidth));
    // Qt turns clockwise for positive angles, so the sign is changed to make the given angle count
    // counter-clockwise: 30 becomes -30.
    markerItem->setRotation(-angle);
    markerItem->placeAnchorAt(QPointF(x, y));
    updateDrawingMode();
}

void VarnelScene::placeRuler(int x, int y, int angle, int length, float unit)
{
    delete rulerItem;
    rulerItem = nullptr;
    // Written as a negated comparison so that NaN is refused as well. A unit below 0.1 thus takes
    // the ruler off the page, and the drawing mode is still brought up to date.
    if (!(unit >= 0.1f)) {
        updateDrawingMode();
        return;
    }
    rulerItem = new Ruler(sceneView, this, length, unit, varnelSceneDisplayScale(pageWidth));
    rulerItem->setRotation(-angle);
    rulerItem->placeAnchorAt(QPointF(x, y));
    updateDrawingMode();
}

void VarnelScene::placeTrigRuler(int x, int y, int angle, float unit)
{
    delete trigRulerItem;
    trigRulerItem = nullptr;
    // The same rule as for the ruler: a unit below 0.1 or NaN removes the set square and makes no
    // new one.
    if (!(unit >= 0.1f)) {
        updateDrawingMode();
        return;
    }
    trigRulerItem = new TrigRuler(sceneView, this, unit, varnelSceneDisplayScale(pageWidth));
    trigRulerItem->setRotation(-angle);
    trigRulerItem->placeAnchorAt(QPointF(x, y));
    updateDrawingMode();
}

// The protractor is reused rather than rebuilt, since no length or unit is fixed when it is made.
// It may therefore come from an earlier showing, so its drag state, scale, scene and angle are all
// set again.
void VarnelScene::placeProtractor(int x, int y, int angle)
{
    if (protractorItem)
        protractorItem->dragging = false;
    else
        protractorItem = new Protractor(sceneView, this);
    const double scale = varnelSceneDisplayScale(pageWidth);
    protractorItem->setTransform(QTransform::fromScale(scale, scale));
    varnelSceneLayOn(this, protractorItem);
    protractorItem->setRotation(-angle);
    protractorItem->placeAnchorAt(QPointF(x, y));
    updateDrawingMode();
}

void VarnelScene::placeCompass(int x, int y, int angle, int radius, int armLength)
{
    if (compassItem)
        compassItem->manipulating = false;
    else
        compassItem = new Compass(MainWindow::existing());
    const double scale = varnelSceneDisplayScale(pageWidth);
    compassItem->setTransform(QTransform::fromScale(scale, scale));
    double pageScale = openTitle ? openTitle->activePageScaleFactor() : 1.0;
    // Catches zero, negative and NaN factors, which would spoil the leg opening worked out below.
    if (!(pageScale > 0))
        pageScale = 1.0;
    // With radius 5 and a page scale of 2 the legs open to 100. The angle goes in with its sign
    // unchanged, unlike the rotation of the other instruments.
    compassItem->openWithDefaultLegs(angle, radius * 10.0 * pageScale);
    // Zero leaves the arm length as it is. A value below 255 is raised to 255; a larger one is
    // held to two thirds of the window height, so 800 becomes 600 in a window 900 high. Without a
    // window it is used as given.
    if (armLength != 0) {
        int arm = armLength;
        if (arm < 255)
            arm = 255;
        else if (MainWindow::exists())
            arm = qMin(arm, MainWindow::instance()->height() * 2 / 3);
        compassItem->setLength(arm);
    }
    // The needle (the transform origin) goes to the point.
    const QPointF origin = compassItem->mapToScene(compassItem->transformOriginPoint());
    // The origin was mapped after the scale and legs were set, so the difference is the whole way
    // left to go: from (40, 60) to (100, 100) the compass moves by (60, 40).
    compassItem->moveBy(x - origin.x(), y - origin.y());
    varnelSceneLayOn(this, compassItem);
    updateDrawingMode();
}

// Searches the scripts of the active page for the first call of this name whose fourth argument is
// a plain number, and returns that number. For q.showTrigRuler(100, 200, 30, 2.5) it gives 2.5.
// With no such call, or no page open, the page scale factor is used.
double VarnelScene::scriptInstrumentScale(const QString &callName) const
{
    // The word boundary keeps a name that merely ends in q from matching, and blanks may stand
    // around the dot and before the bracket. The call name is escaped so that it is matched
    // literally.
    const QRegularExpression call(QStringLiteral("\\bq\\s*[.]\\s*") + QRegularExpression::escape(callName)
                                  + QStringLiteral("\\s*[(]"));
    const int page = openTitle ? openTitle->activePageId() : -1;
    if (page >= 0) {
        for (const FileItem &row : VarnelFile::readItems(-1, page)) {
            QString script = row.scriptText();
            // Comments go first, so that a call that is commented out does not count.
            stripComments(script);
            QRegularExpressionMatchIterator matches = call.globalMatch(script);
            while (matches.hasNext()) {
                int at = matches.next().capturedEnd();
                bool commas = true;
                // Each round steps past one comma, so three rounds lead to the fourth argument.
                // Another delimiter, or none, means the call has too few arguments and the search
                // goes on with the next match.
                for (int i = 0; i < 3 && commas; ++i) {
                    at = indexOfDelimiter(script, at);
                    commas = at >= 0 && script.at(at) == QLatin1Char(',');
                    ++at;
                }
                if (!commas)
                    continue;
                const int end = indexOfDelimiter(script, at);
                if (end < 0)
                    continue;
                bool ok = false;
                const double unit = script.mid(at, end - at).trimmed().toDouble(&ok);
                // A variable or an expression does not convert, and then later calls and items are
                // still searched.
                if (ok)
                    return unit;
            }
        }
    }
    const double pageScale = openTitle ? openTitle->activePageScaleFactor() : 1.0;
    return pageScale > 0 ? pageScale : 1.0;
}

// Makes the guide lines on first use and reuses them afterwards, laying the rulers out afresh for
// the given view.
void VarnelScene::showGuideLines(QGraphicsView *view)
{
    if (!guideLines)
        guideLines = new GuideLines(Qt::blue, this);
    guideLines->showRulers();
    guideLines->layoutRulers(view);
}

// The object is kept, so a later showing uses the same one.
void VarnelScene::hideGuideLines()
{
    if (guideLines)
        guideLines->hideRulers();
}

void VarnelScene::setGuideLinesShown(bool shown)
{
    if (shown) {
        QGraphicsView *view = sceneView;
        if (!view && !views().isEmpty())
            view = views().first();
        showGuideLines(view);
    } else {
        hideGuideLines();
    }
}

bool VarnelScene::guideLinesShown() const
{
    return guideLines && guideLines->isShown();
}

// Replaces the lines, but only once the guide lines have been shown at least once; before that the
// call does nothing.
void VarnelScene::setGuideLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    if (!guideLines)
        return;
    guideLines->clearLines();
    const QRectF area = sceneRect();
    // Horizontal lines are y positions and vertical ones x positions, each checked against its own
    // side of the scene, ends included. On a scene 600 high, -5 and 700 are dropped while 0 and
    // 600 stay.
    guideLines->setLines(varnelSceneLinesWithin(horizontal, area.top(), area.bottom()),
                         varnelSceneLinesWithin(vertical, area.left(), area.right()));
}

// Moves nothing itself: it fills the two lists with the positions to align to. They are emptied
// first, so the caller finds no old values when the guide lines are hidden.
void VarnelScene::alignToGuideLines(QList<double> &horizontal, QList<double> &vertical) const
{
    horizontal.clear();
    vertical.clear();
    if (!guideLinesShown())
        return;
    guideLines->getLines(horizontal, vertical);
    const QRectF area = sceneRect();
    horizontal = varnelSceneLinesWithin(horizontal, area.top(), area.bottom());
    vertical = varnelSceneLinesWithin(vertical, area.left(), area.right());
}

void VarnelScene::placeOverlays(QGraphicsView *view)
{
    if (guideLines)
        guideLines->layoutRulers(view);
    if (floatColorPalette)
        floatColorPalette->restoreViewPos();
}

// Called with a view whose visible part has changed, it notes that part in scene coordinates, not
// cut to the page, and puts the overlays back in place.
void VarnelScene::followView(QGraphicsView *view)
{
    if (!view)
        return;
    visibleArea = view->mapToScene(view->viewport()->rect()).boundingRect();
    placeOverlays(view);
    // Only shown guide lines need the visible part painted again.
    if (guideLinesShown())
        update(visibleArea);
}

void VarnelScene::showShadePhysically()
{
    // The rectangle is made once, with the page size of that moment, and afterwards only shown and
    // hidden. The opacity is held to 0 to 255, the range QColor accepts for alpha, so 300 becomes
    // 255.
    if (!shadeRect) {
        shadeRect = new QGraphicsRectItem(0, 0, pageWidth, pageHeight);
        shadeRect->setPen(Qt::NoPen);
        shadeRect->setBrush(QBrush(QColor(127, 127, 127, qBound(0, shadeOpacity, 255)), Qt::SolidPattern));
        addItem(shadeRect);
    }
    shadeRect->setZValue(999);
    shadeRect->setVisible(true);
}

// Keeps the wish and the opacity even while the window has the shade switched off, so that
// useShadeToggled can bring it up later with the right value.
void VarnelScene::showShade(int value)
{
    shadeWanted = true;
    shadeOpacity = value;
    // A rectangle made earlier needs its brush changed here, because showShadePhysically sets the
    // brush only when it makes one.
    if (shadeRect)
        shadeRect->setBrush(QBrush(QColor(127, 127, 127, qBound(0, shadeOpacity, 255)), Qt::SolidPattern));
    if (MainWindow::exists() && MainWindow::instance()->isShadeUsed())
        showShadePhysically();
}

void VarnelScene::hideShade()
{
    // Dropping the wish keeps a later switch in the window from bringing the shade back.
    shadeWanted = false;
    hideShadePhysically();
}

void VarnelScene::useShadeToggled(bool on)
{
    if (!shadeWanted)
        return;
    if (on)
        showShadePhysically();
    else
        hideShadePhysically();
}

// Leaves shadeWanted alone: switching the shade off in the window hides it through here, and
// switching it on again must still find the wish.
void VarnelScene::hideShadePhysically()
{
    if (shadeRect)
        shadeRect->setVisible(false);
}

} // namespace vq
