#include "titledb/ProgressDialogItemSrc2.h"

#include "app/Prompts.h"
#include "titledb/ItemKinds.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"

#include <QShowEvent>
#include <QTimer>

namespace vq {

ProgressDialogItemSrc2::ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent)
    : QProgressDialog(QString(), tr("Ukončit"), 0, 0, parent,
                      Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      pageId(pageId),
      all(all)
{
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(all ? tr("Pozicuji slova - vše") : tr("Pozicuji slova - jen zatím nenapozicovaná"));
    // The step label is long.
    resize(width() + width() / 2, height());
}

void ProgressDialogItemSrc2::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (started)
        return;
    started = true;
    QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_start);
}

void ProgressDialogItemSrc2::slot_start()
{
    items = openTitle ? VarnelFile::readItems(-1, pageId) : QList<FileItem>();
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        const bool text = item.type == itemkind::text || item.type == itemkind::note;
        if (!text || (!all && !item.src2.isEmpty())) {
            items.removeAt(i);
        } else if (item.srcUnread) {
            // Its words would be laid out from nothing.
            unread.prepend(item.id);
            items.removeAt(i);
        }
    }
    index = 0;
    if (items.isEmpty()) {
        finish();
        return;
    }
    setMaximum(items.size());
    showItemStep();
    QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_doOne);
}

void ProgressDialogItemSrc2::slot_doOne()
{
    // Stopped by the user: nothing more runs.
    if (wasCanceled()) {
        reject();
        return;
    }
    if (index >= items.size() || !openTitle)
        return;
    FileItem &item = items[index];
    const QString src2 = VarnelFile::getSrc2(item.width, item.src);
    // A null and an empty text are the same stored value: nothing to write.
    if (src2.isEmpty() ? !item.src2.isEmpty() : src2 != item.src2)
        openTitle->setItemContent(item.id, item.home, item.src, src2, item.width, item.height);
    ++index;
    if (index >= items.size()) {
        finish();
        return;
    }
    showItemStep();
    QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_doOne);
}

void ProgressDialogItemSrc2::finish()
{
    close();
    if (!unread.isEmpty())
        prompts::information(parentWidget(), UnreadItemText::title(), UnreadItemText::leftAsTheyWere(unread));
}

void ProgressDialogItemSrc2::showItemStep()
{
    setLabelText(tr("Pozicuje se %1. položka z %2.").arg(index + 1).arg(items.size()));
    setValue(index);
}

} // namespace vq

#include "moc_ProgressDialogItemSrc2.cpp"
