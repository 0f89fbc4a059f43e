#ifndef VQ_PROGRESSDIALOGCOPYFILE_H
#define VQ_PROGRESSDIALOGCOPYFILE_H

#include <QFile>
#include <QProgressDialog>
#include <QSaveFile>
#include <QString>

namespace vq {

// Copies one file with a modal progress dialog. The work is done in steps of
// at most stepSize bytes, each a queued call of slot(), so that the dialog
// stays responsive and can be cancelled.
//
// The target is written through a temporary file that replaces it only when
// every byte has been copied: a failed or cancelled copy leaves the target as
// it was (absent when it did not exist) and never a half-written file.
class ProgressDialogCopyFile : public QProgressDialog
{
    Q_OBJECT

public:
    static constexpr qint64 stepSize = 262144;

    // Opens both files. Source and target being the same file is nothing to
    // do; an empty source is copied at once without a dialog.
    ProgressDialogCopyFile(const QString &source, const QString &target);
    ~ProgressDialogCopyFile() override;

    // Runs the copy modally when there is something to copy. Returns the error
    // text: empty when the copy succeeded, "-" when it was cancelled.
    QString run();

    QString errorText() const { return error; }

public slots:
    // One step of the copy.
    void slot();

private:
    void finishCopy(bool success);

    QFile sourceFile;
    QSaveFile targetFile;
    QString error;
    qint64 totalBytes = 0;
    qint64 copiedBytes = 0;
    bool pending = false;     // the copy has started and not ended yet
};

} // namespace vq

#endif
