/*
 * Tells by id whether an item's stored text exceeds the read limit, and words the messages for
 * refusing or skipping it.
 */
#include "titledb/UnreadItemText.h"

#include "titledb/SqliteLongValues.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QStringList>

namespace vq {

bool UnreadItemText::isStored(const QSqlDatabase &db, int itemId)
{
    // The id is the rowid of the items table.
    return itemId > 0
           && !sqliteLongColumns(db, "items", itemId, {QStringLiteral("src")}, maxItemTextBytes).isEmpty();
}

QString UnreadItemText::title()
{
    return tr("Příliš dlouhý text");
}

QString UnreadItemText::refusal(int itemId)
{
    // The size is spelled out here, not taken from maxItemTextBytes: a new limit means rewording
    // all four messages.
    return tr("Text položky %1 je delší než 64 MB a program ho nenačetl; nelze ho změnit a zůstává, jak byl.")
        .arg(itemId);
}

QString UnreadItemText::notCopied(int itemId)
{
    return tr("Text položky %1 je delší než 64 MB a program ho nenačetl; nelze ho zkopírovat a schránka zůstává, "
              "jak byla.")
        .arg(itemId);
}

QString UnreadItemText::leftAsTheyWere(const QList<int> &itemIds)
{
    QStringList names;
    for (const int id : itemIds) {
        const QString name = QString::number(id);
        // Ids 7, 3, 7 give "7, 3".
        if (!names.contains(name))
            names << name;
    }
    // Distinct ids are counted, so 7, 7 takes the singular; an empty list gets the plural with no
    // number.
    if (names.size() == 1)
        return tr("Text položky %1 je delší než 64 MB a program ho nenačetl; zůstal, jak byl.").arg(names.first());
    return tr("Texty položek %1 jsou delší než 64 MB a program je nenačetl; zůstaly, jak byly.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace vq
