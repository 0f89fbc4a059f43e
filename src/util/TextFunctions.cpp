#include "util/TextFunctions.h"

namespace vq {

QString escapeSqlQuotes(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

} // namespace vq
