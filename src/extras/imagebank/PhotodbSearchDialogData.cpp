/*
 * Holds the fields of one found file and orders such records for sorting. compare() unpacks a sort
 * order from a single int and calls compareKey() key by key until one differs, so the caller sets
 * the priority of the columns. A record is also linked both ways with its thumbnail's cache entry,
 * and the destructor undoes the entry's side.
 */
#include "extras/imagebank/PhotodbSearchDialogData.h"

#include "extras/imagebank/PhotodbThumbnail.h"

#include <QObject>

namespace vq {

PhotodbSearchDialogData::PhotodbSearchDialogData(int id_, const QString &path_, const QString &name_,
                                                 const QByteArray &created_, const QByteArray &changed_, char type_)
    : id(id_), path(path_), name(name_), created(created_), changed(changed_), type(type_)
{
}

PhotodbSearchDialogData::~PhotodbSearchDialogData()
{
    // An entry whose owner is another record keeps that link; only a pointer to this dying record
    // is cleared.
    if (thumbnail && thumbnail->owner == this)
        thumbnail->owner = nullptr;
}

QString PhotodbSearchDialogData::typeText() const
{
    switch (type) {
    case 'I':
        return QObject::tr("Obrázek");
    case 'S':
        return QObject::tr("Zvuk");
    case 'V':
        return QObject::tr("Video");
    default:
        return QString();
    }
}

int PhotodbSearchDialogData::compareKey(const PhotodbSearchDialogData *other, int key) const
{
    switch (key) {
    case 1:
        return QString::localeAwareCompare(path, other->path);
    case 2:
        return QString::localeAwareCompare(name, other->name);
    case 3: {
        const int c = qstrcmp(created, other->created);
        return c < 0 ? -1 : (c == 0 ? 0 : 1);
    }
    case 4: {
        const int c = qstrcmp(changed, other->changed);
        return c < 0 ? -1 : (c == 0 ? 0 : 1);
    }
    case 5:
        return int(static_cast<signed char>(type)) - int(static_cast<signed char>(other->type));
    default:
        // Ids are compared without the overflow of a plain difference.
        return id < other->id ? -1 : (id == other->id ? 0 : 1);
    }
}

int PhotodbSearchDialogData::compare(const BalancedSortTreeData *other, int order) const
{
    const auto *that = static_cast<const PhotodbSearchDialogData *>(other);
    // With order 0x1a the first round takes 0xa, name descending, and the second 0x1, path
    // ascending. The remaining keys are 0, which compares ids, so records equal in both still get
    // a fixed order.
    for (int round = 0; round < 6; ++round) {
        // Bit 3 of a key turns its direction.
        const int key = order & 0xf;
        const int result = (key & 8) ? -compareKey(that, key & 7) : compareKey(that, key & 7);
        if (result < 0)
            return -1;
        if (result > 0)
            return 1;
        order >>= 4;
    }
    return 0;
}

} // namespace vq
