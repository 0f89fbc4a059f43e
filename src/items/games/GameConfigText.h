#ifndef VQ_GAMECONFIGTEXT_H
#define VQ_GAMECONFIGTEXT_H

#include <QList>
#include <QPair>
#include <QString>

namespace vq {

// Small edits of a game's configuration file that keep every other byte:
// the start tag of one element gets new attribute values (or the element is
// added before the root's end tag), and the file is replaced atomically.
class GameConfigText
{
public:
    using Values = QList<QPair<QString, QString>>;

    // Sets the attributes of the first element of that name; a missing one
    // is added when addMissing. False when nothing was written: a title
    // opened read-only, a file that does not open or is no well-formed XML,
    // no such element, an unchanged text or a failed write (the old file
    // then stays).
    static bool writeElementAttributes(const QString &path, const QString &name, const Values &values,
                                       bool addMissing);

    // The game's size and place as kept in its "geometry" element. The
    // file is read and parsed first: false when it does not open or is not
    // well-formed (nothing is set then). Each attribute present is taken
    // into the matching argument; the others are left as they are.
    static bool readGeometry(const QString &path, int &left, int &top, int &width, int &height);

    static bool isWellFormed(const QByteArray &text);
};

} // namespace vq

#endif
