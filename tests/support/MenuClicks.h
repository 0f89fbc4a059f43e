#ifndef VQTEST_MENUCLICKS_H
#define VQTEST_MENUCLICKS_H

#include <QPoint>
#include <QString>

class QAction;
class QMainWindow;
class QWidget;

namespace vqtest {

// Moves the pointer to the screen point and clicks with xdotool; false with
// the reason in problem when xdotool failed.
bool clickScreenPoint(const QPoint &global, QString *problem);
// The same at the middle of a shown widget.
bool clickWidget(QWidget *widget, QString *problem);
// Chooses the action as a user does: its menu opened from the window's menu
// bar with a click, then a click on its entry. The action is made visible
// and enabled first (the edition may hide it). False with the reason when
// the action is in no menu of the bar or a step failed.
bool chooseFromMenuBar(QMainWindow *window, QAction *action, QString *problem);

} // namespace vqtest

#endif
