#include "net/ChkTitleUpdateThread.h"

#include "app/DebugLog.h"

namespace vq {

ChkTitleUpdateThread::ChkTitleUpdateThread(const QString &login, const QString &password,
                                           const QHash<QString, QString> &updateDates,
                                           const QString &notePath, QObject *parent)
    : QThread(parent)
    , login(login)
    , password(password)
    , updateDates(updateDates)
    , notePath(notePath)
{
}

ChkTitleUpdateThread::~ChkTitleUpdateThread()
{
    wait();
}

void ChkTitleUpdateThread::run()
{
    success = false;
    notes.clear();
    updateAnswers.clear();
    // The program has no connection to the title service's update and note
    // operations yet: the check ends as failed, with nothing fetched, and the
    // caller falls back to its plain note fetch.
    error = QStringLiteral("Služba aktualizací titulů není dostupná.");
    debugLog(QStringLiteral("title update check for %1 title(s), notes of \"%2\": %3")
                 .arg(updateDates.size())
                 .arg(notePath, error));
}

} // namespace vq

#include "moc_ChkTitleUpdateThread.cpp"
