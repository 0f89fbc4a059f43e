/*
 * Unpacks an archive in small steps driven by the event loop of a progress dialog. The first
 * showEvent sets a timer for slot_start, which counts the matching entries, checks that they fit,
 * goes to the first file and queues slot_do. Each slot_do makes one unzipNextEntry call and queues
 * itself again while that returns 0, so the dialog can repaint between entries.
 */
#include "net/http/ModalUnzip.h"

#include "dialogs/MessageBoxWithSB.h"
#include "app/Prompts.h"
#include "util/FileNames.h"
#include "util/ZipFiles.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QTimer>

#include <cmath>

namespace vq {

ModalUnzip::ModalUnzip(unzFile archive_, const QString &entryPrefix_, const QString &targetFolder_)
    : QProgressDialog(QString(), QString(), 0, 2147483647, prompts::dialogParent())
    , archive(archive_)
    , entryPrefix(entryPrefix_)
    , targetFolder(targetFolder_)
{
    // Reaching the maximum must neither reset nor hide the dialog: the slots end it with accept or
    // reject.
    setAutoReset(false);
    setAutoClose(false);
}

QSize ModalUnzip::sizeHint() const
{
    const QSize hint = QProgressDialog::sizeHint();
    return QSize(hint.width() * 2, hint.height());
}

void ModalUnzip::closeEvent(QCloseEvent *event)
{
    // The unpacking goes on out of sight.
    event->ignore();
    hide();
}

void ModalUnzip::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // A later show must not start a second run over the same archive.
    if (started)
        return;
    started = true;
    // Painted first, then the work starts.
    QTimer::singleShot(50, this, &ModalUnzip::slot_start);
}

void ModalUnzip::slot_start()
{
    // A null archive counts as -1 and ends in reject, just as 0 matching entries do.
    entryCount = archive ? countZipEntriesWithPrefix(archive, entryPrefix) : -1;
    if (entryCount > 0 && zipSelectionFits(archive, entryPrefix, targetFolder)
        && unzGoToFirstFile(archive) == UNZ_OK) {
        entriesDone = 0;
        QMetaObject::invokeMethod(this, "slot_do", Qt::QueuedConnection);
        return;
    }
    reject();
}

void ModalUnzip::slot_do()
{
    ++entriesDone;
    // With 4 entries the first gives 536870912; the last is held at 2147483646, one below the
    // maximum.
    const double scaled = double(entriesDone) * 2147483647.0 / double(entryCount);
    // Straight to the bar: the dialog's setValue would run the event loop.
    if (QProgressBar *progress = findChild<QProgressBar *>())
        progress->setValue(scaled >= 2147483646.0 ? 2147483646 : int(std::round(scaled)));
    const int step = unzipNextEntry(badNames, archive, entryPrefix, targetFolder);
    if (step == 0) {
        QMetaObject::invokeMethod(this, "slot_do", Qt::QueuedConnection);
        return;
    }
    // Negative is an error; a positive step is the end of the archive.
    if (step < 0) {
        reject();
        return;
    }
    if (!badNames.isEmpty()) {
        QString list = QStringLiteral("\n");
        for (const QString &name : qAsConst(badNames))
            list += name + QLatin1Char('\n');
        const QString text = badNames.size() == 1 ? tr("Chybně pojmenovaný soubor%1nebyl rozbalen.").arg(list)
                                                  : tr("Chybně pojmenované soubory%1nebyly rozbaleny.").arg(list);
        MessageBoxWithSB::warning(this, QStringLiteral("unzip"), text, QMessageBox::Ok);
    }
    accept();
}

} // namespace vq

#include "moc_ModalUnzip.cpp"
