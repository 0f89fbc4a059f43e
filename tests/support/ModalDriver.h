#ifndef VQTEST_MODALDRIVER_H
#define VQTEST_MODALDRIVER_H

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace vqtest {

// Works through the real modal windows of the program on an X display as a
// user would. Each step names the window it is for (its class or its title);
// when that window is the active modal one, the step runs once the window is
// exposed, with real pointer and key events through xdotool. Other windows
// that are modal on the way (a dialog active again between two of its
// message boxes) are left alone. What each window showed is recorded. A
// window that stays after the last step, or any window after the deadline,
// is closed, so that a test never stays waiting in a modal loop.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget *window, ModalDriver &driver)>;
    struct Seen {
        QString className;
        QString title;
        QString text;   // a message box's text
    };

    ModalDriver();

    // window: the class name (such as "QMessageBox", "vq::Q1") or the title.
    void add(const QString &window, const Action &action);
    bool finished() const { return next >= steps.size() && busy == 0; }
    const QList<Seen> &seen() const { return log; }
    // Every window seen, for failure messages.
    QString seenText() const;
    QString problem;

    // A real pointer click in the middle of the widget, once it stays in
    // place; false (and the reason in problem) when xdotool failed.
    // Neither waits for the program to take the events.
    bool click(QWidget *widget);
    // A real key press (an xdotool key name) on the widget, which gets the
    // keyboard focus first.
    bool key(QWidget *widget, const QString &name);

    // An action that presses a message box's standard button.
    static Action pressBox(int standardButton);

private:
    struct Step {
        QString window;
        Action action;
    };
    void tick();
    bool launchXdo(const QStringList &args);

    QList<Step> steps;
    int next = 0;
    int busy = 0;   // actions still running
    QList<Seen> log;
    QPointer<QWidget> lastSeen;
    QPointer<QWidget> lastHandled;
    bool otherSinceHandled = true;
    QElapsedTimer unexpectedFor;   // since the active window changed
    QTimer timer;
    QElapsedTimer running;
    QElapsedTimer sinceAction;
};

} // namespace vqtest

#endif
