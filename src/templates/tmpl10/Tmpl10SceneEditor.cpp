/*
 * Runs the editing of the scene: it turns presses, moves, keys and button commands into changes of
 * pictures, paths, points and handles. Input from the scene arrives through the host, and some
 * steps go back through it, so that an overriding host takes part. Three states steer the mouse:
 * handMode is tested first, then pendingPicture, then newPathMode. Selecting goes through
 * clearSelection, which undoes the earlier marks before new ones are set. The pictures form a
 * linked list in stacking order, bottom first; the scene owns the items in it, while the editor
 * frees the path records.
 */
#include "templates/tmpl10/Tmpl10SceneEditor.h"

#include "app/Prompts.h"
#include "templates/tmpl10/Tmpl10GPIBG.h"
#include "templates/tmpl10/Tmpl10GRI.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Parent.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10PathOpts.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10RotMark.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "items/ItemGeometry.h"
#include "player/QLabelDotDotDot.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

// Four steps multiply to 2, before applyZoom adjusts the result.
const double tmpl10ZoomStep = 1.189207115002721;

// Null is allowed, so callers can pass markedPoint or the result of picturePoint() untested.
void tmpl10Whiten(Tmpl10Point *point)
{
    if (point)
        point->setBrush(QBrush(QColor(255, 255, 255, 255)));
}

void tmpl10HalfBlack(Tmpl10Point *point)
{
    if (point)
        point->setBrush(QBrush(QColor(0, 0, 0, 127)));
}

// Six significant digits without trailing zeros: 1234.5678 becomes 1234.57, and 100.0 becomes 100.
QString tmpl10EditorNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

Tmpl10SceneEditor::Tmpl10SceneEditor(Tmpl10Parent *host, QWidget *hostWidget, const QDir &folder,
                                     const Controls &controls)
    : host(host), hostWidget(hostWidget), folder(folder), controls(controls)
{
    statusLabel = new QLabelDotDotDot;
    statusLabel->setTextFormat(Qt::PlainText);
    view = new Tmpl10GV(host);
    view->setObjectName(QStringLiteral("sceneView"));
    // Zooming and resizing change the scroll ranges, and with them whether the hand has anything
    // to scroll.
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, hostWidget,
                     [this](int, int) { updateHandButton(); });
    QObject::connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, hostWidget,
                     [this](int, int) { updateHandButton(); });
    scene = new Tmpl10Scene(host);
    view->setScene(scene);
    view->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    view->setBackgroundBrush(QBrush(QColor(200, 200, 200)));
    background = new Tmpl10GPIBG(host, 1024, 768);
    background->setPos(0, 0);
    scene->addItem(background);
    // Indexed like handles, so the order must agree with the constants Top, TopLeft and the rest:
    // the vertical cursor belongs to the top and bottom edges, SizeFDiagCursor to the top-left and
    // bottom-right corners.
    const Qt::CursorShape cursors[8] = {Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
                                        Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                        Qt::SizeHorCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        handles[i] = new Tmpl10GRI(host);
        handles[i]->setCursor(cursors[i]);
        handles[i]->hide();
        scene->addItem(handles[i]);
    }
}

Tmpl10SceneEditor::~Tmpl10SceneEditor()
{
    // Tested before the scene goes: a pending picture already in the scene is deleted with it,
    // while one outside has no other owner.
    if (pendingPicture && !pendingPicture->scene())
        delete pendingPicture;
    // The scene deletes its items: pictures, points, lines, handles.
    delete scene;
    // The path records are no scene items and are freed here. Their heads point to deleted points
    // by now and must not be read.
    while (paths) {
        Tmpl10Path *next = paths->next;
        delete paths;
        paths = next;
    }
    delete statusLabel;
}

bool Tmpl10SceneEditor::keyPressed(QKeyEvent *event)
{
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Scene units per key press: 1 plain, 5 with Shift, 10 with Ctrl, 20 with both. Ctrl with Left
    // thus moves by -10 in x.
    const double step = ctrl ? (shift ? 20 : 10) : (shift ? 5 : 1);
    // A selected point takes the keys before a selected picture and carries its own picture along.
    // With nothing selected the result is false, and the view handles the arrow keys.
    if (selectedPoint) {
        selectedPoint->movePoint(dx * step, dy * step);
        showPosition(selectedPoint->pos().x(), selectedPoint->pos().y());
        return true;
    }
    if (selectedPicture) {
        selectedPicture->dragBy(dx * step, dy * step);
        return true;
    }
    return false;
}

