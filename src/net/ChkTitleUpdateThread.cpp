#include "net/ChkTitleUpdateThread.h"

#include "app/DebugLog.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/WsClient.h"

namespace vq {

namespace {

// The deep copy a worker takes of a text of the GUI thread.
QString chkTitleOwnCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

} // namespace

ChkTitleUpdateThread::ChkTitleUpdateThread(const QString &login_, const QString &password_,
                                           const QHash<QString, QString> &updateDates_,
                                           const QString &notePath_, QObject *parent)
    : QThread(parent)
    , login(chkTitleOwnCopy(login_))
    , password(chkTitleOwnCopy(password_))
    , notePath(chkTitleOwnCopy(notePath_))
{
    for (auto it = updateDates_.constBegin(); it != updateDates_.constEnd(); ++it)
        updateDates.insert(chkTitleOwnCopy(it.key()), chkTitleOwnCopy(it.value()));
    if (MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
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
    error.clear();
    if (updateDates.isEmpty())
        return;
    // One path entry per title: the key, "#" and the date as yyyyMMdd.
    QStringList keys;
    QStringList paths;
    for (auto it = updateDates.constBegin(); it != updateDates.constEnd(); ++it) {
        keys << it.key();
        const QString &date = it.value();
        paths << (date.isEmpty() ? it.key()
                                 : it.key() + QLatin1Char('#') + date.mid(0, 4) + date.mid(5, 2) + date.mid(8, 2));
    }
    if (!client) {
        error = QStringLiteral("Služba aktualizací titulů není dostupná.");
        return;
    }
    QList<GenericResult> results;
    GenericRequestFields fields;
    const int rc = client->genericRequestChecked(&error, nullptr, results, password, login,
                                                 {QStringLiteral("chkTitleListUpdate")}, fields, paths);
    if (rc != 0 || results.isEmpty() || results.first().strArr.size() != paths.size()) {
        if (error.isEmpty())
            error = QStringLiteral("Server vrátil nesrozumitelná data.");
        debugLog(QStringLiteral("title update check for %1 title(s): %2").arg(updateDates.size()).arg(error));
        return;
    }
    const QStringList &answers = results.first().strArr;
    for (int i = keys.size() - 1; i >= 0; --i)
        updateAnswers.insert(keys.at(i), answers.at(i));
}

} // namespace vq

#include "moc_ChkTitleUpdateThread.cpp"
