// Tells when the input that made a window active has been handled. A window
// manager gives a window the focus and then lets the press that asked for it
// through, two events with the program idle between them; that press, or a
// key pressed straight after, still belongs to the activation. The call
// comes once the first press or key that reaches the window has been
// handled, or when none came within a short time, or at once when the window
// loses the focus again.
#ifndef VQ_ACTIVATINGINPUTWATCH_H
#define VQ_ACTIVATINGINPUTWATCH_H

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vq {

class ActivatingInputWatch : public QObject
{
public:
    ActivatingInputWatch(QWidget *window, std::function<void()> handled);

    // The window has just become active: watch for its first input.
    void start();
    // The window is no longer active: the activation is over.
    void stop();

    // How long a press or key after the activation still belongs to it.
    static const int activatingInputMs = 750;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool reachesWindow(QObject *receiver) const;
    void finish();

    QPointer<QWidget> window;
    std::function<void()> handled;
    QTimer expiry;
    bool watching = false;
};

} // namespace vq

#endif