void Tmpl10SceneEditor::backgroundPressed(QGraphicsSceneMouseEvent *event)
{
    if (!newPathMode) {
        clearSelection();
        return;
    }
    // One press ends the mode and makes the path with its first point; further points come from
    // dragPoint.
    newPathMode = false;
    Tmpl10Path *path = newPath(event->scenePos().x(), event->scenePos().y());
    markPoint(path->head);
    controls.delButton->setEnabled(true);
    background->setCursor(hostWidget->cursor());
}

bool Tmpl10SceneEditor::sceneMousePressed(QGraphicsSceneMouseEvent *event)
{
    if (handMode) {
        // Left unaccepted, the press starts the view's hand scrolling.
        view->setDragMode(QGraphicsView::ScrollHandDrag);
        return true;
    }
    if (!pendingPicture)
        return false;
    // The picture stops being pending before the prompt can open, so later moves no longer drag it
    // about and startNewPath no longer deletes it. From here the scene and the picture list hold
    // it.
    Tmpl10Img *picture = pendingPicture;
    pendingPicture = nullptr;
    picture->setCentre(event->scenePos().x(), event->scenePos().y());
    // newPicture and sceneMouseMoved may have added it already, and an item must not be added to
    // its scene twice.
    if (!picture->scene())
        scene->addItem(picture);
    appendPicture(picture);
    // An accepted attachment has selected the picture itself, so it is selected here only after a
    // false.
    if (!host->offerPathAttachment(picture))
        host->selectPicture(picture);
    event->accept();
    return true;
}

void Tmpl10SceneEditor::sceneMouseMoved(QGraphicsSceneMouseEvent *event)
{
    if (handMode)
        return;
    const QPointF at = event->scenePos();
    if (pendingPicture) {
        // The pending picture follows the cursor, and the nearest free path point within reach is
        // tinted as the place offerPathAttachment would use.
        pendingPicture->setCentre(at.x(), at.y());
        statusLabel->setText(pendingPicture->description());
        if (!pendingPicture->scene())
            scene->addItem(pendingPicture);
        host->markNearestFreePoint(at.x(), at.y());
    } else if (newPathMode) {
        showPosition(at.x(), at.y());
    }
}

void Tmpl10SceneEditor::sceneMouseReleased()
{
    if (!handMode)
        return;
    // One press and release use the hand up; armHand must be called again for the next scroll.
    handMode = false;
    view->setDragMode(QGraphicsView::NoDrag);
    background->setCursor(savedCursor);
}

void Tmpl10SceneEditor::selectPicture(Tmpl10Img *picture)
{
    clearSelection();
    // placeHandles reads selectedPicture, so it is set after clearSelection has nulled it. The
    // handles are placed before they are shown, so they do not appear at their former place.
    selectedPicture = picture;
    placeHandles();
    setHandlesVisible(true);
    controls.delButton->setEnabled(true);
}

void Tmpl10SceneEditor::selectPoint(Tmpl10Point *point)
{
    clearSelection();
    // A new press starts a new gesture: with drawnPoint null, the next drawing drag creates a
    // point again.
    drawnPoint = nullptr;
    markPoint(point);
    showPosition(point->pos().x(), point->pos().y());
    controls.delButton->setEnabled(true);
}

void Tmpl10SceneEditor::markPoint(Tmpl10Point *point)
{
    // The old point turns white unless it is the one being marked. The argument must not be null,
    // unlike that of tmpl10Whiten.
    if (selectedPoint && selectedPoint != point)
        tmpl10Whiten(selectedPoint);
    selectedPoint = point;
    point->setBrush(QBrush(QColor(0, 0, 0, 255)));
}

void Tmpl10SceneEditor::clearSelection()
{
    // The status text is emptied here, so callers that show a position or a picture's description
    // do it afterwards.
    statusLabel->setText(QString());
    controls.delButton->setEnabled(false);
    tmpl10Whiten(selectedPoint);
    selectedPoint = nullptr;
    if (selectedPicture) {
        // The point under a selected path picture may be tinted and returns to white;
        // picturePoint() may give null, which tmpl10Whiten accepts.
        if (selectedPicture->path)
            tmpl10Whiten(selectedPicture->path->picturePoint());
        delete selectedPicture->rotationMark;
        selectedPicture->rotationMark = nullptr;
        selectedPicture = nullptr;
    }
    setHandlesVisible(false);
}

