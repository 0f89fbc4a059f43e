#include "ModalDriver.h"

#include "XdoDriver.h"

#include "WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <QtTest>

namespace vqtest {

ModalDriver::ModalDriver()
{
    connect(&timer, &QTimer::timeout, this, &ModalDriver::tick);
    timer.start(50);
    running.start();
    sinceAction.start();
}

void ModalDriver::add(const QString &window, const Action &action)
{
    steps.append({window, action});
}

QString ModalDriver::seenText() const
{
    QStringList lines;
    for (const Seen &s : log)
        lines << s.className + QLatin1Char(' ') + s.title + QStringLiteral(": ") + s.text;
    return lines.join(QLatin1String(" | ")) + QStringLiteral(" (step %1 of %2)").arg(next).arg(steps.size())
           + (problem.isEmpty() ? QString() : QStringLiteral(" (") + problem + QLatin1Char(')'));
}

void ModalDriver::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    const QString className = QString::fromLatin1(modal->metaObject()->className());
    if (modal != lastSeen) {
        lastSeen = modal;
        unexpectedFor.start();
        Seen seen;
        seen.className = className;
        seen.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen.text = box->text();
        log.append(seen);
        qInfo("modal window %s \"%s\" %s", qPrintable(className), qPrintable(seen.title), qPrintable(seen.text));
    }
    if (modal != lastHandled)
        otherSinceHandled = true;
    QPointer<QWidget> target(modal);
    const bool late = running.elapsed() > waitMs - 5000;
    // Time enough for the last action's events to arrive first.
    const bool stale = next >= steps.size() && busy == 0 && sinceAction.elapsed() > 10000
                       && unexpectedFor.elapsed() > 2000;
    if (late || stale) {
        problem += QStringLiteral(" closed \"%1\"").arg(modal->windowTitle());
        unexpectedFor.start();
        // done() and not reject(): a window that asks before it closes
        // would otherwise ask again and again.
        QTimer::singleShot(0, this, [target] {
            if (auto *dialog = qobject_cast<QDialog *>(target.data()))
                dialog->done(QDialog::Rejected);
        });
        return;
    }
    // A window just made active may still be on its way (the loop of the
    // one before it not yet left).
    if (next >= steps.size() || !otherSinceHandled || unexpectedFor.elapsed() < 300)
        return;
    const Step &step = steps.at(next);
    if (step.window != className && step.window != modal->windowTitle())
        return;
    ++next;
    ++busy;
    lastHandled = modal;
    otherSinceHandled = false;
    const Action action = step.action;
    // Run after this tick: the action may start the next modal loop, whose
    // window the next ticks handle while this action still waits.
    QTimer::singleShot(0, this, [this, target, action] {
        if (target && QTest::qWaitForWindowExposed(target.data(), waitMs))
            action(target.data(), *this);
        else
            problem += QStringLiteral(" a window went away or was never shown");
        --busy;
        sinceAction.start();
    });
}

bool ModalDriver::launchXdo(const QStringList &args)
{
    // Waited for without running the event loop: xdotool only talks to the
    // X server, and the program takes the events in the loop of the window
    // that is modal then, so that one action never runs inside another's
    // wait, and the events of two actions keep their order.
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), xdoArguments(args, false));
    if (!xdo.waitForFinished(waitMs) || xdo.exitStatus() != QProcess::NormalExit || xdo.exitCode() != 0) {
        problem += QStringLiteral(" xdotool %1 failed: %2").arg(args.join(QLatin1Char(' ')),
                                                               QString::fromLocal8Bit(xdo.readAllStandardError()));
        xdo.kill();
        xdo.waitForFinished(1000);
        return false;
    }
    return true;
}

bool ModalDriver::click(QWidget *widget)
{
    if (!widget) {
        problem += QStringLiteral(" no widget to click");
        return false;
    }
    if (!waitInPlace(widget)) {
        problem += QStringLiteral(" the widget went away");
        return false;
    }
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return launchXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                      QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool ModalDriver::key(QWidget *widget, const QString &name)
{
    QWidget *window = widget->window();
    window->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return launchXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId()),
                      QStringLiteral("key"), name});
}

ModalDriver::Action ModalDriver::pressBox(int standardButton)
{
    return [standardButton](QWidget *window, ModalDriver &driver) {
        auto *box = qobject_cast<QMessageBox *>(window);
        QAbstractButton *button = box ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr;
        if (!button) {
            driver.problem += QStringLiteral(" no such button in \"%1\"").arg(window->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->done(QDialog::Rejected);
            return;
        }
        driver.click(button);
    };
}

} // namespace vqtest
