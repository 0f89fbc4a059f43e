#ifndef VQ_SCRIPTIDANALYSIS_H
#define VQ_SCRIPTIDANALYSIS_H

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace vq {

// One call of the script object "q" whose argument at the position (from 1)
// holds a number the analysis looks for.
using ScriptCallTable = QList<QPair<QString, int>>;

// Character position of a number in a script text -> its length.
using ScriptPositions = QMap<int, int>;

// Adds the position and length of every decimal literal standing as the
// argument of a table entry's position in a call on "q". Only literals are
// found: an expression, a variable or a string argument is not.
void findCallArguments(ScriptPositions &positions, const QString &script, const ScriptCallTable &table);
// Every item-id literal of the text: the item table's call arguments, the
// numbers of an all-numeric "new Array(...)" and the numeric arguments of
// calls of functions named f_...
ScriptPositions scriptIdPositions(const QString &script);
// Replaces the numbers at the positions by their new ids; a number that is
// not in the table, or maps to itself, stays as written.
void replaceScriptIds(QString &script, const ScriptPositions &positions, const QHash<int, int> &ids);
// Item ids first, then group ids, of one script text.
void renumberScriptIds(QString &script, const QHash<int, int> &itemIds, const QHash<int, int> &groupIds);

} // namespace vq

#endif