// One line item is shared by two points: the older one holds it as lineToNewer, the newer one as
// lineToOlder. Whoever removes it must delete it once and fix both pointers.
void Tmpl10SceneEditor::addLine(Tmpl10Point *a, Tmpl10Point *b, bool aIsOlder)
{
    auto *line = new QGraphicsLineItem(QLineF(a->pos(), b->pos()));
    // Above the rotation mark at 3 and below the points at 5, so a line does not cover its end
    // points.
    line->setZValue(4);
    scene->addItem(line);
    if (aIsOlder) {
        a->lineToNewer = line;
        b->lineToOlder = line;
    } else {
        a->lineToOlder = line;
        b->lineToNewer = line;
    }
}

Tmpl10Path *Tmpl10SceneEditor::newPath(double x, double y)
{
    auto *path = new Tmpl10Path;
    path->init();
    // The walk runs over the links themselves, so an empty list needs no case of its own: end then
    // still points to paths.
    Tmpl10Path **end = &paths;
    while (*end)
        end = &(*end)->next;
    *end = path;
    auto *point = new Tmpl10Point(host, path, x, y, zoom);
    scene->addItem(point);
    path->head = point;
    return path;
}

// The new point becomes the head. A path without points gets it with no neighbour and no line.
Tmpl10Point *Tmpl10SceneEditor::appendPoint(Tmpl10Path *path, double x, double y)
{
    auto *point = new Tmpl10Point(host, path, x, y, zoom);
    scene->addItem(point);
    Tmpl10Point *old = path->head;
    if (old) {
        point->older = old;
        old->newer = point;
        addLine(old, point, true);
    }
    path->head = point;
    return point;
}

void Tmpl10SceneEditor::dragPoint(QGraphicsSceneMouseEvent *event)
{
    Tmpl10Point *selected = selectedPoint;
    if (!selected)
        return;
    // Drawing means the right button alone, or Shift or Ctrl with whichever button is held.
    const bool drawing = event->buttons() == Qt::RightButton
                         || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // The first drawing move creates a point, and the later moves of the same gesture shift that
    // point, since markPoint has made it the selected one.
    if (drawnPoint || !drawing) {
        const QPointF d = event->scenePos() - event->lastScenePos();
        selected->movePoint(d.x(), d.y());
    } else {
        // event->pos() is relative to the dragged point, so with the point at (100, 100) and an
        // offset of (5, 0) the new one lands at (105, 100).
        const QPointF at = selected->pos() + event->pos();
        Tmpl10Path *path = selected->path;
        Tmpl10Point *created = nullptr;
        // A middle point gets the new one behind it in the direction of travel. With A the oldest,
        // C the head and B dragged, startAtHead 0 gives A, B, new, C, and startAtHead 1 gives A,
        // new, B, C.
        if (selected->newer && selected->older) {
            created = new Tmpl10Point(host, path, at.x(), at.y(), zoom);
            scene->addItem(created);
            if (!path->startAtHead) {
                Tmpl10Point *n = selected->newer;
                // The existing line is shortened to end at the new point and stays with the
                // dragged one; addLine then draws the other half and sets the remaining line
                // pointers.
                QGraphicsLineItem *joined = selected->lineToNewer;
                selected->newer = created;
                created->older = selected;
                created->newer = n;
                n->older = created;
                created->lineToOlder = joined;
                joined->setLine(QLineF(selected->pos(), created->pos()));
                addLine(created, n, true);
            } else {
                Tmpl10Point *o = selected->older;
                // The mirror case: the line to the older neighbour is kept for the new point and
                // the dragged one, and the missing line goes to the older side.
                QGraphicsLineItem *joined = selected->lineToOlder;
                o->newer = created;
                created->older = o;
                created->newer = selected;
                selected->older = created;
                created->lineToNewer = joined;
                joined->setLine(QLineF(selected->pos(), created->pos()));
                addLine(o, created, true);
            }
        } else if (selected->newer) {
            // The oldest point of a longer path grows backwards: the new point becomes the oldest
            // and the head stays.
            created = new Tmpl10Point(host, path, at.x(), at.y(), zoom);
            scene->addItem(created);
            created->newer = selected;
            selected->older = created;
            addLine(created, selected, true);
        } else {
            // The head, or the sole point of a path, grows forwards through a new head.
            created = appendPoint(path, at.x(), at.y());
        }
        drawnPoint = created;
        markPoint(created);
        controls.delButton->setEnabled(true);
    }
    // Read through selectedPoint, because markPoint may have replaced the point held in selected.
    showPosition(selectedPoint->pos().x(), selectedPoint->pos().y());
}

