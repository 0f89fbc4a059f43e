#include "mainwindow/OpenedTitleRefresh.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

// GUI thread only: the refreshes of the windows that live.
std::vector<OpenedTitleRefresh *> &liveOpenedRefreshes()
{
    static std::vector<OpenedTitleRefresh *> live;
    return live;
}

QEvent::Type openedRefreshEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// What the user gives the window: whatever acts on it finds it refreshed.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

OpenedTitleRefresh::OpenedTitleRefresh(QObject *parent)
    : QObject(parent)
{
    liveOpenedRefreshes().push_back(this);
}

OpenedTitleRefresh::~OpenedTitleRefresh()
{
    std::vector<OpenedTitleRefresh *> &live = liveOpenedRefreshes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (refresh && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void OpenedTitleRefresh::finishPending()
{
    // Guarded: a refresh that runs may take a window with it.
    std::vector<QPointer<OpenedTitleRefresh>> live;
    for (OpenedTitleRefresh *each : liveOpenedRefreshes())
        live.emplace_back(each);
    for (const QPointer<OpenedTitleRefresh> &each : live) {
        if (each)
            each->finish();
    }
}

int OpenedTitleRefresh::pending()
{
    return int(std::count_if(liveOpenedRefreshes().cbegin(), liveOpenedRefreshes().cend(),
                             [](const OpenedTitleRefresh *each) { return each->isPending(); }));
}

void OpenedTitleRefresh::post(QWidget *widget, std::function<void()> call)
{
    finish();
    if (!widget || !widget->isVisible() || !QCoreApplication::instance()) {
        call();
        return;
    }
    painted = widget;
    refresh = std::move(call);
    hasPainted = false;
    rounds = 0;
    // One filter sees both the paint and every input, in whichever window.
    QCoreApplication::instance()->installEventFilter(this);
    // An event of a refresh that ran before its time is still on its way:
    // it counts for this one.
    if (!inFlight)
        postRound();
}

void OpenedTitleRefresh::postRound()
{
    // At the paint request's priority, behind it when it is posted already.
    inFlight = true;
    QCoreApplication::postEvent(this, new QEvent(openedRefreshEventType()), Qt::LowEventPriority);
}

void OpenedTitleRefresh::finish()
{
    if (refresh)
        run();
}

void OpenedTitleRefresh::run()
{
    QCoreApplication::instance()->removeEventFilter(this);
    const std::function<void()> call = std::move(refresh);
    refresh = nullptr;
    painted.clear();
    call();
}

bool OpenedTitleRefresh::event(QEvent *event)
{
    if (event->type() != openedRefreshEventType())
        return QObject::event(event);
    inFlight = false;
    if (!refresh)
        return true;
    // The paint request may come only from the round that hands the page's
    // changes to the view: the refresh waits behind it.
    if (!hasPainted && painted && painted->isVisible() && rounds < paintRounds) {
        ++rounds;
        postRound();
        return true;
    }
    run();
    return true;
}

bool OpenedTitleRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (refresh) {
        if (watched == painted && event->type() == QEvent::Paint)
            hasPainted = true;
        else if (isUserInput(event->type()))
            run();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vq
