/*
 * Splits a stored rule at its first colon: "2:15" gives action 2 and script "15", and text without
 * a number gives action 0.
 */
#include "props/SnapFields.h"

namespace vq {

int SnapFields::ruleAction(const QString &rule)
{
    return rule.section(QLatin1Char(':'), 0, 0).toInt();
}

QString SnapFields::ruleScript(const QString &rule)
{
    const int colon = rule.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : rule.mid(colon + 1);
}

int SnapFields::scriptId(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace vq
