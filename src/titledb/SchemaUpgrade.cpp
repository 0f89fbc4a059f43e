/*
 * Brings the tables of a title's database up to the data model of a fixed, ordered list of SQL
 * statements. The upgrade first looks the file's schema text up among the schemas already found
 * complete; on a miss it walks the list inside a savepoint, where a SchemaSnapshot and a trial
 * compile pass over statements that would only fail. It then releases the savepoint or rolls it
 * back, and reports a failure unless told to be quiet. A walk that changed nothing and met only
 * plain schema errors adds its schema to the remembered ones. Order in the list matters: where it
 * creates a table, that comes before the statements that alter the table.
 */
#include "titledb/SchemaUpgrade.h"

#include "app/PrefStore.h"
#include "titledb/SchemaSnapshot.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

#include <sqlite3.h>

namespace vq {

namespace {

// Ends with an empty text. The trigger drops name the main schema: the undo
// log keeps temporary triggers of the same names on the title's connection,
// and an unqualified DROP TRIGGER would remove those first.
const char *const schemaUpgradeList[] = {
    "ALTER TABLE documents\nadd txt2img INTEGER NOT NULL default 0;\n",
    "ALTER TABLE documents\nadd desc TEXT;\n",
    "ALTER TABLE documents\nadd start_page INTEGER NOT NULL default 1;\n",
    "ALTER TABLE documents\nadd created_by TEXT;\n",
    "ALTER TABLE documents\nadd styles TEXT;\n",
    "ALTER TABLE documents\nadd assoc_vq_file TEXT;\n",
    "ALTER TABLE documents\nadd created_on TEXT;\n",
    "ALTER TABLE documents\nadd updated_on TEXT;\n",
    "ALTER TABLE documents\nadd bgcol1 TEXT;\n",
    "ALTER TABLE documents\nadd sync_id TEXT;\n",
    "DROP TRIGGER main.documents_upd_trig;\n",
    "DROP TRIGGER main.documents_ins_trig;\n",
    "ALTER TABLE items\nadd brush_color TEXT;\n",
    "ALTER TABLE items\nadd pen_color TEXT;\n",
    "ALTER TABLE items\nadd pen_width INTEGER;\n",
    "ALTER TABLE items\nadd locked_by TEXT;\n",
    "ALTER TABLE items\nadd script TEXT;\n",
    "ALTER TABLE items\nadd deactivated INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd ignore_move INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd hidden INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd group_id INTEGER;\n",
    "ALTER TABLE items\nadd album_id INTEGER;\n",
    "ALTER TABLE items\nadd created_by TEXT;\n",
    "ALTER TABLE items\nadd angle INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd href TEXT;\n",
    "ALTER TABLE items\nadd created_on TEXT;\n",
    "ALTER TABLE items\nadd updated_on TEXT;\n",
    "ALTER TABLE items\nadd zoom TEXT;\n",
    "ALTER TABLE items\nadd home INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd region TEXT;\n",
    "ALTER TABLE items\nadd expose_layer INTEGER;\n",
    "ALTER TABLE items\nadd measure INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd keep_aspect_ratio INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd snap_mark INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd snap_accept INTEGER NOT NULL default 2;\n",
    "ALTER TABLE items\nadd snap_revoke INTEGER NOT NULL default 1;\n",
    "ALTER TABLE items\nadd snap_target INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd pen_style INTEGER NOT NULL default 1;\n",
    "ALTER TABLE items\nadd ortog_move INTEGER NOT NULL default 0;\n",
    "ALTER TABLE items\nadd left_limit INTEGER;\n",
    "ALTER TABLE items\nadd right_limit INTEGER;\n",
    "ALTER TABLE items\nadd top_limit INTEGER;\n",
    "ALTER TABLE items\nadd bottom_limit INTEGER;\n",
    "ALTER TABLE items\nadd sync_id TEXT;\n",
    "ALTER TABLE items\nadd im_id TEXT;\n",
    "ALTER TABLE items\nadd highres_img TEXT;\n",
    "ALTER TABLE items\nadd src2 TEXT;\n",
    "ALTER TABLE items\nadd prop TEXT;\n",
    "CREATE INDEX items_pg_id_idx\nON ITEMS(pg_id);\n",
    "CREATE INDEX items_group_id_idx\nON ITEMS(group_id);\n",
    "DROP TRIGGER main.items_upd_trig;\n",
    "DROP TRIGGER main.items_ins_trig;\n",
    "CREATE TABLE categories (\nid INTEGER PRIMARY KEY,\nname TEXT\n);\n",
    "CREATE TABLE users (\nlogin TEXT PRIMARY KEY,\npasswd TEXT NOT NULL,\ncolor TEXT NOT NULL,\navatar TEXT\n);\n",
    "ALTER TABLE users\nadd role TEXT NOT NULL DEFAULT 'student';\n",
    "ALTER TABLE users\nadd share INTEGER NOT NULL default 1;\n",
    "ALTER TABLE users\nadd hidden INTEGER NOT NULL default 0;\n",
    "ALTER TABLE users\nadd id INTEGER;\n",
    "ALTER TABLE users\nadd login2 TEXT;\n",
    "ALTER TABLE pages\nadd grid_type INTEGER;\n",
    "ALTER TABLE pages\nadd exc INTEGER NOT NULL default 0;\n",
    "ALTER TABLE pages\nadd name TEXT;\n",
    "ALTER TABLE pages\nadd master_id INTEGER;\n",
    "ALTER TABLE pages\nadd hidden INTEGER NOT NULL default 0;\n",
    "ALTER TABLE pages\nadd sub TEXT;\n",
    "ALTER TABLE pages\nadd created_by TEXT;\n",
    "ALTER TABLE pages\nadd cat_id INTEGER;\n",
    "ALTER TABLE pages\nadd created_on TEXT;\n",
    "ALTER TABLE pages\nadd updated_on TEXT;\n",
    "ALTER TABLE pages\nadd icon TEXT;\n",
    "ALTER TABLE pages\nadd scale TEXT;\n",
    "ALTER TABLE pages\nadd unit TEXT;\n",
    "ALTER TABLE pages\nadd width INTEGER;\n",
    "ALTER TABLE pages\nadd height INTEGER;\n",
    "ALTER TABLE pages\nadd fit_height INTEGER;\n",
    "ALTER TABLE pages\nadd sync_id TEXT;\n",
    "ALTER TABLE pages ADD CONSTRAINT categories_pages_fk\nFOREIGN KEY (cat_id)\nREFERENCES categories (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TRIGGER pages_upd_trig AFTER UPDATE ON pages\nBEGIN\nupdate pages SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER pages_ins_trig AFTER INSERT ON pages\nBEGIN\nupdate pages SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "ALTER TABLE chapters\nadd show_in_panel INTEGER NOT NULL default 1;\n",
    "ALTER TABLE chapters\nadd page_id INTEGER;\n",
    "ALTER TABLE chapters\nadd right_part INTEGER NOT NULL default 0;\n",
    "ALTER TABLE chapters ADD CONSTRAINT chapters_pages_fk\nFOREIGN KEY (page_id)\nREFERENCES pages (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TABLE page_previews (\nid INTEGER PRIMARY KEY,\npage_id INTEGER NOT NULL,\npixmap TEXT NOT NULL\n);\n",
    "ALTER TABLE page_previews ADD CONSTRAINT page_previews_pages_fk\nFOREIGN KEY (page_id)\nREFERENCES pages (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TABLE image_maps (\nid INTEGER PRIMARY KEY,\nimage_id INTEGER,\nregion TEXT,\naction_id INTEGER,\naction_type INTEGER NOT NULL default 0,\naction_group INTEGER NOT NULL default 0\n);\n",
    "ALTER TABLE image_maps\nadd action_type INTEGER NOT NULL default 0;\n",
    "ALTER TABLE image_maps\nadd action_group INTEGER NOT NULL default 0;\n",
    "ALTER TABLE image_maps\nadd ord INTEGER;\n",
    "ALTER TABLE image_maps ADD CONSTRAINT image_maps_items_fk\nFOREIGN KEY (image_id)\nREFERENCES items (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "ALTER TABLE image_maps DROP CONSTRAINT image_maps_items_fk2;\n",
    "ALTER TABLE image_maps\nadd created_by TEXT;\n",
    "ALTER TABLE image_maps\nadd created_on TEXT;\n",
    "ALTER TABLE image_maps\nadd updated_on TEXT;\n",
    "ALTER TABLE image_maps\nadd sync_id TEXT;\n",
    "CREATE INDEX image_maps_image_id_idx\nON IMAGE_MAPS(image_id);\n",
    "CREATE INDEX image_maps_action_id_idx\nON IMAGE_MAPS(action_id);\n",
    "CREATE TRIGGER image_maps_upd_trig AFTER UPDATE ON image_maps\nBEGIN\nupdate image_maps SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER image_maps_ins_trig AFTER INSERT ON image_maps\nBEGIN\nupdate image_maps SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TABLE item_groups (\nid INTEGER PRIMARY KEY,\nname TEXT\n);\n",
    "ALTER TABLE item_groups\nadd layer INTEGER NOT NULL default 0;\n",
    "ALTER TABLE item_groups\nadd hidden INTEGER NOT NULL default 0;\n",
    "ALTER TABLE item_groups\nadd created_by TEXT;\n",
    "ALTER TABLE item_groups\nadd created_on TEXT;\n",
    "ALTER TABLE item_groups\nadd updated_on TEXT;\n",
    "ALTER TABLE item_groups\nadd locked INTEGER NOT NULL default 0;\n",
    "ALTER TABLE item_groups\nadd deactivated INTEGER NOT NULL default 0;\n",
    "ALTER TABLE item_groups\nadd ignore_move INTEGER NOT NULL default 0;\n",
    "ALTER TABLE item_groups\nadd script TEXT;\n",
    "ALTER TABLE item_groups\nadd sync_id TEXT;\n",
    "ALTER TABLE items ADD CONSTRAINT items_item_groups_fk\nFOREIGN KEY (group_id)\nREFERENCES item_groups (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TRIGGER item_groups_upd_trig AFTER UPDATE ON item_groups\nBEGIN\nupdate item_groups SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER item_groups_ins_trig AFTER INSERT ON item_groups\nBEGIN\nupdate item_groups SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TABLE photo_albums (\nid INTEGER PRIMARY KEY,\nname TEXT\n);\n",
    "ALTER TABLE photo_albums\nadd created_by TEXT;\n",
    "ALTER TABLE photo_albums\nadd created_on TEXT;\n",
    "ALTER TABLE photo_albums\nadd updated_on TEXT;\n",
    "ALTER TABLE photo_albums\nadd sync_id TEXT;\n",
    "ALTER TABLE items ADD CONSTRAINT items_photo_albums_fk\nFOREIGN KEY (album_id)\nREFERENCES photo_albums (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TRIGGER photo_albums_upd_trig AFTER UPDATE ON photo_albums\nBEGIN\nupdate photo_albums SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER photo_albums_ins_trig AFTER INSERT ON photo_albums\nBEGIN\nupdate photo_albums SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TABLE preferences (\nkey TEXT PRIMARY KEY,\nval TEXT NOT NULL,\ncreated_by TEXT\n);\n",
    "CREATE TABLE letter_coords (\nid INTEGER PRIMARY KEY,\npg_id INTEGER NOT NULL,\nletters TEXT,\ncoords TEXT\n);\n",
    "ALTER TABLE letter_coords ADD CONSTRAINT letter_coords_pages_fk\nFOREIGN KEY (pg_id)\nREFERENCES pages (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TABLE questions (\nid INTEGER PRIMARY KEY,\ntext TEXT,\nitem_id INTEGER,\ncreated_by TEXT,\ncreated_on TEXT,\nupdated_on TEXT\n);\n",
    "ALTER TABLE questions\nadd chapter TEXT;\n",
    "ALTER TABLE questions\nadd sync_id TEXT;\n",
    "ALTER TABLE questions ADD CONSTRAINT questions_items_fk\nFOREIGN KEY (item_id)\nREFERENCES items (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TRIGGER questions_upd_trig AFTER UPDATE ON questions\nBEGIN\nupdate questions SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER questions_ins_trig AFTER INSERT ON questions\nBEGIN\nupdate questions SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TABLE answers (\nid INTEGER PRIMARY KEY,\nquest_id INTEGER,\nord INTEGER NOT NULL,\ntext TEXT,\nitem_id INTEGER,\nright INTEGER NOT NULL default 1,\ncreated_by TEXT,\ncreated_on TEXT,\nupdated_on TEXT\n);\n",
    "ALTER TABLE answers\nadd sync_id TEXT;\n",
    "ALTER TABLE answers ADD CONSTRAINT answers_items_fk\nFOREIGN KEY (item_id)\nREFERENCES items (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "ALTER TABLE answers ADD CONSTRAINT answers_questions_fk\nFOREIGN KEY (quest_id)\nREFERENCES questions (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n",
    "CREATE TRIGGER answers_upd_trig AFTER UPDATE ON answers\nBEGIN\nupdate answers SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "CREATE TRIGGER answers_ins_trig AFTER INSERT ON answers\nBEGIN\nupdate answers SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n",
    "",
};

// SAVEPOINT, RELEASE and ROLLBACK TO find each other by this name, so all of them must build their
// statement from it.
const char schemaUpgradeSavepoint[] = "vq_schema_upgrade";

// SQLite's result code for a write to a read-only database.
const char schemaUpgradeReadOnlyCode[] = "8";

// SQLite's result code for SQL that does not compile on the schema.
const char schemaUpgradeSqlErrorCode[] = "1";

// The list with the change each statement makes, read once.
struct SchemaUpgradeStep
{
    // The same statement in two forms: the QString goes to QSqlQuery, the UTF-8 bytes to
    // sqlite3_prepare_v2, so a walk converts nothing.
    QString statement;
    QByteArray utf8;
    // For "ALTER TABLE items\nadd angle INTEGER ..." this is AddColumn with table "items" and name
    // "angle". The constraint statements match no pattern of describe(), whose "add" is lower
    // case, and stay Other.
    SchemaSnapshot::Change change;
};

// Built on the first call and constant from then on. The language makes the first initialisation
// of a local static happen once even when threads race for it, so readers need no lock.
const QVector<SchemaUpgradeStep> &schemaUpgradeSteps()
{
    static const QVector<SchemaUpgradeStep> steps = [] {
        QVector<SchemaUpgradeStep> list;
        // The empty text that closes the list is the only end mark: without it the loop would run
        // past the array, and an empty entry in the middle would cut off all that follow.
        for (int i = 0; schemaUpgradeList[i][0] != '\0'; ++i) {
            const QString statement = QString::fromUtf8(schemaUpgradeList[i]);
            list.append({statement, statement.toUtf8(), SchemaSnapshot::describe(statement)});
        }
        return list;
    }();
    return steps;
}

// The schemas that a walk of the list found complete in this run of the
// program: a file of the same schema needs no walk of its own (an open
// reads the schema on two connections, and most titles share one).
const int rememberedSchemas = 8;

// Guards completeSchemas(). It must be held as long as the returned list is in use, not only while
// the reference is fetched.
QMutex &completeSchemasLock()
{
    static QMutex lock;
    return lock;
}

// Oldest first, without duplicates or empty texts; rememberComplete() keeps it so.
QList<QByteArray> &completeSchemas()
{
    static QList<QByteArray> schemas;
    return schemas;
}

// Compares whole schema texts, not hashes or version numbers, so a hit means that the very same
// schema has been walked before.
bool isKnownComplete(const QByteArray &schema)
{
    // An empty text stands for a schema that could not be read or was too long. It says nothing
    // about the file, so the walk has to decide.
    if (schema.isEmpty())
        return false;
    QMutexLocker locker(&completeSchemasLock());
    return completeSchemas().contains(schema);
}

// Call it only with the schema of a walk that changed nothing and whose failures all came from the
// schema itself; upgradeTables() skips the whole list for every later file with this text.
void rememberComplete(const QByteArray &schema)
{
    // Remembering an empty text would make all unreadable or overlong schemas look like one.
    if (schema.isEmpty())
        return;
    QMutexLocker locker(&completeSchemasLock());
    QList<QByteArray> &schemas = completeSchemas();
    // The lock is not held during a walk, so two threads may walk the same schema and both arrive
    // here; the second must not use up another place.
    if (schemas.contains(schema))
        return;
    // Room is made before the append, so the list never exceeds its limit: with 8 schemas held, a
    // ninth pushes out the one added first. A lookup does not renew an entry's place.
    if (schemas.size() >= rememberedSchemas)
        schemas.removeFirst();
    schemas.append(schema);
}

// True for a statement that SQLite does not compile on the schema, told
// without making a query of it (most of the list's constraint statements on
// every open).
bool failsToCompile(sqlite3 *connection, const QByteArray &statement)
{
    // Without a handle nothing is known, and "false" sends the statement on to the ordinary query.
    if (!connection)
        return false;
    sqlite3_stmt *compiled = nullptr;
    // Preparing only compiles the statement and never runs it, so this trial changes nothing in
    // the file.
    const int code = sqlite3_prepare_v2(connection, statement.constData(), statement.size(), &compiled, nullptr);
    // After a failed prepare the pointer is null, which sqlite3_finalize accepts as a no-op.
    sqlite3_finalize(compiled);
    // Only the plain SQL error counts as an answer. A busy or unreadable file gives another code
    // and must reach the query, where the walk tells such failures apart.
    return code == SQLITE_ERROR;
}

} // namespace

// The bare statements in list order, without the closing empty text, as a new list on each call.
QStringList schemaUpgradeStatements()
{
    QStringList list;
    for (int i = 0; schemaUpgradeList[i][0] != '\0'; ++i)
        list.append(QString::fromUtf8(schemaUpgradeList[i]));
    return list;
}

// Works on db, or on the default connection when db is null. Returns 0 when at least one statement
// took effect and was kept, even if others failed; otherwise -1 when a write met a read-only
// database, and 1 for all the rest, be it nothing to do, a closed connection or another failure.
// As 1 has several meanings, schemaComplete (may be null) tells whether the schema was found to
// need nothing; it stays false after a run that changed something.
int VarnelFile::upgradeTables(QSqlDatabase *db, bool quiet, bool *schemaComplete)
{
    // Set before the first return, so that a closed connection also leaves a defined answer.
    if (schemaComplete)
        *schemaComplete = false;
    // A QSqlDatabase copy refers to the same connection, so the savepoint and the changes below
    // take place on the caller's own.
    const QSqlDatabase connection = db ? *db : QSqlDatabase::database();
    // A file that could not be opened has been reported by whoever opened it.
    if (!connection.isOpen())
        return 1;
    // Nothing to change, nothing to report: as the walk below would end.
    const QByteArray schemaBefore = SchemaSnapshot::schemaText(connection);
    // A hit returns before the savepoint is opened, so a current title costs only the reading of
    // its schema.
    if (isKnownComplete(schemaBefore)) {
        if (schemaComplete)
            *schemaComplete = true;
        return 1;
    }
    // The one query serves the savepoint, the steps and the release. Each exec replaces its last
    // error, so an error that is needed later has to be copied first.
    QSqlQuery query(connection);
    // True once any statement of the list has run; it decides between release and rollback.
    bool success = false;
    // 0 while no write has failed, 1 after a failed write, -1 once a write was refused as
    // read-only. Whenever it is not 0, firstFailure holds the error that first moved it from 0.
    int errorState = 0;
    // Turns false when a statement failed for a reason other than the schema, such as a lock.
    // Another attempt could then end differently, so the result must not be remembered.
    bool answeredBySchema = true;
    QSqlError firstFailure;

    // The whole list runs inside one savepoint, so that a run that cannot
    // finish its writes (a read-only file, a failing commit) leaves the file
    // exactly as it was instead of half upgraded. A savepoint also nests in a
    // transaction that the caller may hold on its connection.
    const bool inSavepoint =
        query.exec(QStringLiteral("SAVEPOINT ") + QLatin1String(schemaUpgradeSavepoint) + QLatin1Char(';'));

    // A current title has every change already: the statements that could
    // only fail for it are passed over, answered from one read of its schema.
    SchemaSnapshot schema(connection);
    // This may be null; failsToCompile() then answers false and the statements take the slower way
    // through the query.
    sqlite3 *const handle = sqliteHandleOf(connection);
    for (const SchemaUpgradeStep &step : schemaUpgradeSteps()) {
        // If the title already has items.angle, the step that adds it ends here and never reaches
        // SQLite as a statement.
        if (schema.alreadyApplied(step.change))
            continue;
        // What the query would report as the plain error, answered alike.
        if (step.change.kind == SchemaSnapshot::Change::Other && failsToCompile(handle, step.utf8))
            continue;
        if (query.exec(step.statement)) {
            success = true;
            // The snapshot describes the schema before this change. From here on it answers false,
            // so the remaining statements are really run, and those whose change is present fail
            // as plain statement errors below.
            schema.forget();
            continue;
        }
        const QSqlError error = query.lastError();
        // Qt's SQLite driver reports a statement that does not compile as StatementError, and one
        // that fails while running as ConnectionError. The first kind is expected in a walk and
        // does not touch errorState.
        if (error.type() == QSqlError::StatementError) {
            // Already there, or SQL that SQLite does not take; only that
            // plain error is the schema's answer (not a busy file).
            if (error.nativeErrorCode() != QLatin1String(schemaUpgradeSqlErrorCode))
                answeredBySchema = false;
            continue;
        }
        // Read-only is the final verdict: a later failure must not turn -1 back into 1.
        if (errorState < 0)
            continue;
        // Later failures are often mere consequences, so the first one is kept for the message.
        if (errorState == 0)
            firstFailure = error;
        errorState = 1;
        if (error.type() == QSqlError::ConnectionError
            && error.nativeErrorCode() == QLatin1String(schemaUpgradeReadOnlyCode)) {
            errorState = -1;
            // With nothing changed so far, the rest of the list is given up at the first read-only
            // refusal. After an earlier success the walk goes on, and later write failures are
            // ignored.
            if (!success)
                break;
        }
    }

    // When the savepoint could not be opened there is nothing to release or undo, and success
    // stays as the walk left it.
    if (inSavepoint) {
        const QString name = QLatin1String(schemaUpgradeSavepoint);
        bool kept = false;
        if (success) {
            // Releasing an outermost savepoint is the commit, so a full disk or a locked file may
            // show only here. Inside a transaction of the caller it just joins the changes to that
            // transaction, which the caller still has to commit.
            kept = query.exec(QStringLiteral("RELEASE ") + name + QLatin1Char(';'));
            // Taken now, because the rollback below runs on the same query and would replace the
            // error. A failure from the walk has precedence.
            if (!kept && errorState == 0)
                firstFailure = query.lastError();
        }
        // Reached after a failed release and also after a walk without any success, where the
        // savepoint merely has to be closed.
        if (!kept) {
            // Nothing of this run reaches the file.
            query.exec(QStringLiteral("ROLLBACK TO ") + name + QLatin1Char(';'));
            // ROLLBACK TO undoes the changes but leaves the savepoint itself open. Without this
            // release the connection would remain in a transaction.
            query.exec(QStringLiteral("RELEASE ") + name + QLatin1Char(';'));
            // The changes were undone after all: clearing success keeps the function from
            // returning 0, and errorState is set only if it holds no verdict yet, so that -1
            // survives.
            if (success) {
                success = false;
                if (errorState == 0)
                    errorState = 1;
            }
        }
    }

    // The quiet flag holds back only the notice; the return value still tells of the failure.
    if (errorState != 0 && !quiet) {
        bool warn = true;
        // With this preference on, only a title inside the home documents folder is worth a
        // warning; a failure elsewhere, or with no home folder known, stays silent. With it off,
        // every failure warns.
        if (prefs.flag(PrefFlag::createItemInHome)) { // titles are kept in a per-user home copy
            const QString home = titlecontext::homeDocumentsDir();
            warn = !home.isEmpty() && isInsideDir(connection.databaseName(), QDir(home));
        }
        // The low byte of an SQLite result code is its primary code: an extended code such as 266
        // gives 10, an I/O error, while 13 stays SQLITE_FULL. A code that is no number becomes 0
        // and leads to the general message.
        const int code = firstFailure.nativeErrorCode().toInt();
        if (warn && (code & 0xff) == SQLITE_FULL) {
            // Nothing of the run reached the file: the title is as it was,
            // only the reason needs telling.
            reportNotice(Notice::UpgradeFailed,
                         sentenceWithReason(tr("Nepodařilo se upravit datový model titulu."),
                                            writeFailureReason(code, firstFailure.databaseText())));
        } else if (warn) {
            reportNotice(Notice::UpgradeFailed, tr("Nepodařilo se upravit datový model titulu.\n"
                                                   "Další práce s titulem nemusí být korektní!\n"
                                                   "Požádejte prosím správce, ať otevře titul\n"
                                                   "pod uživatelem s právem .vq soubor modifikovat."));
        }
    }

    if (success)
        return 0;
    // Neither a change nor a failed write, and each refusal came from the schema: the title has
    // all that the list can give it.
    if (errorState == 0 && answeredBySchema) {
        // The text read at the start still describes the file, since this run changed nothing. If
        // it is empty it is not remembered, yet the caller is still told that the schema is
        // complete.
        rememberComplete(schemaBefore);
        if (schemaComplete)
            *schemaComplete = true;
    }
    return errorState < 0 ? -1 : 1;
}

} // namespace vq
