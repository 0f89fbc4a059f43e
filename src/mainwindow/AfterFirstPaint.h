// Runs a call once the widget's next paint has ended: work an open leaves
// until the new page is shown. The call comes after a while all the same
// when no paint comes (a window that is not shown), and at once when the
// widget is gone or hidden. The object goes with its call.
#ifndef VQ_AFTERFIRSTPAINT_H
#define VQ_AFTERFIRSTPAINT_H

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vq {

class AfterFirstPaint : public QObject
{
public:
    static void run(QWidget *widget, std::function<void()> call);
    // Calls still waiting for their paint (those of widgets gone since are
    // dropped), the slices they queued between the window's input
    // (InputTurns) not run yet and the window's refresh after an open
    // (OpenedTitleRefresh): none once an open's work after its page is
    // shown is done.
    static int waiting();

    ~AfterFirstPaint() override;

    static const int fallbackMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *widget, std::function<void()> call);
    void runCall();

    QPointer<QWidget> painted;
    std::function<void()> call;
    QTimer fallback;
    bool ran = false;
};

} // namespace vq

#endif
