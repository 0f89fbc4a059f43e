#ifndef VQ_TITLEFILEBATCH_H
#define VQ_TITLEFILEBATCH_H

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class QByteArray;

namespace vq {

class VarnelFile;

// The files one piece of work (an import of many pages) writes whole into
// the open title's folders, each as a TitleFileWriter writes one: confined
// to the folder it lies in, never through a link at its final name, its
// bytes in a temporary file of its own made beside it and renamed over the
// name. What the work pays once instead of once a file: the temporary names
// are chosen and noted in the title's pending files before the first file
// is made (in one write of the record, or in the one write a caller holds
// for its own notes too, TitlePendingFiles::holdWrites), the files are
// renamed into place without waiting for the disk, and sendToDisk then
// waits for all of them and the folders that hold them in one pass, before
// the work's rows are kept. A
// run killed at any moment leaves at most noted temporary names, which the
// next open removes.
class TitleFileBatch
{
public:
    // Of the title open now.
    TitleFileBatch();
    // Takes the notes off as finish does.
    ~TitleFileBatch();
    TitleFileBatch(const TitleFileBatch &) = delete;
    TitleFileBatch &operator=(const TitleFileBatch &) = delete;

    // The files the work is about to write (absolute paths; their folders
    // need not exist yet): each gets its temporary name, noted with the
    // open title's pending files. False when a path is refused (it leads out
    // of the folder it is kept in; it cannot be written then), when a note
    // could not be made (the file lies outside the folders the program
    // notes; it is written without one) or the record could not be written;
    // the other paths are reserved.
    bool reserve(const QStringList &paths);
    // Writes the bytes as the whole reserved file and renames it into place
    // without waiting for the disk. False, the old file kept and no
    // temporary file left, when the path was not reserved, now resolves
    // elsewhere, or a step fails; *error says why.
    bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // Waits for every file written and the folders that hold them up to the
    // title's folder (which takes in the names of the files the work put
    // beside them). False at the first that fails, its path in
    // *failedPath and the reason in *error.
    bool sendToDisk(QString *failedPath = nullptr, QString *error = nullptr);
    // Takes the notes of the reserved files off (one write of the record, or
    // a part of the one the caller holds); nothing of them can be left now.
    void finish();

private:
    // The final path as the writer resolves it, with its temporary file's.
    struct Reserved
    {
        QString finalPath;
        QString temporaryPath;
    };

    QPointer<VarnelFile> title;
    // By the path as given, cleaned and absolute.
    QHash<QString, Reserved> reserved;
    QStringList written;
};

} // namespace vq

#endif