void Tmpl10SceneEditor::editPath(Tmpl10Point *point)
{
    if (!point || !point->path)
        return;
    Tmpl10Path *path = point->path;
    // The role is seen from the travel: with startAtHead 0 the head is the end (1) and the oldest
    // point the start (0), with startAtHead 1 the reverse. A middle or sole point keeps -1.
    int role = -1;
    const bool isHead = point == path->head && point->older;
    const bool isOldest = !point->older && point->newer;
    if (isHead)
        role = path->startAtHead ? 0 : 1;
    else if (isOldest)
        role = path->startAtHead ? 1 : 0;
    Tmpl10PathOpts dialog(path->speed, role, hostWidget);
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return;
    path->speed = dialog.speed;
    // Without a role the dialog's isEnd says nothing about the path, so the direction stays as it
    // was; the speed applies in either case.
    if (role < 0)
        return;
    // The choice is turned back into a statement about the head: calling the head the start gives
    // 1, calling the oldest point the start gives 0.
    const bool chosenStart = dialog.isEnd == 0;
    if (isHead)
        path->startAtHead = chosenStart ? 1 : 0;
    else
        path->startAtHead = chosenStart ? 0 : 1;
}

void Tmpl10SceneEditor::handlePressed(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event)
{
    // The spot inside the handle that was grabbed; handleDragged compares the cursor with it.
    grabX = event->scenePos().x() - handle->pos().x();
    grabY = event->scenePos().y() - handle->pos().y();
}

int Tmpl10SceneEditor::handleIndex(const Tmpl10GRI *handle) const
{
    for (int i = 0; i < 8; ++i) {
        if (handles[i] == handle)
            return i;
    }
    return -1;
}

// Each move is handled as a small step from the present size: choose the axis, decide whether the
// step counts, compute a box, fit the picture into it and put the picture and handles back in
// place.
void Tmpl10SceneEditor::handleDragged(Tmpl10GRI *handle, QGraphicsSceneMouseEvent *event)
{
    Tmpl10Img *picture = selectedPicture;
    const int which = handleIndex(handle);
    if (!picture || which < 0)
        return;
    const int W = picture->pixmap().width();
    const int H = picture->pixmap().height();
    const int MW = picture->maxWidth;
    const int MH = picture->maxHeight;
    const double dx = event->scenePos().x() - event->lastScenePos().x();
    const double dy = event->scenePos().y() - event->lastScenePos().y();
    const double gx = event->scenePos().x() - handle->pos().x();
    const double gy = event->scenePos().y() - handle->pos().y();

    int edge = which;
    if (which == TopLeft || which == TopRight || which == BottomLeft || which == BottomRight) {
        // A corner follows one axis, weighted by the maximum size. With a maximum of 400 by 200, a
        // move of (3, 7) compares 1200 with 1400 and acts as Top or Bottom; (3, 5) compares 1200
        // with 1000 and acts as Left or Right, as does a tie.
        const bool horizontal = std::abs(int(MW * dx)) < std::abs(int(MH * dy));
        if (horizontal)
            edge = (which == TopLeft || which == TopRight) ? Top : Bottom;
        else
            edge = (which == TopLeft || which == BottomLeft) ? Left : Right;
    }
    const bool vertical = edge == Top || edge == Bottom;
    const double d = vertical ? dy : dx;
    const double grab = vertical ? grabY : grabX;
    const double now = vertical ? gy : gx;
    // A step counts once the cursor is level with the grabbed spot or beyond it in the direction
    // of the move. If the size hit a limit and the cursor ran on to 10 while the grab was at 2,
    // moving back is ignored until the cursor reaches the handle again.
    bool counts = false;
    if (d < 0)
        counts = grab >= now;
    else if (d > 0)
        counts = now >= grab;

    int tw = W;
    int th = H;
    if (counts) {
        const bool growing = ((edge == Top || edge == Left) && d < 0) || ((edge == Bottom || edge == Right) && d > 0);
        const double ad = std::fabs(d);
        const bool onPath = picture->path != nullptr;
        const int size = vertical ? H : W;
        const int largest = vertical ? MH : MW;
        int target;
        if (growing) {
            // A path picture keeps its centre, so both sides move and the step counts twice: size
            // 100 dragged by 3 gives 106 on a path and 103 off it, up to the maximum.
            target = qMin(size + int((onPath ? 2 * ad : ad) + 0.5), largest);
        } else if (onPath) {
            // Shrinking on a path stops 4 pixels from the centre on either side: size 100 dragged
            // by 60 takes off 2 * 46 and leaves 8. Below 8 pixels nothing more is taken off.
            const double half = size / 2;
            target = size - int(2 * qMax(0.0, qMin(half - 4, ad)) + 0.5);
        } else {
            target = ad >= size - 1 ? 1 : size - int(ad + 0.5);
        }
        target = qMax(1, target);
        // The dragged side alone limits growth, so the other side of the box opens to its maximum;
        // when shrinking, it stays at its present size. A 100 by 50 picture with a maximum of 400
        // by 200, widened by 20, gets a box of 120 by 200.
        if (vertical) {
            th = target;
            tw = growing ? MW : W;
        } else {
            tw = target;
            th = growing ? MH : H;
        }
    }

    const QPointF oldPos = picture->pos();
    picture->resizeTo(tw, th);
    // A fit that rounds a side to nothing is widened a pixel at a time.
    for (int guard = 0; guard < 4096 && !picture->source.isNull()
                        && (picture->pixmap().width() == 0 || picture->pixmap().height() == 0);
         ++guard) {
        if (tw < MW) {
            // Compares tw / MW with th / MH without dividing, in 64 bits against overflow, and
            // grows the tighter side. With a maximum of 1000 by 10 and a box of 40 by 1, 400 is
            // less than 1000, so the width grows.
            const qint64 lhs = qint64(MH) * tw;
            const qint64 rhs = qint64(MW) * th;
            if (th >= MH || lhs < rhs)
                ++tw;
            else if (lhs > rhs)
                ++th;
            else if (tw <= th)
                ++th;
            else
                ++tw;
        } else if (th < MH) {
            ++th;
        } else {
            // Both sides are at their maximum, so a larger box is not possible.
            break;
        }
        picture->resizeTo(tw, th);
    }

    const int w = picture->pixmap().width();
    const int h = picture->pixmap().height();
    if (picture->path) {
        // The centre comes from the position and size before the resize, which keeps the picture
        // on its point.
        picture->setCentre(oldPos.x() + W / 2, oldPos.y() + H / 2);
    } else {
        // Off a path the side or corner opposite the handle stays put. TopLeft from 100 by 50 to
        // 80 by 40 shifts by (20, 10), which holds the bottom-right corner; Right and BottomRight
        // need no shift in x. The grabbed handle decides here, not the axis in edge.
        double mx = 0;
        double my = 0;
        switch (which) {
        case TopLeft: mx = W - w; my = H - h; break;
        case Top: mx = W / 2 - w / 2; my = H - h; break;
        case TopRight: my = H - h; break;
        case Left: mx = W - w; my = H / 2 - h / 2; break;
        case Right: my = H / 2 - h / 2; break;
        case BottomLeft: mx = W - w; break;
        case Bottom: mx = W / 2 - w / 2; break;
        default: break;
        }
        picture->moveWithMark(mx, my);
    }
    // The handles must follow at once, because the next move measures the cursor against their
    // position.
    placeHandles();
}

