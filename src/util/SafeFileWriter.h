#ifndef VQ_SAFEFILEWRITER_H
#define VQ_SAFEFILEWRITER_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace vq {

// Writes one file whole inside a folder that others share (a title's
// folder), never through a link: the path is resolved inside the folder
// (its folder part through resolveEntryInside, links that leave refused),
// and the folder the final name lies in is then opened and held from the
// writer's making on, reached from the confining folder one component at a
// time without following a link. Everything after that is done relative to
// the held folder: a link or anything but a plain file at the final name is
// refused, the bytes go into a new temporary file beside it that is made
// without following links, reach the disk, and the temporary file is then
// renamed over the final name, which replaces a name and never writes into
// what it points at; the folder's entry is then sent to the disk too. A
// folder on the path swapped for a link after the writer was made changes
// nothing: the file still goes into the folder that was checked. Until the
// commit the old file stays as it was.
//
// The new file gets the permissions a new file gets (0666 less the umask),
// narrowed to the permission bits of the file it replaces when that one is
// the user's own; set-id and sticky bits are never taken over.
//
// The temporary name is chosen when the writer is made, "<final name>" +
// ".folvex-save-" + eight hexadecimal digits, so that a caller can note it
// before the file exists and remove exactly that name after a run cut short.
class SafeFileWriter
{
public:
    // Whether commit waits for the disk, or leaves that to one pass over
    // many files afterwards (sendToDisk).
    enum class Wait { ForDisk, Later };

    // path: absolute, or relative to folder.
    SafeFileWriter(const QString &folder, const QString &path);
    // With the temporary name given (its last part), as an earlier writer
    // for the same path chose it and a caller noted it before the final
    // name's folder was made; a name not of the writer's form for the final
    // name refuses the path.
    SafeFileWriter(const QString &folder, const QString &path, const QString &temporaryName);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // The resolved final path, empty when the path was refused.
    QString finalPath() const { return m_final; }
    // The temporary file's absolute path, empty when the path was refused.
    QString temporaryPath() const { return m_temporary; }

    // Makes the temporary file. False when the path is refused or the file
    // could not be made; errorString says why.
    bool open();
    // The open temporary file to write into.
    QFile &file() { return m_file; }
    // Flushes, waits for the disk and renames the temporary file over the
    // final name. False, with the temporary file gone and the old file
    // kept, when any step up to the rename fails; false too when the folder's
    // entry could not be sent to the disk after it, the new file then in
    // place. Wait::Later starts the bytes on their way to the disk and
    // renames without waiting: the caller sends the file and its folder to
    // the disk before anything relies on them.
    bool commit(Wait wait = Wait::ForDisk);
    // Drops the temporary file; the old file stays.
    void cancel();
    // Why a step failed; after a failed write into file(), the file's own
    // reason.
    QString errorString() const;

    // True when name (a plain name) is a temporary name of this writer's
    // form for the file named finalName (its last part, when it has a folder
    // part) in the same folder.
    static bool isTemporaryName(const QString &name, const QString &finalName);

private:
    // Resolves the final path; its last part, empty when refused.
    QString resolve(const QString &folder, const QString &path);
    void holdFolder(const QString &base);
    bool fail(const QString &error);

    QString m_final;
    QString m_temporary;
    // The last parts of both, as the system spells them.
    QByteArray m_name;
    QByteArray m_temporaryName;
    QString m_error;
    // Why the folder is not held, when it is not.
    QString m_folderError;
    QFile m_file;
    int m_folderFd = -1;
    int m_fd = -1;
    bool m_made = false;
};

// Writes bytes as the whole file through a SafeFileWriter; the reason of a
// failure, in the system's words, in *error.
bool writeFileInside(const QString &folder, const QString &path, const QByteArray &bytes,
                     QString *error = nullptr);

// Sends the files (absolute paths inside the folder, written before) and
// every folder that holds one, up to the folder itself, to the disk in one
// pass: the bytes of all of them are started on their way first, then each
// is waited for, so that the disk's waits overlap. A file is reached without
// following a link at its name; one that is no longer a plain file is
// passed over. False at the first that fails, its path in *failedPath and
// the system's reason in *error.
bool sendToDisk(const QString &folder, const QStringList &files, QString *failedPath = nullptr,
                QString *error = nullptr);

// Opens a file that lies inside the folder for reading, as readFileInside
// refuses it, through a handle of its own (file.fileName() is then empty).
// The file is reached from the folder one component at a time without
// following a link, so that a link planted after the check fails the open
// instead of leading out. False, and the file closed, when refused.
bool openFileInside(const QString &folder, const QString &path, qint64 maxBytes, QFile &file,
                    QString *error = nullptr);

// Reads a whole file that lies inside the folder: refused when the path,
// a link on it included, leads out of the folder, when it is no plain file
// (a fifo would block the reader) or when it is longer than maxBytes.
bool readFileInside(const QString &folder, const QString &path, qint64 maxBytes, QByteArray *bytes,
                    QString *error = nullptr);

} // namespace vq

#endif
