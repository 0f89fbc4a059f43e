#include "app/AppWindow.h"

#include <QMainWindow>

namespace vq {
namespace appwindow {

namespace {

QMainWindow *registeredWindow = nullptr;

} // namespace

QWidget *widget()
{
    return registeredWindow;
}

QMainWindow *mainWindow()
{
    return registeredWindow;
}

bool exists()
{
    return registeredWindow != nullptr;
}

void setWindow(QMainWindow *window)
{
    registeredWindow = window;
}

} // namespace appwindow
} // namespace vq
