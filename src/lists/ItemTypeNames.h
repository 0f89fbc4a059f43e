#ifndef VQ_ITEMTYPENAMES_H
#define VQ_ITEMTYPENAMES_H

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// One line of the object manager's type filter. Types that share a display
// name share its number (from 1, in the order of the names).
struct ItemTypeChoice {
    QString type;
    QString name;
    int number = 0;
};

// The Czech display name of an item type (exact, case-sensitive); empty for
// a type the lists do not name.
QString itemTypeName(const QString &type);
// The item types the object manager offers in a mode: 2 the video picker,
// 3 the item picker, 1 the editor's object manager, any other the media list.
QStringList itemTypeList(int mode);
// The types of the mode ordered by their display names (locale-aware); of
// one name the type listed later in the mode's set comes first.
QList<ItemTypeChoice> itemTypeChoices(int mode);

} // namespace vq

#endif
