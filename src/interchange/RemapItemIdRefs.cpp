/*
 * Replaces old item and group ids in the texts of copied rows with the new ones, once the id maps
 * are complete. Each new text is worked out from the record alone and written through VarnelFile
 * only when it differs, under the owner the record names. Item records are finished before group
 * scripts, and the first failed write ends the run.
 */
#include "interchange/RemapItemIdRefs.h"

#include "script/ScriptIdAnalysis.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>

#include <functional>

namespace vq {

namespace {

// Runs one write as the owner the record names, if any.
bool remapWriteAs(VarnelFile *title, const QString &owner, const std::function<bool()> &write)
{
    if (owner.isEmpty())
        return write();
    // The override is cleared whether or not the write succeeded, so that later writes are not
    // stored under this owner.
    title->setUserOverride(owner);
    const bool written = write();
    title->clearUserOverride();
    return written;
}

// Reads the whole rest as a decimal number: digits only, with an optional
// leading minus, in int range.
bool remapReadId(const QString &rest, int *id)
{
    if (rest.isEmpty())
        return false;
    for (int i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        // isDigit also accepts digits of other scripts, hence the limit to ASCII. A lone "-" fails
        // the size test, and "+5" or "12 34" fails on its first other character.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-') && rest.size() > 1))
            return false;
    }
    // Catches what the character check cannot: "2147483648" is all digits but exceeds int, so it
    // is refused.
    bool ok = false;
    *id = rest.toInt(&ok, 10);
    return ok;
}

} // namespace

bool remapIdAfterColon(QString &text, const QHash<int, int> &itemIds)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    int id = 0;
    if (!remapReadId(text.mid(colon + 1), &id))
        return false;
    // With 12 mapped to 57, "mark:12" becomes "mark:57".
    const QString remapped = text.left(colon + 1) + QString::number(itemIds.value(id, id));
    if (remapped == text)
        return false;
    text = remapped;
    return true;
}

bool remapItemIdRefs(const QList<ItemIdRefs> &refs, const QList<GroupScriptRef> &groupScripts,
                     const QHash<int, int> &itemIds, const QHash<int, int> &groupIds, VarnelFile *title,
                     QSqlDatabase *db)
{
    if (!title)
        return false;
    for (int i = refs.size() - 1; i >= 0; --i) {
        const ItemIdRefs &ref = refs.at(i);
        if (!ref.text.isEmpty()) {
            QString text = ref.text;
            renumberScriptIds(text, itemIds, groupIds);
            if (text != ref.text
                && !remapWriteAs(title, ref.owner, [&]() {
                       return ref.isScript ? title->setItemSrc(ref.id, ref.home, text, db)
                                           : title->setItemScript(ref.id, text, db);
                   }))
                return false;
        }
        QString accept = ref.snapAccept;
        QString revoke = ref.snapRevoke;
        // Both texts are converted before either result is tested. Joining the calls with || would
        // skip the second one whenever the first changed something, and the old revoke text would
        // be stored.
        const bool acceptChanged = remapIdAfterColon(accept, itemIds);
        const bool revokeChanged = remapIdAfterColon(revoke, itemIds);
        if ((acceptChanged || revokeChanged)
            && !remapWriteAs(title, ref.owner, [&]() { return title->setItemSnapRules(ref.id, accept, revoke, db); }))
            return false;
    }
    for (int i = groupScripts.size() - 1; i >= 0; --i) {
        const GroupScriptRef &ref = groupScripts.at(i);
        QString script = ref.script;
        renumberScriptIds(script, itemIds, groupIds);
        if (script != ref.script
            && !remapWriteAs(title, ref.owner, [&]() { return title->setGroupScript(ref.id, script, db); }))
            return false;
    }
    return true;
}

} // namespace vq