void Tmpl10SceneEditor::setHandlesVisible(bool visible)
{
    for (Tmpl10GRI *handle : handles)
        handle->setVisible(visible);
}

void Tmpl10SceneEditor::placeHandles()
{
    Tmpl10Img *picture = selectedPicture;
    if (!picture)
        return;
    const double x = picture->pos().x();
    const double y = picture->pos().y();
    const int w = picture->pixmap().width();
    const int h = picture->pixmap().height();
    // Handles lie outside the picture. For one at (10, 20) sized 100 by 50, Top goes to (58, 15)
    // and BottomRight to (110, 70).
    handles[Top]->setPos(x + w / 2 - 2, y - 5);
    handles[Bottom]->setPos(x + w / 2 - 2, y + h);
    handles[Left]->setPos(x - 5, y + h / 2 - 2);
    handles[Right]->setPos(x + w, y + h / 2 - 2);
    handles[TopLeft]->setPos(x - 5, y - 5);
    handles[BottomRight]->setPos(x + w, y + h);
    handles[BottomLeft]->setPos(x - 5, y + h);
    handles[TopRight]->setPos(x + w, y - 5);
    showPictureInfo(picture);
}

void Tmpl10SceneEditor::markNearestFreePoint(double x, double y)
{
    Tmpl10Point *best = nullptr;
    double bestDistance = 0;
    for (Tmpl10Path *path = paths; path; path = path->next) {
        // A path that already carries a picture is passed over, so a path is not offered a second
        // one.
        if (path->picturePoint())
            continue;
        double distance = 0;
        Tmpl10Point *point = path->nearestPoint(x, y, distance);
        if (point && (!best || distance < bestDistance)) {
            best = point;
            bestDistance = distance;
        }
    }
    // The limit is a squared distance in scene units, about 14 units: an offset of (10, 10) gives
    // 200 and still counts, (11, 9) gives 202 and does not.
    if (best && bestDistance <= 200) {
        if (best == markedPoint)
            return;
        tmpl10Whiten(markedPoint);
        markedPoint = best;
        tmpl10HalfBlack(markedPoint);
        return;
    }
    // Out of reach the mark is dropped, and offerPathAttachment then returns false without asking.
    tmpl10Whiten(markedPoint);
    markedPoint = nullptr;
}

