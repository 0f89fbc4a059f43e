#ifndef VQ_SAFENAMEPLAN_H
#define VQ_SAFENAMEPLAN_H

#include <QDir>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vq {

// New names for the entries of one folder whose names safeFileName would
// change. A new name collides with nothing in the folder, and a subtitle
// file (".vtt") stays on the base name of the media file it belongs to.
class SafeNamePlan
{
public:
    explicit SafeNamePlan(const QDir &folder);

    // Replaces name by its planned new name; leaves an unplanned name alone.
    void newName(QString &name) const;

    QDir folder;
    QStringList oldNames;
    QStringList newNames;

private:
    void planEntries(const QStringList &entries);
    QList<QStringList> takeSplitSubtitleGroups(const QStringList &subtitleBases);
    void planGroups(const QList<QStringList> &groups);
    void indexPlanned();
    void occupy(const QString &name);
    void release(const QString &name);
    bool occupied(const QString &name) const;

    QStringList occupiedNames;
    QSet<QString> occupiedKeys;
    // The index in oldNames of each planned name by its key (the last
    // where one is planned twice).
    QHash<QString, int> plannedIndex;
};

} // namespace vq

#endif
