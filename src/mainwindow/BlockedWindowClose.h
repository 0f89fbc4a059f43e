#ifndef VQ_BLOCKEDWINDOWCLOSE_H
#define VQ_BLOCKEDWINDOWCLOSE_H

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vq {

// The window manager's close of the main window (its close button, Alt+F4)
// while a dialog of the dialog stack runs modally. Qt drops a close asked of
// a window that a modal dialog blocks; taken here from the X connection, it
// closes the running dialog in the window's place, as the window's own
// close handling does while no dialog blocks it.
class BlockedWindowClose : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit BlockedWindowClose(QWidget *window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    bool isCloseRequest(const void *message);
    bool runningDialogOnStack() const;
    bool internAtoms();

    QPointer<QWidget> window;
    quint32 protocolsAtom = 0;
    quint32 deleteWindowAtom = 0;
    bool atomsAsked = false;
};

} // namespace vq

#endif
