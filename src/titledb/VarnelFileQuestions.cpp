// The question bank of a title (tables questions and answers) and the
// setters of an item's group and album.

#include "titledb/VarnelFile.h"

#include "titledb/SqlText.h"
#include "titledb/SyncId.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace vq {

namespace {

const char questionColumns[] = "select id, text, item_id, chapter, created_by, created_on, updated_on\n"
                               "from questions";
const char answerColumns[] = "select id, quest_id, ord, text, item_id, right, created_by, created_on, updated_on\n"
                             "from answers";

int questionsNewId(bool ran, const QSqlQuery &query)
{
    return ran ? query.lastInsertId().toInt() : -1;
}

// The rows of a select as texts; the integer columns (by position) as
// decimal numbers, null as 0.
QList<QStringList> questionsRows(const QSqlDatabase &connection, const QString &sql, const QVariantList &values,
                                 const QList<int> &integerColumns)
{
    QList<QStringList> rows;
    if (!connection.isValid() || !connection.isOpen())
        return rows;
    QSqlQuery query(connection);
    if (!execBound(query, sql, values))
        return rows;
    const int columns = query.record().count();
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << (integerColumns.contains(i) ? QString::number(query.value(i).toInt())
                                               : query.value(i).toString());
        rows.append(row);
    }
    return rows;
}

// The audit fields from the first five columns: id, created_by,
// created_on, updated_on, sync_id.
void questionsAuditFields(AuditItems &audit, const QSqlQuery &query)
{
    audit.id = query.value(0).toInt();
    audit.createdBy = query.value(1).toString();
    audit.createdOn = query.value(2).toString();
    audit.updatedOn = query.value(3).toString();
    audit.syncId = query.value(4).toString().toLatin1();
}

const QList<int> questionIntegers{0, 2};
const QList<int> answerIntegers{0, 1, 2, 4, 5};

} // namespace

int VarnelFile::insertQuestion(const QString &text, int itemId, const QString &chapter, QSqlDatabase *db,
                               const QByteArray &syncId)
{
    QSqlQuery query;
    const bool ran = execMarked(this, db, query,
                                QStringLiteral("insert into questions(item_id, text, chapter, created_by, sync_id)\n"
                                               "values(?, ?, ?, ?, ?);"),
                                {itemId, sqlTextValue(text), sqlTextValue(chapter), sqlTextValue(currentUser()),
                                 syncIdValue(syncId)});
    return questionsNewId(ran, query);
}

int VarnelFile::insertAnswer(int questionId, int ord, const QString &text, int itemId, int right,
                             QSqlDatabase *db, const QByteArray &syncId)
{
    QSqlQuery query;
    const bool ran = execMarked(this, db, query,
                                QStringLiteral("insert into answers(quest_id, ord, item_id, text, right, "
                                               "created_by, sync_id)\nvalues(?, ?, ?, ?, ?, ?, ?);"),
                                {questionId, ord, itemId, sqlTextValue(text), right, sqlTextValue(currentUser()),
                                 syncIdValue(syncId)});
    return questionsNewId(ran, query);
}

bool VarnelFile::updateQuestion(int id, const QString &text, int itemId, const QString &chapter, QSqlDatabase *db)
{
    QSqlQuery query;
    return execMarked(this, db, query,
               QStringLiteral("update questions\nset text = ?,\nitem_id = ?,\nchapter = ?\nwhere id = ?;"),
               {sqlTextValue(text), itemId, sqlTextValue(chapter), id});
}

bool VarnelFile::updateAnswer(int id, int ord, const QString &text, int itemId, int right, QSqlDatabase *db)
{
    QSqlQuery query;
    return execMarked(this, db, query,
               QStringLiteral("update answers\nset ord = ?,\ntext = ?,\nitem_id = ?,\nright = ?\nwhere id = ?;"),
               {ord, sqlTextValue(text), itemId, right, id});
}

bool VarnelFile::deleteQuestionRow(int id, QSqlQuery &query)
{
    return execBound(query, QStringLiteral("delete from questions where id = ?;"), {id});
}

bool VarnelFile::deleteAnswerRow(int id, QSqlQuery &query)
{
    return execBound(query, QStringLiteral("delete from answers where id = ?;"), {id});
}

