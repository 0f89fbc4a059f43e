/*
 * Picks a colour through a small state machine: a press moves it from 0 to 1, a release on the
 * button to 2 with the mouse grabbed, and the next press reads the pixel and returns it to 0.
 */
#include "props/ColorDropper.h"

#include "mainwindow/MainWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace vq {

ColorDropper::ColorDropper(QWidget *parent)
    : QPushButton(parent)
{
    setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/dropper.png")));
}

ColorDropper::~ColorDropper()
{
    // A dialog closed while picking must not leave the grab behind.
    if (state == 2)
        releaseMouse();
}

void ColorDropper::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class raises the button on release, so it has to run before setDown(true) below.
    QPushButton::mouseReleaseEvent(event);
    if (state != 1)
        return;
    // The area is one pixel larger to the right and below: on a 24x24 button, 0 to 24 counts as
    // inside. A release elsewhere disarms it.
    if (QRect(0, 0, width(), height()).adjusted(0, 0, 1, 1).contains(event->pos())) {
        state = 2;
        grabMouse();
        setDown(true);
    } else {
        state = 0;
    }
}

void ColorDropper::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (state == 0) {
        state = 1;
        return;
    }
    // The grab ends before the signals go out, so a slot that opens a dialog has the mouse free.
    stopPicking();
    pick();
}

void ColorDropper::keyPressEvent(QKeyEvent *event)
{
    if (state == 0) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Other keys are swallowed while armed, so Space cannot click the button.
    if (state == 2 && event->key() == Qt::Key_Escape)
        stopPicking();
}

void ColorDropper::stopPicking()
{
    state = 0;
    releaseMouse();
    setDown(false);
}

// The pixel is read from the main window's own window, not from the screen.
void ColorDropper::pick()
{
    MainWindow *window = MainWindow::instance();
    const QPoint at = window->mapFromGlobal(QCursor::pos());
    QScreen *screen = window->windowHandle() ? window->windowHandle()->screen() : QGuiApplication::primaryScreen();
    const QImage pixel = screen->grabWindow(window->winId(), at.x(), at.y(), 1, 1).toImage();
    // A failed grab is reported as black.
    const QRgb rgb = pixel.isNull() ? qRgb(0, 0, 0) : pixel.pixel(0, 0);
    emit colorDropped(rgb);
    emit colorDropped(QColor::fromRgb(rgb));
}

} // namespace vq

#include "moc_ColorDropper.cpp"
