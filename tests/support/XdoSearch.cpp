#include "XdoSearch.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"

namespace vqtest {

bool xdoSearch(const QStringList &criteria, QStringList *ids, QString *problem)
{
    QString out;
    QString err;
    QString said;
    // xdotool takes a window that meets any one of several conditions
    // unless told otherwise: "--pid P --name N" would find every window of
    // P. A caller asking for --any gets that.
    QStringList args{QStringLiteral("search")};
    if (!criteria.contains(QStringLiteral("--any")))
        args << QStringLiteral("--all");
    const int code = runWithTimeout(QStringLiteral("xdotool"), args + criteria, waitMs, &out, &err, &said);
    ids->clear();
    for (const QString &id : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids->append(id.trimmed());
    // Nothing found: exit code 1 and nothing said.
    const bool ok = code == 0 || (code == 1 && err.isEmpty());
    if (!ok && problem)
        *problem = said.isEmpty() ? err : said;
    return ok;
}

} // namespace vqtest