bool Tmpl10SceneEditor::offerPathAttachment(Tmpl10Img *picture)
{
    if (!markedPoint)
        return false;
    const int answer = prompts::warning(hostWidget, Tmpl10PathOpts::tr("Přiřazení k cestě"),
                                        Tmpl10PathOpts::tr("Přiřadit obrázek k cestě?"),
                                        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        tmpl10Whiten(markedPoint);
        markedPoint = nullptr;
        return false;
    }
    Tmpl10Point *point = markedPoint;
    // Cleared before the point takes the picture, so that a later markNearestFreePoint does not
    // whiten it as an outdated mark.
    markedPoint = nullptr;
    picture->removeRotation();
    point->attachPicture(picture);
    // Selecting comes before the tint: if this picture was already selected, clearSelection
    // whitens the point that now carries it.
    host->selectPicture(picture);
    // The point stays marked as the point of a path picture.
    tmpl10HalfBlack(point);
    return true;
}

void Tmpl10SceneEditor::showPictureInfo(Tmpl10Img *picture)
{
    statusLabel->setText(picture->description());
}

void Tmpl10SceneEditor::showPosition(double x, double y)
{
    statusLabel->setText(QStringLiteral("%1, %2").arg(tmpl10EditorNumber(x), tmpl10EditorNumber(y)));
}

int Tmpl10SceneEditor::stackingFlags(Tmpl10Img *picture)
{
    int flags = 0;
    // The list head is the bottom-most picture and a null next marks the top-most. The middle one
    // of three gives 3, a sole picture 0.
    if (pictures && pictures != picture)
        flags |= 1;
    if (picture->next)
        flags |= 2;
    return flags;
}

// The picture must not be in the list already, or its link would lead back to itself; bringToFront
// removes it first.
void Tmpl10SceneEditor::appendPicture(Tmpl10Img *picture)
{
    picture->next = nullptr;
    Tmpl10Img **end = &pictures;
    while (*end)
        end = &(*end)->next;
    *end = picture;
}

// A picture that is not in the list, such as a pending one, changes nothing.
void Tmpl10SceneEditor::removePicture(Tmpl10Img *picture)
{
    for (Tmpl10Img **at = &pictures; *at; at = &(*at)->next) {
        if (*at == picture) {
            *at = picture->next;
            picture->next = nullptr;
            return;
        }
    }
}

void Tmpl10SceneEditor::bringToFront(Tmpl10Img *picture)
{
    // Qt can put an item before a sibling but has no call for after it, so the pictures above are
    // put under this one in turn, lowest first. Their own order survives: P, A, B becomes A, P, B
    // and then A, B, P.
    for (Tmpl10Img *ahead = picture->next; ahead; ahead = ahead->next)
        ahead->stackBefore(picture);
    removePicture(picture);
    appendPicture(picture);
    picture->update();
}

void Tmpl10SceneEditor::sendToBack(Tmpl10Img *picture)
{
    // One call suffices, since nothing lies under the list head. The list is then changed to match
    // the scene's order.
    if (pictures && pictures != picture)
        picture->stackBefore(pictures);
    removePicture(picture);
    picture->next = pictures;
    pictures = picture;
    picture->update();
}

void Tmpl10SceneEditor::zoomIn()
{
    view->setFocus();
    zoom *= tmpl10ZoomStep;
    applyZoom();
    controls.zoomMinusButton->setEnabled(true);
}

void Tmpl10SceneEditor::zoomOut()
{
    // The Ctrl wheel calls the host's zoom slot without the button, so the button's disabled state
    // has to be tested here.
    if (!controls.zoomMinusButton->isEnabled())
        return;
    view->setFocus();
    zoom /= tmpl10ZoomStep;
    applyZoom();
    // Zooming out ends once the 768-unit page is at most one pixel high; zoomIn enables the button
    // again.
    if (768 * zoom <= 1)
        controls.zoomMinusButton->setEnabled(false);
}

