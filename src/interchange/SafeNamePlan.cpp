/*
 * Plans the renaming of one folder in the constructor and afterwards answers lookups through
 * newName. The names on disk are marked as taken first, then each unsafe entry gets its safe name
 * or a numbered one, and last the subtitle files that parted from their media files are taken out
 * and planned again as groups on a common base. oldNames and newNames run in parallel, so an entry
 * enters or leaves both at the same index. The lookup index stores those positions and is
 * therefore built at the very end.
 */
#include "interchange/SafeNamePlan.h"

#include "interchange/FileSet.h"
#include "util/SafeNames.h"

#include <QFileInfo>
#include <QMap>
#include <algorithm>

namespace {

// The key of a taken name. Where the file system ignores case, "Film.mp4" and "film.mp4" meet
// under one key, so neither is handed out beside the other.
QString safeNamePlanKey(const QString &name)
{
    return vq::fileSystemCaseSensitive ? name : name.toLower();
}

// The key under which names that compare the same (safeNamePlanSame) meet.
QString safeNamePlanMatchKey(const QString &name)
{
    // Folded rather than lowered, because Qt's case-insensitive compare folds too and both must
    // agree on which names are the same.
    return vq::fileSystemCaseSensitive ? name : name.toCaseFolded();
}

bool safeNamePlanSame(const QString &a, const QString &b)
{
    return a.compare(b, vq::fileSystemCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QString safeNamePlanBase(const QString &name)
{
    return QFileInfo(name).completeBaseName();
}

QString safeNamePlanSuffix(const QString &name)
{
    return QFileInfo(name).suffix();
}

// Strips a trailing "-" with four digits from base and returns their number
// (0 when there is none); base ends in "-" afterwards.
int safeNamePlanSplitNumber(QString &base)
{
    // "film-0007" gives 7 and leaves "film-"; "film" gives 0 and becomes "film-"; "film-12" lacks
    // the four digits, gives 0 and becomes "film-12-".
    int number = 0;
    const int length = base.size();
    if (length >= 5 && base.at(length - 5) == QLatin1Char('-')) {
        bool digits = true;
        for (int i = length - 4; i < length; ++i)
            digits = digits && base.at(i) >= QLatin1Char('0') && base.at(i) <= QLatin1Char('9');
        if (digits) {
            number = base.right(4).toInt();
            base.chop(5);
        }
    }
    base += QLatin1Char('-');
    return number;
}

QString safeNamePlanNumber(int number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace

namespace vq {

SafeNamePlan::SafeNamePlan(const QDir &folder_) : folder(folder_)
{
    const QStringList entries = folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Every listed entry is taken before the first name is planned, else a new name could hit an
    // entry that comes later in the list.
    for (const QString &entry : entries)
        occupy(entry);
    planEntries(entries);

    QStringList subtitleBases;
    for (const QString &name : qAsConst(oldNames)) {
        const QString lower = name.toLower();
        if (safeNamePlanSuffix(lower) == QLatin1String("vtt") && !subtitleBases.contains(safeNamePlanBase(lower)))
            subtitleBases.append(safeNamePlanBase(lower));
    }
    std::sort(subtitleBases.begin(), subtitleBases.end());
    const QList<QStringList> groups = takeSplitSubtitleGroups(subtitleBases);
    if (!groups.isEmpty())
        planGroups(groups);
    indexPlanned();
}

void SafeNamePlan::indexPlanned()
{
    plannedIndex.reserve(oldNames.size());
    for (int i = 0; i < oldNames.size(); ++i)
        plannedIndex.insert(safeNamePlanMatchKey(oldNames.at(i)), i);
}

void SafeNamePlan::planEntries(const QStringList &entries)
{
    for (const QString &name : entries) {
        const QString safe = safeFileName(name);
        if (safe == name)
            continue;
        const QString suffixPart = safeNamePlanSuffix(safe);
        const QString suffix = suffixPart.isEmpty() ? QString() : QLatin1Char('.') + suffixPart;
        QString base = safeNamePlanBase(safe);
        int number = safeNamePlanSplitNumber(base);
        QString candidate = safe;
        // When "c.png" is taken the next try is "c-0001.png"; when the safe name is "c-0007.png"
        // and taken, counting goes on at "c-0008.png".
        while (occupied(candidate))
            candidate = base + safeNamePlanNumber(++number) + suffix;
        oldNames.append(name);
        newNames.append(candidate);
        occupy(candidate);
    }
}

// Subtitle files and their media files that ended up on different base
// names are taken out of the plan, one group per subtitle base.
QList<QStringList> SafeNamePlan::takeSplitSubtitleGroups(const QStringList &subtitleBases)
{
    QMap<QString, QSet<QString>> newBases;
    for (int i = oldNames.size() - 1; i >= 0; --i) {
        const QString base = safeNamePlanBase(oldNames.at(i).toLower());
        if (subtitleBases.contains(base))
            newBases[base].insert(safeNamePlanBase(newNames.at(i)));
    }
    QList<QStringList> groups;
    for (const QString &subtitleBase : subtitleBases) {
        // With "zaba.mp4" on disk, "žába.mp4" is first planned as "zaba-0001.mp4" but "žába.vtt"
        // as "zaba.vtt". That makes two new bases for one old base, so both are taken out.
        if (newBases.value(subtitleBase).size() <= 1)
            continue;
        QStringList group;
        QSet<QString> suffixes;
        // Runs backwards so that a removal does not shift the entries still to be visited; prepend
        // restores their order within the group.
        for (int i = oldNames.size() - 1; i >= 0; --i) {
            const QString old = oldNames.at(i);
            if (safeNamePlanBase(old.toLower()) != subtitleBase)
                continue;
            const QString suffix = safeFileName(safeNamePlanSuffix(old)).toLower();
            // The group will share one base, so a second file with the same safe suffix would get
            // the same name. It keeps its first plan instead.
            if (suffixes.contains(suffix))
                continue;
            suffixes.insert(suffix);
            // Freed again, or the group would have to number past its own former names.
            release(newNames.at(i));
            group.prepend(old);
            oldNames.removeAt(i);
            newNames.removeAt(i);
        }
        if (!group.isEmpty())
            groups.append(group);
    }
    return groups;
}

void SafeNamePlan::planGroups(const QList<QStringList> &groups)
{
    QSet<QString> takenBases;
    // Bases are compared without suffix and in lower case, so a free base is free for the whole
    // group. In the example above "zaba" is taken by "zaba.mp4", and the pair becomes
    // "zaba-0001.mp4" and "zaba-0001.vtt".
    for (const QString &name : qAsConst(occupiedNames))
        takenBases.insert(safeNamePlanBase(name).toLower());
    for (const QStringList &group : groups) {
        QString base = safeFileName(safeNamePlanBase(group.first()));
        if (takenBases.contains(base.toLower())) {
            int number = safeNamePlanSplitNumber(base);
            do
                ++number;
            while (takenBases.contains(base.toLower() + safeNamePlanNumber(number)));
            base += safeNamePlanNumber(number);
        }
        takenBases.insert(base.toLower());
        for (const QString &old : group) {
            const QString suffix = safeNamePlanSuffix(old);
            oldNames.append(old);
            newNames.append(suffix.isEmpty() ? base : base + QLatin1Char('.') + safeFileName(suffix));
        }
    }
}

void SafeNamePlan::occupy(const QString &name)
{
    occupiedNames.append(name);
    occupiedKeys.insert(safeNamePlanKey(name));
}

void SafeNamePlan::release(const QString &name)
{
    for (int i = occupiedNames.size() - 1; i >= 0; --i) {
        if (safeNamePlanSame(occupiedNames.at(i), name)) {
            occupiedNames.removeAt(i);
            break;
        }
    }
    // The key may go only when no equal name is left in the list.
    bool still = false;
    for (const QString &other : qAsConst(occupiedNames))
        still = still || safeNamePlanSame(other, name);
    if (!still)
        occupiedKeys.remove(safeNamePlanKey(name));
}

bool SafeNamePlan::occupied(const QString &name) const
{
    return occupiedKeys.contains(safeNamePlanKey(name));
}

void SafeNamePlan::newName(QString &name) const
{
    const auto found = plannedIndex.constFind(safeNamePlanMatchKey(name));
    if (found != plannedIndex.constEnd())
        name = newNames.at(found.value());
}

} // namespace vq
