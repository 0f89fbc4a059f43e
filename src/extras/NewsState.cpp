#include "extras/NewsState.h"

#include "mainwindow/MainWindow.h"
#include "util/Markup.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>
#include <climits>
#include <cmath>
#include <limits>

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

void NewsItem::scanLinkTags(const TagVisitor &visit) const
{
    // A tag that starts within the last ten bytes is never looked at.
    const int limit = html.size() - 10;
    int pos = 0;
    while (pos < limit) {
        const int lt = html.indexOf('<', pos);
        if (lt < 0 || lt >= limit)
            return;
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
        for (int i = 0; i < starts.size(); ++i)
            if (starts.at(i) >= 0)
                starts[i] += attrStart;
        if (visit(names, starts, lengths))
            return;
        pos = attrStart + end;
    }
}

QByteArray NewsItem::linkAttribute(const QByteArray &name,
                                   const std::function<bool(const QByteArray &)> &usable) const
{
    QByteArray found;
    scanLinkTags([&](const QList<QByteArray> &names, const QList<int> &starts, const QList<int> &lengths) {
        for (int i = names.size() - 1; i >= 0; --i) {
            if (names.at(i).toLower() != name || starts.at(i) < 0)
                continue;
            const QByteArray value = html.mid(starts.at(i), lengths.at(i));
            if (usable(value)) {
                found = value;
                return true;
            }
        }
        return false;
    });
    return found;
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

char NewsItem::audience() const
{
    const QByteArray value = linkAttribute("data-vq", [](const QByteArray &v) {
        const QByteArray lower = v.toLower();
        return v.size() == 7 && (lower == "teacher" || lower == "student");
    });
    if (value.isEmpty())
        return 0;
    return value.toLower() == "teacher" ? 'T' : 'S';
}

double NewsItem::showCount() const
{
    double count = 1;
    linkAttribute("data-show-count", [&count](const QByteArray &v) {
        if (v.isEmpty())
            return false;
        if (v.toLower() == "infinity") {
            count = std::numeric_limits<double>::infinity();
            return true;
        }
        bool ok = false;
        const double number = v.toDouble(&ok);
        if (!ok || !(number >= 0) || std::isinf(number))
            return false;
        count = number;
        return true;
    });
    return count;
}

QUrl NewsItem::showTarget() const
{
    QUrl target;
    scanLinkTags([&](const QList<QByteArray> &names, const QList<int> &starts, const QList<int> &lengths) {
        bool wanted = false;
        for (int i = names.size() - 1; i >= 0 && !wanted; --i)
            wanted = names.at(i).toLower() == "data-show-target" && starts.at(i) >= 0 && lengths.at(i) == 1
                     && html.at(starts.at(i)) == '1';
        if (!wanted)
            return false;
        for (int i = names.size() - 1; i >= 0; --i) {
            if (names.at(i).toLower() != "href" || starts.at(i) < 0 || lengths.at(i) <= 0)
                continue;
            const QUrl url(QString::fromUtf8(html.mid(starts.at(i), lengths.at(i))), QUrl::TolerantMode);
            if (url.isValid()) {
                target = url;
                return true;
            }
        }
        return false;
    });
    return target;
}

double NewsItem::dimension(const QByteArray &name, bool *percent) const
{
    double result = std::numeric_limits<double>::quiet_NaN();
    bool isPercent = false;
    linkAttribute(name, [&](const QByteArray &v) {
        QByteArray text = v.trimmed();
        if (text.isEmpty())
            return false;
        bool inPercent = false;
        if (text.endsWith('%')) {
            text.chop(1);
            inPercent = true;
        } else if (text.endsWith("px")) {
            text.chop(2);
        }
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
        result = number;
        isPercent = inPercent;
        return true;
    });
    if (percent)
        *percent = isPercent;
    return result;
}

double NewsItem::windowWidth(bool *percent) const
{
    return dimension("data-window-width", percent);
}

double NewsItem::windowHeight(bool *percent) const
{
    return dimension("data-window-height", percent);
}

QList<QPair<int, int>> NewsItem::buildRanges() const
{
    QList<QPair<int, int>> ranges;
    linkAttribute("data-build-no", [&ranges](const QByteArray &v) {
        if (v.isEmpty())
            return false;
        QList<QPair<int, int>> found;
        for (const QByteArray &piece : v.split('|')) {
            const QByteArray part = piece.trimmed();
            if (part.isEmpty())
                continue;
            bool lowOk = false;
            bool highOk = false;
            int low = 0;
            int high = 0;
            if (part.endsWith('+')) {
                low = part.left(part.size() - 1).toInt(&lowOk);
                high = INT_MAX;
                highOk = true;
            } else if (part.endsWith('-')) {
                low = INT_MIN;
                lowOk = true;
                high = part.left(part.size() - 1).toInt(&highOk);
            } else if (part.contains('-')) {
                const int dash = part.indexOf('-');
                low = part.left(dash).toInt(&lowOk);
                high = part.mid(dash + 1).toInt(&highOk);
            } else {
                low = part.toInt(&lowOk);
                high = low;
                highOk = lowOk;
            }
            if (lowOk && highOk)
                found.append(qMakePair(low, high));
        }
        if (found.isEmpty())
            return false;
        ranges = found;
        return true;
    });
    return ranges;
}

QList<QByteArray> NewsItem::platforms() const
{
    QList<QByteArray> names;
    linkAttribute("data-platform", [&names](const QByteArray &v) {
        if (v.isEmpty())
            return false;
        QList<QByteArray> found;
        for (const QByteArray &piece : v.split('|')) {
            const QByteArray part = piece.trimmed();
            if (!part.isEmpty())
                found.append(part);
        }
        if (found.isEmpty())
            return false;
        names = found;
        return true;
    });
    return names;
}

bool NewsItem::accepts(const QString &titleContext) const
{
    if (title().toLower() != titleContext.toLower())
        return false;
    if (audience() == 'T')
        return false;
    const QList<QPair<int, int>> ranges = buildRanges();
    if (!ranges.isEmpty()) {
        const int build = newsBuildNumber();
        bool inRange = false;
        for (const QPair<int, int> &range : ranges)
            inRange = inRange || (range.first <= build && build <= range.second);
        if (!inRange)
            return false;
    }
    const QList<QByteArray> systems = platforms();
    if (!systems.isEmpty()) {
        bool ours = false;
        for (const QByteArray &system : systems)
            ours = ours || system.toLower() == "linux";
        if (!ours)
            return false;
    }
    return validTo() >= QDate::currentDate();
}

int newsBuildNumber()
{
    const QByteArray text(MainWindow::buildText);
    const int blank = text.indexOf(' ');
    return (blank < 0 ? text : text.left(blank)).toInt();
}

bool isNewsLoaded()
{
    return newsLoaded.load();
}

void mergeNewsAnswer(const QString &answerText, int afterId)
{
    // The service's answer is outside input: news are short snippets, and a
    // giant answer is dropped rather than split into the cache.
    if (answerText.size() > maxNewsAnswerBytes || answerText.toUtf8().size() > maxNewsAnswerBytes)
        return;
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
