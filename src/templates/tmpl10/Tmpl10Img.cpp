/*
 * Builds a picture item from a file, lets the mouse drag, turn and attach it, and writes it as a
 * line of the configuration. A press selects it and chooses between dragging and turning, moves
 * carry that out, and a release ends the turn or snaps a picture with a path to a point. The
 * checks of the menu actions are the record of whether it turns, moves or blocks, and their slots
 * keep turning apart from the other two. Sizes are scaled from source, and the rotation centre
 * from a reference size. The last two functions convert between file paths and references.
 */
#include "templates/tmpl10/Tmpl10Img.h"

#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "templates/tmpl10/Tmpl10ImgOpts.h"
#include "templates/tmpl10/Tmpl10Parent.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10RotMark.h"
#include "tools/InstrumentGeometry.h"
#include "util/Folders.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMessageBox>

#include <cmath>

namespace vq {

namespace {

// A vector this short has no usable direction, so mouseMoveEvent takes no angle from it.
bool tmpl10ImgNullVector(const QPointF &v)
{
    return std::fabs(v.x()) <= 1e-12 && std::fabs(v.y()) <= 1e-12;
}

// Six significant digits, so 123.456789 becomes 123.457.
QString tmpl10ImgNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// The value goes in unescaped; a caller with free text must escape it first, as imageElementXml
// does for src.
QString tmpl10ImgAttribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

} // namespace

Tmpl10Img::Tmpl10Img(Tmpl10Parent *host, const QString &filePath, bool scaleUp, int width, int height,
                     double rotDx, double rotDy, bool rotatable, bool movable, bool blocker, const QString &src)
    : host(host)
{
    int w = width;
    int h = height;
    // A given centre is measured in a picture of width by height; without one the middle serves.
    if (rotatable) {
        this->rotDx = rotDx;
        this->rotDy = rotDy;
    } else {
        this->rotDx = w * 0.5;
        this->rotDy = h * 0.5;
    }
    // rotDx and rotDy mean something only together with this size. It stays as requested even when
    // the picture is shown smaller, and rotationCentre() makes up the difference.
    refWidth = w;
    refHeight = h;
    // The limit is 1024 by 768 unless more was asked for: a width of 800 gives 1024, a width of
    // 1500 stays 1500.
    maxWidth = w > 1023 ? w : 1024;
    maxHeight = h > 767 ? h : 768;

    setTransformationMode(Qt::SmoothTransformation);
    this->filePath = filePath;
    const QFileInfo info(filePath);
    // Path, time and size together tell storeSource whether two pictures come from the same file.
    lastModified = info.lastModified();
    fileSize = info.size();
    this->src = src;

    // An empty path or a failed read leaves source null; the item then shows nothing and keeps the
    // limits set above.
    const QImage loaded = filePath.isEmpty() ? QImage() : readLimitedImage(filePath, maxPicturePixels());
    source = QPixmap::fromImage(loaded);
    if (!source.isNull()) {
        // With scaleUp a source smaller in both directions is enlarged to the requested box.
        // Otherwise the box shrinks to the source: a 100 by 50 file asked for at 200 by 200 is
        // shown at 100 by 50.
        if (scaleUp) {
            if (w > source.width() && h > source.height())
                source = scalePixmap(source, w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        } else {
            w = qMin(w, source.width());
            h = qMin(h, source.height());
        }
        if (source.width() > maxWidth || source.height() > maxHeight)
            source = scalePixmap(source, maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // From here on the limits are the size of source itself, so showing the picture within
        // them never enlarges it.
        maxWidth = source.width();
        maxHeight = source.height();
        if (source.width() == w && source.height() == h)
            setPixmap(source);
        else
            setPixmap(scalePixmap(source, w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    setZValue(1);
    menu = new QMenu;
    actionRotable = menu->addAction(tr("Umožnit otáčení"));
    actionMovable = menu->addAction(tr("Umožnit přesouvání"));
    actionBlocker = menu->addAction(tr("Blokovat ostatní"));
    actionMoveFront = menu->addAction(tr("Umístit dopředu"));
    actionMoveBack = menu->addAction(tr("Umístit dozadu"));
    actionStartall = menu->addAction(tr("Odletí i ostatní"));
    actionRotable->setCheckable(true);
    actionMovable->setCheckable(true);
    actionBlocker->setCheckable(true);
    actionStartall->setCheckable(true);
    // Set before the slots are connected, so a picture read rotatable shows
    // its mark only from its first press on.
    if (rotatable) {
        // Turning excludes the other two flags, so movable and blocker are ignored for a rotatable
        // picture. Those two may be set together.
        actionRotable->setChecked(true);
    } else {
        actionMovable->setChecked(movable);
        actionBlocker->setChecked(blocker);
    }
    connect(actionRotable, &QAction::toggled, this, &Tmpl10Img::slot_actionRotable_toggled);
    connect(actionMovable, &QAction::toggled, this, &Tmpl10Img::slot_actionMovable_toggled);
    connect(actionBlocker, &QAction::toggled, this, &Tmpl10Img::slot_actionBlocker_toggled);
    connect(actionMoveFront, &QAction::triggered, this, &Tmpl10Img::slot_actionMoveFront_triggered);
    connect(actionMoveBack, &QAction::triggered, this, &Tmpl10Img::slot_actionMoveBack_triggered);
    // This one listens to triggered, not toggled, so the setChecked calls that copy path->startAll
    // into the action do not run the slot.
    connect(actionStartall, &QAction::triggered, this, &Tmpl10Img::slot_actionStartall_triggered);
}

// The mark is a scene item of its own rather than a child, and the menu has no parent, so both are
// deleted here.
Tmpl10Img::~Tmpl10Img()
{
    deleteRotationMark();
    delete menu;
}

bool Tmpl10Img::isRotatable() const
{
    return actionRotable->isChecked();
}

bool Tmpl10Img::isMovable() const
{
    return actionMovable->isChecked();
}

bool Tmpl10Img::isBlocker() const
{
    return actionBlocker->isChecked();
}

// Gives null when the host is not a dialog; message boxes and dialogs then open without a parent.
QWidget *Tmpl10Img::hostDialog() const
{
    return dynamic_cast<QDialog *>(host);
}

void Tmpl10Img::deleteRotationMark()
{
    delete rotationMark;
    rotationMark = nullptr;
}

// Clearing the other two runs their slots with false, which do nothing, so the three slots cannot
// call each other in a circle.
void Tmpl10Img::slot_actionRotable_toggled(bool on)
{
    if (on) {
        actionMovable->setChecked(false);
        actionBlocker->setChecked(false);
        showRotationMark();
    } else {
        deleteRotationMark();
    }
}

void Tmpl10Img::slot_actionMovable_toggled(bool on)
{
    if (on)
        actionRotable->setChecked(false);
}

void Tmpl10Img::slot_actionBlocker_toggled(bool on)
{
    if (on)
        actionRotable->setChecked(false);
}

void Tmpl10Img::slot_actionMoveFront_triggered()
{
    host->bringToFront(this);
}

void Tmpl10Img::slot_actionMoveBack_triggered()
{
    host->sendToBack(this);
}

void Tmpl10Img::slot_actionStartall_triggered()
{
    if (!path)
        return;
    // In this mode the flag may not change, so the check that the click has just flipped is put
    // back to the path's value.
    if (host->mode() == QLatin1String("move")) {
        prompts::warning(hostDialog(), tr("Nelze měnit"), tr("V tomto modu není tento příznak definovaný."),
                         QMessageBox::Ok);
        actionStartall->setChecked(path->startAll);
        return;
    }
    path->startAll = actionStartall->isChecked();
}

void Tmpl10Img::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // On a path the picture offers only the path's own flag; the flags for turning, moving and
    // blocking are for a picture that stands free.
    const bool onPath = path != nullptr;
    actionRotable->setVisible(!onPath);
    actionMovable->setVisible(!onPath);
    actionBlocker->setVisible(!onPath);
    actionStartall->setVisible(onPath);
    if (onPath) {
        actionStartall->setChecked(path->startAll);
        actionStartall->setEnabled(host->mode() != QLatin1String("move"));
    }
    // Bit 2 allows moving to the front and bit 1 moving to the back; 3 allows both and 0 neither.
    const int flags = host->stackingFlags(this);
    actionMoveFront->setEnabled(flags & 2);
    actionMoveBack->setEnabled(flags & 1);
    menu->exec(event->screenPos());
    event->accept();
}

void Tmpl10Img::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    host->selectPicture(this);
    if (isRotatable()) {
        // A rotatable picture turns when the right button alone is held, or with Shift or Control;
        // any other press drags it.
        rotating = event->buttons() == Qt::RightButton
                   || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (rotating) {
            host->setHandlesVisible(false);
            // setRotation turns about this point, so it must be set before the first move.
            setTransformOriginPoint(rotationCentre());
        }
        showRotationMark();
    } else {
        rotating = false;
    }
    event->accept();
}

void Tmpl10Img::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (rotating) {
        // Both positions are in item coordinates, so the difference of their angles is the turn
        // since the last event. With the rotation at 30 and the angles now 25 and before 10, the
        // new rotation is 45.
        const QPointF origin = transformOriginPoint();
        const QPointF v = event->pos() - origin;
        const QPointF l = event->lastPos() - origin;
        if (tmpl10ImgNullVector(v) || tmpl10ImgNullVector(l))
            return;
        const double angle = rotation() + vectorAngle(v.x(), v.y()) - vectorAngle(l.x(), l.y());
        setRotation(angle);
        if (rotationMark)
            rotationMark->setRotation(angle);
        return;
    }
    const QPointF d = event->scenePos() - event->lastScenePos();
    dragBy(d.x(), d.y());
}

// While dragging, a picture without a path gets the nearest free point marked as a possible place.
// One on a path moves freely until the release snaps it back.
void Tmpl10Img::dragBy(double dx, double dy)
{
    moveWithMark(dx, dy);
    host->placeHandles();
    if (!path) {
        const QPointF c = centre();
        host->markNearestFreePoint(c.x(), c.y());
    }
}

void Tmpl10Img::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (rotating) {
        // Turning in the editor only shows the rotation; nothing is stored.
        setRotation(0);
        if (rotationMark)
            rotationMark->setRotation(0);
        host->setHandlesVisible(true);
        return;
    }
    // The offer may give the picture a path, so path is tested again afterwards; without one the
    // picture stays where it was dropped.
    if (!path)
        host->offerPathAttachment(this);
    if (!path)
        return;
    // Adds the last bit of movement before the nearest point is sought.
    setPos(pos() + (event->pos() - event->lastPos()));
    snapToPath(true);
    host->placeHandles();
}

void Tmpl10Img::snapToPath(bool highlight)
{
    if (!path)
        return;
    // Every point of the path is cleared first, so the picture never stays recorded on its former
    // point when it moves to another.
    for (Tmpl10Point *point = path->head; point; point = point->older) {
        point->picture = nullptr;
        point->setBrush(QBrush(QColor(255, 255, 255, 255)));
    }
    const QPointF c = centre();
    double distance = 0;
    Tmpl10Point *nearest = path->nearestPoint(c.x(), c.y(), distance);
    // Without a nearest point the picture keeps its position and stands on no point.
    if (!nearest)
        return;
    nearest->attachPicture(this);
    if (highlight)
        nearest->setBrush(QBrush(QColor(0, 0, 0, 127)));
}

void Tmpl10Img::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (path) {
        host->editPath(path->picturePoint());
        return;
    }
    const QPointF click = event->pos();
    // A picture not yet rotatable proposes the click as its centre. Both positions passed to the
    // dialog are then equal, and it hides its button for taking over the click.
    const QPointF current = isRotatable() ? rotationCentre() : click;
    Tmpl10ImgOpts dialog(hostDialog(), current.x(), current.y(), click.x(), click.y());
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return;
    if (dialog.ui->checkBox->isChecked()) {
        // When the action was not checked, its slot already shows a mark at the old centre;
        // showRotationMark below replaces it. When it was checked, the slot does not run and that
        // call is the only one.
        actionRotable->setChecked(true);
        const QPointF centrePoint = dialog.rotationCentre();
        rotDx = centrePoint.x();
        rotDy = centrePoint.y();
        // The dialog's numbers refer to the size shown now, so the reference size must change with
        // them. A centre of 30 set at width 100 becomes 60 when the picture is resized to 200.
        refWidth = pixmap().width();
        refHeight = pixmap().height();
        showRotationMark();
    } else {
        removeRotation();
    }
    host->showPictureInfo(this);
}

QPointF Tmpl10Img::centre() const
{
    return pos() + QPointF(pixmap().width() * 0.5, pixmap().height() * 0.5);
}

// The halves are whole numbers here but not in centre(): at width 5, setCentre(10, y) places the
// left edge at 8, and centre() then gives 10.5.
void Tmpl10Img::setCentre(double x, double y)
{
    setPos(x - pixmap().width() / 2, y - pixmap().height() / 2);
    if (rotationMark)
        placeRotationMark();
}

// Scales from source, not from the shown pixmap, so repeated resizing does not add up losses. The
// aspect ratio is kept, so the result can be smaller than w or h; read the real size from
// pixmap().
void Tmpl10Img::resizeTo(int w, int h)
{
    setPixmap(scalePixmap(source, w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (rotationMark)
        placeRotationMark();
}

void Tmpl10Img::moveWithMark(double dx, double dy)
{
    moveBy(dx, dy);
    if (rotationMark)
        rotationMark->moveBy(dx, dy);
}

// Scales the stored centre by shown size over reference size: with rotDx 50 at refWidth 200, a
// picture shown 100 wide has its centre at 25.
QPointF Tmpl10Img::rotationCentre() const
{
    // A picture that shows nothing has no size to scale the centre by.
    const double x = refWidth > 0 ? pixmap().width() * rotDx / refWidth : 0;
    const double y = refHeight > 0 ? pixmap().height() * rotDy / refHeight : 0;
    return QPointF(x, y);
}

void Tmpl10Img::placeRotationMark()
{
    if (!rotationMark)
        return;
    // The mark stands in the scene, so the centre is mapped out of item coordinates, including any
    // current rotation.
    const QPointF at = sceneTransform().map(rotationCentre());
    rotationMark->placeAt(at.x(), at.y());
}

// Makes a fresh mark each time, so it starts unrotated and at the current centre. Outside a scene
// the mark is kept but not shown.
void Tmpl10Img::showRotationMark()
{
    deleteRotationMark();
    rotationMark = new Tmpl10RotMark;
    placeRotationMark();
    if (scene())
        scene()->addItem(rotationMark);
}

void Tmpl10Img::removeRotation()
{
    actionRotable->setChecked(false);
    // Unchecking does this through the slot only if the action was checked. A second call does no
    // harm, as the pointer is null by then.
    deleteRotationMark();
}

void Tmpl10Img::storeSource(const QString &folderPath, QList<Tmpl10Img *> &stored)
{
    if (!src.isEmpty())
        return;
    // Pictures from the same unchanged file share one stored copy, so the list must be the same
    // one for the whole write.
    for (Tmpl10Img *other : qAsConst(stored)) {
        if (other->filePath == filePath && other->lastModified == lastModified && other->fileSize == fileSize) {
            src = other->src;
            return;
        }
    }
    stored.append(this);
    // The text is simply appended, so folderPath must end with a slash.
    const QString folder = folderPath + QStringLiteral("../../images/user_images/");
    if (!makePath(folder))
        return;
    // Saves source, which the constructor may have scaled, rather than copying the file. The
    // reference takes its name from the returned path, and src stays empty when nothing was saved.
    const QString saved = savePixmapToFolder(QFileInfo(filePath).fileName(), source, QDir(folder));
    if (!saved.isEmpty())
        src = QStringLiteral("../../images/user_images/") + QFileInfo(saved).fileName();
}

QString Tmpl10Img::imageElementXml(const QString &folderPath, QList<Tmpl10Img *> &stored)
{
    // Must come first, because it may fill in the src written below.
    storeSource(folderPath, stored);
    QString line = QStringLiteral("<image");
    line += tmpl10ImgAttribute("src", src.toHtmlEscaped());
    line += tmpl10ImgAttribute("left", tmpl10ImgNumber(pos().x()));
    line += tmpl10ImgAttribute("top", tmpl10ImgNumber(pos().y()));
    line += tmpl10ImgAttribute("width", QString::number(pixmap().width()));
    line += tmpl10ImgAttribute("height", QString::number(pixmap().height()));
    if (isRotatable()) {
        // Written at the shown size, matching the width and height above, so reading the line back
        // gives the same reference size.
        const QPointF c = rotationCentre();
        line += tmpl10ImgAttribute("rot_dx", QString::number(qRound(c.x())));
        line += tmpl10ImgAttribute("rot_dy", QString::number(qRound(c.y())));
    } else if (isMovable()) {
        line += tmpl10ImgAttribute("move", QStringLiteral("1"));
    }
    if (isBlocker())
        line += tmpl10ImgAttribute("blocker", QStringLiteral("1"));
    line += QStringLiteral(" />\n");
    return line;
}

QString Tmpl10Img::description() const
{
    QString text = QStringLiteral("%1, %2; %3, %4")
                       .arg(tmpl10ImgNumber(pos().x()), tmpl10ImgNumber(pos().y()),
                            QString::number(pixmap().width()), QString::number(pixmap().height()));
    if (isRotatable()) {
        const QPointF c = pos() + rotationCentre();
        text += tr("   Střed rotace: %1, %2").arg(tmpl10ImgNumber(c.x()), tmpl10ImgNumber(c.y()));
    }
    return text;
}

// The exercise folder is tried before the title's pictures. A file at cats/a.png inside those
// pictures gives "../../images/cats/a.png".
QString tmpl10ImageSrc(const QString &filePath, const QDir &exerciseFolder)
{
    const QString inside = titlecontext::relativeFilePath(filePath, exerciseFolder);
    if (!inside.isEmpty())
        return inside;
    const QDir images(QDir::cleanPath(exerciseFolder.absoluteFilePath(QStringLiteral("../../images"))));
    const QString inImages = titlecontext::relativeFilePath(filePath, images);
    if (!inImages.isEmpty())
        return QStringLiteral("../../images/") + inImages;
    return QString();
}

QString tmpl10TitleFilePath(const QDir &exerciseFolder, const QString &name)
{
    // Only relative names with forward slashes are accepted.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        return QString();
    const QString titleFolder = QDir::cleanPath(exerciseFolder.absoluteFilePath(QStringLiteral("../..")));
    // Cleaning resolves each ".." before the comparison. For an exercise in /t/e/one,
    // "../../images/a.png" becomes "images/a.png", while "../../../x.png" becomes "../x.png" and
    // so points out of the title.
    const QString relative = QDir(titleFolder).relativeFilePath(QDir::cleanPath(exerciseFolder.absoluteFilePath(name)));
    return resolveInside(titleFolder, relative);
}

} // namespace vq

#include "moc_Tmpl10Img.cpp"
