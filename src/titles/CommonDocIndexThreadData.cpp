#include "titles/CommonDocIndexThreadData.h"

#include "net/ChkTitleUpdateThread.h"
#include "net/WsClient.h"
#include "titles/GetTitlesThread.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace vq {

CommonDocIndexThreadData::CommonDocIndexThreadData() : QThread(nullptr)
{
    // The holder goes only after its own thread has ended: a deletion asked
    // for from inside run() could come while the thread still runs.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

CommonDocIndexThreadData::~CommonDocIndexThreadData()
{
    wait();
    for (ChkTitleUpdateThread *check : qAsConst(updateChecks)) {
        check->wait();
        delete check;
    }
    for (GetTitlesThread *thread : qAsConst(titleListThreads)) {
        thread->wait();
        delete thread;
    }
    qDeleteAll(groups);
}

void CommonDocIndexThreadData::addTitleListThread(GetTitlesThread *thread)
{
    titleListThreads.append(thread);
    thread->start(QThread::InheritPriority);
}

bool CommonDocIndexThreadData::takeTitleListResult(bool &ok, QString &text, bool &extraFlag, bool any)
{
    if (closing)
        return false;
    for (int i = 0; i < titleListThreads.size(); ++i) {
        GetTitlesThread *thread = titleListThreads.at(i);
        if (!any) {
            QMutexLocker lock(&listMutex);
            if (!thread->finished)
                continue;
        }
        titleListThreads.removeAt(i);
        thread->wait();
        extraFlag = thread->extraFlag;
        ok = thread->success;
        if (ok)
            text = thread->reply;
        else if (thread->reportErrors
                 && thread->reply == QStringLiteral("soap_code=%1").arg(WsClient::timeoutCode))
            text = QCoreApplication::translate("vq::CommonDocIndex",
                                               "Načtení titulů ze serveru neproběhlo, protože server neodpověděl "
                                               "včas (%1).")
                       .arg(thread->reply);
        else if (thread->reportErrors)
            text = QCoreApplication::translate("vq::CommonDocIndex",
                                               "Načtení titulů ze serveru neproběhlo kvůli chybě spojení %1.")
                       .arg(thread->reply);
        else
            text.clear();
        delete thread;
        return true;
    }
    return false;
}

bool CommonDocIndexThreadData::firstTitleListFinished()
{
    if (titleListThreads.isEmpty())
        return true;
    QMutexLocker lock(&listMutex);
    return titleListThreads.first()->finished;
}

void CommonDocIndexThreadData::silenceFirstTitleList()
{
    // Read only in the GUI thread, when the result is taken.
    if (!titleListThreads.isEmpty())
        titleListThreads.first()->reportErrors = false;
}

void CommonDocIndexThreadData::run()
{
    for (ChkTitleUpdateThread *check : qAsConst(updateChecks))
        check->wait();
    for (GetTitlesThread *thread : qAsConst(titleListThreads))
        thread->wait();
}

} // namespace vq
