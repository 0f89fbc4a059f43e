#ifndef VQ_QUITDURINGWAIT_H
#define VQ_QUITDURINGWAIT_H

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;

namespace vq {

// While the user waits in a window of the program's own (a call of the web
// service, a download), the program's quit command works from that window
// and from the window it waits over: the shortcut is lent to them for the
// time of the wait. Once the user's decision to quit stands, the quit ends
// every wait as the wait's own cancel button ends it; the callers of those
// waits are still on the stack then, so the quit ends the process itself
// rather than let them go on.
class QuitDuringWait : public QObject
{
public:
    // A wait for the life of this object, lent to the windows (null ones
    // are passed over); the quit calls end.
    QuitDuringWait(const QList<QWidget *> &windows, std::function<void()> end);
    ~QuitDuringWait() override;

    // A wait that lasts while the window is shown, lent to it and to the
    // window of its parent; the object belongs to the window.
    static QuitDuringWait *whileShown(QWidget *window, std::function<void()> end);

    // Whether the quit has ended this wait.
    bool isEnded() const { return ended; }

    // The program's quit command (the main window sets it).
    static void setQuitAction(QAction *action);

    // At quit, once the user's decision stands: every wait in progress ends
    // (end is called once for each). The number of waits ended.
    static int endAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QuitDuringWait(std::function<void()> end);
    void begin(const QList<QWidget *> &windows);
    void finish();

    std::function<void()> end;
    // The windows given the shortcut by this wait, to be taken back.
    QList<QPointer<QWidget>> lentTo;
    bool running = false;
    bool ended = false;
};

} // namespace vq

#endif
