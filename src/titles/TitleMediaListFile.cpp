/*
 * Builds a media list from a title database on disk, through a temporary connection whose name the
 * caller chooses and must not be using elsewhere. The caller owns the returned list.
 */
#include "titles/TitleMediaListFile.h"

#include "titledb/DatabaseOpen.h"
#include "titledb/TitleMediaList.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vq {

TitleMediaList *loadTitleMediaList(const QString &path, const QString &connection)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    TitleMediaList *media = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (openDatabaseFile(db)) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            bool ok = false;
            // Construction reports failure only through ok, so a list that was not read properly
            // is deleted here and never reaches the caller.
            media = new TitleMediaList(&ok, &db, TitleMediaList::ExcludeHome, QString());
            if (!ok) {
                delete media;
                media = nullptr;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return media;
}

} // namespace vq
