#ifndef VQ_UPGRADEROWKEYS_H
#define VQ_UPGRADEROWKEYS_H

#include "titledb/AnswerAudit.h"
#include "titledb/AuditItems.h"

#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

// The keys by which the title upgrade tells the rows of two title databases
// apart: the audit fields and the parent a row hangs on. The readers fill
// createdBy with the user they were asked for and leave updatedOn empty;
// SQL nulls read as 0 or empty.
struct ItemKey : public AuditItems
{
    int pgId = 0;
    int groupId = 0;
};

struct ImageMapKey : public AuditItems
{
    int imageId = 0;
};

using AnswerKey = AnswerAudit;

// The publisher's rows of an update, as keys.
struct UpdateRowKeys
{
    QList<AuditItems> pages;   // sub-pages included
    QList<ItemKey> items;
    QList<AuditItems> groups;
    QList<ImageMapKey> imageMaps;
    QList<AuditItems> albums;
    QList<AuditItems> questions;
    QList<AnswerKey> answers;
};

// The readers of one user's rows; each runs one query on the connection
// (null: the open title's) with the user bound as a value and returns
// whether it ran.
bool readUserPreferences(QHash<QString, QString> &out, const QString &user, QSqlDatabase *db = nullptr);
// table names one of the title's tables with audit columns.
bool readUserAuditRows(QList<AuditItems> &out, const QString &table, const QString &user,
                       QSqlDatabase *db = nullptr);
bool readUserItemKeys(QList<ItemKey> &out, const QString &user, QSqlDatabase *db = nullptr);
bool readUserImageMapKeys(QList<ImageMapKey> &out, const QString &user, QSqlDatabase *db = nullptr);
bool readUserAnswerKeys(QList<AnswerKey> &out, const QString &user, QSqlDatabase *db = nullptr);

} // namespace vq

#endif
