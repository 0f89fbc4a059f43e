#ifndef VQ_PROGRESSDIALOGBREAKABLE_H
#define VQ_PROGRESSDIALOGBREAKABLE_H

#include <QProgressDialog>
#include <QString>

class QShowEvent;

namespace vq {

// A modal progress dialog that drives a long job on the open title one step
// per trip through the event loop, so that the window repaints between steps.
// A derived dialog prepares the work in startStep and does one step in
// nextStep; each returns whether more steps follow. With a cancel text the
// user can stop the job between two steps.
//
// Use: construct, run modally, read finished (or the derived dialog's own
// state), destroy at once; a queued step still pending is dropped with it.
class ProgressDialogBreakable : public QProgressDialog
{
    Q_OBJECT

public:
    // A null cancel text gives no cancel button.
    ProgressDialogBreakable(const QString &cancelText, QWidget *parent);

    // Set just before the dialog closes itself because a step operation
    // returned false; stays false when the user stopped the dialog.
    bool finished = false;
    // Set at the first show, so that a later show does not start again.
    bool started = false;

protected:
    // Prepares the work and sets the range; false when nothing follows.
    virtual bool startStep() = 0;
    // Performs one step and updates the bar; false when nothing follows.
    virtual bool nextStep() = 0;

    void showEvent(QShowEvent *event) override;

private slots:
    // The chain of queued calls: the preparation two calls after the first
    // show, every further step three calls after the one before, so that
    // pending input and paint events are delivered in between.
    void slot_start1();
    void slot_start();
    void slot_step2();
    void slot_step1();
    void slot_step();

private:
    void queue(const char *slot);
    void finishRun();
};

} // namespace vq

#endif
