#ifndef VQ_GETTITLELISTTHREAD_H
#define VQ_GETTITLELISTTHREAD_H

#include "titles/GetTitlesThread.h"

#include <QSharedPointer>

namespace vq {

class WsClient;

// The user's title list from the web service ("#"-separated records of
// "|"-separated fields). With a preset reply nothing is asked.
class GetTitleListThread : public GetTitlesThread
{
public:
    GetTitleListThread(CommonDocIndexThreadData *data, QObject *window, bool reportErrors, bool extraFlag,
                       const QString &presetReply);

protected:
    void run() override;

private:
    // Taken in the GUI thread when the thread is made.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
