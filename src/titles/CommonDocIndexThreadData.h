#ifndef VQ_COMMONDOCINDEXTHREADDATA_H
#define VQ_COMMONDOCINDEXTHREADDATA_H

#include "app/UserCredentials.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

namespace vq {

class ChkTitleUpdateThread;
class CommonDocIndexData;
class GetTitlesThread;

// What a title library shares with its worker threads. It outlives the
// window: once the window is gone it is started, waits for the remaining
// threads and deletes itself in the GUI thread.
class CommonDocIndexThreadData : public QThread
{
public:
    CommonDocIndexThreadData();
    ~CommonDocIndexThreadData() override;

    // Registers the thread and starts it with the inherited priority.
    void addTitleListThread(GetTitlesThread *thread);
    // Takes the first finished title-list thread (any thread with any):
    // waits for it, hands back its result and deletes it. False while the
    // window closes or when none was taken.
    bool takeTitleListResult(bool &ok, QString &text, bool &extraFlag, bool any);
    // The first registered title-list thread has ended (or there is none):
    // taking its result no longer waits.
    bool firstTitleListFinished();
    // The first registered title list keeps its failure to itself: the
    // user gave up waiting for it, and a wait given up tells nothing more.
    // A list that comes still joins the rows.
    void silenceFirstTitleList();

    UserCredentials credentials;
    QString serverLogin;
    QString serverPassword;
    // The teacher window's groups; each group's list is owned here, its
    // records are not.
    QList<QList<CommonDocIndexData *> *> groups;
    QList<ChkTitleUpdateThread *> updateChecks;
    QMutex groupsMutex;
    QMutex listMutex;
    // Read by the worker threads while the GUI thread sets it.
    std::atomic<bool> closing{false};
    QList<GetTitlesThread *> titleListThreads;

protected:
    void run() override;
};

} // namespace vq

#endif