bool VarnelFile::deleteQuestion(int id, QSqlDatabase *db)
{
    if (!db) {
        if (!checkWritable())
            return false;
        setUnsaved(-1);
    }
    // The answers go only together with their question.
    TitleSavepoint work(connectionFor(db), QStringLiteral("vq_delete_question"));
    work.run(QStringLiteral("delete from answers where quest_id = ?;"), {id});
    work.run(QStringLiteral("delete from questions where id = ?;"), {id});
    return work.finish();
}

bool VarnelFile::deleteAnswer(int id, QSqlDatabase *db)
{
    if (!db) {
        if (!checkWritable())
            return false;
        setUnsaved(-1);
    }
    QSqlQuery query(connectionFor(db));
    return deleteAnswerRow(id, query);
}

bool VarnelFile::setItemGroup(int itemId, int groupId, QSqlDatabase *db)
{
    QSqlQuery query;
    return execMarked(this, db, query, QStringLiteral("update items\nset group_id = ?\nwhere id = ?;"),
               {groupId, itemId});
}

bool VarnelFile::setItemAlbum(int itemId, int albumId, QSqlDatabase *db)
{
    if (!db && !checkWritable())
        return false;
    // Marked and told only once the item is in the album.
    QSqlQuery query;
    if (!execMarked(nullptr, db, query, QStringLiteral("update items\nset album_id = ?\nwhere id = ?;\n"),
                    {albumId, itemId}))
        return false;
    if (db)
        return true;
    setUnsaved(-1);
    emit TitleChanges::instance()->itemStateChanged(itemId, albumId);
    return true;
}

void VarnelFile::clearItemAlbum(int itemId)
{
    if (!checkWritable())
        return;
    QSqlQuery query;
    if (!execMarked(nullptr, nullptr, query, QStringLiteral("update items\nset album_id = NULL\nwhere id = ?;\n"),
                    {itemId}))
        return;
    setUnsaved(-1);
    emit TitleChanges::instance()->itemStateChanged(itemId, -1);
}

QStringList VarnelFile::getQuestion(int id, QSqlDatabase *db)
{
    return questionsRows(connectionFor(db), QLatin1String(questionColumns) + QStringLiteral("\nwhere id = ?"), {id},
                         questionIntegers)
        .value(0);
}

QStringList VarnelFile::getAnswer(int id, QSqlDatabase *db)
{
    return questionsRows(connectionFor(db), QLatin1String(answerColumns) + QStringLiteral("\nwhere id = ?"), {id},
                         answerIntegers)
        .value(0);
}

QList<QStringList> VarnelFile::readQuestions(const QString &filter, QSqlDatabase *db)
{
    if (filter.isEmpty())
        return questionsRows(connectionFor(db), QLatin1String(questionColumns), {}, questionIntegers);
    return questionsRows(connectionFor(db), QLatin1String(questionColumns) + QStringLiteral(" where text like ? escape '\\'"),
                         {sqlLikeLiteral(filter)}, questionIntegers);
}

QList<QStringList> VarnelFile::readAnswers(int questionId, const QString &filter, QSqlDatabase *db)
{
    QString sql = QLatin1String(answerColumns) + QStringLiteral("\nwhere quest_id = ?");
    QVariantList values{questionId};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" and text like ? escape '\\'");
        values << sqlLikeLiteral(filter);
    }
    return questionsRows(connectionFor(db), sql, values, answerIntegers);
}

bool VarnelFile::readQuestionAudits(QList<AuditItems> &audits, QSqlQuery query)
{
    audits.clear();
    if (!query.exec(QStringLiteral("select id, created_by, created_on, updated_on, sync_id from questions")))
        return false;
    while (query.next()) {
        AuditItems audit;
        questionsAuditFields(audit, query);
        audits.append(audit);
    }
    return true;
}

bool VarnelFile::readAnswerAudits(QList<AnswerAudit> &audits, QSqlQuery query)
{
    audits.clear();
    if (!query.exec(QStringLiteral("select id, created_by, created_on, updated_on, sync_id, quest_id from answers")))
        return false;
    while (query.next()) {
        AnswerAudit audit;
        questionsAuditFields(audit, query);
        audit.questId = query.value(5).toInt();
        audits.append(audit);
    }
    return true;
}

} // namespace vq
