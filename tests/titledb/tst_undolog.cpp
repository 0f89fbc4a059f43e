// The undo log of the open title: its triggers, undo and redo steps and
// markers, driven through the title's forwards.

#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/UndoLog.h"
#include "titledb/UndoStep.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QtTest>

class TstUndoLog : public QObject
{
    Q_OBJECT

private:
    vqtest::TempTitleDir dir;
    vq::VarnelFile *title = nullptr;

    static QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.exec(sql) || !query.next())
            return QVariant();
        return query.value(0);
    }

    static bool run(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database());
        return query.exec(sql);
    }

    // The newest row of the log as "type:statement".
    static QString newest()
    {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.exec(QStringLiteral("select type, statement from undolog order by id desc limit 1;"))
            || !query.next())
            return QString();
        return query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
    }

    // Every column of the row as SQLite has it: its type and its quoted
    // value; the long text by whether it is temp.long_text.
    static QStringList wholeRow(int id)
    {
        QStringList names;
        QSqlQuery info(QSqlDatabase::database());
        if (!info.exec(QStringLiteral("PRAGMA table_info(items);")))
            return {QStringLiteral("unread")};
        while (info.next())
            names << info.value(1).toString();
        QStringList parts;
        for (const QString &name : qAsConst(names)) {
            parts << QStringLiteral("typeof(%1)").arg(name);
            if (name == QLatin1String("src"))
                parts << QStringLiteral("src = (select text from temp.long_text)");
            // Every update, its undo and its redo leave the time they ran.
            else if (name == QLatin1String("updated_on"))
                parts << QStringLiteral("updated_on >= datetime('now', '-1 minute')");
            else
                parts << QStringLiteral("quote(%1)").arg(name);
        }
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("select %1 from items where id = ?;").arg(parts.join(QStringLiteral(", "))));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return {QStringLiteral("no row")};
        QStringList values;
        for (int i = 0; i < parts.size(); ++i)
            values << parts.at(i) + QLatin1Char('=') + query.value(i).toString();
        return values;
    }

    // The names an update statement of the log sets, when its values hold
    // no line break after a comma.
    static QStringList namesSet(const QString &statement)
    {
        QStringList names;
        const QString head = QStringLiteral("UPDATE items SET ");
        const int where = statement.lastIndexOf(QStringLiteral("\nWHERE rowid="));
        if (!statement.startsWith(head) || where < 0)
            return names;
        for (const QString &assignment : statement.mid(head.size(), where - head.size()).split(QStringLiteral(",\n")))
            names << assignment.section(QStringLiteral(" = "), 0, 0);
        names.sort();
        return names;
    }

    // The title saved and opened again from its file, as the window opens it.
    bool reopen()
    {
        if (!title->commitChanges())
            return false;
        delete title;
        title = new vq::VarnelFile(dir.titlePath());
        vq::openTitle = title;
        return title->isOpen() && !title->isReadOnly();
    }

    int addRect(int left)
    {
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        record.left = left;
        record.exposeLayer = 3;
        record.snapTarget = 2;
        return title->insertRectRow(record, title->activePageId());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        vq::MainWindow::instance();
        vq::FileDocument document;
        title = new vq::VarnelFile(dir.titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->undoLog);
    }

    void cleanupTestCase()
    {
        delete title;
    }

    void init()
    {
        title->clearUndo();
    }

    void insertUndoneAndRedone()
    {
        const int id = addRect(5);
        QVERIFY(id > 0);
        QCOMPARE(newest(), QStringLiteral("0:DELETE FROM items WHERE rowid=%1").arg(id));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select count(*) from items where id = %1;").arg(id)).toInt(), 0);
        QCOMPARE(title->undoLog->redoSteps(), 1);
        QVERIFY(newest().startsWith(QStringLiteral("1:INSERT INTO items(rowid, pg_id, group_id, ")));
        QCOMPARE(title->redo(), 2);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 5);
        QCOMPARE(title->undoLog->redoSteps(), 0);
        QCOMPARE(newest(), QStringLiteral("0:DELETE FROM items WHERE rowid=%1").arg(id));
    }

    void movesUndoneInReverse()
    {
        const int id = addRect(1);
        title->clearUndo();
        QVERIFY(run(QStringLiteral("update items set left = 2 where id = %1;").arg(id)));
        QVERIFY(run(QStringLiteral("update items set left = 3 where id = %1;").arg(id)));
        // The update trigger stamps the change time.
        QVERIFY(!value(QStringLiteral("select updated_on from items where id = %1;").arg(id)).isNull());
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 2);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 1);
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 1);
    }

    void newChangeEndsTheRedoChain()
    {
        const int a = addRect(1);
        const int b = addRect(1);
        title->clearUndo();
        QVERIFY(run(QStringLiteral("update items set left = 9 where id = %1;").arg(a)));
        QCOMPARE(title->undo(false), 2);
        QVERIFY(run(QStringLiteral("update items set left = 7 where id = %1;").arg(b)));
        QCOMPARE(title->redo(), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from undolog where type = 1;")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(a)).toInt(), 1);
    }

    void onlyFreehandLeavesRowSteps()
    {
        const int id = addRect(1);
        QCOMPARE(title->undo(true), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from items where id = %1;").arg(id)).toInt(), 1);
        QCOMPARE(newest(), QStringLiteral("0:DELETE FROM items WHERE rowid=%1").arg(id));
    }

    void freehandMarkerComesFirst()
    {
        const int id = addRect(1);
        title->clearUndo();
        QVERIFY(run(QStringLiteral("update items set left = 4 where id = %1;").arg(id)));
        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 4);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select count(*) from undolog where type = 1;")).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 1);
    }

    // Ink drawn, then an item moved; both taken back. A redo of the move
    // alone would show the moved item without the ink, which the page never
    // was: the marker's undo ends the redo chain.
    void markerUndoneEndsTheRedoChain_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::newRow("free-hand") << QStringLiteral("FREEHAND_UNDO");
        QTest::newRow("fill") << QStringLiteral("FILL_UNDO");
    }

    void markerUndoneEndsTheRedoChain()
    {
        QFETCH(QString, marker);
        const int id = addRect(1);
        title->clearUndo();
        title->pushUndoStatement(marker);
        QVERIFY(run(QStringLiteral("update items set left = 4 where id = %1;").arg(id)));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(title->undoLog->redoSteps(), 1);
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(title->undoLog->redoSteps(), 0);
        QCOMPARE(title->redo(), 0);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 0);
    }

    void droppedFreehandMarker()
    {
        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        title->pushUndoStatement(QStringLiteral("FILL_UNDO"));
        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        title->dropFreehandUndo();
        QCOMPARE(newest(), QStringLiteral("0:FILL_UNDO"));
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 2);
    }

    // The expose layer and the snapping target come back with the row.
    void deletionUndoneWithExposeLayerAndSnapTarget()
    {
        const int id = addRect(6);
        QCOMPARE(value(QStringLiteral("select expose_layer from items where id = %1;").arg(id)).toInt(), 3);
        title->clearUndo();
        QVERIFY(run(QStringLiteral("delete from items where id = %1;").arg(id)));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select quote(expose_layer) from items where id = %1;").arg(id)).toString(),
                 QStringLiteral("3"));
        QCOMPARE(value(QStringLiteral("select quote(snap_target) from items where id = %1;").arg(id)).toString(),
                 QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 6);
    }

    // Values of every kind and awkward texts come back as they were, both
    // after an update and after a deletion.
    void rowComesBackValueForValue_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("update") << QStringLiteral("update items set name = 'x', src = NULL, width = 1 where id = %1;");
        QTest::newRow("delete") << QStringLiteral("delete from items where id = %1;");
    }

    void rowComesBackValueForValue()
    {
        QFETCH(QString, change);
        const int id = addRect(7);
        QVERIFY(run(QStringLiteral("update items set name = 'it''s 100%s %d', src = 'čeština\nřádek',"
                                   " prop = x'00ff25', zoom = 1.5e300, width = -3, region = NULL,"
                                   " script = '%' where id = %1;").arg(id)));
        const QString row = QStringLiteral(
            "select quote(name), quote(src), quote(prop), quote(zoom), quote(width), quote(region),"
            " quote(script), quote(left) from items where id = %1;").arg(id);
        const auto readRow = [&row]() {
            QStringList values;
            QSqlQuery query(QSqlDatabase::database());
            if (query.exec(row) && query.next()) {
                for (int i = 0; i < 8; ++i)
                    values << query.value(i).toString();
            }
            return values;
        };
        const QStringList before = readRow();
        QCOMPARE(before.size(), 8);
        title->clearUndo();
        QVERIFY(run(change.arg(id)));
        QVERIFY(readRow() != before);
        QVERIFY(title->undo(false) > 0);
        QCOMPARE(readRow(), before);
    }

    // An update logs what it changed and nothing else: beside a long text
    // the log's statement stays short, unless the text itself is what
    // changed. Undo and redo give back every column exactly, the change
    // time too. The table changes one item row, each case from where the
    // case before left it.
    void updateLogsOnlyWhatItChanges_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("newValue");
        // Whether the update sets the change time itself, as the program's
        // own writes do; otherwise the trigger stamps it.
        QTest::addColumn<bool>("setsChangeTime");
        const struct {
            const char *column;
            QVariant value;
        } changes[] = {
            {"pg_id", 5},        {"group_id", 7},          {"album_id", 8},        {"type", "ellipse"},
            {"left", 301},       {"top", -40000},          {"width", 70000},       {"height", 5},
            {"region", "1,2;3,4"}, {"src2", "druhý\ntext"}, {"prev_img", "a.png"},  {"highres_img", "b.png"},
            {"layer", 112},      {"expose_layer", 9},      {"name", QVariant()},   {"brush_color", "#ff0000ff"},
            {"pen_color", "it's"}, {"pen_width", 3},       {"pen_style", 2},       {"locked_by", "anonymous"},
            {"script", "%s %d"}, {"deactivated", 1},       {"ignore_move", 1},     {"hidden", 0},
            {"created_by", "jiny"}, {"angle", 90},         {"href", "http://x"},   {"zoom", 1.5},
            {"home", 1},         {"measure", 1},           {"keep_aspect_ratio", 1}, {"snap_mark", 4},
            {"snap_accept", 3},  {"snap_revoke", 0},       {"snap_target", 1},     {"ortog_move", 1},
            {"left_limit", -5},
            {"right_limit", 500}, {"top_limit", 2},        {"bottom_limit", 400},  {"prop", QByteArray("\x00\xff", 2)},
            {"im_id", "7"},      {"sync_id", "s-1"},       {"created_on", "2002-02-02 02:02:02"},
        };
        for (const auto &change : changes)
            QTest::newRow(change.column) << QString::fromLatin1(change.column) << change.value << true;
        QTest::newRow("updated_on") << QStringLiteral("updated_on") << QVariant(QStringLiteral("2003-03-03 03:03:03"))
                                    << true;
        QTest::newRow("left, stamped") << QStringLiteral("left") << QVariant(-2) << false;
        QTest::newRow("the long text itself") << QStringLiteral("src") << QVariant(QStringLiteral("krátký")) << true;
    }

    void updateLogsOnlyWhatItChanges()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, newValue);
        QFETCH(bool, setsChangeTime);
        static int id = 0;
        if (id == 0) {
            // One row of a rectangle beside a text of 20 MB for the whole table.
            id = addRect(7);
            // The row is read and written many times: SQLite keeps its
            // pages rather than reading them from the file each time.
            QVERIFY(run(QStringLiteral("PRAGMA main.cache_size = -262144;")));
            QVERIFY(run(QStringLiteral("PRAGMA temp.cache_size = -65536;")));
            QVERIFY(run(QStringLiteral("create temp table long_text(text);")));
            QSqlQuery fill(QSqlDatabase::database());
            fill.prepare(QStringLiteral("insert into temp.long_text values(?);"));
            fill.addBindValue(QString(20 * 1024 * 1024, QLatin1Char('x')));
            QVERIFY(fill.exec());
            QVERIFY(run(QStringLiteral("update items set src = (select text from temp.long_text), name = 'před',"
                                       " prop = 'vlastnosti', zoom = '2', created_on = '2001-01-01 00:00:00',"
                                       " updated_on = '2001-01-01 00:00:00' where id = %1;").arg(id)));
            title->clearUndo();
        }
        // The row as it was, its change time long past: after the undo it
        // is the undo's.
        QVERIFY(run(QStringLiteral("update items set updated_on = '2001-01-01 00:00:00' where id = %1;").arg(id)));
        title->clearUndo();
        QStringList before = wholeRow(id);
        for (QString &part : before) {
            if (part.startsWith(QLatin1String("updated_on >= ")))
                part = part.left(part.lastIndexOf(QLatin1Char('=')) + 1) + QLatin1Char('1');
        }

        QSqlQuery change(QSqlDatabase::database());
        change.prepare(QStringLiteral("update items set %1 = ?%2 where id = ?;")
                           .arg(column, setsChangeTime && column != QLatin1String("updated_on")
                                            ? QStringLiteral(", updated_on = '2009-09-09 09:09:09'") : QString()));
        change.addBindValue(newValue);
        change.addBindValue(id);
        QVERIFY(change.exec());
        const QStringList after = wholeRow(id);
        // A change of the change time alone leaves the time of the change.
        QVERIFY(after != before || column == QLatin1String("updated_on"));

        const QString logged = newest();
        QVERIFY2(logged.startsWith(QStringLiteral("0:UPDATE items SET ")), qPrintable(logged.left(200)));
        if (column == QLatin1String("src")) {
            QVERIFY(logged.size() > 20 * 1024 * 1024);
        } else {
            QVERIFY2(logged.size() < 300, qPrintable(QStringLiteral("%1 characters: %2").arg(logged.size())
                                                         .arg(logged.left(200))));
            // The column changed with its old value, and the change time.
            QStringList expected{column, QStringLiteral("id"), QStringLiteral("updated_on")};
            expected.removeDuplicates();
            expected.sort();
            QCOMPARE(namesSet(logged.mid(2)), expected);
            QVERIFY2(logged.contains(QStringLiteral("updated_on = datetime('now')")), qPrintable(logged));
        }

        QCOMPARE(title->undo(false), 2);
        // Every column as it was, the change time that of the undo.
        QCOMPARE(wholeRow(id), before);
        QCOMPARE(title->redo(), 2);
        QCOMPARE(wholeRow(id), after);
    }

    void markerWithQuoteIsStoredUnchanged()
    {
        const QString marker = QStringLiteral("it's'); DELETE FROM items; --");
        const int before = value(QStringLiteral("select count(*) from items;")).toInt();
        title->pushUndoStatement(marker);
        QCOMPARE(newest(), QStringLiteral("0:") + marker);
        // Undoing it consumes it; it never runs as SQL.
        title->pushUndoStatement(QStringLiteral("DELETE FROM items;"));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from items;")).toInt(), before);
        QVERIFY(before > 0);
    }

    // Emptying the log again with nothing written since leaves it empty;
    // whatever reached it since is emptied.
    void clearingAgainEmptiesWhatCameSince_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("row step") << 0;
        QTest::newRow("marker") << 1;
        QTest::newRow("row written into the log") << 2;
        QTest::newRow("step undone") << 3;
    }

    void clearingAgainEmptiesWhatCameSince()
    {
        QFETCH(int, kind);
        const int id = addRect(1);
        title->clearUndo();
        title->clearUndo();
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 0);
        if (kind == 0)
            QVERIFY(run(QStringLiteral("update items set left = 4 where id = %1;").arg(id)));
        else if (kind == 1)
            title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        else if (kind == 2)
            QVERIFY(run(QStringLiteral("insert into undolog(statement) values('FILL_UNDO');")));
        else {
            QVERIFY(run(QStringLiteral("update items set left = 4 where id = %1;").arg(id)));
            QCOMPARE(title->undo(false), 2);
        }
        QVERIFY(value(QStringLiteral("select count(*) from undolog;")).toInt() > 0);
        title->clearUndo();
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 0);
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(title->redo(), 0);
    }

    void clearingDropsRedoSteps()
    {
        addRect(1);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(title->undoLog->redoSteps(), 1);
        title->clearUndo();
        QCOMPARE(title->undoLog->redoSteps(), 0);
        QCOMPARE(title->redo(), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from undolog;")).toInt(), 0);
    }

    // A step whose statement writes no undo row (its row is gone) must not
    // turn an older undo row into a redo row.
    void stepThatWritesNothingLeavesOlderRows()
    {
        const int id = addRect(1);
        title->clearUndo();
        QVERIFY(run(QStringLiteral("update items set left = 2 where id = %1;").arg(id)));
        const qint64 older = value(QStringLiteral("select max(id) from undolog;")).toLongLong();
        // A stale step of the triggers' own form for a row that no longer exists.
        QVERIFY(run(QStringLiteral("insert into undolog(statement) values('UPDATE items SET pg_id = 1,\nleft = 50\nWHERE rowid=987654');")));
        const qint64 before = value(QStringLiteral("select max(id) from undolog;")).toLongLong();
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(value(QStringLiteral("select max(id) from undolog;")).toLongLong(), older);
        QVERIFY(before > older);
        QCOMPARE(value(QStringLiteral("select type from undolog where id = %1;").arg(older)).toInt(), 0);
        QCOMPARE(title->undoLog->redoSteps(), 0);
        // The older step still undoes the update.
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(QStringLiteral("select left from items where id = %1;").arg(id)).toInt(), 1);
    }

    // Rows of another form than the triggers write never run, whoever put them there.
    void foreignRowsNeverRun_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("plain delete") << QStringLiteral("DELETE FROM items");
        QTest::newRow("delete with tail") << QStringLiteral("DELETE FROM items WHERE rowid=1 OR 1=1");
        QTest::newRow("drop") << QStringLiteral("DROP TABLE items");
    }

    void foreignRowsNeverRun()
    {
        QFETCH(QString, statement);
        addRect(1);
        const int before = value(QStringLiteral("select count(*) from items;")).toInt();
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("insert into undolog(statement) values(?);"));
        query.addBindValue(statement);
        QVERIFY(query.exec());
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from items;")).toInt(), before);
    }

    // The main window hears which item each step concerned.
    void mainWindowIsTold()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        QSignalSpy spy(window, &vq::MainWindow::itemBookkeeping);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        const int id = addRect(1);
        QVERIFY(run(QStringLiteral("update items set left = 8 where id = %1;").arg(id)));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(spy.takeFirst(), QVariantList({QStringLiteral("changed"), id}));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(spy.takeFirst(), QVariantList({QStringLiteral("creationUndone"), id}));
        QCOMPARE(title->redo(), 2);
        QCOMPARE(spy.takeFirst(), QVariantList({QStringLiteral("creationRedone"), id}));
        title->clearUndo();
        QVERIFY(run(QStringLiteral("delete from items where id = %1;").arg(id)));
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(spy.takeFirst(), QVariantList({QStringLiteral("undeleted"), id}));
        QCOMPARE(title->redo(), 2);
        QCOMPARE(spy.takeFirst(), QVariantList({QStringLiteral("removed"), id}));
        QCOMPARE(window->itemRemovalCount.value(id), 1);
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 5);
        QVERIFY(spy.isEmpty());
    }

    // Markers hand their step to the page scene and the fill undo; clearing
    // the log settles both.
    void markersReachTheirOwners()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::FreeHandScene scene;
        window->setPageScene(&scene);
        scene.freeHandUndoCount = 2;
        window->fillUndoCount = 2;
        title->pushUndoStatement(QStringLiteral("FILL_UNDO"));
        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(scene.freeHandUndoCount, 1);
        QCOMPARE(window->fillUndoCount, 2);
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(window->fillUndoCount, 1);
        title->clearUndo();
        QCOMPARE(scene.freeHandUndoCount, 0);
        QCOMPARE(window->fillUndoCount, 0);
        window->setPageScene(nullptr);
    }

    // What one user action writes is one step: undone and redone whole, in
    // the reverse order of its writes, and the step before it stays apart.
    void rowsOfOneStepAreOneStep_data()
    {
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QString>("after");
        // The rectangle's place and size as "left top width height", or "gone".
        QTest::newRow("place and size") << QStringList({QStringLiteral("update items set left = 30, top = 40 where id = %1;"),
                                                        QStringLiteral("update items set width = 70, height = 80 where id = %1;")})
                                        << QStringLiteral("30 40 70 80");
        QTest::newRow("same place again, then size")
            << QStringList({QStringLiteral("update items set left = 10 where id = %1;"),
                            QStringLiteral("update items set width = 55 where id = %1;")})
            << QStringLiteral("10 20 55 60");
        QTest::newRow("one column twice") << QStringList({QStringLiteral("update items set left = 11 where id = %1;"),
                                                          QStringLiteral("update items set left = 12 where id = %1;")})
                                          << QStringLiteral("12 20 50 60");
        QTest::newRow("moved, then deleted") << QStringList({QStringLiteral("update items set top = 99 where id = %1;"),
                                                             QStringLiteral("delete from items where id = %1;")})
                                             << QStringLiteral("gone");
    }

    void rowsOfOneStepAreOneStep()
    {
        QFETCH(QStringList, writes);
        QFETCH(QString, after);
        const int id = addRect(1);
        title->clearUndo();
        // The step before: the rectangle moved to (10, 20), sized 50 x 60.
        QVERIFY(run(QStringLiteral("update items set left = 10, top = 20, width = 50, height = 60 where id = %1;").arg(id)));
        const auto box = [&]() {
            QSqlQuery query(QSqlDatabase::database());
            if (!query.exec(QStringLiteral("select left, top, width, height from items where id = %1;").arg(id)))
                return QStringLiteral("unread");
            if (!query.next())
                return QStringLiteral("gone");
            return QStringLiteral("%1 %2 %3 %4").arg(query.value(0).toInt()).arg(query.value(1).toInt())
                .arg(query.value(2).toInt()).arg(query.value(3).toInt());
        };
        {
            vq::UndoStep step;
            for (const QString &write : writes)
                QVERIFY(run(write.arg(id)));
        }
        QCOMPARE(box(), after);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(box(), QStringLiteral("10 20 50 60"));
        QCOMPARE(title->redo(), 2);
        QCOMPARE(box(), after);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(box(), QStringLiteral("10 20 50 60"));
        // The step before comes next, alone.
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(box(), QStringLiteral("1 0 0 0"));
        QCOMPARE(title->undo(false), 0);
        QCOMPARE(title->redo(), 2);
        QCOMPARE(box(), QStringLiteral("10 20 50 60"));
        QCOMPARE(title->redo(), 2);
        QCOMPARE(box(), after);
        QCOMPARE(title->redo(), 0);
        run(QStringLiteral("delete from items where id = %1;").arg(id));
    }

    // Zpět and Znovu are enabled exactly when the log has a step for them.
    void actionsFollowTheLog()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        QAction *undo = window->formAction("actionUndo");
        QAction *redo = window->formAction("actionRedo");
        QVERIFY(undo && redo);
        const int id = addRect(1);
        title->clearUndo();
        QCoreApplication::processEvents();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QVERIFY(run(QStringLiteral("update items set left = 4 where id = %1;").arg(id)));
        QTRY_VERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(title->undo(false), 2);
        QCoreApplication::processEvents();
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        // A new change ends the redo chain.
        QVERIFY(run(QStringLiteral("update items set left = 5 where id = %1;").arg(id)));
        QTRY_VERIFY(!redo->isEnabled());
        QVERIFY(undo->isEnabled());
        // A page change empties the log.
        title->setActivePage(title->activePageId());
        QCoreApplication::processEvents();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    void otherConnectionsAreNotRecorded()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(dir.titlePath());
            QVERIFY(db.open());
            // A second connection to the same file sees no temporary log.
            QSqlQuery query(db);
            QVERIFY(!query.exec(QStringLiteral("select count(*) from undolog;")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }

    // The first write after the open may be an operation's in a savepoint
    // of its own on the title's connection: it is undone and redone.
    void savepointWriteAfterTheOpenIsUndone()
    {
        const int id = addRect(5);
        QVERIFY(id > 0);
        QVERIFY(reopen());
        {
            vq::TitleSavepoint work(*title->database, QStringLiteral("vq_test_move"));
            QVERIFY(work.run(QStringLiteral("update items set left = 9 where id = ?;"), {id}));
            QVERIFY(work.finish());
        }
        const QString left = QStringLiteral("select left from items where id = %1;").arg(id);
        QCOMPARE(value(left).toInt(), 9);
        QCOMPARE(title->undo(false), 2);
        QCOMPARE(value(left).toInt(), 5);
        QCOMPARE(title->redo(), 2);
        QCOMPARE(value(left).toInt(), 9);
    }

    // A title opened from its file and only read makes nothing of the log:
    // it reads as empty and empties without a table; a marker makes it.
    void logWaitsForTheFirstWrite()
    {
        QVERIFY(reopen());
        const QString logTables = QStringLiteral(
            "select count(*) from sqlite_temp_master where name in ('undolog', 'undolog_changed');");
        QCOMPARE(value(logTables).toInt(), 0);
        QVERIFY(!title->undoLog->canUndo());
        QVERIFY(!title->undoLog->canRedo());
        title->clearUndo();
        QCOMPARE(value(logTables).toInt(), 0);

        title->pushUndoStatement(QStringLiteral("FREEHAND_UNDO"));
        QCOMPARE(value(logTables).toInt(), 2);
        QVERIFY(title->undoLog->canUndo());
        QCOMPARE(value(QStringLiteral("select statement from undolog;")).toString(), QStringLiteral("FREEHAND_UNDO"));
    }

    // A title opened from its file gets the log's triggers with its first
    // write, inside the transaction: changes given up take them with it, and
    // both the change before and the change after are undone and redone.
    void changesAfterADiscardAreUndone()
    {
        QVERIFY(reopen());
        const QString count = QStringLiteral("select count(*) from items where id = %1;");
        for (const bool discarded : {false, true}) {
            const int id = addRect(3);
            QVERIFY(id > 0);
            QCOMPARE(title->undo(false), 2);
            QCOMPARE(value(count.arg(id)).toInt(), 0);
            QCOMPARE(title->redo(), 2);
            QCOMPARE(value(count.arg(id)).toInt(), 1);
            if (!discarded) {
                QVERIFY(title->discardChanges());
                QCOMPARE(value(count.arg(id)).toInt(), 0);
            }
        }
    }
};

QTEST_MAIN(TstUndoLog)
#include "tst_undolog.moc"
