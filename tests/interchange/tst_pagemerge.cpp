// Merging the pages of another title into the open title: two copies of one
// title, changed afterwards by two users, opened as a source from a file or
// a ZIP archive and merged; the result read back with sqlite3 after a save.

#include "PageMergeFixture.h"
#include "titledb/TitleContext.h"

// Drives page merges between two on-disk copies of one base title and checks the rows and media
// files that result. A typical test calls makeBase, edits the source and target copies through
// onFile, opens the target, merges, and commits before it reads the database file back, since an
// uncommitted merge would not show there. Other tests stop at opening a source and check
// connection names, temporary files and the message boxes that answerer recorded. The title, the
// two folders and the answerer are shared through the fixture and rebuilt for every test function
// and data row, so edits must come before openTarget and nothing may carry over.
class TstPageMerge : public PageMergeFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so the recorded boxes and
    // queued answers start empty each time.
    void init() { answerer.reset(new vqtest::ModalAnswerer); }

    // Runs after a failed check too. A failing QVERIFY or QCOMPARE returns from the test at once,
    // so the teardown is kept here and not at the end of the tests.
    void cleanup()
    {
        answerer.reset();
        // The global pointer is cleared before the delete, so that it is not left pointing at a
        // destroyed title.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        // The folders go last because the title works on a database file inside the target folder
        // until it is deleted.
        targetDir.reset();
        sourceDir.reset();
    }

    // Covers the main path in one merge: overwriting matched rows, inserting new ones, rewriting
    // references between rows, copying media, and carrying over groups and users. The two copies
    // are given different ids and page positions on purpose, so that a value copied unchanged from
    // the source shows up as wrong.
    void mergesChangedRowsIntoOpenTitle()
    {
        makeBase();
        QVERIFY(onFile(sourcePath(), [&]() {
            // The users row is written in the source copy only, which is what gives the last check
            // of this test its meaning.
            user(QStringLiteral("eva"));
            changeItem(1, QStringLiteral("left = 110"));
            // Item 3 is changed just as item 1 is, yet i3 is expected to keep left 30 in the
            // target: a change made to a row of an owner outside the user map does not overwrite
            // the counterpart.
            changeItem(3, QStringLiteral("left = 130"));
            item(10, 1, QStringLiteral("image"), 1, QStringLiteral("images/nova.png"), QStringLiteral("eva"),
                 QStringLiteral("n10"), changeTime);
            // A jump keeps the ord of its page as text. Page B is at ord 3 in the source, and the
            // page inserted into the target moves it to 4, so this 3 has to arrive as 4.
            item(11, 2, QStringLiteral("jump"), 1, QStringLiteral("3"), QStringLiteral("eva"), QStringLiteral("n11"),
                 changeTime);
            item(12, 1, QStringLiteral("ocr"), 1, QStringLiteral("10"), QStringLiteral("eva"), QStringLiteral("n12"),
                 changeTime);
            // The script names one new item and one existing item. Id 10 must become whatever id
            // the copy gets, while id 2 must become 42, the id that the row with sync_id i2 has in
            // the target.
            item(13, 1, QStringLiteral("script"), 1, QStringLiteral("q.hide(10); q.show(2);"), QStringLiteral("eva"),
                 QStringLiteral("n13"), changeTime);
            item(14, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("n14"), changeTime);
            // The only item here that belongs to adam. It stays behind, which leaves the second
            // group with n14 alone and so tests that a group of one is not created.
            item(15, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("adam"), QStringLiteral("n15"),
                 changeTime);
            group(1, QStringLiteral("Dvojice"), QStringLiteral("eva"), {10, 13});
            group(2, QStringLiteral("Samotna"), QStringLiteral("eva"), {14, 15});
        }));
        sourceDir->writeFile(QStringLiteral("images/nova.png"), "picture of eva");
        // Meanwhile in the target: adam adds a page before B and an item, and
        // the unchanged item of eva has another id and place here.
        QVERIFY(onFile(targetPath(), [&]() {
            // Frees ord 2 for the new page: A moves from 2 to 3 and B from 3 to 4.
            sql(QStringLiteral("update pages set ord = ord + 1 where ord >= 2;"));
            page(4, 2, QStringLiteral("Cíl"), QStringLiteral("adam"), QStringLiteral("pT"));
            // Left 77 exists only in the target. Since item 2 was not changed in the source, the
            // merge must leave the 77 alone, and since its id differs, the match can only be made
            // through the sync_id.
            sql(QStringLiteral("update items set id = 42, left = 77 where id = 2;"));
            item(20, 1, QStringLiteral("rect"), 99, QString(), QStringLiteral("adam"), QStringLiteral("t20"),
                 changeTime);
        }));
        openTarget();

        // The merge returns its error text, so an empty string means success.
        QCOMPARE(mergeFile(false), QString());
        // The override must be switched off again when the merge returns; the test of the failing
        // group insert checks the same for the error path.
        QVERIFY(!title->userOverrideActive);
        QVERIFY(title->commitChanges());

        QCOMPARE(pageOrder(), QStringList({QStringLiteral("Úvod"), QStringLiteral("Cíl"), QStringLiteral("A"),
                                           QStringLiteral("B")}));
        // A changed row of a mapped owner overwrites its counterpart; an
        // unchanged one and rows of others stay.
        QCOMPARE(target(QStringLiteral("select sync_id || ':' || left from items where sync_id in "
                                       "('i1', 'i2', 'i3', 't20') order by sync_id;")),
                 QStringList({QStringLiteral("i1:110"), QStringLiteral("i2:77"), QStringLiteral("i3:30"),
                              QStringLiteral("t20:99")}));
        const QString picture = idOf("n10");
        // Id 42 is already taken in the target, so a larger number shows that the copy received a
        // fresh id and did not keep the source's 10. A lookup that found nothing would convert to
        // 0 and fail here as well.
        QVERIFY(picture.toInt() > 42);
        QCOMPARE(targetValue(QStringLiteral("select src || ' ' || created_by from items where id = %1;").arg(picture)),
                 QStringLiteral("images/nova.png eva"));
        QCOMPARE(vqtest::readFileAt(targetDir->filePath(QStringLiteral("images/nova.png"))),
                 QByteArray("picture of eva"));
        // References point at the target's rows: the jump at B's ord here,
        // the OCR item and the script at the copy and at the counterpart.
        QCOMPARE(targetValue(QStringLiteral("select src from items where sync_id = 'n11';")), QStringLiteral("4"));
        QCOMPARE(targetValue(QStringLiteral("select src from items where sync_id = 'n12';")), picture);
        QCOMPARE(targetValue(QStringLiteral("select src from items where sync_id = 'n13';")),
                 QStringLiteral("q.hide(%1); q.show(42);").arg(picture));
        // The group of two came over; the one that reaches the target with a
        // single item did not.
        QCOMPARE(target(QStringLiteral("select i.sync_id from items i join item_groups g on g.id = i.group_id "
                                       "where g.name = 'Dvojice' order by i.sync_id;")),
                 QStringList({QStringLiteral("n10"), QStringLiteral("n13")}));
        QCOMPARE(targetValue(QStringLiteral("select count(*) from item_groups where name = 'Samotna';")),
                 QStringLiteral("0"));
        QCOMPARE(targetValue(QStringLiteral("select ifnull(group_id, 'none') from items where sync_id = 'n14';")),
                 QStringLiteral("none"));
        QCOMPARE(targetValue(QStringLiteral("select count(*) from items where sync_id = 'n15';")), QStringLiteral("0"));
        // eva wrote rows: her users row came with them.
        QCOMPARE(targetValue(QStringLiteral("select role from users where login = 'eva';")), QStringLiteral("teacher"));
    }

    // Each row gives the page names in ord order for the target before the merge, for the source,
    // and for the target afterwards.
    void placesPages_data()
    {
        QTest::addColumn<QStringList>("targetOrder");
        QTest::addColumn<QStringList>("sourceOrder");
        QTest::addColumn<QStringList>("expected");
        // Úvod, A and B exist on both sides; X pages only in the target, N
        // only in the source.
        QTest::newRow("matched pages take the source's order on their own ords")
            << QStringList{"Úvod", "X2", "B", "X4", "Cé", "X6", "A"} << QStringList{"Úvod", "A", "B", "Cé"}
            << QStringList{"Úvod", "X2", "A", "X4", "B", "X6", "Cé"};
        // The X between A and B tells two rules apart: N is placed directly before B, the page
        // that follows it in the source, and not directly after A.
        QTest::newRow("new page before its later neighbour") << QStringList{"Úvod", "A", "X", "B"}
                                                             << QStringList{"Úvod", "A", "N", "B"}
                                                             << QStringList{"Úvod", "A", "X", "N", "B"};
        QTest::newRow("new page before every page")
            << QStringList{"Úvod", "A", "B"} << QStringList{"N", "Úvod", "A", "B"}
            << QStringList{"N", "Úvod", "A", "B"};
        // N has no later neighbour in the source, so it goes to the very end, behind X, and not
        // next to A.
        QTest::newRow("new page after the last") << QStringList{"Úvod", "A", "X"} << QStringList{"Úvod", "A", "N"}
                                                 << QStringList{"Úvod", "A", "X", "N"};
    }

    // Both copies start from one base holding the union of the two name lists, so a page has the
    // same id and sync_id on each side, and each copy is then cut down and reordered. The pages
    // made here, N among them, belong to adam, so a new page of this kind comes over without a
    // mapped owner.
    void placesPages()
    {
        QFETCH(QStringList, targetOrder);
        QFETCH(QStringList, sourceOrder);
        QFETCH(QStringList, expected);
        // Every page of both lists exists in the base (N too, so that it can
        // be removed from the target), X pages are removed from the source.
        QStringList names = targetOrder;
        for (const QString &name : sourceOrder) {
            if (!names.contains(name))
                names << name;
        }
        // Page 1 of the base is kept and only renamed to the first name; the others are replaced.
        // With index i a page gets id 10 + i, ord i + 1 and sync_id s plus i, so the third name
        // has id 12, ord 3 and s2.
        makeBase([&]() {
            sql(QStringLiteral("delete from pages where id > 1;"));
            for (int i = 1; i < names.size(); ++i)
                page(10 + i, i + 1, names.at(i), QStringLiteral("adam"), QStringLiteral("s%1").arg(i));
            sql(QStringLiteral("update pages set name = ? where id = 1;"), {names.first()});
        });
        const auto arrange = [](const QStringList &order) {
            // Moves all ords out of the way first, for example id 12 to 112, so that the final
            // numbers from 1 upwards do not meet an ord that another page still holds during the
            // renumbering.
            sql(QStringLiteral("update pages set ord = 100 + id;"));
            QSqlQuery query(QSqlDatabase::database(QLatin1String(buildConnection)));
            query.exec(QStringLiteral("select name from pages;"));
            QStringList present;
            while (query.next())
                present << query.value(0).toString();
            // The names were collected before this loop, so no row is deleted while the select is
            // still being stepped through.
            for (const QString &name : present) {
                if (!order.contains(name))
                    sql(QStringLiteral("delete from pages where name = ?;"), {name});
            }
            for (int i = 0; i < order.size(); ++i)
                sql(QStringLiteral("update pages set ord = ? where name = ?;"), {i + 1, order.at(i)});
        };
        QVERIFY(onFile(sourcePath(), [&]() { arrange(sourceOrder); }));
        QVERIFY(onFile(targetPath(), [&]() { arrange(targetOrder); }));
        openTarget();

        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(pageOrder(), expected);
        // Reading the names in order would not reveal two pages sharing an ord. Equal counts prove
        // that the ords are distinct, and a null ord would fail too, because count(distinct)
        // leaves nulls out.
        QCOMPARE(targetValue(QStringLiteral("select count(distinct ord) = count(*) from pages;")), QStringLiteral("1"));
    }

    // The rows added here exist only in the target, so to the merge they look like rows the source
    // has lost. They differ in owner, age and contents, and a row may go only if it belongs to
    // eva, falls in the period and, for a page, holds nothing of adam's.
    void deletesWhatSourceLost()
    {
        makeBase();
        QVERIFY(onFile(targetPath(), [&]() {
            item(30, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("t30"), changeTime);
            // No change time is passed, which makes this row older than the deletion period: t31
            // stays although it is eva's, while t30 goes.
            item(31, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("t31"));
            item(34, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("adam"), QStringLiteral("t34"),
                 changeTime);
            // Two sub-pages of page 2 with the same owner and time. Page 40 holds only eva's item
            // t32 and goes together with it; page 41 holds adam's t33, and deleting it would take
            // his item away, so it stays.
            page(40, 10, QStringLiteral("Podstránka a"), QStringLiteral("eva"), QStringLiteral("s40"), 2,
                 QStringLiteral("a"), changeTime);
            item(32, 40, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("t32"), changeTime);
            page(41, 11, QStringLiteral("Podstránka b"), QStringLiteral("eva"), QStringLiteral("s41"), 2,
                 QStringLiteral("b"), changeTime);
            item(33, 41, QStringLiteral("rect"), 1, QString(), QStringLiteral("adam"), QStringLiteral("t33"),
                 changeTime);
            // eva's group of the period, which the source lacks, holding an
            // older item of adam's.
            item(35, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("adam"), QStringLiteral("t35"));
            group(7, QStringLiteral("Evina skupina"), QStringLiteral("eva"), {35});
        }));
        openTarget();

        // Passing true asks for the deletion; with false, as in the other merges of this kind,
        // rows that only the target has are kept.
        QCOMPARE(mergeFile(true), QString());
        QVERIFY(!title->userOverrideActive);
        QVERIFY(title->commitChanges());
        // eva's rows of the deletion period that the source lacks are gone;
        // older ones, adam's and the sub-page holding adam's item stay.
        QCOMPARE(target(QStringLiteral("select sync_id || ':' || ifnull(group_id, 'none') from items "
                                       "where sync_id like 't%' order by sync_id;")),
                 QStringList({QStringLiteral("t31:none"), QStringLiteral("t33:none"), QStringLiteral("t34:none"),
                              QStringLiteral("t35:none")}));
        QCOMPARE(targetValue(QStringLiteral("select count(*) from item_groups;")), QStringLiteral("0"));
        QCOMPARE(target(QStringLiteral("select name from pages where master_id = 2;")),
                 QStringList({QStringLiteral("Podstránka b")}));
    }

    // A new sub-page comes over when its owner changed it or when a mapped
    // user changed something on it; the others stay behind. A row of an
    // owner the user map lacks is written for nobody.
    void createsSubPagesWithChangedContent()
    {
        makeBase();
        QVERIFY(onFile(sourcePath(), [&]() {
            // The three sub-pages cover the cases in turn: page 50 is eva's own, page 51 is adam's
            // but holds her item n60, and page 52 is adam's with only his item n61.
            page(50, 10, QStringLiteral("Evina"), QStringLiteral("eva"), QStringLiteral("s50"), 2,
                 QStringLiteral("a"), changeTime);
            page(51, 11, QStringLiteral("S obsahem Evy"), QStringLiteral("adam"), QStringLiteral("s51"), 2,
                 QStringLiteral("b"), changeTime);
            item(60, 51, QStringLiteral("rect"), 7, QString(), QStringLiteral("eva"), QStringLiteral("n60"), changeTime);
            page(52, 12, QStringLiteral("Adamova"), QStringLiteral("adam"), QStringLiteral("s52"), 2,
                 QStringLiteral("c"), changeTime);
            item(61, 52, QStringLiteral("rect"), 8, QString(), QStringLiteral("adam"), QStringLiteral("n61"),
                 changeTime);
        }));
        openTarget();

        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        // In SQL, joining a null with || gives null for the whole text. The expected value that
        // ends in a bare colon therefore also shows that created_by is an empty string and not
        // null.
        QCOMPARE(target(QStringLiteral("select name || ':' || created_by from pages where master_id = 2 order by sync_id;")),
                 QStringList({QStringLiteral("Evina:eva"), QStringLiteral("S obsahem Evy:")}));
        // The page is looked up by sync_id because its id in the target need not be the source's
        // 51.
        QCOMPARE(targetValue(QStringLiteral("select p.sync_id from items i join pages p on p.id = i.pg_id "
                                            "where i.sync_id = 'n60';")),
                 QStringLiteral("s51"));
        QCOMPARE(targetValue(QStringLiteral("select count(*) from items where sync_id = 'n61';")), QStringLiteral("0"));
    }

    // The export direction: the open title is the source (an empty source
    // stands for it) and another copy of the title the target.
    void exportsIntoAnotherTitle()
    {
        makeBase();
        // The open title is the changed copy: eva's new page, item and
        // picture; the other copy is the base as made.
        QVERIFY(onFile(sourcePath(), [&]() {
            // Moves B from ord 3 to 4, so that the new page can stand between A and B.
            sql(QStringLiteral("update pages set ord = ord + 1 where ord >= 3;"));
            page(5, 3, QStringLiteral("Nová"), QStringLiteral("eva"), QStringLiteral("pN"), 0, QString(), changeTime);
            item(10, 5, QStringLiteral("image"), 1, QStringLiteral("images/nova.png"), QStringLiteral("eva"),
                 QStringLiteral("n10"), changeTime);
            changeItem(1, QStringLiteral("left = 110"));
        }));
        sourceDir->writeFile(QStringLiteral("images/nova.png"), "exported picture");
        // After the swap targetPath leads to the changed copy, which openTarget then opens as the
        // title, and sourcePath leads to the untouched base, which receives the export. From here
        // on the two names mean the opposite of their role in the merge.
        std::swap(targetDir, sourceDir);
        // Makes sure that the picture is not in the receiving folder beforehand, as the final file
        // check would otherwise prove nothing.
        QVERIFY(!QFileInfo::exists(sourceDir->filePath(QStringLiteral("images/nova.png"))));
        openTarget();

        QString errorText;
        {
            // The block ends the life of this connection object before removeDatabase is called;
            // Qt warns that a connection is still in use if a copy of it is alive at that point.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pagemerge_export"));
            other.setDatabaseName(sourcePath());
            QVERIFY(other.open());
            vq::SourceTitle openOne;
            SourcePages pages;
            readSourcePages(pages, nullptr);
            QString errorTitle;
            errorText = vq::runPageMerge(&errorTitle, userMap, true, &openOne, &other, sourceDir->path() + "/",
                                         pages.sorted, pages.nodes.size(), &pages.selection, nullptr, false,
                                         mergeTime("2026-02-01T00:00:00"), mergeTime("2026-06-30T00:00:00"), false,
                                         mergeTime("2026-02-01T00:00:00"), mergeTime("2026-06-30T00:00:00"), 2);
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pagemerge_export"));
        QCOMPARE(errorText, QString());
        QVERIFY(!title->userOverrideActive);
        // The receiving file is read without any commit through the title, so the merge itself
        // must have made its changes to the other database permanent.
        const QString exported = sourcePath();
        QCOMPARE(sqliteLines(exported, QStringLiteral("select name from pages order by ord;")),
                 QStringList({QStringLiteral("Úvod"), QStringLiteral("A"), QStringLiteral("Nová"), QStringLiteral("B")}));
        QCOMPARE(sqliteLines(exported, QStringLiteral("select left from items where sync_id = 'i1';")),
                 QStringList({QStringLiteral("110")}));
        QCOMPARE(sqliteLines(exported, QStringLiteral("select p.name || ':' || i.src || ':' || i.created_by from items i "
                                                      "join pages p on p.id = i.pg_id where i.sync_id = 'n10';")),
                 QStringList({QStringLiteral("Nová:images/nova.png:eva")}));
        QCOMPARE(vqtest::readFileAt(sourceDir->filePath(QStringLiteral("images/nova.png"))),
                 QByteArray("exported picture"));
    }

    // The expected text joins name, grid type and number of previews, so A|2|0 stands for page A
    // with grid type 2 and its preview removed.
    void pagePropertiesAndPreview_data()
    {
        QTest::addColumn<QString>("assignment");   // eva's change of page A in the source
        QTest::addColumn<QString>("expected");     // name, grid type and preview count of A
        QTest::newRow("a new name keeps the preview") << "name = 'Áčko'" << "Áčko|0|1";
        QTest::newRow("a new grid is drawn again") << "grid_type = 2" << "A|2|0";
        QTest::newRow("an unchanged page keeps everything") << QString() << "A|0|1";
    }

    void pagePropertiesAndPreview()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, expected);
        // The page is given to eva because the merge overwrites only rows of mapped owners. The
        // preview goes into the base, so both copies start with one; only the number of preview
        // rows is checked, not their content.
        makeBase([&]() {
            sql(QStringLiteral("update pages set created_by = 'eva', grid_type = 0 where id = 2;"));
            sql(QStringLiteral("insert into page_previews(page_id, pixmap) values(2, x'89504e47');"));
        });
        // With no assignment the source stays as made, updated_on included, so the page does not
        // count as changed.
        if (!assignment.isEmpty()) {
            QVERIFY(onFile(sourcePath(), [&]() {
                // The assignment is a piece of SQL and has to be put into the statement text,
                // while the time is bound as a value. Setting updated_on with it is what marks the
                // page as changed for the merge.
                sql(QStringLiteral("update pages set %1, updated_on = ? where id = 2;").arg(assignment),
                    {QLatin1String(changeTime)});
            }));
        }
        openTarget();
        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(targetValue(QStringLiteral("select name || '|' || grid_type || '|' || "
                                            "(select count(*) from page_previews where page_id = 2) "
                                            "from pages where id = 2;")),
                 expected);
    }

    // The rows fix how the database is picked from an archive: empty entries are ignored, the
    // entry nearest the root wins whatever its position in the list, and names are compared
    // without regard to letter case. That is why y/KNIHA.vq competes with x/kniha.vq in the row
    // with two at one depth, which ends in an error.
    void opensSourceFromZip_data()
    {
        QTest::addColumn<QStringList>("entries");   // "*" first marks an empty entry
        QTest::addColumn<QString>("folder");        // empty: "!" + a part of the error
        const QString db = QStringLiteral("%1.vq").arg(QLatin1String(mergeTitleName));
        QTest::newRow("root entry wins over a deeper one") << QStringList{"x/" + db, db} << QString();
        QTest::newRow("root entry first") << QStringList{db, "x/" + db} << QString();
        QTest::newRow("entry in a folder") << QStringList{"a/b/" + db} << QStringLiteral("a/b/");
        QTest::newRow("empty entries are passed over") << QStringList{"*" + db, "x/" + db} << QStringLiteral("x/");
        QTest::newRow("two at one depth")
            << QStringList{"x/" + db, "y/KNIHA.vq"}
            << QStringLiteral("!je víc souborů \"kniha.vq\":\nx/kniha.vq\ny/KNIHA.vq\n");
        QTest::newRow("only an empty one") << QStringList{QStringLiteral("*") + db}
                                           << QStringLiteral("!není žádný soubor \"kniha.vq\".");
    }

    // Opens the archive, then either checks the refusal or merges from it. Rows whose folder text
    // starts with an exclamation mark expect the refusal, and the rest of that text must appear in
    // the message box.
    void opensSourceFromZip()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, folder);
        makeBase([&]() {
            item(10, 1, QStringLiteral("image"), 1, QStringLiteral("images/zip.png"), QStringLiteral("eva"),
                 QStringLiteral("n10"), changeTime);
        });
        // The source's file is the archive's database; the target lacks item n10.
        QVERIFY(onFile(targetPath(), [&]() { sql(QStringLiteral("delete from items where id = 10;")); }));
        const QByteArray database = vqtest::readFileAt(sourcePath());
        QList<ZipEntry> zipEntries;
        // The media lie beside the entry that is taken.
        const QString prefix = folder.startsWith(QLatin1Char('!')) ? QString() : folder;
        // The name is taken by value because the marker is cut off below.
        for (QString name : entries) {
            // "*" at the start marks an entry of no bytes.
            const bool empty = name.startsWith(QLatin1Char('*'));
            if (empty)
                name.remove(0, 1);
            zipEntries.append({name, empty ? QByteArray() : database});
        }
        zipEntries.append({prefix + QStringLiteral("images/zip.png"), "picture from the archive"});
        const QString archive = sourceDir->path() + QStringLiteral("/kniha.zip");
        QVERIFY(writeZip(archive, zipEntries));
        // A temporary file of that name is already there: the next name is taken.
        const QString temporary = targetDir->path() + QStringLiteral("/~tmp_upgrade_src.vq");
        QVERIFY(!vqtest::writeFileAt(temporary, "someone else's").isEmpty());
        openTarget();

        vqtest::ModalAnswerer &answers = *answerer;
        // The source takes the path by reference and replaces it with that of the extracted copy,
        // so the archive's own path is kept apart in archive. After a refusal the path must be
        // unchanged.
        QString path = archive;
        {
            vq::SourceTitle source(path);
            if (folder.startsWith(QLatin1Char('!'))) {
                QVERIFY(!source.connection);
                QVERIFY(!source.archive);
                QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
                QVERIFY2(answers.last().text.contains(folder.mid(1)), qPrintable(answers.last().text));
                QCOMPARE(path, archive);
            } else {
                QVERIFY2(source.connection, qPrintable(answers.last().text));
                QCOMPARE(source.baseFolder, folder);
                QCOMPARE(path, targetDir->path() + QStringLiteral("/~tmp_upgrade_src-0000.vq"));
                // The setting belongs to a connection and not to the file, so it has to be asked
                // on the source's own connection. With 0, SQLite refuses functions not marked
                // harmless when views, triggers and the like in the schema call them.
                QSqlQuery trusted(*source.connection);
                QVERIFY(trusted.exec(QStringLiteral("PRAGMA trusted_schema;")) && trusted.next());
                QCOMPARE(trusted.value(0).toInt(), 0);
                QCOMPARE(merge(source, false), QString());
                QVERIFY(title->commitChanges());
                QCOMPARE(targetValue(QStringLiteral("select src from items where sync_id = 'n10';")),
                         QStringLiteral("images/zip.png"));
                QCOMPARE(vqtest::readFileAt(targetDir->filePath(QStringLiteral("images/zip.png"))),
                         QByteArray("picture from the archive"));
            }
        }
        // The source went out of scope at the end of the block, so its destructor must have
        // deleted the extracted copy, but not the other file that already had the first name.
        QVERIFY(!QFileInfo::exists(targetDir->path() + QStringLiteral("/~tmp_upgrade_src-0000.vq")));
        QCOMPARE(vqtest::readFileAt(temporary), QByteArray("someone else's"));
    }

    // Keeps two sources from one archive open at once, which forces different connection names and
    // different temporary files: the second finds the first name taken and moves on to the one
    // ending in -0000.
    void namesConnectionsOfSources()
    {
        makeBase();
        const QString archive = sourceDir->path() + QStringLiteral("/kniha.zip");
        QVERIFY(writeZip(archive, {{QStringLiteral("kniha.vq"), vqtest::readFileAt(sourcePath())}}));
        openTarget();
        // The counter is static and outlives a single test, so it is set back for the names ending
        // in zipdb0 and zipdb1 to be predictable in any run order.
        vq::SourceTitle::connectionCounter = 0;
        QString first = archive;
        QString second = archive;
        vq::SourceTitle one(first);
        vq::SourceTitle two(second);
        QVERIFY2(one.connection && two.connection, qPrintable(answerer->last().text));
        QCOMPARE(one.connection->connectionName(), QStringLiteral("qt_sql_zipdb0_connection"));
        QCOMPARE(two.connection->connectionName(), QStringLiteral("qt_sql_zipdb1_connection"));
        QCOMPARE(first, targetDir->path() + QStringLiteral("/~tmp_upgrade_src.vq"));
        QCOMPARE(second, targetDir->path() + QStringLiteral("/~tmp_upgrade_src-0000.vq"));
        one.close();
        two.close();
        // A repeated close must do no harm, as the destructors still run on both closed sources at
        // the end of the test.
        two.close();
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(!QFileInfo::exists(second));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_zipdb0_connection")));
    }

    // An entry whose data do not match its checksum: nothing of it stays in
    // the title folder and the archive is closed.
    void failedExtractionLeavesNoFile()
    {
        makeBase();
        const QString archive = sourceDir->path() + QStringLiteral("/kniha.zip");
        const QByteArray data(4000, 'v');
        // The final 0 keeps the entry uncompressed, which the search for the raw bytes below
        // depends on.
        QVERIFY(writeZip(archive, {{QStringLiteral("kniha.vq"), data}}, 0));
        QByteArray bytes = vqtest::readFileAt(archive);
        const int at = bytes.indexOf(data);
        QVERIFY(at > 0);
        // Changes one byte among the 4000 without touching any size or the stored checksum, so the
        // archive still opens and the fault shows only when the entry is extracted.
        bytes[at + 100] = 'w';
        QVERIFY(!vqtest::writeFileAt(archive, bytes).isEmpty());
        openTarget();

        QString path = archive;
        vq::SourceTitle source(path);
        QVERIFY(!source.connection);
        QVERIFY(!source.archive);
        QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer->last().text,
                 QStringLiteral("Nepodařilo se vyextrahovat databázi do dočasného souboru \"%1\"")
                     .arg(QDir::toNativeSeparators(targetDir->path() + QStringLiteral("/~tmp_upgrade_src.vq"))));
        // Looks for any file with that name part, so a leftover under a numbered name would be
        // caught as well.
        for (const QString &file : vqtest::filesBelow(targetDir->path()))
            QVERIFY2(!file.contains(QLatin1String("tmp_upgrade")), qPrintable(file));
    }

    // A connection handed over keeps its name; the schema's functions are
    // distrusted before the schema upgrade runs.
    void adoptsConnection()
    {
        makeBase();
        openTarget();
        // The source takes over this heap object: the test does not delete it, and expects the
        // connection to be gone once the source is destroyed.
        auto *db = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qt_sql_upgrade_src")));
        db->setDatabaseName(sourcePath());
        QVERIFY(db->open());
        {
            vq::SourceTitle source(db);
            QCOMPARE(source.connection->connectionName(), QStringLiteral("qt_sql_upgrade_src"));
            QCOMPARE(source.folder(), sourceDir->path() + QLatin1Char('/'));
            // Declared after the source, the query is destroyed before it, so it no longer holds
            // the connection when that is removed.
            QSqlQuery trusted(*source.connection);
            QVERIFY(trusted.exec(QStringLiteral("PRAGMA trusted_schema;")) && trusted.next());
            QCOMPARE(trusted.value(0).toInt(), 0);
        }
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_upgrade_src")));
        // Only a temporary copy out of an archive is deleted.
        QVERIFY(QFileInfo::exists(sourcePath()));
    }

    void opensPickedFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same name in another letter case") << QStringLiteral("KNIHA.VQ") << true;
        QTest::newRow("another name") << QStringLiteral("jina.vq") << false;
    }

    // A plain database file is opened where it lies, with no temporary copy, so the path passed by
    // reference must come back unchanged in both cases. A refused file leaves the source without a
    // connection.
    void opensPickedFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, opens);
        makeBase();
        QString path = sourceDir->path() + QLatin1Char('/') + fileName;
        QVERIFY(QFile::rename(sourcePath(), path));
        openTarget();
        vqtest::ModalAnswerer &answers = *answerer;
        const QString picked = path;
        vq::SourceTitle source(path);
        QCOMPARE(path, picked);
        QCOMPARE(source.connection != nullptr, opens);
        if (opens) {
            QCOMPARE(source.folder(), QFileInfo(picked).absolutePath() + QLatin1Char('/'));
            QVERIFY(answers.shown().isEmpty());
        } else {
            QCOMPARE(answers.last().kind, QStringLiteral("warning"));
            QCOMPARE(answers.last().text,
                     QStringLiteral("Soubor se musí jmenovat \"kniha.vq\" nebo musí mít příponu \".zip\"."));
            // Without a connection the folder falls back to the one the title context gives, and
            // not to the folder of the refused file.
            QCOMPARE(source.folder(), vq::titlecontext::docFolderPath(false));
        }
    }

    // The filter knows only rect, so the two images and the jump are unknown types. The question
    // must list a type once however many items have it, and answering No ends the merge with a
    // cancel text in place of an error.
    void asksAboutUnknownTypes()
    {
        makeBase();
        QVERIFY(onFile(sourcePath(), [&]() {
            item(10, 1, QStringLiteral("image"), 1, QString(), QStringLiteral("eva"), QStringLiteral("n10"), changeTime);
            item(11, 1, QStringLiteral("jump"), 1, QStringLiteral("2"), QStringLiteral("eva"), QStringLiteral("n11"),
                 changeTime);
            item(12, 1, QStringLiteral("image"), 1, QString(), QStringLiteral("eva"), QStringLiteral("n12"), changeTime);
        }));
        openTarget();
        vqtest::ModalAnswerer &answers = *answerer;
        // The answer is queued before the merge starts, because the question is modal and would
        // otherwise block inside the call.
        answers.push(QMessageBox::No);
        QString path = sourcePath();
        vq::SourceTitle source(path);
        QVERIFY(source.connection);
        const QHash<QString, int> filter{{QStringLiteral("rect"), 1}};
        QString errorTitle;
        QCOMPARE(merge(source, false, &errorTitle, &filter), QStringLiteral("Import zrušen."));
        QCOMPARE(errorTitle, QStringLiteral("Import zrušen"));
        QCOMPARE(answers.last().title, QStringLiteral("Upozornění na neúplnost"));
        QCOMPARE(answers.last().text, QStringLiteral("Byly nalezeny a nebyly zpracovány neznámé typy položek: "
                                                     "image, jump\n\nPokračovat?"));
    }

    // Makes the merge fail partway through. The changed item and the two new ones give it other
    // work besides the group, so a rollback that left part of it behind would show in the
    // comparison at the end.
    void failedGroupInsertEndsTheMerge()
    {
        makeBase();
        QVERIFY(onFile(sourcePath(), [&]() {
            item(10, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("n10"), changeTime);
            item(11, 1, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("n11"), changeTime);
            group(1, QStringLiteral("Dvojice"), QStringLiteral("eva"), {10, 11});
            changeItem(1, QStringLiteral("left = 110"));
        }));
        openTarget();
        const QString itemsBefore = target(QStringLiteral("select id, left, group_id from items order by id;")).join('|');
        // A temporary trigger belongs to the open connection and is not stored in the title file.
        // It aborts every insert into item_groups, which makes the group step fail while other
        // tables stay writable.
        QVERIFY(vqtest::execSql(QStringLiteral("create temp trigger merge_refuses_groups before insert on "
                                               "main.item_groups begin select raise(abort, 'refused'); end;"))
                >= 0);

        QString path = sourcePath();
        vq::SourceTitle source(path);
        QVERIFY(source.connection);
        QString errorTitle;
        QCOMPARE(merge(source, false, &errorTitle), QStringLiteral("Nepodařilo se vytvořit skupinu."));
        QCOMPARE(errorTitle, QStringLiteral("Chyba při importu stránky"));
        QVERIFY(!title->userOverrideActive);
        // The caller rolls back: the title is as saved before.
        title->discardChanges();
        QVERIFY(title->commitChanges());
        QCOMPARE(target(QStringLiteral("select id, left, group_id from items order by id;")).join('|'), itemsBefore);
        QCOMPARE(targetValue(QStringLiteral("select count(*) from item_groups;")), QStringLiteral("0"));
    }
};

// Supplies main and runs the private slots as tests. The moc output is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPageMerge)
#include "tst_pagemerge.moc"
