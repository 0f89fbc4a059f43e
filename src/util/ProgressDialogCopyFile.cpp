#include "util/ProgressDialogCopyFile.h"

#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// True when both paths name the same file: equal as cleaned absolute paths,
// or, for existing files, equal once links are resolved.
bool copyDialogSameFile(const QString &source, const QString &target)
{
    const QFileInfo a(source);
    const QFileInfo b(target);
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath()))
        return true;
    const QString ca = a.canonicalFilePath();
    return !ca.isEmpty() && ca == b.canonicalFilePath();
}

} // namespace

ProgressDialogCopyFile::ProgressDialogCopyFile(const QString &source, const QString &target)
    : QProgressDialog(QString(), tr("Zrušit"), 0, INT_MAX, prompts::dialogParent(), Qt::Tool)
{
    // The value stays below the maximum; a reset would hide the dialog.
    setAutoReset(false);
    setAutoClose(false);

    if (!source.isEmpty() && !target.isEmpty() && copyDialogSameFile(source, target))
        return;

    sourceFile.setFileName(source);
    targetPath = target;
    if (!sourceFile.exists()) {
        setCopyError(tr("Soubor \"%1\" neexistuje."), source);
        return;
    }
    if (!sourceFile.open(QIODevice::ReadOnly)) {
        setCopyError(tr("Nelze otevřít soubor \"%1\"."), source);
        return;
    }
    if (target.isEmpty()) {
        setCopyError(tr("Nelze psát do souboru \"%1\"."), target);
        sourceFile.close();
        return;
    }
    targetFile = std::make_unique<TitleFileWriter>(target);
    if (!targetFile->open()) {
        setWriteError();
        sourceFile.close();
        return;
    }
    const qint64 size = sourceFile.size();
    if (size <= 0) {
        // Nothing to copy: the target becomes an empty file.
        sourceFile.close();
        if (!targetFile->commit())
            setWriteError();
        return;
    }
    ready = true;
    error = QStringLiteral("-");
    buffer.resize(int(qMin(size, stepSize)));
    scale = double(INT_MAX) / double(size);
    setWindowTitle(tr("Kopírování souboru"));
    setLabelText(QFileInfo(source).fileName());
}

ProgressDialogCopyFile::~ProgressDialogCopyFile()
{
    // Cancelled during the copy: the temporary file goes, the target stays as
    // it was.
    if (targetFile)
        targetFile->cancel();
}

void ProgressDialogCopyFile::setCopyError(const QString &text, const QString &path)
{
    error = text.arg(QDir::toNativeSeparators(path));
}

void ProgressDialogCopyFile::setWriteError()
{
    const QString path = targetPath;
    QString reason;
    if (targetFile)
        reason = targetFile->errorString();
    const QString sentence = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(path));
    error = fileWriteFailure(sentence, reason, sentence, path);
}

void ProgressDialogCopyFile::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (!ready)
        return;
    ready = false;
    QTimer::singleShot(100, this, &ProgressDialogCopyFile::slot);
}

void ProgressDialogCopyFile::endCopy()
{
    sourceFile.close();
    if (targetFile)
        targetFile->cancel();
    reject();
}

void ProgressDialogCopyFile::slot()
{
    if (!sourceFile.isOpen())
        return;
    // Cancelled: the copy ends here, the error text stays "-".
    if (wasCanceled()) {
        endCopy();
        return;
    }
    const qint64 chunk = qMin(qMin(sourceFile.size() - sourceFile.pos(), stepSize), qint64(buffer.size()));
    const qint64 read = chunk > 0 ? sourceFile.read(buffer.data(), chunk) : 0;
    if (read < 1) {
        setCopyError(tr("Nelze číst ze souboru \"%1\"."), sourceFile.fileName());
        endCopy();
        return;
    }
    for (qint64 written = 0; written < read;) {
        const qint64 part = targetFile->file().write(buffer.constData() + written, read - written);
        if (part < 1) {
            setWriteError();
            endCopy();
            return;
        }
        written += part;
    }
    if (!sourceFile.atEnd()) {
        const double position = double(sourceFile.pos()) * scale;
        setValue(position >= double(INT_MAX - 1) ? INT_MAX - 1 : int(std::llround(position)));
        // setValue of a modal dialog processes events: a cancel may have come.
        if (!wasCanceled())
            QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
        return;
    }
    sourceFile.close();
    // The target takes the copy's place only now, whole.
    if (targetFile->commit())
        error.clear();
    else
        setWriteError();
    done(error.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
}

QString ProgressDialogCopyFile::run()
{
    if (!ready)
        return error;
    prompts::runProgressDialog(this);
    // Ended before the copy was whole (a cancel): its temporary file goes
    // now, not only with the dialog.
    if (!error.isEmpty() && targetFile)
        targetFile->cancel();
    return error;
}

} // namespace vq

#include "moc_ProgressDialogCopyFile.cpp"
