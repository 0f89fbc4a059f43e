#ifndef VQ_PROGRESSDIALOGCOPYFILE_H
#define VQ_PROGRESSDIALOGCOPYFILE_H

#include <QFile>
#include <QProgressDialog>
#include <QString>

#include <memory>

class QShowEvent;

namespace vq {
class TitleFileWriter;
}

namespace vq {

// Copies one file with a modal progress dialog. The copy starts 100 ms after
// the dialog is first shown and moves at most stepSize bytes per step, each a
// queued call of slot(), so that the dialog stays responsive and can be
// cancelled.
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
    // do; an empty source is copied at once without a dialog; a failure to
    // open leaves its message in the error text and shows nothing.
    ProgressDialogCopyFile(const QString &source, const QString &target);
    ~ProgressDialogCopyFile() override;

    // Runs the copy modally when there is something to copy. Returns the error
    // text: empty when the copy succeeded, "-" when it was cancelled, else the
    // message for the caller to show (a full disk named as such).
    QString run();

    QString errorText() const { return error; }

public slots:
    // One step of the copy.
    void slot();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void endCopy();
    void setCopyError(const QString &text, const QString &path);
    // The target could not be written: the full disk is named when it was
    // the cause.
    void setWriteError();

    QFile sourceFile;
    QString targetPath;
    // Written beside the target and renamed over it once whole; never
    // through a link at the target's name, and noted in the open title's
    // pending files when the target lies in its folder.
    std::unique_ptr<TitleFileWriter> targetFile;
    QString error;
    QByteArray buffer;
    double scale = 0.0;
    bool ready = false;     // both files open, the copy not started yet
};

} // namespace vq

#endif
