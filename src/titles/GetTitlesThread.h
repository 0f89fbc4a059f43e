#ifndef VQ_GETTITLESTHREAD_H
#define VQ_GETTITLESTHREAD_H

#include <QObject>
#include <QString>
#include <QThread>

namespace vq {

class CommonDocIndexThreadData;

// A worker that fetches a title list for a library window and tells the
// window by a queued call of its slot "slot_addTitles" unless the window is
// closing. The thread data owns it until the window takes its result.
class GetTitlesThread : public QThread
{
public:
    GetTitlesThread(CommonDocIndexThreadData *data, QObject *window, bool reportErrors, bool extraFlag);

    // End of the thread body: marks the thread finished under the list
    // mutex and announces it.
    void announceFinished();

    bool finished = false;   // under the thread data's listMutex
    bool success = false;
    QString reply;
    bool reportErrors;
    bool extraFlag;
    CommonDocIndexThreadData *data;
    QObject *window;
};

} // namespace vq

#endif
