/*
 * Names the item types and arranges them for a type filter. A mode selects a set of types, each
 * type is given its translated name, and the choices come out sorted by name. Because the sorting
 * uses translated names, both the order and the numbers can change with the language.
 */
#include "lists/ItemTypeNames.h"

#include <QCoreApplication>

#include <map>

namespace vq {

namespace {

struct ItemTypeNameEntry {
    const char *type;
    const char *name;
};

// The types "text" and "note" share one name on purpose of the lookup below: both end in one group
// with one number.
const ItemTypeNameEntry itemTypeNameTable[] = {
    {"image", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Obrázek")},
    {"audio", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Audio")},
    {"video", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Video")},
    {"flash", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Animace")},
    {"link", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Odkaz")},
    {"text", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Text")},
    {"note", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Text")},
    {"web", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Web")},
    {"svg", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "SVG")},
    {"script", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Skript")},
    {"jump", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Skok")},
    {"line", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Čára")},
    {"point", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Bod")},
    {"rect", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Obdélník")},
    {"poly", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Polygon")},
    {"polyline", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Lomená čára")},
    {"arc", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Oblouk")},
    {"ellipse", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Elipsa")},
    {"game", QT_TRANSLATE_NOOP("vq::ItemTypeNames", "Hra")},
};

// Names that the locale compares as equal count as one key of the map, so their types would fall
// into one group.
struct ItemTypeNameLess {
    bool operator()(const QString &a, const QString &b) const { return QString::localeAwareCompare(a, b) < 0; }
};

} // namespace

QString itemTypeName(const QString &type)
{
    for (const ItemTypeNameEntry &entry : itemTypeNameTable) {
        if (type == QLatin1String(entry.type))
            return QCoreApplication::translate("vq::ItemTypeNames", entry.name);
    }
    // A type offered by itemTypeList needs a row in the table, or it would be filed under the
    // empty name.
    return QString();
}

QStringList itemTypeList(int mode)
{
    // The set grows by steps: mode 2 stops at these 2 types, the common part makes 10, mode 3 adds
    // "script" for 11, and mode 1 goes on to 19.
    QStringList types{QStringLiteral("video"), QStringLiteral("jump")};
    if (mode == 2)
        return types;
    types << QStringLiteral("image") << QStringLiteral("audio") << QStringLiteral("flash") << QStringLiteral("link")
          << QStringLiteral("text") << QStringLiteral("note") << QStringLiteral("web") << QStringLiteral("svg");
    if (mode == 3 || mode == 1)
        types << QStringLiteral("script");
    if (mode == 1) {
        types << QStringLiteral("line") << QStringLiteral("point") << QStringLiteral("rect") << QStringLiteral("poly")
              << QStringLiteral("polyline") << QStringLiteral("arc") << QStringLiteral("ellipse")
              << QStringLiteral("game");
    }
    return types;
}

QList<ItemTypeChoice> itemTypeChoices(int mode)
{
    // Types filed under their name; a later type of a name goes in front.
    std::map<QString, QStringList, ItemTypeNameLess> byName;
    // The list has "text" before "note", so prepending yields "note", "text" within their shared
    // name.
    for (const QString &type : itemTypeList(mode))
        byName[itemTypeName(type)].prepend(type);
    QList<ItemTypeChoice> choices;
    int number = 0;
    for (const auto &entry : byName) {
        // Counts names, not types. In mode 2 with the Czech names, "Skok" gets 1 and "Video" gets
        // 2; "note" and "text" would carry the same number.
        ++number;
        for (const QString &type : entry.second)
            choices.append(ItemTypeChoice{type, entry.first, number});
    }
    return choices;
}

} // namespace vq
