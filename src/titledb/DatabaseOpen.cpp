#include "titledb/DatabaseOpen.h"

#include "util/TitleSideFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

#include <sys/stat.h>

namespace vq {

namespace {

QString databaseOpenText(const char *text)
{
    return QCoreApplication::translate("vq::DatabaseOpen", text);
}

// What the side file is instead of a plain file, as the sentence names it.
QString databaseOpenSideKind(const QString &side)
{
    struct stat status;
    if (::lstat(QFile::encodeName(side).constData(), &status) != 0)
        return databaseOpenText("soubor, který nelze prozkoumat");
    if (S_ISFIFO(status.st_mode))
        return databaseOpenText("roura");
    if (S_ISLNK(status.st_mode))
        return databaseOpenText("odkaz");
    if (S_ISDIR(status.st_mode))
        return databaseOpenText("složka");
    if (S_ISSOCK(status.st_mode))
        return databaseOpenText("soket");
    return databaseOpenText("zařízení");
}

} // namespace

QString databaseSideFileRefusal(const QString &databasePath)
{
    return databaseSideFileRefusal(databasePath, QFile::encodeName(databasePath));
}

QString databaseSideFileRefusal(const QString &databasePath, const QByteArray &encodedPath)
{
    const QString side = unplainDatabaseSideFile(databasePath, encodedPath);
    if (side.isEmpty())
        return QString();
    return databaseOpenText("Vedle souboru leží \"%1\" a není to obyčejný soubor, ale %2. "
                            "Dokud tam leží, soubor nelze otevřít.")
        .arg(QDir::toNativeSeparators(side), databaseOpenSideKind(side));
}

bool openDatabaseFile(QSqlDatabase &db, QString *failure)
{
    const QString refusal = databaseSideFileRefusal(db.databaseName());
    if (!refusal.isEmpty()) {
        if (failure)
            *failure = refusal;
        return false;
    }
    if (db.open())
        return true;
    if (failure)
        *failure = db.lastError().text();
    return false;
}

} // namespace vq
