#include "mainwindow/ActivatingInputWatch.h"

#include <QCoreApplication>
#include <QEvent>

namespace vq {

ActivatingInputWatch::ActivatingInputWatch(QWidget *window_, std::function<void()> handled_)
    : QObject(window_), window(window_), handled(std::move(handled_))
{
    expiry.setSingleShot(true);
    expiry.setInterval(activatingInputMs);
    connect(&expiry, &QTimer::timeout, this, [this]() { finish(); });
}

void ActivatingInputWatch::start()
{
    expiry.start();
    if (watching)
        return;
    watching = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void ActivatingInputWatch::stop()
{
    if (watching || expiry.isActive())
        finish();
}

bool ActivatingInputWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (watching && reachesWindow(watched)) {
            // The input is handled after this filter: the end of the
            // activation follows it, queued.
            watching = false;
            QCoreApplication::instance()->removeEventFilter(this);
            expiry.stop();
            QMetaObject::invokeMethod(
                this,
                [this]() {
                    // Unless the window was made active once more meanwhile.
                    if (!watching)
                        finish();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool ActivatingInputWatch::reachesWindow(QObject *receiver) const
{
    // Widgets only: the window system's window gets the event first and
    // hands it to the widget, whose handling is what counts.
    const auto *widget = qobject_cast<QWidget *>(receiver);
    return widget && window && widget->window() == window;
}

void ActivatingInputWatch::finish()
{
    expiry.stop();
    if (watching) {
        watching = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    if (handled)
        handled();
}

} // namespace vq
