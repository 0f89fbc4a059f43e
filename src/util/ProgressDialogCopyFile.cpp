#include "util/ProgressDialogCopyFile.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/ModalSeam.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>

#include <climits>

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
    : QProgressDialog(MainWindow::dialogParent())
{
    setCancelButtonText(tr("Zrušit"));
    setRange(0, INT_MAX);
    setAutoReset(false);
    setAutoClose(false);

    if (!source.isEmpty() && !target.isEmpty() && copyDialogSameFile(source, target))
        return;

    sourceFile.setFileName(source);
    targetFile.setFileName(target);
    if (!sourceFile.exists()) {
        error = tr("Soubor \"%1\" neexistuje.").arg(QDir::toNativeSeparators(source));
        return;
    }
    if (!sourceFile.open(QIODevice::ReadOnly)) {
        error = tr("Nelze otevřít soubor \"%1\".").arg(QDir::toNativeSeparators(source));
        return;
    }
    if (target.isEmpty() || !targetFile.open(QIODevice::WriteOnly)) {
        error = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(target));
        sourceFile.close();
        return;
    }
    totalBytes = sourceFile.size();
    if (totalBytes <= 0) {
        // Nothing to copy: the target becomes an empty file.
        sourceFile.close();
        if (!targetFile.commit())
            error = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(target));
        return;
    }
    setWindowTitle(tr("Kopírování souboru"));
    setLabelText(QFileInfo(source).fileName());
    error = QStringLiteral("-");
    pending = true;
}

ProgressDialogCopyFile::~ProgressDialogCopyFile()
{
    if (pending)
        finishCopy(false);
}

void ProgressDialogCopyFile::finishCopy(bool success)
{
    pending = false;
    sourceFile.close();
    if (success) {
        if (targetFile.commit()) {
            error.clear();
            return;
        }
        error = tr("Nelze psát do souboru \"%1\".")
                    .arg(QDir::toNativeSeparators(targetFile.fileName()));
        return;
    }
    targetFile.cancelWriting();
    if (targetFile.isOpen())
        targetFile.commit();    // after cancelWriting this only drops the temporary file
}

void ProgressDialogCopyFile::slot()
{
    if (!pending)
        return;
    if (wasCanceled()) {
        finishCopy(false);      // the error text stays "-"
        done(QDialog::Rejected);
        return;
    }
    const qint64 chunk = qMin(stepSize, totalBytes - copiedBytes);
    const QByteArray data = sourceFile.read(chunk);
    if (data.size() != chunk) {
        error = tr("Nelze číst ze souboru \"%1\".")
                    .arg(QDir::toNativeSeparators(sourceFile.fileName()));
        finishCopy(false);
        done(QDialog::Rejected);
        return;
    }
    if (targetFile.write(data) != chunk) {
        error = tr("Nelze psát do souboru \"%1\".")
                    .arg(QDir::toNativeSeparators(targetFile.fileName()));
        finishCopy(false);
        done(QDialog::Rejected);
        return;
    }
    copiedBytes += chunk;
    if (copiedBytes >= totalBytes) {
        setValue(maximum());
        finishCopy(true);
        done(error.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    setValue(int(double(copiedBytes) / double(totalBytes) * double(INT_MAX)));
    // setValue may process events; the next step is queued only afterwards.
    if (pending)
        QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

QString ProgressDialogCopyFile::run()
{
    if (!pending)
        return error;
    QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
    if (ModalSeam::isActive()) {
        // Automated runs: the same protocol as MainWindow::runDialog, but the
        // steps are driven to their end by a local loop instead of exec().
        const quint64 token = MainWindow::cancelStaysOnTopHints();
        MainWindow::dialogStack.append(this);
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        if (pending)
            loop.exec();
        MainWindow::dialogStack.removeOne(this);
        MainWindow::restoreStaysOnTopHints(token);
    } else {
        MainWindow::runDialog(this);
    }
    // Closed in another way (window closed, Escape): the copy did not finish.
    if (pending)
        finishCopy(false);
    return error;
}

} // namespace vq

#include "moc_ProgressDialogCopyFile.cpp"
