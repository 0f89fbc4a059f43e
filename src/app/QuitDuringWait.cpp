#include "app/QuitDuringWait.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace vq {

namespace {

QList<QuitDuringWait *> &runningWaits()
{
    static QList<QuitDuringWait *> waits;
    return waits;
}

QPointer<QAction> &waitQuitAction()
{
    static QPointer<QAction> action;
    return action;
}

} // namespace

QuitDuringWait::QuitDuringWait(std::function<void()> end) : end(std::move(end))
{
}

QuitDuringWait::QuitDuringWait(const QList<QWidget *> &windows, std::function<void()> end)
    : QuitDuringWait(std::move(end))
{
    begin(windows);
}

QuitDuringWait::~QuitDuringWait()
{
    finish();
}

QuitDuringWait *QuitDuringWait::whileShown(QWidget *window, std::function<void()> end)
{
    auto *wait = new QuitDuringWait(std::move(end));
    wait->setParent(window);
    window->installEventFilter(wait);
    if (window->isVisible())
        wait->begin({window, window->parentWidget()});
    return wait;
}

void QuitDuringWait::setQuitAction(QAction *action)
{
    waitQuitAction() = action;
}

int QuitDuringWait::endAll()
{
    const QList<QuitDuringWait *> waits = runningWaits();
    int count = 0;
    for (QuitDuringWait *wait : waits) {
        // An end may close another wait's window, and with it that wait.
        if (!runningWaits().contains(wait) || wait->ended)
            continue;
        wait->ended = true;
        ++count;
        if (wait->end)
            wait->end();
    }
    return count;
}

bool QuitDuringWait::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show)
            begin({window, window->parentWidget()});
        else if (event->type() == QEvent::Hide)
            finish();
    }
    return QObject::eventFilter(watched, event);
}

void QuitDuringWait::begin(const QList<QWidget *> &windows)
{
    if (running)
        return;
    running = true;
    runningWaits().append(this);
    QAction *quit = waitQuitAction();
    for (QWidget *widget : windows) {
        QWidget *window = widget ? widget->window() : nullptr;
        // A window that has the command already (the main window) keeps it
        // afterwards: only what was lent is taken back.
        if (!window || !quit || window->actions().contains(quit))
            continue;
        window->addAction(quit);
        lentTo.append(window);
    }
}

void QuitDuringWait::finish()
{
    if (!running)
        return;
    running = false;
    runningWaits().removeOne(this);
    QAction *quit = waitQuitAction();
    for (const QPointer<QWidget> &window : qAsConst(lentTo))
        if (window && quit)
            window->removeAction(quit);
    lentTo.clear();
}

} // namespace vq

