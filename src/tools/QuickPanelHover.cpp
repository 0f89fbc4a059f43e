/*
 * Finds the trash button under a global point and gives it the pressed, red look, first taking
 * that look from the button that had it. updateHover hands the point to the main window's panel,
 * hoverAt gathers the candidates anew through trashButtons, and hoveredButton and hovered carry
 * the result from one call to the next until clear() resets them.
 */
#include "tools/QuickPanel.h"

#include "mainwindow/MainWindow.h"
#include "props/ScrollBox.h"

#include <QAction>
#include <QToolButton>
#include <QVariant>

namespace vq {

bool QuickPanel::updateHover(const QPoint &globalPos)
{
    if (!MainWindow::exists())
        return false;
    QuickPanel *panel = MainWindow::instance()->findChild<QuickPanel *>();
    return panel && panel->hoverAt(globalPos);
}

QList<QToolButton *> QuickPanel::trashButtons() const
{
    QList<QToolButton *> buttons;
    QAction *trash = actionNamed("actionDelete");
    if (!trash)
        return buttons;
    if (auto *box = qobject_cast<ScrollBox *>(panel.data()))
        if (QToolButton *button = box->buttonForAction(trash))
            buttons << button;
    // Every shown button of the trash action, such as the one of the trash
    // panel, takes a drop; a hidden button is no target.
    for (QWidget *widget : trash->associatedWidgets()) {
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && !buttons.contains(button))
            buttons << button;
    }
    return buttons;
}

bool QuickPanel::hoverAt(const QPoint &globalPos)
{
    QToolButton *under = nullptr;
    for (QToolButton *button : trashButtons()) {
        if (!button->isVisible())
            continue;
        const QPoint local = button->mapFromGlobal(globalPos);
        // The last pixel is the size minus one: a button 30 wide takes local x from 0 to 29.
        if (local.x() >= 0 && local.y() >= 0 && local.x() <= button->width() - 1
            && local.y() <= button->height() - 1) {
            under = button;
            break;
        }
    }
    // Stands before the early return below, so leaving the trash altogether also restores the old
    // button; one deleted meanwhile reads as null and is skipped.
    if (hoveredButton && hoveredButton != under) {
        hoveredButton->setIcon(normalIcon);
        hoveredButton->setDown(false);
        hoveredButton->setProperty("deleteHover", false);
    }
    if (!under) {
        hoveredButton = nullptr;
        hovered = false;
        return false;
    }
    // Pressed and red while something is held over it.
    if (hoveredButton != under) {
        under->setIcon(hoverIcon);
        under->setDown(true);
        under->setProperty("deleteHover", true);
    }
    hoveredButton = under;
    hovered = true;
    return true;
}

} // namespace vq
