#include "app/ConfiguredAdmin.h"

#include "app/AdminRecordRemover.h"
#include "app/IniFile.h"
#include "app/Prompts.h"
#include "users/UserRegistry.h"

#include <QMessageBox>
#include <memory>

namespace vq {

UserCredentials localAdminCredentials()
{
    UserCredentials admin;
    const QString value = iniValue(QStringLiteral("admin"));
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    admin.name = colon < 0 ? value : value.left(colon);
    admin.password = colon < 0 ? QString() : value.mid(colon + 1);
    admin.login = iniValue(QStringLiteral("admin_login"));
    if (admin.login.isEmpty())
        admin.login = userDisplayName(admin.name);
    return admin;
}

void reportNotAdministrator(QWidget *parent, const QString &login, const QString &shownName)
{
    QString text = QObject::tr("Uživatel %1 není administrátor.").arg(shownName.isEmpty() ? login : shownName);
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    std::unique_ptr<AdminRecordRemover> remover;
    QString userName;

    const QString value = iniValue(QStringLiteral("admin")).trimmed();
    const int colon = value.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        userName = value.left(colon);
        if (userName.compare(login, Qt::CaseInsensitive) == 0) {
            text = QObject::tr("V konfiguračním souboru vq.ini uvedený admin není administrátor.<br><br>");
            remover.reset(new AdminRecordRemover(iniFilePath(), userName));
            if (remover->isOpen()) {
                text += remover->removesLoginLine()
                            ? QObject::tr("Z konfiguračního souboru vq.ini budou odstraněny záznamy admin=%1:... "
                                          "a admin_login=...").arg(userName)
                            : QObject::tr("Z konfiguračního souboru vq.ini bude odstraněn záznam admin=%1:...")
                                  .arg(userName);
                buttons = QMessageBox::Ok | QMessageBox::Cancel;
            } else {
                remover.reset();
                text += QObject::tr("Odstraňte z konfiguračního souboru vq.ini záznam admin=%1:... a spusťte "
                                    "aplikaci znovu.").arg(userName);
            }
        }
    }

    const int answer = prompts::critical(parent, QObject::tr("Neplatný admin"), text, buttons);
    if (answer != QMessageBox::Ok || !remover)
        return;
    const bool bothLines = remover->removesLoginLine();
    if (!remover->apply(parent))
        return;
    prompts::information(parent, QObject::tr("Konfigurační soubor změněn"),
                         bothLines ? QObject::tr("Záznamy admin=%1:... a admin_login=... byly z konfiguračního "
                                                 "souboru vq.ini odstraněny.\n\nSpusťte, prosím, aplikaci znovu.")
                                         .arg(userName)
                                   : QObject::tr("Záznam admin=%1:... byl z konfiguračního souboru vq.ini "
                                                 "odstraněn.\n\nSpusťte, prosím, aplikaci znovu.")
                                         .arg(userName));
}

} // namespace vq
