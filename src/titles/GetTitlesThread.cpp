#include "titles/GetTitlesThread.h"

#include "titles/CommonDocIndexThreadData.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace vq {

GetTitlesThread::GetTitlesThread(CommonDocIndexThreadData *data_, QObject *window_, bool reportErrors_,
                                 bool extraFlag_)
    : QThread(nullptr), reportErrors(reportErrors_), extraFlag(extraFlag_), data(data_), window(window_)
{
}

void GetTitlesThread::announceFinished()
{
    // The window's closing handshake takes the same mutex after setting
    // closing: a thread announces itself before the window closes or never.
    QMutexLocker lock(&data->listMutex);
    finished = true;
    if (!data->closing && window)
        QMetaObject::invokeMethod(window, "slot_addTitles", Qt::QueuedConnection);
}

} // namespace vq
