// Finding the numbers in a script text that name items, groups or pages, so
// that copying items or renumbering pages can rewrite them. The analysis
// reads the text only; it knows the few shapes our generated scripts use.
#include "script/ScriptIdAnalysis.h"

#include "script/ScriptFunc.h"

#include <QRegExp>

namespace vq {

namespace {

// False when the skipped argument closes the call: a ")" with no "(" before
// it in the argument means the match ran past the end of the call.
bool scriptArgumentStaysInCall(const QString &argument)
{
    int depth = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0)
                return false;
            --depth;
        }
    }
    return true;
}

QRegExp scriptCallPattern(const QString &name, int position)
{
    QString pattern = QStringLiteral("\\bq\\s*[.]\\s*") + name + QStringLiteral("\\s*([(])");
    for (int skipped = 1; skipped < position; ++skipped)
        pattern += QStringLiteral("([^,]+)[,]");
    pattern += QStringLiteral("\\s*(\\d+)\\s*[,)]");
    return QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp);
}

void findArrayLiteralIds(ScriptPositions &positions, const QString &script)
{
    QRegExp array(QStringLiteral("\\bnew\\s+Array\\s*[(]\\s*(\\d+(\\s*,\\s*\\d+)*)\\s*[)]"));
    QRegExp number(QStringLiteral("\\b\\d+\\b"));
    int offset = 0;
    while ((offset = array.indexIn(script, offset)) >= 0) {
        const int listStart = array.pos(1);
        const int listEnd = listStart + array.cap(1).length();
        int at = listStart;
        while ((at = number.indexIn(script, at)) >= 0 && at < listEnd) {
            positions.insert(at, number.matchedLength());
            at += number.matchedLength();
        }
        offset += qMax(array.matchedLength(), 1);
    }
}

void findHelperFunctionIds(ScriptPositions &positions, const QString &script)
{
    QRegExp call(QStringLiteral("\\bf_[a-zA-Z0-9_]*\\s*([(][^()]+[)])"));
    QRegExp argument(QStringLiteral("[(,]\\s*(\\d+)\\s*[,)]"));
    int offset = 0;
    while ((offset = call.indexIn(script, offset)) >= 0) {
        const int callEnd = offset + call.matchedLength();
        int at = call.pos(1);
        while ((at = argument.indexIn(script, at)) >= 0 && at < callEnd) {
            positions.insert(argument.pos(1), argument.cap(1).length());
            at = argument.pos(1) + argument.cap(1).length();
        }
        offset = qMax(callEnd, offset + 1);
    }
}

} // namespace

void findCallArguments(ScriptPositions &positions, const QString &script, const ScriptCallTable &table)
{
    for (const QPair<QString, int> &entry : table) {
        if (entry.second < 1)
            continue;
        QRegExp pattern = scriptCallPattern(entry.first, entry.second);
        int offset = 0;
        while (pattern.indexIn(script, offset) >= 0) {
            // Calls nested in the arguments are found by the next searches.
            offset = pattern.pos(1);
            bool inCall = true;
            for (int skipped = 2; skipped <= entry.second && inCall; ++skipped)
                inCall = scriptArgumentStaysInCall(pattern.cap(skipped));
            if (inCall)
                positions.insert(pattern.pos(entry.second + 1), pattern.cap(entry.second + 1).length());
            // The parenthesis lies after the match start: the search moves on.
        }
    }
}

ScriptPositions scriptIdPositions(const QString &script)
{
    ScriptPositions positions;
    findCallArguments(positions, script, ScriptFunc::itemIdArguments());
    findArrayLiteralIds(positions, script);
    findHelperFunctionIds(positions, script);
    return positions;
}

void replaceScriptIds(QString &script, const ScriptPositions &positions, const QHash<int, int> &ids)
{
    // Last position first: a replacement never moves one still to be done.
    for (auto entry = positions.constEnd(); entry != positions.constBegin();) {
        --entry;
        bool ok = false;
        const int oldId = script.mid(entry.key(), entry.value()).toInt(&ok);
        if (!ok)
            continue;
        const auto newId = ids.constFind(oldId);
        if (newId == ids.constEnd() || newId.value() == oldId)
            continue;
        script.replace(entry.key(), entry.value(), QString::number(newId.value()));
    }
}

void renumberScriptIds(QString &script, const QHash<int, int> &itemIds, const QHash<int, int> &groupIds)
{
    replaceScriptIds(script, scriptIdPositions(script), itemIds);
    ScriptPositions groups;
    findCallArguments(groups, script, ScriptFunc::groupIdArguments());
    replaceScriptIds(script, groups, groupIds);
}

} // namespace vq
