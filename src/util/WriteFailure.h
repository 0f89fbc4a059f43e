#ifndef VQ_WRITEFAILURE_H
#define VQ_WRITEFAILURE_H

#include <QString>

class QSaveFile;

namespace vq {

// Why a write failed, in the words every write path gives the user. A
// reason is the clause after "protože": the full disk is always
// "na disku není volné místo".
QString fullDiskReason();

// True when a write to the file at path failed for a full disk: the file
// device's error text (QFileDevice::errorString) is the system's for a full
// disk or a used-up quota, or the write came up short on a filesystem that
// has no byte left (the system then reports no error of its own).
bool isFullDiskError(const QString &deviceError, const QString &path);

// One sentence with its reason: "Nelze zapsat soubor x." and a reason give
// "Nelze zapsat soubor x, protože <reason>."; without a reason the sentence
// stays as it is.
QString sentenceWithReason(const QString &sentence, const QString &reason);

// A failed file write in one sentence: the full disk named when it was the
// cause, otherwise the path's own text as it stands.
QString fileWriteFailure(const QString &sentence, const QString &deviceError, const QString &ownText,
                         const QString &path);

// Commits what was written to the file, or nothing: Qt's commit keeps the
// file even when its last buffered bytes did not reach the disk (a full
// disk leaves it cut or empty), so they are flushed first and a failed
// flush commits nothing (the file is given up when the object goes). False
// when the file was not kept; its errorString says why.
bool commitWhole(QSaveFile &file);
// Writes the bytes as the whole file at path, or leaves what was there: a
// temporary file beside it replaces it only when every byte reached the disk.
bool writeFileWhole(const QString &path, const QByteArray &bytes);

} // namespace vq

#endif
