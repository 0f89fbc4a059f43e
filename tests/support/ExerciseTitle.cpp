/*
 * Builds a test title in stages: makeTitleFile creates the database, the template files are
 * written if extras are wanted, and a single SQLite transaction then adds pages, chapters and
 * items. The inserts go through one helper that reports failure as -1, so a failed row stops the
 * commit and the rows are discarded together. Ids of the notable items are gathered on the way and
 * handed to the caller at the end.
 */
#include "ExerciseTitle.h"

#include "NewTitle.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

namespace vqtest {

namespace {

// A named connection keeps this work apart from the default connection that other code may have
// open.
const char exerciseTitleConnection[] = "exerciseTitleWriter";

// Binds the values to the question marks in order and returns the id of the inserted row, or -1
// after a warning. Callers test for a negative result.
int exerciseTitleExec(QSqlDatabase &db, const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qWarning() << "exercise title:" << sql << query.lastError().text();
        return -1;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "exercise title:" << sql << query.lastError().text();
        return -1;
    }
    return query.lastInsertId().toInt();
}

// Position from the top, size and layer are fixed; only the left edge varies. An empty createdBy
// is stored as SQL NULL, not as an empty string, so the item counts as having no author.
int exerciseTitleItem(QSqlDatabase &db, int pageId, const QString &type, int left, const QString &src,
                      const QString &name, const QString &createdBy)
{
    return exerciseTitleExec(db,
                             QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, name, "
                                            "layer, created_by) values(?, ?, ?, 40, 60, 30, ?, ?, 1, ?);"),
                             {pageId, type, left, src, name, createdBy.isEmpty() ? QVariant(QVariant::String) : createdBy});
}

bool exerciseTitleRows(QSqlDatabase &db, int count, bool extras, ExerciseTitleIds &ids)
{
    // Starts at 2 because page 1 has to be in the database already; chapter 1 and the first jumps
    // refer to it.
    for (int id = 2; id <= 10; ++id)
        if (exerciseTitleExec(db, QStringLiteral("insert into pages(id, doc_id, ord) values(?, 1, ?);"), {id, id}) < 0)
            return false;
    // Replacing lets this succeed whether or not a chapter with id 1 exists; chapters 10 and 20
    // hang below it.
    if (exerciseTitleExec(db, QStringLiteral("insert or replace into chapters(id, parent_id, desc, show_in_panel, "
                                             "right_part, page_id) values(1, null, 'root', 1, 0, 1);")) < 0
        || exerciseTitleExec(db, QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                                "page_id) values(10, 1, 'Čísla', 1, 0, 3);")) < 0
        || exerciseTitleExec(db, QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                                "page_id) values(20, 1, 'Slova', 1, 0, 7);")) < 0)
        return false;
    for (int n = 1; n <= count; ++n) {
        QString name;
        switch (n % 3) {
        case 0: name = QStringLiteral("Sčítání %1#Počty").arg(n); break;
        case 1: name = QStringLiteral("Psaní %1#Slova").arg(n); break;
        default: name = QStringLiteral("Úloha %1").arg(n); break;
        }
        // The author is set for n = 3, 7, 11 and so on, and is NULL otherwise.
        const QVariant author = n % 4 == 3 ? QVariant(QStringLiteral("autor2")) : QVariant(QVariant::String);
        if (exerciseTitleExec(db, QStringLiteral("insert into pages(id, doc_id, ord, name, exc, created_by) "
                                                 "values(?, 1, ?, ?, 1, ?);"),
                              {100 + n, 10 + n, name, author}) < 0)
            return false;
        // With 12 exercise pages, n = 10, 11 and 12 get no jump. With three or fewer, n = 1 is
        // skipped too and twoTemplatesJump stays -1.
        if (extras && n > count - 3)
            continue;
        // Jumps go round the ten plain pages, each round 7 further right: n = 12 lands on page 2
        // at left 17, with src "22", the ord of page 112.
        const int jump = exerciseTitleItem(db, 1 + (n - 1) % 10, QStringLiteral("jump"), 10 + 7 * ((n - 1) / 10),
                                           QString::number(10 + n), QString(),
                                           n % 10 == 1 ? QStringLiteral("ucitel") : QString());
        if (jump < 0)
            return false;
        if (n == 1)
            ids.twoTemplatesJump = jump;
    }
    if (!extras)
        return true;
    // The items below sit on pages 101 and 102, so extras need at least two exercise pages.
    ids.tmpl2Web = exerciseTitleItem(db, 101, QStringLiteral("web"), 0, QStringLiteral("swf/excA/tmpl2.html"),
                                     QString(), QStringLiteral("autor2"));
    ids.tmpl7Web = exerciseTitleItem(db, 101, QStringLiteral("web"), 100, QStringLiteral("swf/excB/tmpl7.html"),
                                     QString(), QString());
    ids.outsideWeb = exerciseTitleItem(db, 102, QStringLiteral("web"), 0, QStringLiteral("../outside/tmpl2.html"),
                                       QString(), QString());
    ids.tmpl2Link = exerciseTitleItem(db, 2, QStringLiteral("link"), 300, QStringLiteral("swf/excC/tmpl2.html"),
                                      QStringLiteral("Doplň#x"), QString());
    // This name begins like tmpl2, so matching by prefix alone would mix the two up.
    ids.tmpl20Link = exerciseTitleItem(db, 2, QStringLiteral("link"), 400, QStringLiteral("swf/excD/tmpl20.html"),
                                       QStringLiteral("Osa"), QString());
    ids.webLink = exerciseTitleItem(db, 2, QStringLiteral("link"), 500, QStringLiteral("http://example.invalid/tmpl2.html"),
                                    QStringLiteral("Web"), QString());
    // A failed insert left -1 in its field, so one check at the end covers the six items.
    return ids.tmpl2Web > 0 && ids.tmpl7Web > 0 && ids.outsideWeb > 0 && ids.tmpl2Link > 0 && ids.tmpl20Link > 0
        && ids.webLink > 0;
}

} // namespace

bool writeExerciseTitle(const QString &titlePath, int exercisePages, bool extras, ExerciseTitleIds *ids)
{
    // Comes first, since the inserts need the tables of an existing title.
    if (!makeTitleFile(titlePath, QStringLiteral("Cvičení"), 800, 600))
        return false;
    const QString folder = QFileInfo(titlePath).absolutePath();
    if (extras) {
        for (const char *file : {"swf/excA/tmpl2.html", "swf/excB/tmpl7.html", "swf/excC/tmpl2.html",
                                 "swf/excD/tmpl20.html"})
            if (writeFileAt(folder + QLatin1Char('/') + QLatin1String(file), "<html></html>").isEmpty())
                return false;
        // One level above the title's folder: for /t/a/title the file is /t/outside/tmpl2.html.
        // The parent folder must therefore be writable too.
        if (writeFileAt(QFileInfo(folder).absolutePath() + QStringLiteral("/outside/tmpl2.html"), "<html></html>")
                .isEmpty())
            return false;
    }
    ExerciseTitleIds made;
    bool ok = false;
    {
        // The handle lives in its own block because Qt wants no copy of it left when
        // removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(exerciseTitleConnection));
        db.setDatabaseName(titlePath);
        ok = db.open() && db.transaction();
        ok = ok && exerciseTitleRows(db, exercisePages, extras, made);
        ok = ok && db.commit();
        // Closing without a commit makes SQLite roll the open transaction back.
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(exerciseTitleConnection));
    // Filled in even when the rows failed, so the ids mean something only if the result is true.
    if (ids)
        *ids = made;
    return ok;
}

} // namespace vqtest
