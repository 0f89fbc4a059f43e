#include "util/ProgressDialogBreakable.h"

#include <QMetaObject>
#include <QShowEvent>

namespace vq {

ProgressDialogBreakable::ProgressDialogBreakable(const QString &cancelText, QWidget *parent)
    : QProgressDialog(QString(), cancelText, 0, 0, parent,
                      Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
}

void ProgressDialogBreakable::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (started)
        return;
    started = true;
    queue("slot_start1");
}

void ProgressDialogBreakable::queue(const char *slot)
{
    QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection);
}

void ProgressDialogBreakable::finishRun()
{
    finished = true;
    close();
}

void ProgressDialogBreakable::slot_start1()
{
    queue("slot_start");
}

void ProgressDialogBreakable::slot_start()
{
    if (startStep())
        queue("slot_step2");
    else
        finishRun();
}

void ProgressDialogBreakable::slot_step2()
{
    queue("slot_step1");
}

void ProgressDialogBreakable::slot_step1()
{
    queue("slot_step");
}

void ProgressDialogBreakable::slot_step()
{
    if (nextStep())
        queue("slot_step2");
    else
        finishRun();
}

} // namespace vq

#include "moc_ProgressDialogBreakable.cpp"
