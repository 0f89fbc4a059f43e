#include "items/LinkItem.h"

#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"
#include "util/TextFunctions.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QRegularExpression>

namespace vq {

QPixmap *LinkItem::otherUserIcon[2] = {};
QPixmap *LinkItem::currentUserIcon[2] = {};
QPixmap *LinkItem::noOwnerIcon[2] = {};

LinkItem::LinkItem(QGraphicsView *view_, const FileItem &row, bool askBeforeOpen_,
                   bool editable_, int webFileMissing_)
    : GraphicsFilePixmapItem(view_, row, nullptr), askBeforeOpen(askBeforeOpen_),
      editable(editable_), webFileMissing(webFileMissing_)
{
    queueRendering();
    updateToolTip();
}

LinkItem::~LinkItem() = default;

bool LinkItem::isExerciseLink(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("swf/")))
        return false;
    static const QRegularExpression exercisePage(QStringLiteral("\\Atmpl.+[.]html\\z"));
    return exercisePage.match(p.mid(p.lastIndexOf(QLatin1Char('/')) + 1)).hasMatch();
}

void LinkItem::initIcons()
{
    const char *pictures[2] = {":/general/resources/images/weblink_gray.png",
                               ":/general/resources/images/exc.png"};
    for (int set = 0; set < 2; ++set) {
        otherUserIcon[set] = new QPixmap;
        currentUserIcon[set] = new QPixmap;
        noOwnerIcon[set] = new QPixmap;
        makeTintedIcons(QString::fromLatin1(pictures[set]), otherUserIcon[set], currentUserIcon[set],
                        noOwnerIcon[set]);
    }
}

QPixmap LinkItem::plainIcon(bool exercise)
{
    return exercise ? *iconExercise() : QPixmap(QStringLiteral(":/general/resources/images/weblink_gray.png"));
}

QPixmap LinkItem::ownerPixmap() const
{
    if (!noOwnerIcon[0])
        initIcons();
    const int set = isExercise() ? 1 : 0;
    return ownerIcon(createdBy, otherUserIcon[set], currentUserIcon[set], noOwnerIcon[set],
                     plainIcon(set == 1));
}

void LinkItem::addMenuEntries()
{
    if (editable)
        addPropertiesEntry();
    else
        menuEntriesAdded = true;
}

void LinkItem::updateToolTip()
{
    const int hash = name.indexOf(QLatin1Char('#'));
    setToolTip(plainToolTip(hash >= 0 ? name.left(hash) : name));
}

void LinkItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    // Opening the target belongs to the link's opening routines.
}

void LinkItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void LinkItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void LinkItem::applyGeometry(FileItem &row, LinkItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool LinkItem::editRecord(FileItem &row, LinkItem *item)
{
    RecordEdit edit;
    edit.plainIcon = plainIcon(isExerciseLink(row.src));
    const int hash = row.name.indexOf(QLatin1Char('#'));
    const QString title = hash >= 0 ? row.name.left(hash) : row.name;
    const QString description = hash >= 0 ? row.name.mid(hash + 1) : QString();
    edit.prefill = [title, description](ItemProp &dialog) {
        dialog.setNameVisible(true);
        dialog.setNameText(title);
        dialog.setDescVisible(true);
        dialog.setDesc(description);
    };
    edit.readBack = [](ItemProp &dialog, FileItem &edited) {
        const QString description = dialog.desc();
        edited.name = description.isEmpty() ? dialog.nameText()
                                            : dialog.nameText() + QLatin1Char('#') + description;
    };
    edit.apply = [item](FileItem &edited, bool save) {
        if (save && openTitle && edited.name != VarnelFile::getItem(edited.id).name)
            openTitle->setItemName(edited.id, edited.name);
        if (item)
            item->name = edited.name;
        applyGeometry(edited, item, save);
    };
    return editIconRecord(row, item, edit);
}

void LinkItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
