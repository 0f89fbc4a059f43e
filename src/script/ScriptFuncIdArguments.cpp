// Which arguments of the script API hold item ids and group ids. Stored
// scripts call the API by name with fixed argument orders, so these lists
// are part of the title format: copying items rewrites exactly these numbers.
#include "script/ScriptFunc.h"

#include <QStringList>

namespace vq {

namespace {

// Builds two lookup tables of function name and argument position, one for item ids and one for
// group ids. Each list of names is crossed with a list of positions, and the rows are appended in
// that order to a table that the caller owns. Nothing is checked for duplicates, so a name belongs
// in one list per table.
void appendIdArguments(QList<QPair<QString, int>> &table, const QStringList &names, const QList<int> &positions)
{
    for (const QString &name : names) {
        for (const int position : positions)
            table.append(qMakePair(name, position));
    }
}

} // namespace

// Positions count from 1, as the two ids of switchLayer at 1 and 2 show. A function that takes an
// item id but is missing here would keep the old number in a copied script.
QList<QPair<QString, int>> ScriptFunc::itemIdArguments()
{
    QList<QPair<QString, int>> table;
    appendIdArguments(table, {QStringLiteral("itemId"), QStringLiteral("hide"), QStringLiteral("show"),
                              QStringLiteral("showAt"), QStringLiteral("move"), QStringLiteral("pos"),
                              QStringLiteral("rotate"), QStringLiteral("scale"), QStringLiteral("action"),
                              QStringLiteral("setLayer")}, {1});
    // Two positions give two rows: (switchLayer, 1) and (switchLayer, 2).
    appendIdArguments(table, {QStringLiteral("switchLayer")}, {1, 2});
    // Only the id is listed; the coordinates and sizes that follow it in copyNewImg and isOverRect
    // must stay as written.
    appendIdArguments(table, {QStringLiteral("isLastDropId"), QStringLiteral("isLastDragId"),
                              QStringLiteral("copyNewImg"), QStringLiteral("isOverRect")}, {1});
    appendIdArguments(table, {QStringLiteral("isOverItem")}, {1, 2});
    appendIdArguments(table, {QStringLiteral("isVisible"), QStringLiteral("saveItemState"),
                              QStringLiteral("restoreItemState"), QStringLiteral("deleteItemState"),
                              QStringLiteral("getOCRText"), QStringLiteral("isLayer"), QStringLiteral("edit")}, {1});
    appendIdArguments(table, {QStringLiteral("switchVisibility")}, {1, 2});
    appendIdArguments(table, {QStringLiteral("getX"), QStringLiteral("getY"), QStringLiteral("getWidth"),
                              QStringLiteral("getHeight"), QStringLiteral("getTextField")}, {1});
    // The source and the three targets are all item ids.
    appendIdArguments(table, {QStringLiteral("mapImg")}, {1, 2, 3, 4});
    appendIdArguments(table, {QStringLiteral("setItemScript"), QStringLiteral("setItemHidden"),
                              QStringLiteral("setTextBgCol"), QStringLiteral("flipImg"),
                              QStringLiteral("playAudio"), QStringLiteral("playVideo2"),
                              QStringLiteral("getSingleChoiceText"), QStringLiteral("getSingleChoiceValue"),
                              QStringLiteral("setSingleChoiceBgCol"), QStringLiteral("setTextFieldBgCol"),
                              QStringLiteral("gifPlay"), QStringLiteral("gifPause"), QStringLiteral("gifStop"),
                              QStringLiteral("gifModify"), QStringLiteral("getSingleChoiceImageValue")}, {1});
    // Positions need not be adjacent: the arguments between them are left out because they are not
    // item ids.
    appendIdArguments(table, {QStringLiteral("animate")}, {1, 4});
    appendIdArguments(table, {QStringLiteral("animateItem")}, {1, 2, 5});
    appendIdArguments(table, {QStringLiteral("getSnapMark"), QStringLiteral("setSnapMark")}, {1});
    return table;
}

// Group ids have their own table, so that a group number is not rewritten as if it were an item
// id. A new group call with an id argument has to be added here.
QList<QPair<QString, int>> ScriptFunc::groupIdArguments()
{
    QList<QPair<QString, int>> table;
    appendIdArguments(table, {QStringLiteral("groupId"), QStringLiteral("hideGroup"), QStringLiteral("showGroup"),
                              QStringLiteral("actionGroup"), QStringLiteral("posGroup"),
                              QStringLiteral("moveGroup"), QStringLiteral("scaleGroup"),
                              QStringLiteral("rotateGroup"), QStringLiteral("isGroupVisible")}, {1});
    return table;
}

} // namespace vq
