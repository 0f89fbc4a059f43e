/*
 * Opens the address from the INI value in the web browser; an empty value selects the built-in
 * address instead.
 */
#include "app/SupportPage.h"

#include "app/IniFile.h"
#include "util/WebAddress.h"

#include <QUrl>

namespace vq {

void openSupportPage()
{
    QString address = iniValue(QStringLiteral("faq"));
    if (address.isEmpty())
        address = QStringLiteral("https://www.folvex.cz/podpora/faq/");
    openWebAddress(QUrl(address.trimmed(), QUrl::TolerantMode));
}

} // namespace vq
