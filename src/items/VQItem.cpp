#include "items/VQItem.h"

#include "items/IconItemClass.h"
#include "props/ItemProp.h"
#include "props/VQItemProp.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QStringList>

namespace vq {

QPixmap *VQItem::otherUserIcon = nullptr;
QPixmap *VQItem::currentUserIcon = nullptr;
QPixmap *VQItem::noOwnerIcon = nullptr;

VQItem::VQItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

VQItem::~VQItem() = default;

void VQItem::initIcons()
{
    makeClassIcons<VQItem>(QStringLiteral(":/general/resources/images/jump_vq.png"));
}

QPixmap VQItem::plainIcon()
{
    return QPixmap(QStringLiteral(":/general/resources/images/jump_vq.png"));
}

QPixmap VQItem::ownerPixmap() const
{
    return classOwnerIcon<VQItem>(createdBy);
}

void VQItem::addMenuEntries()
{
    addPropertiesEntry();
}

void VQItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    // What the item opens is done by its own playing and opening routines.
}

void VQItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void VQItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void VQItem::applyGeometry(FileItem &row, VQItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool VQItem::editRecord(FileItem &row, VQItem *item)
{
    auto *dialog = new VQItemProp(row.id, row.src, row.region);
    fillDialogGeometry(*dialog, row);
    dialog->setNameVisible(true);
    dialog->setNameText(row.name);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    dialog->setHeightEnabled();
    const int result = item ? item->execDialog(dialog) : MainWindow::runDialog(dialog);
    const bool accepted = result == 1;
    if (accepted) {
        readDialogGeometry(*dialog, row);
        row.refPoint = dialog->refPoint();
        QString newSrc;
        QString newOptions;
        dialog->srcAndOptions(newSrc, newOptions);
        if (newSrc != row.src && openTitle && openTitle->setItemSrc(row.id, row.home ? 1 : 0, newSrc)) {
            row.src = newSrc;
            if (item)
                item->src = newSrc;
        }
        if (newOptions != row.region && openTitle) {
            openTitle->setItemRegion(row.id, newOptions);
            row.region = newOptions;
            if (item)
                item->region = newOptions;
        }
        const QString newName = dialog->nameText();
        if (newName != row.name && openTitle) {
            openTitle->setItemName(row.id, newName);
            row.name = newName;
            if (item)
                item->name = newName;
        }
        QString relative;
        QString full;
        if (dialog->prevImg(&relative, &full) != 0)
            applyPictureChoice(row, item, relative, full, plainIcon());
        applyGeometry(row, item, true);
    }
    delete dialog;
    return accepted;
}

namespace {

QStringList vqItemEntries(const QString &options)
{
    QStringList entries;
    const QStringList parts = options.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        if (!part.isEmpty())
            entries.append(part);
    }
    return entries;
}

QString vqItemValue(const QString &options, const QString &key)
{
    const QString prefix = key + QLatin1Char(':');
    const QStringList entries = vqItemEntries(options);
    for (const QString &entry : entries) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return QString();
}

void vqItemSetValue(QString &options, const QString &key, const QString &value, bool present)
{
    // The first entry of the key is replaced where it stands (or left out),
    // later ones are dropped; without one the entry is appended.
    const QString prefix = key + QLatin1Char(':');
    QStringList kept;
    bool found = false;
    const QStringList entries = vqItemEntries(options);
    for (const QString &entry : entries) {
        if (!entry.startsWith(prefix)) {
            kept.append(entry);
            continue;
        }
        if (!found && present)
            kept.append(prefix + value);
        found = true;
    }
    if (!found && present)
        kept.append(prefix + value);
    options = kept.join(QLatin1Char('|'));
}

} // namespace

bool VQItem::openReplace(const QString &options)
{
    return vqItemValue(options, QStringLiteral("OpenReplace")) == QLatin1String("1");
}

QString VQItem::openPageSyncId(const QString &options)
{
    return vqItemValue(options, QStringLiteral("OpenPageSyncId"));
}

void VQItem::setOpenReplace(QString &options, bool on)
{
    vqItemSetValue(options, QStringLiteral("OpenReplace"), QStringLiteral("1"), on);
}

void VQItem::setOpenPageSyncId(QString &options, const QString &value)
{
    vqItemSetValue(options, QStringLiteral("OpenPageSyncId"), value, !value.isEmpty());
}

void VQItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
