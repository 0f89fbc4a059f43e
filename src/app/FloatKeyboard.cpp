#include "app/FloatKeyboard.h"

#include "app/Prompts.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace vq {
namespace floatkeyboard {

namespace {

QPointer<QAction> &registeredAction()
{
    static QPointer<QAction> action;
    return action;
}

} // namespace

void setAction(QAction *action)
{
    registeredAction() = action;
}

QAction *action()
{
    return registeredAction().data();
}

void setupButton(QToolButton *button, bool force)
{
    setupButton(button, force, action());
}

void setupButton(QToolButton *button, bool force, QAction *action)
{
    if (!button)
        return;
    if (action && (prompts::isTouchInterface() || force)) {
        button->setDefaultAction(action);
        button->setIconSize(QSize(40, 40));
    } else {
        button->hide();
    }
}

} // namespace floatkeyboard
} // namespace vq
