#ifndef VQ_PROGRESSDIALOGREMOVEDOWNLOADABLE_H
#define VQ_PROGRESSDIALOGREMOVEDOWNLOADABLE_H

#include "util/ProgressDialogBreakable.h"

#include <QStringList>

class QSqlDatabase;

namespace vq {

class FileItem;

// Deletes the media of the author's own items of a downloaded title (they
// can be downloaded again), one file per step; the title database and what
// users added stay. Mode 0: every media file, page images included; 1: the
// same but page images stay; 2: only the videos, also those behind Flash
// video player pages. Every target is confined to the title folder:
// absolute names and names that leave it are skipped, links are removed as
// links. The caller runs it modally and reads finished.
class ProgressDialogRemoveDownloadable : public ProgressDialogBreakable
{
public:
    ProgressDialogRemoveDownloadable(QWidget *parent, QSqlDatabase *database, const QString &titleFolder,
                                     int mode);

    int removed() const { return removedCount; }
    int failed() const { return failedCount; }

protected:
    bool startStep() override;
    bool nextStep() override;

private:
    void collect(const FileItem &item);
    // Deletes the file at a path relative to the title folder.
    void removeOne(const QString &relative);
    void removePlayerMedia(const QString &page);
    void reportFailures();

    QSqlDatabase *database;
    QString titleFolder;
    int mode;
    QStringList mediaFiles;
    QStringList playerPages;
    double scale = 0;
    int removedCount = 0;
    int failedCount = 0;
};

} // namespace vq

#endif
