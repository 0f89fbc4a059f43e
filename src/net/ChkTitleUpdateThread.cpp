#include "net/ChkTitleUpdateThread.h"

#include "mainwindow/MainWindow.h"
#include "net/TitleAnswerCache.h"
#include "net/WsClient.h"

#include <QMutexLocker>
#include <QPair>

#include <limits>

namespace vq {

namespace {

// The deep copy a worker takes of a text of the GUI thread.
QString chkTitleOwnCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

QHash<QString, QString> chkTitleOwnCopies(const QHash<QString, QString> &titles)
{
    QHash<QString, QString> copies;
    for (auto it = titles.constBegin(); it != titles.constEnd(); ++it)
        copies.insert(chkTitleOwnCopy(it.key()), chkTitleOwnCopy(it.value()));
    return copies;
}

} // namespace

ChkTitleUpdateThread::ChkTitleUpdateThread(const QString &userName_, const QString &password_,
                                           const QHash<QString, QString> &titles_,
                                           const QString &noteTitleResource_)
    : QThread(nullptr)
    , userName(chkTitleOwnCopy(userName_))
    , password(chkTitleOwnCopy(password_))
    , titles(chkTitleOwnCopies(titles_))
    , noteTitleResource(chkTitleOwnCopy(noteTitleResource_))
{
    if (MainWindow::exists())
        client = MainWindow::instance()->wsClientHandle();
}

ChkTitleUpdateThread::~ChkTitleUpdateThread()
{
    wait();
}

QString ChkTitleUpdateThread::pathEntry(const QString &key, const QString &date)
{
    if (date.isEmpty())
        return key;
    return key + QLatin1Char('#') + date.mid(0, 4) + date.mid(5, 2) + date.mid(8, 2);
}

bool ChkTitleUpdateThread::answerFromCache()
{
    const TitleAnswerCache &cache = TitleAnswerCache::instance();
    // The date of the entry is not compared: the answer stands for two hours.
    for (auto it = titles.constBegin(); it != titles.constEnd(); ++it) {
        const auto found = cache.entries.constFind(it.key());
        if (found == cache.entries.constEnd()) {
            updates.clear();
            return false;
        }
        updates.insert(it.key(), chkTitleOwnCopy(found->answerText));
    }
    return !updates.isEmpty();
}

void ChkTitleUpdateThread::run()
{
    updates.clear();
    notes.clear();
    notesFetched = false;
    if (titles.isEmpty())
        return;

    TitleAnswerCache &cache = TitleAnswerCache::instance();
    QList<QPair<QString, QString>> asked;
    qint64 askedAt = 0;
    {
        QMutexLocker lock(&cache.mutex);
        askedAt = TitleAnswerCache::now();
        if (cache.validFor(userName, password, askedAt)) {
            if (answerFromCache())
                return;
        } else {
            cache.clear();
        }
        // Every title asked about, then the cached titles that were not, so
        // that the answers stored afterwards are complete again.
        for (auto it = titles.constBegin(); it != titles.constEnd(); ++it)
            asked.append(qMakePair(it.key(), it.value()));
        for (auto it = cache.entries.constBegin(); it != cache.entries.constEnd(); ++it) {
            if (!titles.contains(it.key()))
                asked.append(qMakePair(chkTitleOwnCopy(it.key()), chkTitleOwnCopy(it->date)));
        }
    }

    if (!client)
        return;
    QStringList paths;
    for (const auto &pair : qAsConst(asked))
        paths << pathEntry(pair.first, pair.second);
    QStringList messages{QStringLiteral("chkTitleListUpdate")};
    if (!noteTitleResource.isEmpty())
        messages << QStringLiteral("getNoteList");
    GenericRequestFields fields;
    fields.titleResource = noteTitleResource;
    fields.pageOrd = std::numeric_limits<int>::min();
    QList<GenericResult> results;
    // The error text stays here: a worker shows no message.
    QString error;
    const int rc = client->genericRequestChecked(&error, nullptr, results, password, userName, messages, fields,
                                                 paths);
    if (rc != 0 || results.isEmpty() || results.first().strArr.size() != paths.size())
        return;

    const QStringList &answers = results.first().strArr;
    {
        QMutexLocker lock(&cache.mutex);
        cache.clear();
        cache.setAccount(userName, password, askedAt);
        for (int i = asked.size() - 1; i >= 0; --i) {
            const QString &key = asked.at(i).first;
            cache.entries.insert(key, TitleAnswerCache::Entry{asked.at(i).second, answers.at(i)});
            if (titles.contains(key))
                updates.insert(key, answers.at(i));
        }
    }
    if (messages.size() == 2 && results.size() >= 2) {
        notes = results.at(1).notes;
        notesFetched = true;
    }
}

} // namespace vq

#include "moc_ChkTitleUpdateThread.cpp"
