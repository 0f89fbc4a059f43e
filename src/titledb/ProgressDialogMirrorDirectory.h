#ifndef VQ_PROGRESSDIALOGMIRRORDIRECTORY_H
#define VQ_PROGRESSDIALOGMIRRORDIRECTORY_H

#include "util/MirrorFolder.h"
#include "titledb/TitleFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace vq {

// The journal kept in every mirrored folder: its file name, its first line
// (compared byte for byte when it is read) and the format of the
// modification times in it.
extern const QString mirrorDescFileName;
extern const QByteArray mirrorDescHeader;
extern const QString mirrorDateFormat;

// Mirrors a folder tree, or one file, into a target folder with a modal
// progress dialog, in queued steps of at most one buffer, so the window stays
// painted and can be cancelled. Each target folder keeps the journal
// ".source_files_size_modified" of the source files copied into it (size,
// modification time, path), so a later run copies only new or changed files.
//
// Symbolic links inside the source are never followed nor copied: a linked
// loop cannot hang the listing and nothing outside the source is read. A
// target file is written under a temporary name and takes its name only when
// complete; the journal is always rewritten whole.
class ProgressDialogMirrorDirectory : public QProgressDialog
{
    Q_OBJECT

public:
    static constexpr qint64 bufferSize = 262144;
    static constexpr qint64 openWeight = 32768;
    static constexpr int progressRange = 2000000000;

    ProgressDialogMirrorDirectory(const QDir &source, const QDir &target);
    ProgressDialogMirrorDirectory(const QString &file, const QDir &target);
    ~ProgressDialogMirrorDirectory() override;

    // Runs the steps modally; afterwards errorText holds the result: empty
    // when the mirror is complete, "-" when it was cancelled, else the error.
    void run();

    qint64 total = 0;
    qint64 done = 0;
    QString errorText;

public slots:
    // One step of the work.
    void slot();

private:
    void setUpDialog(const QString &title);
    void listTree(const QString &root);
    void plan(const QString &sourceRoot, const QString &target);
    void skipJournaledFiles(MirrorFolder &folder);
    bool prepareFolder(MirrorFolder &folder);
    void openNextFile(MirrorFolder &folder);
    void copyChunk();
    void finishFile();
    void dropFiles();
    void writeJournal();
    void setProgress(qint64 units);
    void fail(const QString &text);
    void next();

    QList<MirrorFolder> folders;
    QByteArray buffer;
    double scale = 0;
    // The current folder's journal lines (without the header), rewritten
    // whole after changes; journalPath is empty when the folder keeps none.
    QString journalPath;
    QStringList journalLines;
    bool journalDirty = false;
    std::unique_ptr<QFile> source;
    // Never written through a link at a target's name; noted in the open
    // title's pending files when it lies in the title's folder.
    std::unique_ptr<TitleFileWriter> target;
    // The target of the file being copied, as named in messages.
    QString currentTargetPath() const;
    qint64 sourceSize = 0;
    bool finished = false;
};

} // namespace vq

#endif
