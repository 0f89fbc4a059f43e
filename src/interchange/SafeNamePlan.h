#ifndef VQ_SAFENAMEPLAN_H
#define VQ_SAFENAMEPLAN_H

#include <QDir>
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
    void occupy(const QString &name);
    void release(const QString &name);
    bool occupied(const QString &name) const;

    QStringList occupiedNames;
    QSet<QString> occupiedKeys;
};

} // namespace vq

#endif
