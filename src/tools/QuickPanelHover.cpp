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

QToolButton *QuickPanel::trashButton() const
{
    QAction *trash = actionNamed("actionDelete");
    if (!trash)
        return nullptr;
    if (auto *box = qobject_cast<ScrollBox *>(panel.data()))
        if (QToolButton *button = box->buttonForAction(trash))
            return button->isVisible() ? button : nullptr;
    // The last shown button of the trash action, such as the one of the
    // trash panel; a hidden button is no target.
    QToolButton *lastShown = nullptr;
    for (QWidget *widget : trash->associatedWidgets()) {
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && button->isVisible())
            lastShown = button;
    }
    return lastShown;
}

bool QuickPanel::hoverAt(const QPoint &globalPos)
{
    QToolButton *button = trashButton();
    if (hoveredButton && hoveredButton != button) {
        hoveredButton->setIcon(normalIcon);
        hoveredButton->setDown(false);
        hoveredButton->setProperty("deleteHover", false);
        hoveredButton = nullptr;
        hovered = false;
    }
    if (!button)
        return false;
    const QPoint local = button->mapFromGlobal(globalPos);
    const bool over = local.x() >= 0 && local.y() >= 0 && local.x() <= button->width() - 1
                      && local.y() <= button->height() - 1;
    if (over) {
        if (!hovered)
            button->setIcon(hoverIcon);
        hovered = true;
        hoveredButton = button;
    } else if (hovered) {
        button->setIcon(normalIcon);
        hovered = false;
        hoveredButton = nullptr;
    }
    // Pressed and red while something is held over it.
    if (button->isDown() != over)
        button->setDown(over);
    button->setProperty("deleteHover", over);
    return over;
}

} // namespace vq
