/*
 * Shows one item in a grid cell and turns mouse input on it into a click, a drag or a removal.
 * setImage keeps the full picture in storedImage and shows a scaled copy, so later scaling starts
 * from the original. A left press only arms the cell; mouseMoveEvent then either starts a drag or
 * leaves it to the release to emit clicked. Right clicks and finished drags both empty the cell
 * through setImage with a null picture.
 */
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"

#include "app/Prompts.h"
#include "app/ModalSeam.h"

#include <QDrag>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QTransform>

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

const char tmpl22CellPlainStyle[] = "border: 1px solid black; background: white;";
const char tmpl22CellMarkedStyle[] = "border: 2px solid red; background: white;";
// A move shorter than this, on both axes, is still a click.
const int tmpl22DragDistance = 5;

} // namespace

Tmpl22DialogGridLabel::Tmpl22DialogGridLabel(QWidget *parent, Qt::WindowFlags f) : QLabel(parent, f)
{
    setStyleSheet(QLatin1String(tmpl22CellPlainStyle));
    setAlignment(Qt::AlignCenter);
}

bool Tmpl22DialogGridLabel::isEmptyCell() const
{
    return pixmap(Qt::ReturnByValue).isNull();
}

void Tmpl22DialogGridLabel::setImage(const QPixmap &image)
{
    storedImage = image;
    if (image.isNull()) {
        setPixmap(QPixmap());
        itemKind.clear();
        itemAngle = 0;
        name.clear();
        file.clear();
        altFile.clear();
        return;
    }
    // The angle must be set before the picture, since setAngle redraws nothing. An angle of 90
    // rotates by 270 degrees, a quarter turn counterclockwise on screen.
    QPixmap shown = image;
    if (itemAngle != 0)
        shown = shown.transformed(QTransform().rotate(360 - itemAngle), Qt::FastTransformation);
    setPixmap(shown.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Tmpl22DialogGridLabel::markSelected()
{
    setStyleSheet(QLatin1String(tmpl22CellMarkedStyle));
}

void Tmpl22DialogGridLabel::unmarkSelected()
{
    setStyleSheet(QLatin1String(tmpl22CellPlainStyle));
}

void Tmpl22DialogGridLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !storedImage.isNull()) {
        pressX = int(std::lround(event->localPos().x()));
        pressY = int(std::lround(event->localPos().y()));
        pressed = true;
        return;
    }
    if (event->button() != Qt::RightButton || isEmptyCell())
        return;
    // Cells that are not stock are emptied without a question.
    if (stock && !confirmRemoval())
        return;
    setImage(QPixmap());
}

bool Tmpl22DialogGridLabel::confirmRemoval()
{
    const QString text = tr("Smazat položku?");
    const QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (ModalSeam::isActive())
        return prompts::question(nullptr, QString(), text, buttons, QMessageBox::Ok) == QMessageBox::Ok;
    QMessageBox box(QMessageBox::NoIcon, QString(), text, buttons);
    box.setInformativeText(tr("Opravdu chcete smazat tuto položku?"));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void Tmpl22DialogGridLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const int x = int(std::lround(event->localPos().x()));
    const int y = int(std::lround(event->localPos().y()));
    // After a press at (10, 10), a move to (15, 15) is still a click, while (16, 10) starts the
    // drag.
    if (std::abs(x - pressX) <= tmpl22DragDistance && std::abs(y - pressY) <= tmpl22DragDistance)
        return;
    // Cleared before the drag, because exec runs an event loop of its own and a later release must
    // not emit clicked as well.
    pressed = false;
    startDrag();
}

void Tmpl22DialogGridLabel::startDrag()
{
    // Qt deletes the QDrag when the drag is over, and the QDrag owns its QMimeData, so nothing is
    // freed here.
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("tmpl22label"));
    drag->setMimeData(data);
    drag->setPixmap(storedImage.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
    // An ignored drop leaves the item in place; a stock cell keeps it even after a drop.
    if (drag->exec(Qt::MoveAction) != Qt::IgnoreAction && !stock)
        setImage(QPixmap());
}

void Tmpl22DialogGridLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressed) {
        pressed = false;
        emit clicked(this);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void Tmpl22DialogGridLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!storedImage.isNull())
        setPixmap(storedImage.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

} // namespace vq

#include "moc_Tmpl22DialogGridLabel.cpp"
