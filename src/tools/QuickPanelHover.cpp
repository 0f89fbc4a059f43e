#include "tools/QuickPanel.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QToolButton>
#include <QVariant>

namespace vq {

bool QuickPanel::updateHover(const QPoint &globalPos)
{
    if (!MainWindow::exists())
        return false;
    QuickPanel *panel = MainWindow::instance()->findChild<QuickPanel *>();
    if (!panel)
        return false;
    const QList<QAction *> actions = panel->panelActions();
    if (actions.isEmpty())
        return false;
    QToolButton *button = nullptr;
    const QList<QWidget *> widgets = actions.first()->associatedWidgets();
    for (QWidget *widget : widgets) {
        button = qobject_cast<QToolButton *>(widget);
        if (button && button->isVisible())
            break;
        button = nullptr;
    }
    if (!button)
        return false;
    const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
    const bool over = area.contains(globalPos);
    if (button->property("deleteHover").toBool() != over) {
        button->setProperty("deleteHover", over);
        button->setDown(over);
    }
    return over;
}

} // namespace vq
