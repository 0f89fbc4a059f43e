#include "titles/GetTitleListThread.h"

#include "mainwindow/MainWindow.h"
#include "net/WsClient.h"
#include "titles/CommonDocIndexThreadData.h"

namespace vq {

GetTitleListThread::GetTitleListThread(CommonDocIndexThreadData *data, QObject *window, bool reportErrors,
                                       bool extraFlag, const QString &presetReply)
    : GetTitlesThread(data, window, reportErrors, extraFlag)
{
    reply = presetReply;
    if (reply.isEmpty() && MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
}

void GetTitleListThread::run()
{
    if (reply.isEmpty()) {
        // The window sets its login before it starts threads and never
        // changes it while they run.
        success = MainWindow::requestTitleList(client, reply, data->serverLogin, data->serverPassword);
    } else {
        success = true;
    }
    announceFinished();
}

} // namespace vq
