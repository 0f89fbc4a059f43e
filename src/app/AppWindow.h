#ifndef VQ_APPWINDOW_H
#define VQ_APPWINDOW_H

class QMainWindow;
class QWidget;

namespace vq {

// The program's main window as a plain Qt window, for code that only needs
// a parent for its own windows and dialogs or a window to dock into.
// The window registers itself when it is made and withdraws when it goes;
// asking never makes one.
namespace appwindow {

// The window; null before it is made and once it is gone.
QWidget *widget();
// The same window where a caller docks into it.
QMainWindow *mainWindow();
bool exists();
void setWindow(QMainWindow *window);

} // namespace appwindow

} // namespace vq

#endif
