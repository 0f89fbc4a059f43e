#include "titledb/TitleSchema.h"

#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

QStringList titleTableStatements()
{
    return {
        QStringLiteral("CREATE TABLE documents (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "name TEXT NOT NULL,\n"
                       "desc TEXT,\n"
                       "dbl_pg INTEGER NOT NULL default 0,\n"
                       "width INTEGER NOT NULL,\n"
                       "height INTEGER NOT NULL,\n"
                       "txt2img INTEGER NOT NULL default 0,\n"
                       "start_page INTEGER NOT NULL default 1,\n"
                       "created_by TEXT,\n"
                       "styles TEXT,\n"
                       "assoc_vq_file TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "bgcol1 TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE pages (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "ord INTEGER NOT NULL,\n"
                       "name TEXT,\n"
                       "doc_id INTEGER NOT NULL,\n"
                       "master_id INTEGER,\n"
                       "grid_type INTEGER,\n"
                       "exc INTEGER NOT NULL default 0,\n"
                       "hidden INTEGER NOT NULL default 0,\n"
                       "sub TEXT,\n"
                       "created_by TEXT,\n"
                       "cat_id INTEGER,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "icon TEXT,\n"
                       "scale TEXT,\n"
                       "unit TEXT,\n"
                       "width INTEGER,\n"
                       "height INTEGER,\n"
                       "fit_height INTEGER,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE items (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "pg_id INTEGER NOT NULL,\n"
                       "group_id INTEGER,\n"
                       "album_id INTEGER,\n"
                       "type TEXT NOT NULL,\n"
                       "left INTEGER NOT NULL,\n"
                       "top INTEGER NOT NULL,\n"
                       "width INTEGER NOT NULL,\n"
                       "height INTEGER NOT NULL,\n"
                       "region TEXT,\n"
                       "src TEXT,\n"
                       "src2 TEXT,\n"
                       "prev_img TEXT,\n"
                       "highres_img TEXT,\n"
                       "layer INTEGER NOT NULL,\n"
                       "expose_layer INTEGER,\n"
                       "name TEXT,\n"
                       "brush_color TEXT,\n"
                       "pen_color TEXT,\n"
                       "pen_width INTEGER,\n"
                       "pen_style INTEGER NOT NULL default 1,\n"
                       "locked_by TEXT,\n"
                       "script TEXT,\n"
                       "deactivated INTEGER NOT NULL default 0,\n"
                       "ignore_move INTEGER NOT NULL default 0,\n"
                       "hidden INTEGER NOT NULL default 0,\n"
                       "angle INTEGER NOT NULL default 0,\n"
                       "href TEXT,\n"
                       "zoom TEXT,\n"
                       "home INTEGER NOT NULL default 0,\n"
                       "measure INTEGER NOT NULL default 0,\n"
                       "keep_aspect_ratio INTEGER NOT NULL default 0,\n"
                       "snap_mark INTEGER NOT NULL default 0,\n"
                       "snap_accept INTEGER NOT NULL default 2,\n"
                       "snap_revoke INTEGER NOT NULL default 1,\n"
                       "snap_target INTEGER NOT NULL default 0,\n"
                       "ortog_move INTEGER NOT NULL default 0,\n"
                       "left_limit INTEGER,\n"
                       "right_limit INTEGER,\n"
                       "top_limit INTEGER,\n"
                       "bottom_limit INTEGER,\n"
                       "prop TEXT,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "im_id TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE chapters (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "parent_id INTEGER,\n"
                       "desc TEXT,\n"
                       "show_in_panel INTEGER NOT NULL default 1,\n"
                       "right_part INTEGER NOT NULL default 0,\n"
                       "page_id INTEGER\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE page_previews (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "page_id INTEGER NOT NULL,\n"
                       "pixmap TEXT NOT NULL\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE image_maps (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "image_id INTEGER,\n"
                       "region TEXT,\n"
                       "ord INTEGER,\n"
                       "action_id INTEGER,\n"
                       "action_type INTEGER NOT NULL default 0,\n"
                       "action_group INTEGER NOT NULL default 0,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE item_groups (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "name TEXT,\n"
                       "layer INTEGER NOT NULL,\n"
                       "hidden INTEGER NOT NULL default 0,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "locked INTEGER NOT NULL default 0,\n"
                       "deactivated INTEGER NOT NULL default 0,\n"
                       "ignore_move INTEGER NOT NULL default 0,\n"
                       "script TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE categories (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "name TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE users (\n"
                       "login TEXT PRIMARY KEY,\n"
                       "passwd TEXT NOT NULL,\n"
                       "color TEXT NOT NULL,\n"
                       "avatar TEXT,\n"
                       "role TEXT NOT NULL DEFAULT 'student',\n"
                       "share INTEGER NOT NULL default 1,\n"
                       "hidden INTEGER NOT NULL default 0,\n"
                       "id INTEGER,\n"
                       "login2 TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE photo_albums (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "name TEXT,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE preferences (\n"
                       "key TEXT PRIMARY KEY,\n"
                       "val TEXT NOT NULL,\n"
                       "created_by TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE letter_coords (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "pg_id INTEGER NOT NULL,\n"
                       "letters TEXT,\n"
                       "coords TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE questions (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "text TEXT,\n"
                       "item_id INTEGER,\n"
                       "chapter TEXT,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
        QStringLiteral("CREATE TABLE answers (\n"
                       "id INTEGER PRIMARY KEY,\n"
                       "quest_id INTEGER,\n"
                       "ord INTEGER NOT NULL,\n"
                       "text TEXT,\n"
                       "item_id INTEGER,\n"
                       "right INTEGER NOT NULL default 1,\n"
                       "created_by TEXT,\n"
                       "created_on TEXT,\n"
                       "updated_on TEXT,\n"
                       "sync_id TEXT\n"
                       ");\n"),
    };
}

QString titleReferenceStatement(const QString &constraint, const QString &table,
                                const QString &column, const QString &refTable)
{
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD CONSTRAINT ") + constraint
           + QStringLiteral("\nFOREIGN KEY (") + column + QStringLiteral(")\nREFERENCES ") + refTable
           + QStringLiteral(" (id)\nON DELETE NO ACTION\nON UPDATE NO ACTION\nNOT DEFERRABLE;\n");
}

QStringList titleReferenceStatements()
{
    return {
        titleReferenceStatement(QStringLiteral("documents_pages_fk"), QStringLiteral("pages"),
                                QStringLiteral("doc_id"), QStringLiteral("documents")),
        titleReferenceStatement(QStringLiteral("categories_pages_fk"), QStringLiteral("pages"),
                                QStringLiteral("cat_id"), QStringLiteral("categories")),
        titleReferenceStatement(QStringLiteral("items_pages_fk"), QStringLiteral("items"),
                                QStringLiteral("pg_id"), QStringLiteral("pages")),
        titleReferenceStatement(QStringLiteral("items_item_groups_fk"), QStringLiteral("items"),
                                QStringLiteral("group_id"), QStringLiteral("item_groups")),
        titleReferenceStatement(QStringLiteral("items_photo_albums_fk"), QStringLiteral("items"),
                                QStringLiteral("album_id"), QStringLiteral("photo_albums")),
        titleReferenceStatement(QStringLiteral("page_previews_pages_fk"),
                                QStringLiteral("page_previews"), QStringLiteral("page_id"),
                                QStringLiteral("pages")),
        titleReferenceStatement(QStringLiteral("image_maps_items_fk"), QStringLiteral("image_maps"),
                                QStringLiteral("image_id"), QStringLiteral("items")),
        titleReferenceStatement(QStringLiteral("letter_coords_pages_fk"),
                                QStringLiteral("letter_coords"), QStringLiteral("pg_id"),
                                QStringLiteral("pages")),
        titleReferenceStatement(QStringLiteral("questions_items_fk"), QStringLiteral("questions"),
                                QStringLiteral("item_id"), QStringLiteral("items")),
        titleReferenceStatement(QStringLiteral("answers_items_fk"), QStringLiteral("answers"),
                                QStringLiteral("item_id"), QStringLiteral("items")),
        titleReferenceStatement(QStringLiteral("answers_questions_fk"), QStringLiteral("answers"),
                                QStringLiteral("quest_id"), QStringLiteral("questions")),
    };
}

QStringList titleIndexStatements()
{
    return {QStringLiteral("CREATE INDEX items_pg_id_idx\nON ITEMS(pg_id);\n"),
            QStringLiteral("CREATE INDEX items_group_id_idx\nON ITEMS(group_id);\n"),
            QStringLiteral("CREATE INDEX image_maps_image_id_idx\nON IMAGE_MAPS(image_id);\n"),
            QStringLiteral("CREATE INDEX image_maps_action_id_idx\nON IMAGE_MAPS(action_id);\n")};
}

QStringList titleStampedTables()
{
    return {QStringLiteral("pages"), QStringLiteral("item_groups"), QStringLiteral("photo_albums"),
            QStringLiteral("image_maps"), QStringLiteral("questions"), QStringLiteral("answers")};
}

QString titleStampTrigger(const QString &table, bool update)
{
    const QString kind = update ? QStringLiteral("upd") : QStringLiteral("ins");
    const QString event = update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    const QString column = update ? QStringLiteral("updated_on") : QStringLiteral("created_on");
    return QStringLiteral("CREATE TRIGGER ") + table + QLatin1Char('_') + kind
           + QStringLiteral("_trig AFTER ") + event + QStringLiteral(" ON ") + table
           + QStringLiteral("\nBEGIN\nupdate ") + table + QStringLiteral(" SET ") + column
           + QStringLiteral(" = datetime('now') WHERE id = NEW.id;\nEND;\n");
}

QStringList titleDefaultCategories()
{
    return {QStringLiteral("Zajímavosti"), QStringLiteral("MPV"), QStringLiteral("Video"),
            QStringLiteral("Flash"), QStringLiteral("Tool"), QStringLiteral("Test")};
}

void VarnelFile::createTables()
{
    QSqlQuery query(QSqlDatabase::database());
    // Every drop, reference and creation is tried; a failure (no such table
    // in a new file, references SQLite does not take) is no error here.
    const QStringList drops = {
        QStringLiteral("DROP TABLE items;"),         QStringLiteral("DROP TABLE pages;"),
        QStringLiteral("DROP TABLE documents;"),     QStringLiteral("DROP TABLE chapters"),
        QStringLiteral("DROP TABLE page_previews"),  QStringLiteral("DROP TABLE item_groups"),
        QStringLiteral("DROP TABLE image_maps"),     QStringLiteral("DROP TABLE categories;"),
        QStringLiteral("DROP TABLE users;"),         QStringLiteral("DROP TABLE photo_albums;"),
        QStringLiteral("DROP TABLE preferences;"),   QStringLiteral("DROP TABLE letter_coords;"),
        QStringLiteral("DROP TABLE questions;"),     QStringLiteral("DROP TABLE answers;")};
    for (const QString &sql : drops)
        query.exec(sql);
    for (const QString &sql : titleTableStatements())
        query.exec(sql);
    for (const QString &sql : titleReferenceStatements())
        query.exec(sql);
    for (const QString &sql : titleIndexStatements())
        query.exec(sql);
    for (const QString &table : titleStampedTables()) {
        query.exec(titleStampTrigger(table, true));
        query.exec(titleStampTrigger(table, false));
    }
}

void VarnelFile::addDefaultCategories()
{
    QSqlQuery query(QSqlDatabase::database());
    int maxId = 0;
    if (query.exec(QStringLiteral("select max(id) from categories;\n")) && query.next())
        maxId = query.value(0).toInt();
    const QStringList names = titleDefaultCategories();
    for (int i = qMax(maxId, 0); i < names.size(); ++i) {
        query.prepare(QStringLiteral("insert into categories(name)\nvalues(?);\n"));
        query.addBindValue(names.at(i));
        query.exec();
    }
}

bool titleDatabaseDamaged(QSqlDatabase &db)
{
    return VarnelFile::isDatabaseDamaged(&db);
}

} // namespace vq
