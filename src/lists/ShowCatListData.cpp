/*
 * Derives the texts of one catalogue row and ranks two rows against each other. The texts come
 * from the open title's page cache at the moment of the call, so the result of compare can change
 * between calls when a page is renamed. name and subject both split what pageName returns, and
 * without an open title or a cached page they come out empty.
 */
#include "lists/ShowCatListData.h"

#include "titledb/VarnelFile.h"

#include <QStringList>

namespace vq {

ShowCatListData::ShowCatListData(const QList<int> &sourceOrds, int targetPageId, bool withSubject)
    : sourceOrds(sourceOrds), targetPageId(targetPageId), withSubject(withSubject)
{
}

ShowCatListData::~ShowCatListData() = default;

QString ShowCatListData::pageName() const
{
    if (!openTitle)
        return QString();
    const FilePage *page = openTitle->cachedPage(targetPageId);
    return page ? page->name : QString();
}

QString ShowCatListData::name() const
{
    const QString whole = pageName();
    if (!withSubject)
        return whole;
    // The page name "Dogs#Big#Old" gives "Dogs" here and "Big#Old" in subject(), since both cut at
    // the first "#".
    const int hash = whole.indexOf(QLatin1Char('#'));
    return hash < 0 ? whole : whole.left(hash);
}

QString ShowCatListData::subject() const
{
    if (!withSubject)
        return QString();
    const QString whole = pageName();
    const int hash = whole.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : whole.mid(hash + 1);
}

QString ShowCatListData::sourceLabels() const
{
    if (!openTitle)
        return QString();
    QStringList labels;
    for (const int ord : sourceOrds)
        labels.append(openTitle->pageLabel(ord));
    return labels.join(QStringLiteral(", "));
}

int ShowCatListData::compare(const BalancedSortTreeData *other, int order) const
{
    // The cast is unchecked: other must be a ShowCatListData too.
    const auto *that = static_cast<const ShowCatListData *>(other);
    for (int place = 0; place < 3; ++place) {
        // With order 0x021 the first place reads code 1 (subject), the second 2 (source ord), the
        // third 0 (name). A later place counts only when the earlier ones tie.
        const int code = (order >> (4 * place)) & 0xF;
        int result = 0;
        if (code == 0) {
            result = QString::localeAwareCompare(name(), that->name());
        } else if (code == 1) {
            result = QString::localeAwareCompare(subject(), that->subject());
        } else {
            // Compared, not subtracted: ords near the int limits do not wrap.
            const int mine = sourceOrds.isEmpty() ? 0 : sourceOrds.first();
            const int theirs = that->sourceOrds.isEmpty() ? 0 : that->sourceOrds.first();
            result = mine < theirs ? -1 : (mine > theirs ? 1 : 0);
        }
        if (result != 0)
            return result < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace vq
