#include "extras/NewsState.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace vq {

namespace {

struct NewsStore
{
    QMutex mutex;
    bool known = false;
    QString lastId;
    QMap<int, QByteArray> items;
};

NewsStore &newsStore()
{
    static NewsStore store;
    return store;
}

} // namespace

void setNewsState(const QString &text)
{
    NewsStore &store = newsStore();
    QMutexLocker lock(&store.mutex);
    store.items.clear();
    const QStringList parts = text.split(QLatin1Char(','));
    store.lastId = parts.value(0);
    store.known = true;
    for (int i = 1; i + 1 < parts.size(); i += 2) {
        bool ok = false;
        const int number = parts.at(i).toInt(&ok);
        if (ok)
            store.items.insert(number, QByteArray::fromBase64(parts.at(i + 1).toLatin1()));
    }
}

QString newsStateText()
{
    NewsStore &store = newsStore();
    QMutexLocker lock(&store.mutex);
    QString text = store.lastId;
    for (auto it = store.items.constBegin(); it != store.items.constEnd(); ++it)
        text += QLatin1Char(',') + QString::number(it.key()) + QLatin1Char(',')
                + QString::fromLatin1(it.value().toBase64());
    return text;
}

bool newsStateKnown()
{
    NewsStore &store = newsStore();
    QMutexLocker lock(&store.mutex);
    return store.known;
}

} // namespace vq
