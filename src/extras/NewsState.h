#ifndef VQ_NEWSSTATE_H
#define VQ_NEWSSTATE_H

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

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
    // "data-vq": 'T' for teachers, 'S' for students, 0 when not given.
    char audience() const;
    // "data-show-count": how many openings of the news window show the
    // item; 1 without one, infinity for "infinity".
    double showCount() const;
    // The "href" of the first link tag with data-show-target="1" that has a
    // valid one: the page the window shows instead of the item's text.
    QUrl showTarget() const;
    // "data-window-width" / "data-window-height": the size the window grows
    // to, in pixels or (percent set) in percent of the screen; NaN without.
    double windowWidth(bool *percent) const;
    double windowHeight(bool *percent) const;
    double dimension(const QByteArray &name, bool *percent) const;
    // "data-build-no": the program builds the item is meant for, as
    // inclusive ranges; empty for every build.
    QList<QPair<int, int>> buildRanges() const;
    // "data-platform": the systems the item is meant for; empty for all.
    QList<QByteArray> platforms() const;
    // Whether the item is offered for the title (its file name), or among
    // the general news for an empty name.
    bool accepts(const QString &titleContext) const;

    int id = 0;
    QByteArray html;

private:
    // Walks the link tags ("<a" and a blank) in text order and hands each
    // well-formed one to the visitor (the item's bytes, the tag's attribute
    // names, and their value offsets into the bytes and lengths; -1 for an
    // attribute without a value) until the visitor says it is done.
    using TagVisitor = std::function<bool(const QList<QByteArray> &names, const QList<int> &starts,
                                          const QList<int> &lengths)>;
    void scanLinkTags(const TagVisitor &visit) const;
    // The value of the attribute on the first link tag that has one passing
    // the check; within a tag the last such value.
    QByteArray linkAttribute(const QByteArray &name, const std::function<bool(const QByteArray &)> &usable) const;
};

// The build number the news items are matched against ("data-build-no").
int newsBuildNumber();
// The largest "getNews" answer taken into the cache; a longer one is dropped
// whole.
constexpr int maxNewsAnswerBytes = 4 * 1024 * 1024;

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
