#include "WaitUntil.h"

#include <QDeadlineTimer>

namespace vqtest {

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QTest::qWait(20);
    }
    return true;
}

QString waitFailure(const char *what, const QString &seen, int ms)
{
    QString text = QStringLiteral("waited %1 s for %2").arg(ms / 1000).arg(QString::fromUtf8(what));
    if (!seen.isEmpty())
        text += QStringLiteral("; last seen: ") + seen;
    return text;
}

} // namespace vqtest
