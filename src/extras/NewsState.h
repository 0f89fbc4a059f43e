#ifndef VQ_NEWSSTATE_H
#define VQ_NEWSSTATE_H

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMutex>
#include <QString>

namespace vq {

// One announcement of the maker's web service: its id (positive, larger is
// newer) and its HTML text in UTF-8.
struct NewsItem
{
    NewsItem() = default;
    NewsItem(int id, const QString &html)
        : id(id)
        , html(html.toUtf8())
    {
    }

    // The title file the item belongs to ("data-title" of its first link
    // tag that gives one); null for general news.
    QString title() const;
    // The last day the item is offered ("data-valid-to", yyyy-MM-dd);
    // 7999-09-09 without one.
    QDate validTo() const;
    // Whether the item is offered for the title (its file name), or among
    // the general news for an empty name.
    bool accepts(const QString &titleContext) const;

    int id = 0;
    QByteArray html;

private:
    // The value of the attribute on the first link tag ("<a" and a blank)
    // that has one passing the check; within a tag the last such value.
    QByteArray linkAttribute(const QByteArray &name, bool (*usable)(const QByteArray &value)) const;
};

// The news received in this process, oldest first; never written to disk.
// Every access holds newsMutex.
extern QList<NewsItem> newsList;
// The cache holds every news item of the server with a larger id; the
// largest int while no answer was merged, 0 once the cache is complete.
extern int newsCompleteAfterId;
extern QMutex newsMutex;

// Whether an answer was merged (or a cache taken over from another copy).
bool isNewsLoaded();
// Takes the answer of one "getNews" request for the news after afterId:
// "id#html" items, newest first, separated by "#id#" with a positive id.
void mergeNewsAnswer(const QString &answer, int afterId);
// The cache as one copy of the program hands it to another it starts:
// the complete-after id, then ",id,Base64 of the HTML" for every item.
QByteArray newsStateToBytes();
void newsStateFromBytes(const QByteArray &state);

// The same hand-over under the names the control channel uses.
void setNewsState(const QString &text);
QString newsStateText();
bool newsStateKnown();

} // namespace vq

#endif
