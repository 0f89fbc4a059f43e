/*
 * Pairs an error code with optional detail and turns them into text to show, preferring the detail
 * to the translated general text.
 */
#include "player/qtav/AVError.h"

#include <QCoreApplication>

namespace QtAV {

AVError::AVError(ErrorCode code, const QString &detail)
    : m_code(code), m_detail(detail)
{
}

QString AVError::string() const
{
    // A detail wins for every code, even NoError.
    if (!m_detail.isEmpty())
        return m_detail;
    switch (m_code) {
    case NoError:
        return QString();
    case NetworkError:
        return QCoreApplication::translate("QtAV::AVError", "Chyba síťového spojení");
    case ResourceError:
        return QCoreApplication::translate("QtAV::AVError", "Zdroj nelze otevřít");
    case VideoCodecNotFound:
        return QCoreApplication::translate("QtAV::AVError", "Chybí dekodér");
    case FormatError:
        return QCoreApplication::translate("QtAV::AVError", "Nepodporovaný formát");
    case AccessDenied:
        return QCoreApplication::translate("QtAV::AVError", "Přístup odepřen");
    }
    // Reached only by a value outside the enumerators: code 5 gives "Chyba 5" when no translation
    // is installed.
    return QCoreApplication::translate("QtAV::AVError", "Chyba %1").arg(int(m_code));
}

} // namespace QtAV
