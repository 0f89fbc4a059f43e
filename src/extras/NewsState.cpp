#include "extras/NewsState.h"

#include "util/Markup.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>
#include <climits>

namespace vq {

QList<NewsItem> newsList;
int newsCompleteAfterId = INT_MAX;
QMutex newsMutex;

namespace {

// Whether newsCompleteAfterId left its start value; kept beside it under the
// mutex so that it can be read without the mutex.
std::atomic<bool> newsLoaded(false);

void setCompleteAfterId(int value)
{
    newsCompleteAfterId = value;
    newsLoaded.store(value != INT_MAX);
}

int numberOrZero(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool isTagBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDateValue(const QByteArray &value)
{
    return value.size() == 10 && QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyy-MM-dd")).isValid();
}

bool isNonEmpty(const QByteArray &value)
{
    return !value.isEmpty();
}

} // namespace

QByteArray NewsItem::linkAttribute(const QByteArray &name, bool (*usable)(const QByteArray &value)) const
{
    // A tag that starts within the last ten bytes is never looked at.
    const int limit = html.size() - 10;
    int pos = 0;
    while (pos < limit) {
        const int lt = html.indexOf('<', pos);
        if (lt < 0 || lt >= limit)
            break;
        const char letter = html.at(lt + 1);
        if ((letter != 'a' && letter != 'A') || !isTagBlank(html.at(lt + 2))) {
            pos = lt + 1;
            continue;
        }
        const int attrStart = lt + 3;
        QList<QByteArray> names;
        QList<int> starts;
        QList<int> lengths;
        const int end = parseXmlAttributes(names, starts, lengths, html.constData() + attrStart,
                                           html.size() - attrStart);
        if (end < 0) {
            pos = attrStart;
            continue;
        }
        for (int i = names.size() - 1; i >= 0; --i) {
            if (names.at(i).toLower() != name || starts.at(i) < 0)
                continue;
            const QByteArray value = html.mid(attrStart + starts.at(i), lengths.at(i));
            if (usable(value))
                return value;
        }
        pos = attrStart + end;
    }
    return QByteArray();
}

QString NewsItem::title() const
{
    const QByteArray value = linkAttribute("data-title", &isNonEmpty);
    return value.isEmpty() ? QString() : QString::fromUtf8(value);
}

QDate NewsItem::validTo() const
{
    const QByteArray value = linkAttribute("data-valid-to", &isDateValue);
    return value.isEmpty() ? QDate(7999, 9, 9) : QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyy-MM-dd"));
}

bool NewsItem::accepts(const QString &titleContext) const
{
    if (title().toLower() != titleContext.toLower())
        return false;
    return validTo() >= QDate::currentDate();
}

bool isNewsLoaded()
{
    return newsLoaded.load();
}

void mergeNewsAnswer(const QString &answerText, int afterId)
{
    QString answer = answerText;
    const int firstHash = answer.indexOf(QLatin1Char('#'));
    if (firstHash <= 0)
        return;
    if (answer.endsWith(QLatin1Char('#')))
        answer.chop(1);
    bool ok = false;
    int currentId = answer.left(firstHash).toInt(&ok);
    if (!ok || currentId <= 0)
        return;

    QMutexLocker lock(&newsMutex);
    while (!newsList.isEmpty() && newsList.constLast().id > afterId)
        newsList.removeLast();
    if (afterId < newsCompleteAfterId)
        setCompleteAfterId(afterId);
    // Every item goes in at the same place: the answer is newest first, so
    // the list stays oldest first.
    const int insertAt = newsList.size();
    static const QRegularExpression separator(QStringLiteral("#(\\d+)#"));
    int textPos = firstHash + 1;
    int searchPos = textPos;
    for (;;) {
        const QRegularExpressionMatch match = separator.match(answer, searchPos);
        if (!match.hasMatch())
            break;
        bool numberOk = false;
        const int nextId = match.captured(1).toInt(&numberOk);
        if (!numberOk || nextId <= 0) {
            // "#0#" and numbers out of range are ordinary text.
            searchPos = match.capturedStart() + 1;
            continue;
        }
        newsList.insert(insertAt, NewsItem(currentId, answer.mid(textPos, match.capturedStart() - textPos)));
        textPos = match.capturedEnd();
        searchPos = textPos;
        currentId = nextId;
    }
    newsList.insert(insertAt, NewsItem(currentId, answer.mid(textPos)));
}

QByteArray newsStateToBytes()
{
    QMutexLocker lock(&newsMutex);
    QByteArray state = QByteArray::number(newsCompleteAfterId);
    for (const NewsItem &item : qAsConst(newsList))
        state += ',' + QByteArray::number(item.id) + ',' + item.html.toBase64();
    return state;
}

void newsStateFromBytes(const QByteArray &state)
{
    QMutexLocker lock(&newsMutex);
    newsList.clear();
    int comma = state.indexOf(',');
    if (comma < 0) {
        setCompleteAfterId(numberOrZero(state));
        return;
    }
    setCompleteAfterId(numberOrZero(state.left(comma)));
    int pos = comma + 1;
    for (;;) {
        comma = state.indexOf(',', pos);
        if (comma < 0 || comma == pos)
            return;
        const int id = numberOrZero(state.mid(pos, comma - pos));
        pos = comma + 1;
        const int end = state.indexOf(',', pos);
        QByteArray html = QByteArray::fromBase64(state.mid(pos, end < 0 ? -1 : end - pos));
        const int zero = html.indexOf('\0');
        if (zero >= 0)
            html.truncate(zero);
        newsList.append(NewsItem(id, QString::fromUtf8(html)));
        if (end < 0)
            return;
        pos = end + 1;
    }
}

void setNewsState(const QString &text)
{
    newsStateFromBytes(text.toLatin1());
}

QString newsStateText()
{
    return QString::fromLatin1(newsStateToBytes());
}

bool newsStateKnown()
{
    return isNewsLoaded();
}

} // namespace vq