void Tmpl10SceneEditor::applyZoom()
{
    const QRect r = view->contentsRect();
    const double vw = r.width();
    const double vh = r.height();
    double fit;
    bool fits;
    // The tighter side decides the fitting zoom, and a zoom within 5 percent of it is replaced by
    // it. In an 800 by 600 view the fit is 0.78125: zoom 0.8 gives 615 pixels, 15 off and under
    // the limit of 30, so it becomes the fit. Zoom 0.85 gives 653 and goes to snapScale.
    if (vh * 1024 > vw * 768) {
        fit = vw / 1024;
        fits = std::fabs(std::ceil(1024 * zoom) - vw) < 0.05 * vw;
    } else {
        fit = vh / 768;
        fits = std::fabs(std::ceil(768 * zoom) - vh) < 0.05 * vh;
    }
    zoom = fits ? fit : snapScale(zoom);
    // scale() multiplies the present transform, so that is reset first; zoom is the absolute
    // factor.
    view->resetTransform();
    view->scale(zoom, zoom);
    for (QGraphicsItem *item : scene->items()) {
        if (auto *point = dynamic_cast<Tmpl10Point *>(item))
            point->setZoom(zoom);
    }
}

void Tmpl10SceneEditor::startNewPath()
{
    // Deleting a picture also takes it out of the scene, and null is harmless. Placing a picture
    // and starting a path thus exclude each other.
    delete pendingPicture;
    pendingPicture = nullptr;
    clearSelection();
    newPathMode = true;
    background->setCursor(Qt::CrossCursor);
}

