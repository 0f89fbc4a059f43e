#include "items/ScriptItem.h"

#include "items/IconItemClass.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *ScriptItem::otherUserIcon = nullptr;
QPixmap *ScriptItem::currentUserIcon = nullptr;
QPixmap *ScriptItem::noOwnerIcon = nullptr;

ScriptItem::ScriptItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

ScriptItem::~ScriptItem() = default;

void ScriptItem::initIcons()
{
    makeClassIcons<ScriptItem>(QStringLiteral(":/general/resources/images/script.png"));
}

QPixmap ScriptItem::plainIcon()
{
    return *iconScript();
}

QPixmap ScriptItem::ownerPixmap() const
{
    return classOwnerIcon<ScriptItem>(createdBy);
}

void ScriptItem::addMenuEntries()
{
    addPropertiesEntry();
}

void ScriptItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    slot_doAction();
}

void ScriptItem::slot_doAction()
{
    ++actions;
    // A script item keeps its script in src, read anew for every run: a
    // script may have rewritten it.
    const FileItem row = VarnelFile::getItem(id);
    QString text = row.id == id ? row.src : src;
    emit actionRequested(text);
    // A load script must not reset the page it is loaded with.
    if (name == QLatin1String("onPageLoad"))
        text.replace(QStringLiteral("q.resetActPage()"), QStringLiteral("/*q.resetActPage()*/"));
    runScript(text);
}

void ScriptItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void ScriptItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void ScriptItem::applyGeometry(FileItem &row, ScriptItem *item, bool save)
{
    if (save && openTitle && row.name != VarnelFile::getItem(row.id).name)
        openTitle->setItemName(row.id, row.name);
    // The name first: the geometry application ends with the tool tip.
    if (item)
        item->name = row.name;
    applyIconGeometry(row, item, save);
}

bool ScriptItem::editRecord(FileItem &row, ScriptItem *item)
{
    RecordEdit edit;
    const QString rowName = row.name;
    edit.prefill = [rowName](ItemProp &dialog) {
        dialog.setNameVisible(true);
        dialog.setNameText(rowName);
    };
    edit.readBack = [](ItemProp &dialog, FileItem &edited) { edited.name = dialog.nameText(); };
    return editClassRecord(row, item, edit);
}

void ScriptItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq

#include "moc_ScriptItem.cpp"
