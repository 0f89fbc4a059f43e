#include "util/ProgressDialogItemSrc2.h"

#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QMetaObject>
#include <QShowEvent>

namespace vq {

ProgressDialogItemSrc2::ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent)
    : QProgressDialog(parent)
{
    setWindowTitle(all ? tr("Pozicuji slova - vše") : tr("Pozicuji slova"));
    setCancelButtonText(tr("Zrušit"));
    setAutoClose(true);
    setAutoReset(false);
    setMinimumDuration(0);
    if (openTitle && openTitle->hasConnection() && pageId > 0) {
        const QList<FileItem> items = VarnelFile::readItems(-1, pageId, QStringLiteral("text"));
        for (const FileItem &item : items) {
            if (all || item.src2.isEmpty())
                itemIds.append(item.id);
        }
    }
    setRange(0, itemIds.size());
    setValue(0);
}

bool ProgressDialogItemSrc2::step()
{
    if (done >= itemIds.size() || !openTitle)
        return false;
    FileItem item = VarnelFile::getItem(itemIds.at(done));
    ++done;
    if (item.id > 0) {
        const QString src2 = VarnelFile::getSrc2(item.width, item.src);
        // Without a layout the stored positioned form stays as it is.
        if (!src2.isNull()) {
            openTitle->setItemContent(item.id, item.home, item.src, src2, item.width, item.height);
            ++written;
        }
    }
    setValue(done);
    return done < itemIds.size();
}

void ProgressDialogItemSrc2::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (!started) {
        started = true;
        QMetaObject::invokeMethod(this, "nextStep", Qt::QueuedConnection);
    }
}

void ProgressDialogItemSrc2::nextStep()
{
    if (wasCanceled()) {
        reject();
        return;
    }
    if (step())
        QMetaObject::invokeMethod(this, "nextStep", Qt::QueuedConnection);
    else
        accept();
}

} // namespace vq

#include "moc_ProgressDialogItemSrc2.cpp"