void Tmpl10SceneEditor::chooseNewPicture()
{
    // The modes end before the file dialog opens, so cancelling it leaves a plain scene with
    // nothing pending or selected.
    delete pendingPicture;
    pendingPicture = nullptr;
    clearSelection();
    newPathMode = false;
    background->setCursor(hostWidget->cursor());
    const QString file = prompts::getOpenFileName(
        hostWidget, QCoreApplication::translate("vq::Tmpl10Dialog", "Zvol obrázek"), prompts::imageFileDialogPath(),
        QCoreApplication::translate("vq::Tmpl10Dialog", "Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    newPicture(file);
}

void Tmpl10SceneEditor::newPicture(const QString &file)
{
    if (file.isEmpty())
        return;
    // Expects no other picture to be pending, as chooseNewPicture sees to. Until the press that
    // places it, this one is missing from the picture list.
    pendingPicture = new Tmpl10Img(host, file, false, 100, 100, 0, 0, false, false, false,
                                   tmpl10ImageSrc(file, folder));
    // Shown at once in the middle of what the view shows, so the author sees
    // the picture and is told that a click on the scene puts it there.
    const QPointF middle = view->mapToScene(view->viewport()->rect().center());
    pendingPicture->setCentre(middle.x(), middle.y());
    scene->addItem(pendingPicture);
    statusLabel->setText(QCoreApplication::translate("vq::Tmpl10Dialog",
                                                     "Klikněte do scény tam, kde má obrázek být."));
}

void Tmpl10SceneEditor::deletePictureItem(Tmpl10Img *picture)
{
    // Clears the list link, the selection and the mark that may refer to the picture before it is
    // deleted. The picture pointer of the carrying point is the caller's concern.
    removePicture(picture);
    if (selectedPicture == picture)
        selectedPicture = nullptr;
    if (markedPoint && markedPoint->picture == picture)
        markedPoint = nullptr;
    delete picture;
}

void Tmpl10SceneEditor::deletePoint(Tmpl10Point *p)
{
    Tmpl10Path *path = p->path;
    Tmpl10Point *o = p->older;
    Tmpl10Point *n = p->newer;
    if (markedPoint == p)
        markedPoint = nullptr;
    if (drawnPoint == p)
        drawnPoint = nullptr;
    // Cleared before the point is deleted, or markPoint(next) would whiten a deleted point.
    selectedPoint = nullptr;
    Tmpl10Point *next = nullptr;
    // The sole point takes its picture and the path record with it.
    if (!o && !n) {
        if (p->picture)
            deletePictureItem(p->picture);
        for (Tmpl10Path **at = &paths; *at; at = &(*at)->next) {
            if (*at == path) {
                *at = path->next;
                break;
            }
        }
        delete p;
        delete path;
        statusLabel->setText(QString());
        controls.delButton->setEnabled(false);
        return;
    }
    if (!o) {
        // At an end the one neighbour takes over and the shared line goes; removing the newest
        // point also moves the head to the older one.
        next = n;
        delete p->lineToNewer;
        n->older = nullptr;
        n->lineToOlder = nullptr;
    } else if (!n) {
        next = o;
        delete p->lineToOlder;
        o->newer = nullptr;
        o->lineToNewer = nullptr;
        path->head = o;
    } else {
        // Between two neighbours the nearer one takes over, by squared distance: with the older 5
        // units away (25) and the newer 6 (36), the older wins; a tie goes to the newer.
        const QPointF po = o->pos() - p->pos();
        const QPointF pn = n->pos() - p->pos();
        const double dO = po.x() * po.x() + po.y() * po.y();
        const double dN = pn.x() * pn.x() + pn.y() * pn.y();
        next = dO < dN ? o : n;
        delete p->lineToOlder;
        // Of the two lines one is deleted and the other is stretched from the older to the newer
        // neighbour, so both again share one line.
        QGraphicsLineItem *joined = p->lineToNewer;
        joined->setLine(QLineF(o->pos(), n->pos()));
        o->newer = n;
        o->lineToNewer = joined;
        n->older = o;
        n->lineToOlder = joined;
    }
    if (p->picture) {
        // The picture outlives its point and jumps to the centre of the neighbour that takes over.
        Tmpl10Img *picture = p->picture;
        p->picture = nullptr;
        next->attachPicture(picture);
    }
    delete p;
    markPoint(next);
    showPosition(next->pos().x(), next->pos().y());
}

void Tmpl10SceneEditor::deleteSelected()
{
    if (selectedPoint) {
        // A selected point is deleted before a selected picture is considered.
        deletePoint(selectedPoint);
        return;
    }
    if (!selectedPicture)
        return;
    Tmpl10Img *picture = selectedPicture;
    if (picture->path) {
        Tmpl10Point *carrier = picture->path->picturePoint();
        if (carrier) {
            // Without this the path would hold a deleted picture; with it the path counts as free
            // and can be offered another one. The points and lines remain.
            carrier->picture = nullptr;
            tmpl10Whiten(carrier);
        }
    }
    deletePictureItem(picture);
    selectedPicture = nullptr;
    setHandlesVisible(false);
    statusLabel->setText(QString());
    controls.delButton->setEnabled(false);
}

void Tmpl10SceneEditor::armHand()
{
    view->setFocus();
    // Arming twice must not save the open hand as the cursor to restore.
    if (handMode)
        return;
    handMode = true;
    savedCursor = background->cursor();
    background->setCursor(Qt::OpenHandCursor);
}

void Tmpl10SceneEditor::updateHandButton()
{
    // A scroll bar with nothing to scroll has a maximum of 0.
    controls.handButton->setEnabled(view->horizontalScrollBar()->maximum() != 0
                                    || view->verticalScrollBar()->maximum() != 0);
}

void Tmpl10SceneEditor::paintBackground(const QColor &color, const QPixmap *picture)
{
    QPixmap canvas(1024, 768);
    canvas.fill(color);
    if (picture && !picture->isNull()) {
        QPainter painter(&canvas);
        // Centred and not scaled: an 800 by 600 picture goes to (112, 84), while one 1224 wide
        // starts at -100 and loses 100 pixels on either side.
        painter.drawPixmap((1024 - picture->width()) / 2, (768 - picture->height()) / 2, *picture);
    }
    background->setPixmap(canvas);
}

// An empty string means that nothing is missing. A carrying path with one point is reported first,
// in list order, before the lack of a picture on a path.
QString Tmpl10SceneEditor::missingContent() const
{
    // The player ends when every picture on a path has reached its end;
    // paths without a picture are left out.
    bool carried = false;
    for (const Tmpl10Path *path = paths; path; path = path->next) {
        if (!path->picturePoint())
            continue;
        carried = true;
        if (path->pointCount() >= 2)
            continue;
        // A picture dragged by hand follows the segment to its second point;
        // one sent off by a click would be at its end before it moved.
        if (host->mode() == QLatin1String("move"))
            return QCoreApplication::translate("Tmpl10SceneEditor",
                                               "Cesta s obrázkem má jen jeden bod: v režimu \"Ruční přesun\" jí "
                                               "přidejte bod, ke kterému žák obrázek dotáhne.");
        return QCoreApplication::translate("Tmpl10SceneEditor",
                                           "Cesta s obrázkem má jen jeden bod: přidejte jí bod, ke kterému "
                                           "obrázek po kliknutí doletí.");
    }
    if (!carried)
        return QCoreApplication::translate("Tmpl10SceneEditor",
                                           "Ve scéně není žádný obrázek na cestě: vytvořte cestu tlačítkem "
                                           "\"Nová cesta\" a postavte na ni obrázek tlačítkem \"Nový obrázek\".");
    return QString();
}

} // namespace vq
