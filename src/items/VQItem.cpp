/*
 * Opens another title, in place of the open one or beside it, and edits the rows that describe
 * such links. The option text in region decides the way: doAction asks inPlaceTarget and either
 * queues the window's slot or resolves src and opens it as a document. editRecord runs the dialog
 * on a row, stores changed fields through openTitle and keeps a live item in step. The option
 * readers and setters share the helpers that split and join the text, so they agree on its format.
 */
#include "items/VQItem.h"

#include "items/IconItemClass.h"
#include "props/DialogGeometry.h"
#include "props/VQItemProp.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"
#include "util/LinkText.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QMessageBox>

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
    if (!actionAllowed(force) || src.isEmpty() || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    const QByteArray syncId = decodeLinkText(openPageSyncId(region).toUtf8());
    QString path;
    int page = 0;
    int pageMode = 0;
    if (inPlaceTarget(src, region, path, page, pageMode)) {
        // Opening a title destroys this page and this item: the window does
        // it after the click.
        QMetaObject::invokeMethod(window, "slot_openTitle", Qt::QueuedConnection, Q_ARG(QString, path),
                                  Q_ARG(QByteArray, syncId), Q_ARG(int, page), Q_ARG(int, pageMode));
        return;
    }
    // A title beside this one: only a title file inside the documents
    // folders.
    QString link = src;
    QString resolved = MainWindow::resolveDocumentPath(link);
    QString file = resolved;
    // Only a number after the last # is a page and is cut off for the check: "a#b.vq#3" is checked
    // as "a#b.vq", while "a#b.vq" stays whole. resolved keeps the page number for openDocument.
    const int hash = file.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        file.mid(hash + 1).toInt(&ok);
        if (ok)
            file.truncate(hash);
    }
    // An empty answer from either step refuses the link, and the message shows src as it was
    // stored.
    if (resolved.isEmpty() || MainWindow::confinedTitlePath(file).isEmpty()) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Dokument %1 neexistuje.").arg(QDir::toNativeSeparators(src)), QMessageBox::Ok);
        return;
    }
    window->openDocument(resolved, false, syncId);
}

// With the option on, "documents\algebra\a.vq#5" gives path "algebra/a.vq", page 5 and mode -1.
// When the last # is followed by something other than a number, it stays in the path, with page
// and mode 0. On false the path may hold a partly converted src, so use the results only after
// true.
bool VQItem::inPlaceTarget(const QString &src, const QString &options, QString &path, int &page, int &pageMode)
{
    page = 0;
    pageMode = 0;
    path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!openReplace(options) || !path.startsWith(QLatin1String("documents/")))
        return false;
    // Ten is the length of "documents/".
    path = path.mid(10);
    const int hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        page = path.mid(hash + 1).toInt(&ok);
        if (ok) {
            pageMode = -1;
            path.truncate(hash);
        } else {
            page = 0;
        }
    }
    return true;
}

void VQItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void VQItem::applyProp(const FileItem &row, bool save)
{
    // applyGeometry takes a row it may change, so it works on a copy and the caller's row stays as
    // it is.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void VQItem::applyGeometry(FileItem &row, VQItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool VQItem::editRecord(FileItem &row, VQItem *item)
{
    VQItemProp dialog(row.id, row.src, row.region);
    showGeometry(dialog, row);
    dialog.setName(row.name);
    dialog.setPrevImg(row.home, row.prevImg, row.createdBy);
    // Without an item on the page the dialog runs through prompts; either way only the result 1
    // counts as accepted.
    const int result = item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
    const bool accepted = result == 1;
    if (accepted) {
        // The geometry goes only into the row here; the applyGeometry call at the end, with save
        // set, takes it further.
        takeGeometry(dialog, row);
        row.refPoint = dialog.refPoint();
        QString relative;
        QString full;
        const int picture = dialog.prevImg(relative, full);
        // Zero means that the picture was left alone. This step stands before the source is stored
        // because it can change row.home, which setItemSrc receives.
        if (picture != 0) {
            // A picture file chosen now lies in the copy of the title that
            // is being edited.
            if (picture == -1)
                row.home = titlecontext::homeMode != 0;
            applyPictureChoice(row, item, relative, full, plainIcon());
        }
        QString newSrc;
        QString newOptions;
        dialog.getSource(newSrc, newOptions);
        newSrc.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Row and item take the new source only when setItemSrc reports success, so they do not
        // get ahead of the stored record.
        if (newSrc != row.src && openTitle && openTitle->setItemSrc(row.id, row.home ? 1 : 0, newSrc)) {
            row.src = newSrc;
            if (item)
                item->src = newSrc;
        }
        // Without an open title the options and the name keep their old values, in the row as in
        // the item.
        if (newOptions != row.region && openTitle) {
            openTitle->setItemRegion(row.id, newOptions);
            row.region = newOptions;
            if (item)
                item->region = newOptions;
        }
        const QString newName = dialog.name();
        if (newName != row.name && openTitle) {
            openTitle->setItemName(row.id, newName);
            row.name = newName;
            if (item)
                item->name = newName;
        }
        applyGeometry(row, item, true);
    }
    return accepted;
}

namespace {

// Empty parts are dropped, so "a:1||b:2|" has two entries and an empty text has none.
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

// The colon belongs to the prefix, so the key "Open" does not match "OpenReplace:1". The value
// runs to the end of the entry and may hold colons, but not "|", which separates entries. A
// missing key and an empty value both give an empty string.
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
    // Setting OpenReplace to 1 in "OpenReplace:0|X:2|OpenReplace:0" gives "OpenReplace:1|X:2";
    // with present false only "X:2" remains.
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
    // Only the exact value 1 switches the option on; a missing entry or another value means off.
    return vqItemValue(options, QStringLiteral("OpenReplace")) == QLatin1String("1");
}

QString VQItem::openPageSyncId(const QString &options)
{
    return vqItemValue(options, QStringLiteral("OpenPageSyncId"));
}

void VQItem::setOpenReplace(QString &options, bool on)
{
    // Switching off removes the entry instead of writing a 0.
    vqItemSetValue(options, QStringLiteral("OpenReplace"), QStringLiteral("1"), on);
}

void VQItem::setOpenPageSyncId(QString &options, const QString &value)
{
    // An empty value removes the entry, which openPageSyncId reads back as the same empty string.
    vqItemSetValue(options, QStringLiteral("OpenPageSyncId"), value, !value.isEmpty());
}

void VQItem::editOwnRecord(FileItem &row)
{
    // The caller sees the edits through row; whether the dialog was accepted is not passed on.
    editRecord(row, this);
}

} // namespace vq
