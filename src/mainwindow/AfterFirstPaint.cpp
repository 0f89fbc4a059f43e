/*
 * Hangs an event filter on the widget as its child, so that the first Paint event or the fallback
 * timer, whichever comes first, leads to one runCall; a shared count tracks the calls still
 * waiting.
 */
#include "AfterFirstPaint.h"

#include "mainwindow/InputTurns.h"
#include "mainwindow/OpenedTitleRefresh.h"

#include <QEvent>

namespace vq {

namespace {

// GUI thread only.
int waitingCalls = 0;

} // namespace

int AfterFirstPaint::waiting()
{
    return waitingCalls + InputTurns::pending() + OpenedTitleRefresh::pending();
}

void AfterFirstPaint::run(QWidget *widget, std::function<void()> call)
{
    if (!widget || !widget->isVisible()) {
        call();
        return;
    }
    new AfterFirstPaint(widget, std::move(call));
}

AfterFirstPaint::AfterFirstPaint(QWidget *widget, std::function<void()> call)
    : QObject(widget)
    , painted(widget)
    , call(std::move(call))
{
    ++waitingCalls;
    widget->installEventFilter(this);
    fallback.setSingleShot(true);
    fallback.setInterval(fallbackMs);
    connect(&fallback, &QTimer::timeout, this, &AfterFirstPaint::runCall);
    fallback.start();
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // The paint goes on as usual; the call comes once it has ended.
    if (watched == painted && event->type() == QEvent::Paint) {
        painted->removeEventFilter(this);
        fallback.stop();
        // A filter sees the event before the widget does, so a call made here would run ahead of
        // the painting. The zero timer waits for the event loop, and is dropped if this object
        // goes first.
        QTimer::singleShot(0, this, &AfterFirstPaint::runCall);
    }
    return QObject::eventFilter(watched, event);
}

AfterFirstPaint::~AfterFirstPaint()
{
    if (!ran)
        --waitingCalls;
}

void AfterFirstPaint::runCall()
{
    if (ran)
        return;
    // Set before the call, so that the destructor doesn't lower the count a second time.
    ran = true;
    --waitingCalls;
    fallback.stop();
    call();
    deleteLater();
}

} // namespace vq
