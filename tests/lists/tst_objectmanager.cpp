// The object manager on a title the test lays out itself: which items become
// rows in each mode and filter, how pictures behind jumps and shared files
// are listed once, duration texts and icons, the column fitting, the row
// notifications and boxes, the text search and the folder confinement of the
// files it reads.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "SvgTextBytes.h"

#include "app/PrefStore.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/SearchLetterCoordsOverstrikeRect.h"
#include "scene/FreeHandScene.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// One row of the items table, in the order the literals below rely on. For a jump, src holds the
// id of the target page; a null createdBy and an album of -1 are stored as database nulls by
// addObject().
struct ObjectRow {
    QString name;
    int page;
    QString type;
    QString src;
    int left;
    QString createdBy;
    QString prevImg;
    int album;
};

// Page 1 and 4 plain, 2 hidden (reached by two jumps), 3 of category
// "Video" named "Video", 5 of category "Flash".
const ObjectRow objectRows[] = {
    {QStringLiteral("obr1"), 1, QStringLiteral("image"), QStringLiteral("images/a.png"), 10, QString(), QStringLiteral("Y"), -1},
    {QStringLiteral("obr2"), 1, QStringLiteral("image"), QStringLiteral("images/spol.png"), 20, QString(), QString(), -1},
    {QStringLiteral("obr3"), 4, QStringLiteral("image"), QStringLiteral("images/spol.png"), 30, QString(), QString(), -1},
    {QStringLiteral("obr4"), 4, QStringLiteral("image"), QStringLiteral("images/spol.png"), 40, QString(), QString(), -1},
    {QStringLiteral("skryty"), 2, QStringLiteral("image"), QStringLiteral("images/skryty.png"), 5, QString(), QString(), -1},
    {QStringLiteral("skok1"), 4, QStringLiteral("jump"), QStringLiteral("2"), 50, QString(), QString(), -1},
    {QStringLiteral("skok2"), 1, QStringLiteral("jump"), QStringLiteral("2"), 60, QString(), QString(), -1},
    {QStringLiteral("skokV"), 1, QStringLiteral("jump"), QStringLiteral("3"), 70, QString(), QString(), -1},
    {QStringLiteral("skokF"), 1, QStringLiteral("jump"), QStringLiteral("5"), 80, QString(), QString(), -1},
    {QStringLiteral("zvuk"), 1, QStringLiteral("audio"), QStringLiteral("ext/z.wav"), 90, QString(), QString(), -1},
    {QStringLiteral("skript"), 1, QStringLiteral("script"), QStringLiteral("q.show(1);"), 100, QString(), QString(), -1},
    {QStringLiteral("text"), 1, QStringLiteral("text"), QStringLiteral("<p>Ahoj <b>svete</b></p>"), 110, QString(), QStringLiteral("images/t.png"), -1},
    {QStringLiteral("ctverec"), 4, QStringLiteral("rect"), QString(), 120, QStringLiteral("jiny"), QString(), -1},
    {QStringLiteral("album"), 4, QStringLiteral("image"), QStringLiteral("images/al.png"), 130, QString(), QString(), 7},
    {QStringLiteral("video"), 3, QStringLiteral("video"), QStringLiteral("ext/v.webm"), 140, QString(), QString(), -1},
};

} // namespace

// Checks the list against a small title that init() builds anew for each data row, so tests may
// delete, rename and hide items freely. Most of them write rows by SQL, have the title reload what
// it keeps in memory, load a list, and then read its rows or act through its slots and buttons.
// The main window and the user's login are set once and shared.
class TestObjectManager : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

    vq::MainWindow *window = nullptr;
    // Item ids by name, refilled in init(), because the ids are given by the database and the
    // tests know the items by name.
    QMap<QString, int> ids;

    int addObject(const ObjectRow &row)
    {
        // The result is used by the callers as the new item's id when it is above 0. Typed null
        // variants keep an absent creator or album a real null, which is not the same as an empty
        // text or a 0 to the code that reads it.
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, "
                                              "layer, created_by, prev_img, album_id, hidden) "
                                              "values(?, ?, ?, ?, ?, 10, 50, 50, 1, ?, ?, ?, 0);"),
                               {row.page, row.type, row.name, row.src, row.left,
                                row.createdBy.isEmpty() ? QVariant(QVariant::String) : QVariant(row.createdBy),
                                row.prevImg, row.album > 0 ? QVariant(row.album) : QVariant(QVariant::Int)});
    }

    // Builds a list in the given mode with its filters set and its rows loaded, but does not show
    // it. Tests that need slots or geometry call showPage() or show() themselves.
    std::unique_ptr<vq::ShowMediaList> loadedList(int mode, int typeIndex = 0, bool iconsOnly = false,
                                                  const QString &search = QString())
    {
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(false, mode, -1, -1));
        // The filters go in before load(), which reads them; the row set then needs a single
        // explicit load.
        list->form()->cbIconsOnly->setChecked(iconsOnly);
        list->searchField()->setText(search);
        if (typeIndex != list->typeFilterCombo()->currentIndex())
            list->typeFilterCombo()->setCurrentIndex(typeIndex);
        list->load(true, false, false);
        return list;
    }

    // The listed rows as "name@page ord" in display order; jumps with their mark.
    static QStringList listed(const vq::ShowMediaList &list)
    {
        // listedRows() gives indexes into the loaded rows, so each has to go through rowAt(). The
        // page is written by its order, not its id. A plain jump has no mark, while the jump to
        // the video page reads "skokV@1V".
        QStringList out;
        for (int index : list.listedRows()) {
            const vq::ShowMediaListData *row = list.rowAt(index);
            QString text = row->name + QLatin1Char('@') + QString::number(vq::openTitle->pageOrd(row->pgId));
            if (row->jumpKind)
                text += QLatin1Char(row->jumpKind);
            out << text;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        // Items created by "jiny" count as another user's under this login; the rename and edit
        // tests depend on that.
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
    }

    void init()
    {
        // The new title brings page 1; pages 2 to 5 are added with ids equal to their order, so
        // the page numbers in the object table serve as both.
        QVERIFY(openNewTitle(QStringLiteral("Objekty"), 800, 600));
        showPage(QSize(800, 600));
        QVERIFY(vqtest::addPage(2, 2, 0, true, QString()));
        QVERIFY(vqtest::addPage(3, 3, 0, false, QString(), 3));
        QVERIFY(vqtest::addPage(4, 4, 0, false, QString()));
        QVERIFY(vqtest::addPage(5, 5, 0, false, QString(), 4));
        // An update reports 0 or more on success, while the inserts in this class are checked for
        // more than 0.
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set name = 'Video' where id = 3;")) >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set name = 'Animace' where id = 5;")) >= 0);
        ids.clear();
        for (const ObjectRow &row : objectRows) {
            const int id = addObject(row);
            QVERIFY(id > 0);
            ids.insert(row.name, id);
        }
        // The pages were written past the open title, so it must read them again before a list
        // asks it for page order, names or hidden state.
        title->reloadPages(QSqlDatabase::database());
    }

    void cleanup()
    {
        closeTitle();
    }

    void loadRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<bool>("iconsOnly");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // "Vše" of the object manager: the picture of the hidden page once, at
        // the page of its first jump; the shared file once, at its first use.
        QTest::newRow("mode 1, all") << 1 << 0 << false << QString()
                                     << QStringList{"obr1@1", "obr2@1", "skok2@1", "skokV@1V", "skokF@1F", "zvuk@1",
                                                    "skript@1", "text@1", "skryty@1", "video@3", "skok1@4",
                                                    "ctverec@4", "album@4"};
        // The media list lists no scripts.
        QTest::newRow("mode 0, all") << 0 << 0 << false << QString()
                                     << QStringList{"obr1@1", "obr2@1", "skokV@1V", "skokF@1F", "zvuk@1", "text@1",
                                                    "skryty@1", "video@3", "ctverec@4", "album@4"};
        QTest::newRow("pictures") << 1 << 1 << false << QString()
                                  << QStringList{"obr1@1", "obr2@1", "skryty@1", "album@4"};
        // obr1 qualifies by its preview mark "Y" and album by its album number; the other pictures
        // have neither.
        QTest::newRow("only icons") << 1 << 1 << true << QString() << QStringList{"obr1@1", "album@4"};
        QTest::newRow("video with its jump") << 1 << 3 << false << QString() << QStringList{"skokV@1V", "video@3"};
        QTest::newRow("animation jump") << 1 << 4 << false << QString() << QStringList{"skokF@1F"};
        QTest::newRow("jumps") << 1 << 10 << false << QString()
                               << QStringList{"skok2@1", "skokV@1V", "skokF@1F", "skok1@4"};
        // A search lists the jumps whose own name or target page's name holds
        // the text, none else.
        QTest::newRow("jumps searched") << 1 << 10 << false << QStringLiteral("vid") << QStringList{"skokV@1V"};
        QTest::newRow("jumps searched by name") << 1 << 10 << false << QStringLiteral("SKOK1")
                                                << QStringList{"skok1@4"};
        // obr3 shares its file with obr2, which hides it in the unfiltered list. Here obr2 does
        // not match the text, so obr3 becomes the first use: the search narrows the rows before
        // shared files are merged.
        QTest::newRow("all searched, no jump matches") << 1 << 0 << false << QStringLiteral("obr3")
                                                       << QStringList{"obr3@4"};
        QTest::newRow("text searched in plain text") << 1 << 6 << false << QStringLiteral("SVETE")
                                                     << QStringList{"text@1"};
        QTest::newRow("text searched in markup") << 1 << 6 << false << QStringLiteral("<b>") << QStringList{};
        // The media list shows no text of a text with a preview picture, yet
        // a search still finds it there; names are searched too.
        QTest::newRow("media list text searched") << 0 << 0 << false << QStringLiteral("SVETE")
                                                  << QStringList{"text@1"};
        // The names obr3 and obr4 match as well, but they share the file of obr2, so the three
        // give one row.
        QTest::newRow("names searched") << 0 << 0 << false << QStringLiteral("OBR")
                                        << QStringList{"obr1@1", "obr2@1"};
        // Scripts are listed in the object manager only.
        QTest::newRow("picker") << 3 << 9 << false << QString() << QStringList{};
        QTest::newRow("video picker") << 2 << 0 << false << QString() << QStringList{"skokV@1V", "video@3"};
    }

    void loadRules()
    {
        QFETCH(int, mode);
        QFETCH(int, typeIndex);
        QFETCH(bool, iconsOnly);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        const auto list = loadedList(mode, typeIndex, iconsOnly, search);
        QStringList found = listed(*list);
        // Both sides are sorted, so this test checks which rows are listed and leaves their
        // display order open.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
        // The wait cursor is gone whatever the load found.
        QVERIFY(!QApplication::overrideCursor());
    }

    void rowTextsByMode()
    {
        // In the media list a text with a preview picture shows no text.
        const auto media = loadedList(0, 6);
        QCOMPARE(media->rowAt(media->listedRows().first())->text, QString());
        const auto objects = loadedList(1, 6);
        QCOMPARE(objects->rowAt(objects->listedRows().first())->text, QStringLiteral("Ahoj svete"));
    }

    void unchangedFiltersKeepTheRows()
    {
        const auto list = loadedList(1);
        // Comparing the address of a row tells whether the rows were kept. A load without the
        // forcing first argument and with unchanged filters must not build them again, so the
        // pointer stays valid over it.
        vq::ShowMediaListData *first = list->rowAt(0);
        list->load(false, false, false);
        QCOMPARE(list->rowAt(0), first);
        list->load(true, false, false);
        // One row per item, and one more for the second jump to the hidden picture.
        QCOMPARE(list->rowCount(), 16);
    }

    void buildVisibleRows_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("expected");
        // The hidden page is reached from page 1 by skok2 and from page 4 by skok1. Without skok2
        // its picture moves to page 4; without both jumps it is reached from nowhere and
        // disappears.
        QTest::newRow("first jump gone") << QStringList{"skok2"}
                                         << QStringList{"obr2@1", "skryty@4"};
        QTest::newRow("first use gone") << QStringList{"obr2"} << QStringList{"obr3@4", "skryty@1"};
        QTest::newRow("both jumps gone") << QStringList{"skok2", "skok1"} << QStringList{"obr2@1"};
    }

    void buildVisibleRows()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, expected);
        // Type 1 lists pictures and no jumps, yet removing a jump must still move or drop the
        // picture behind it.
        const auto list = loadedList(1, 1);
        for (const QString &name : removed)
            list->itemRemoved(ids.value(name));
        QStringList shown;
        // Keeps the four pictures the removals can affect; obr1 and album are listed in each case
        // and would just add noise.
        for (const QString &row : listed(*list))
            if (row.startsWith(QLatin1String("obr2")) || row.startsWith(QLatin1String("obr3"))
                || row.startsWith(QLatin1String("obr4")) || row.startsWith(QLatin1String("skryty")))
                shown << row;
        shown.sort();
        QCOMPARE(shown, expected);
    }

    void hideCounters()
    {
        const auto list = loadedList(1, 13);
        const int id = ids.value(QStringLiteral("ctverec"));
        QCOMPARE(list->listedRows().size(), 1);
        // Removals are counted, not switched. Two removals and one undelete leave the count at 1
        // and the row hidden; the second undelete brings it to 0 and the row back.
        list->itemRemoved(id);
        list->itemRemoved(id);
        list->itemUndeleted(id);
        QVERIFY(list->listedRows().isEmpty());
        list->itemUndeleted(id);
        QCOMPARE(list->listedRows().size(), 1);
        // A redo on a visible row must not take the count below 0. If it went to -1, the undo that
        // follows would bring it to 0 and the row would wrongly stay listed.
        list->itemCreationRedone(id);
        QCOMPARE(list->listedRows().size(), 1);
        list->itemCreationUndone(id);
        QVERIFY(list->listedRows().isEmpty());
        list->itemCreationRedone(id);
        QCOMPARE(list->listedRows().size(), 1);
    }

    void durationText_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("65 s") << 65000 << "1:05";
        // 3725 = 3600 + 2 * 60 + 5. The hour part appears from one hour on, and the minutes then
        // get two digits.
        QTest::newRow("3725 s") << 3725000 << "1:02:05";
        // Milliseconds are rounded to whole seconds before the split, so 59.6 s becomes 60 s and
        // carries into the minutes instead of showing 0:60.
        QTest::newRow("59.6 s") << 59600 << "1:00";
        QTest::newRow("an hour") << 3600000 << "1:00:00";
        QTest::newRow("under a second") << 400 << "0:00";
        QTest::newRow("unknown") << -1 << "";
    }

    void durationText()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(vq::ShowMediaList::durationText(ms), text);
    }

    void durationIcon()
    {
        const QString wav = QDir(dir->path()).filePath(QStringLiteral("z.wav"));
        QProcess sox;
        // Has the sox program write a two second tone, so the duration comes from a real sound
        // file. Without sox on the machine the wait fails and so does the test.
        sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), wav,
                                          QStringLiteral("synth"), QStringLiteral("2"), QStringLiteral("sine"),
                                          QStringLiteral("440")});
        QVERIFY(sox.waitForFinished(30000));
        QCOMPARE(sox.exitCode(), 0);
        const auto list = loadedList(1);
        const QPixmap icon = *vq::iconAudio();
        const QPixmap withTime = list->durationIcon(icon, wav);
        // The duration text is added beside the icon, so the picture grows in width while its
        // height stays.
        QCOMPARE(withTime.height(), icon.height());
        QVERIFY2(withTime.width() > icon.width() + 10, qPrintable(QString::number(withTime.width())));
        // A file that gives no duration keeps the plain icon.
        const QPixmap plain = list->durationIcon(icon, QDir(dir->path()).filePath(QStringLiteral("chybi.wav")));
        QCOMPARE(plain.size(), icon.size());
    }

    void fitColumns_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<int>("dialogWidth");
        QTest::newRow("few columns, narrow") << false << 700;
        QTest::newRow("few columns, wide") << false << 1400;
        QTest::newRow("details, wide") << true << 1600;
    }

    void fitColumns()
    {
        QFETCH(bool, details);
        QFETCH(int, dialogWidth);
        auto list = loadedList(1);
        list->show();
        QTRY_VERIFY(list->wasShown());
        // Wider than the test screen: sized after the show, which fits the
        // window into the screen.
        list->resize(dialogWidth, 500);
        if (details)
            list->on_butMoreColumns_clicked();
        list->fitColumns();
        vq::ShowMediaListTV *table = list->tableView();
        // Hidden columns are left out, because they take no room in the table whatever width they
        // had.
        int used = 0;
        for (int c = 0; c < vq::ShowMediaList::columnCount; ++c)
            if (!table->isColumnHidden(c))
                used += table->columnWidth(c);
        // The scroll bar is subtracted when there is something to scroll, by its size hint, so the
        // expected width does not depend on whether the bar has been laid out yet.
        int available = table->contentsRect().width();
        if (table->verticalScrollBar()->maximum() != 0)
            available -= table->verticalScrollBar()->sizeHint().width();
        // The flexible columns share exactly the free width, levelled from the
        // widest down when their wishes do not fit.
        QCOMPARE(used, available);
        // Column 15 stays hidden even in the row that has switched the details on.
        QVERIFY(table->isColumnHidden(15));
        // A dragged border stops at 16 pixels.
        list->beginColumnDrag(4);
        // The offset is far beyond the table's left edge, so whatever width the fitting gave
        // column 4, the lower limit is what decides.
        list->dragColumn(-5000);
        QCOMPARE(table->columnWidth(4), 16);
        QVERIFY(table->columnsExplicitlyResized);
        list->hide();
    }

    void singleFlexibleColumnTakesAll()
    {
        // A list of one page in text mode has no chapter and page columns:
        // the text column alone takes the free width.
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, 1));
        list->resize(1000, 500);
        list->show();
        QTRY_VERIFY(list->wasShown());
        list->fitColumns();
        vq::ShowMediaListTV *table = list->tableView();
        QVERIFY(table->isColumnHidden(7) && table->isColumnHidden(8));
        int available = table->contentsRect().width();
        if (table->verticalScrollBar()->maximum() != 0)
            available -= table->verticalScrollBar()->sizeHint().width();
        // Column 10, which holds the row buttons, keeps its own width and column 4 gets the exact
        // rest.
        QCOMPARE(table->columnWidth(4), available - table->columnWidth(10));
        list->hide();
    }

    void detailsTwiceReturns()
    {
        auto list = loadedList(1);
        list->show();
        QList<bool> before;
        // The state is recorded column by column rather than assumed, so the test holds for
        // whichever columns the mode hides at the start.
        for (int c = 0; c < vq::ShowMediaList::columnCount; ++c)
            before << list->tableView()->isColumnHidden(c);
        list->on_butMoreColumns_clicked();
        // Column 0 shows that the first click really opened the details; without it, a button that
        // did nothing would pass the final comparison.
        QVERIFY(!list->tableView()->isColumnHidden(0));
        QVERIFY(list->tableView()->isColumnHidden(15));
        list->on_butMoreColumns_clicked();
        QList<bool> after;
        for (int c = 0; c < vq::ShowMediaList::columnCount; ++c)
            after << list->tableView()->isColumnHidden(c);
        QCOMPARE(after, before);
        list->hide();
    }

    void pager_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labels");
        // A page holds 20 rows, so 41 rows need three pages and the last one holds a single row,
        // shown as 41-41. The Czech preposition depends on the number: "ze 41" but "z 10".
        QTest::newRow("41 rows") << 41 << QStringList{"Zobrazeno 1-20 ze 41", "Zobrazeno 21-40 ze 41",
                                                      "Zobrazeno 41-41 ze 41"};
        QTest::newRow("10 rows") << 10 << QStringList{"Zobrazeno 1-10 z 10"};
    }

    void pager()
    {
        QFETCH(int, count);
        QFETCH(QStringList, labels);
        QVERIFY(vqtest::execSql(QStringLiteral("delete from items;")) >= 0);
        // All these rectangles have the same empty source, yet each must keep its own row: the
        // merging of shared files does not apply to them.
        for (int i = 0; i < count; ++i)
            QVERIFY(addObject({QStringLiteral("c%1").arg(i), 1, QStringLiteral("rect"), QString(), i, QString(),
                               QString(), -1}) > 0);
        auto list = loadedList(1);
        list->showPage();
        QStringList seen{list->form()->pgLabel->text()};
        // Steps on until the button for the next page is disabled, so a missing or surplus page
        // shows up as a different list of labels.
        while (list->form()->pgR->isEnabled()) {
            list->on_pgR_clicked();
            seen << list->form()->pgLabel->text();
        }
        QCOMPARE(seen, labels);
        QVERIFY(list->nextHitButton()->isEnabled());
    }

    void notifications()
    {
        vqtest::ModalAnswerer answerer;
        auto list = loadedList(1);
        list->showPage();
        const int jump = ids.value(QStringLiteral("skok2"));
        const int picture = ids.value(QStringLiteral("obr1"));
        int slot = -1;
        // A slot is a place on the shown page. On the first page slot and position in listedRows()
        // are the same, which holds here because no paging has been done.
        for (int s = 0; s < vq::ShowMediaList::slotCount; ++s) {
            const QList<int> listedRows = list->listedRows();
            if (s < listedRows.size() && list->rowAt(listedRows.at(s))->placeId == picture)
                slot = s;
        }
        QVERIFY(slot >= 0);
        list->setRowChecked(picture, false);
        QVERIFY(!list->slotCheckBox(slot)->isChecked());
        // A jump keeps its name; a picture takes the new one.
        list->setRowName(jump, QStringLiteral("nový"));
        list->setRowName(picture, QStringLiteral("nový"));
        for (int i = 0; i < list->rowCount(); ++i) {
            // mediaId is the item that a row shows and placeId the one that stands on the page;
            // they can differ for a picture reached by a jump, so names are matched by one and
            // states by the other.
            if (list->rowAt(i)->mediaId == jump)
                QCOMPARE(list->rowAt(i)->name, QStringLiteral("skok2"));
            if (list->rowAt(i)->mediaId == picture)
                QCOMPARE(list->rowAt(i)->name, QStringLiteral("nový"));
        }
        // For a picture the state is its album number, and the text set next is its region, not
        // the text shown in the row.
        list->setRowState(picture, 9);
        list->setRowText(picture, QStringLiteral("1,2;3,4"));
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->rowAt(i)->placeId == picture) {
                QCOMPARE(list->rowAt(i)->albumId, 9);
                QCOMPARE(list->rowAt(i)->region, QStringLiteral("1,2;3,4"));
            }
        }
        // The switch to the player hides the details again.
        list->on_butMoreColumns_clicked();
        QVERIFY(!list->areDetailsHidden());
        list->modeChanged();
        QVERIFY(list->areDetailsHidden());
    }

    void shiftRanges_data()
    {
        QTest::addColumn<bool>("anchorOn");
        QTest::addColumn<bool>("clickOn");
        QTest::addColumn<QList<bool>>("visibleAfter");
        // Slots 0..5 of rectangles, all visible except 1 to 4.
        QTest::newRow("anchor ticked, shift ticks") << true << true
                                                    << QList<bool>{true, true, true, true, true, true};
        // Unticking slot 5 with Shift clears slots 1 to 5 but leaves the anchor at 0 ticked, so
        // the range does not include its starting slot.
        QTest::newRow("anchor ticked, shift unticks") << true << false
                                                      << QList<bool>{true, false, false, false, false, false};
    }

    void shiftRanges()
    {
        QFETCH(bool, anchorOn);
        QFETCH(bool, clickOn);
        QFETCH(QList<bool>, visibleAfter);
        QVERIFY(vqtest::execSql(QStringLiteral("delete from items;")) >= 0);
        QList<int> rects;
        for (int i = 0; i < 6; ++i)
            rects << addObject({QStringLiteral("r%1").arg(i), 4, QStringLiteral("rect"), QString(), i, QString(),
                                QString(), -1});
        QVERIFY(vqtest::execSql(QStringLiteral("update items set hidden = 1 where name in ('r1','r2','r3','r4');"))
                >= 0);
        auto list = loadedList(1);
        list->showPage();
        // Clears a Shift that may still be held for the application, so the first click sets the
        // anchor instead of extending a range.
        QTest::keyRelease(list.get(), Qt::Key_Shift, Qt::NoModifier);
        // The box is set first and then applied, in the order a real click has: the tick changes
        // before the handler runs.
        list->slotCheckBox(0)->setChecked(anchorOn);
        list->applyShowCheckBox(0, anchorOn);
        // The application reads the modifier from the last key event.
        QTest::keyPress(list.get(), Qt::Key_Shift, Qt::ShiftModifier);
        list->slotCheckBox(5)->setChecked(clickOn);
        list->applyShowCheckBox(5, clickOn);
        QTest::keyRelease(list.get(), Qt::Key_Shift, Qt::NoModifier);
        QList<bool> visible;
        for (int id : rects)
            visible << vq::VarnelFile::itemVisible(id);
        QCOMPARE(visible, visibleAfter);
    }

    void svgTextConfined()
    {
        // A web item whose source leads out of the title reads nothing there.
        QTemporaryDir outside;
        // Both folders get a definition holding the searched word. If the outside one were read,
        // the list would have two hits instead of one.
        QDir(outside.path()).mkpath(QStringLiteral("p"));
        QFile definition(QDir(outside.path()).filePath(QStringLiteral("p/SVGTEXT")));
        QVERIFY(definition.open(QIODevice::WriteOnly));
        definition.write(vqtest::svgTextOfLines({QStringLiteral("venku slovo")}));
        definition.close();
        QDir(dir->path()).mkpath(QStringLiteral("swf/in"));
        QFile inside(QDir(dir->path()).filePath(QStringLiteral("swf/in/SVGTEXT")));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write(vqtest::svgTextOfLines({QStringLiteral("uvnitř slovo")}));
        inside.close();
        // A relative path climbs out of the title's folder, so joining it to that folder leads to
        // a file that really exists.
        const QString away = QDir(dir->path()).relativeFilePath(QDir(outside.path()).filePath(QStringLiteral("p/x.html")));
        QVERIFY(addObject({QStringLiteral("venku"), 1, QStringLiteral("web"), away, 0, QString(), QString(), -1}) > 0);
        QVERIFY(addObject({QStringLiteral("uvnitr"), 4, QStringLiteral("web"), QStringLiteral("swf/in/x.html"), 0,
                           QString(), QString(), -1}) > 0);
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->searchField()->setText(QStringLiteral("SLOVO"));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 1);
        // The single hit must lie on page 4, where the inner item stands; page 1 holds the one
        // that leads outside.
        QCOMPARE(vq::openTitle->pageOrd(list->hitAt(0)->pageId), 4);
        QVERIFY(!QApplication::overrideCursor());
    }

    void pageLetters_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("excerpts");
        // Case and accents are ignored on both sides, so the search finds "kun" twice. An excerpt
        // starts at its hit and runs on through the text, which makes the first one longer than
        // the second.
        QTest::newRow("accented capital") << QStringLiteral("zluty kun a kun") << QStringLiteral("KŮŇ")
                                          << QStringList{"kun a kun", "kun"};
        QTest::newRow("underscore is a blank") << QStringLiteral("a b c") << QStringLiteral("a_b")
                                               << QStringList{"a b c"};
        // A long excerpt ends at a word boundary: the 260 letters are kept whole, and the words
        // after them are replaced by dots.
        QTest::newRow("long excerpt") << (QStringLiteral("start ") + QString(260, QLatin1Char('x'))
                                          + QStringLiteral(" konec dal"))
                                      << QStringLiteral("start")
                                      << QStringList{QStringLiteral("start ") + QString(260, QLatin1Char('x'))
                                                     + QStringLiteral(" ...")};
    }

    void pageLetters()
    {
        QFETCH(QString, letters);
        QFETCH(QString, search);
        QFETCH(QStringList, excerpts);
        QStringList coords;
        // Each letter needs one coordinate pair and blanks have none, so "a b c" gives three. x
        // starts at 500 and begins again after 20 letters.
        for (int i = 0, x = 0; i < letters.size(); ++i)
            if (letters.at(i) != QLatin1Char(' '))
                coords << QStringLiteral("%1,100").arg(500 + (x++ % 20));
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(4, ?, ?);"),
                                {letters, coords.join(QLatin1Char(';'))}) > 0);
        title->reloadPages(QSqlDatabase::database());
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->searchField()->setText(search);
        list->load(true, false, false);
        QStringList found;
        for (int i = 0; i < list->hitCount(); ++i)
            found << list->hitAt(i)->text;
        found.sort();
        QStringList wanted = excerpts;
        wanted.sort();
        QCOMPARE(found, wanted);
        // An underscore typed in the field is turned into a blank there too, so the user sees the
        // text that was searched.
        QCOMPARE(list->searchField()->text(), QString(search).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }

    void hitButtonsInSight_data()
    {
        QTest::addColumn<int>("scrollToRow");
        QTest::newRow("top") << 0;
        QTest::newRow("middle") << 70;
        QTest::newRow("bottom") << 149;
    }

    // Every hit row the list shows has its mark button, for its own row,
    // wherever the list is scrolled to.
    void hitButtonsInSight()
    {
        QFETCH(int, scrollToRow);
        QStringList words;
        QStringList coords;
        // Each of the 150 words gets three coordinate pairs and a line of its own, so there are
        // 150 separate hits, far more than the window can show at once.
        for (int i = 0; i < 150; ++i) {
            words << QStringLiteral("kun");
            for (int k = 0; k < 3; ++k)
                coords << QStringLiteral("%1,%2").arg(100 + 10 * k).arg(10 + i);
        }
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(4, ?, ?);"),
                                {words.join(QLatin1Char(' ')), coords.join(QLatin1Char(';'))}) > 0);
        title->reloadPages(QSqlDatabase::database());
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->resize(900, 500);
        list->show();
        list->searchField()->setText(QStringLiteral("kun"));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 150);
        vq::ShowMediaListTV *table = list->tableView();
        // The layout has to be finished before scrollTo() can compute a position. The second round
        // of events lets the list make buttons for the rows that came into sight.
        QApplication::processEvents();
        table->scrollTo(list->listModel()->index(scrollToRow, 10));
        QApplication::processEvents();
        const int first = table->rowAt(0);
        // rowAt() gives -1 below the last row; the final row is then the last one in sight.
        int last = table->rowAt(table->viewport()->height() - 1);
        if (last < 0)
            last = list->hitCount() - 1;
        QVERIFY2(first >= 0 && last > first, qPrintable(QStringLiteral("rows %1 to %2").arg(first).arg(last)));
        // Makes sure the scrolling took effect, as otherwise the three cases would check the same
        // rows at the top.
        QVERIFY2(first <= scrollToRow && scrollToRow <= last,
                 qPrintable(QStringLiteral("rows %1 to %2, scroll range %3, %4 rows").arg(first).arg(last)
                                .arg(table->verticalScrollBar()->maximum()).arg(list->listModel()->rowCount())));
        for (int r = first; r <= last; ++r) {
            auto *button = qobject_cast<QPushButton *>(table->indexWidget(list->listModel()->index(r, 10)));
            QVERIFY2(button, qPrintable(QStringLiteral("row %1").arg(r)));
            QCOMPARE(button->text(), QStringLiteral("Označit"));
            // Rows from slotCount on have no fixed slot button, so theirs are named after row and
            // column, as in "rowButton_149_10".
            if (r >= vq::ShowMediaList::slotCount)
                QCOMPARE(button->objectName(), QStringLiteral("rowButton_%1_10").arg(r));
        }
    }

    void doublePageHalves()
    {
        // Chapter "B" starts in the right half of sheet 4: the left half's
        // hits of that sheet lie before it.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                               "page_id) values(1, null, 'root', 1, 0, 1), (10, 1, 'A', 1, 0, 1), "
                                               "(20, 1, 'B', 1, 1, 4);")) >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(4, 'kun kun', "
                                               "'100,50;110,50;120,50;500,50;510,50;520,50');")) > 0);
        title->reloadPages(QSqlDatabase::database());
        // Chapters are kept apart from the pages, so they need their own reading after the insert.
        title->readChapters();
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->searchField()->setText(QStringLiteral("kun"));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 2);
        // The filter must be filled before a chapter can be selected, since selectChapter() looks
        // for the id among its entries.
        list->chapterFilter()->fillChapters();
        QVERIFY(list->chapterFilter()->selectChapter(20));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 1);
        QVERIFY(list->hitAt(0)->rightHalf);
        // The title is 800 wide, so the word at x 100 lies in the left half and the one at x 500
        // in the right. The chapter starts in the right half and keeps just the second.
        QCOMPARE(list->hitAt(0)->position[0], 500);
    }

    void svgPageNotSearchedTwice()
    {
        QDir(dir->path()).mkpath(QStringLiteral("swf/s"));
        QFile definition(QDir(dir->path()).filePath(QStringLiteral("swf/s/SVGTEXT")));
        QVERIFY(definition.open(QIODevice::WriteOnly));
        definition.write(vqtest::svgTextOfLines({QStringLiteral("modry kun"), QStringLiteral("bezi")}));
        definition.close();
        QVERIFY(addObject({QStringLiteral("svg"), 4, QStringLiteral("web"), QStringLiteral("swf/s/index.html"), 0,
                           QString(), QString(), -1}) > 0);
        // The page also gets printed letters with the same words. If both sources were searched,
        // text found in the SVG could be reported again from here.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(4, 'modry kun', "
                                               "'1,1;2,1;3,1;4,1;5,1;6,1;7,1;8,1');")) > 0);
        title->reloadPages(QSqlDatabase::database());
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        // Two words over a line end, found once, in the SVG text.
        list->searchField()->setText(QStringLiteral("Kůň  BĚŽÍ"));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 1);
        QVERIFY(!list->hitAt(0)->inPrintedText);
        // A first word that only begins a longer text word does not match.
        list->searchField()->setText(QStringLiteral("mod kun"));
        // The text has "modry kun". The words must match from their beginning to their end where
        // another word follows, so "mod" is not enough.
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 0);
    }

    void wideningRefits()
    {
        auto list = loadedList(1);
        list->resize(900, 500);
        list->show();
        QTRY_VERIFY(list->wasShown());
        list->beginColumnDrag(4);
        // Narrows column 4 to its limit by hand, which marks the widths as the user's own and
        // gives the later comparison a known starting width of 16.
        list->dragColumn(-5000);
        QVERIFY(list->tableView()->columnsExplicitlyResized);
        list->resize(1300, 500);
        // Widening the window drops the manual widths and fits the columns again, so the flag
        // clears and column 4 grows.
        QTRY_VERIFY(!list->tableView()->columnsExplicitlyResized);
        QVERIFY(list->tableView()->columnWidth(4) > 16);
        list->hide();
    }

    void renameAndTouch_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("own picture") << "obr1" << true << "přejmenováno";
        QTest::newRow("another user's rectangle") << "ctverec" << false << "ctverec";
    }

    void renameAndTouch()
    {
        QFETCH(QString, item);
        QFETCH(bool, asked);
        QFETCH(QString, storedName);
        vqtest::ModalAnswerer answerer;
        // The answer is queued in both cases. For the other user's item no dialog may open, so it
        // stays unused and the name unchanged.
        answerer.pushValue(QStringLiteral("přejmenováno"));
        auto list = loadedList(1);
        list->showPage();
        const int id = ids.value(item);
        int slot = -1;
        for (int s = 0; s < list->listedRows().size() && s < vq::ShowMediaList::slotCount; ++s)
            if (list->rowAt(list->listedRows().at(s))->placeId == id)
                slot = s;
        QVERIFY(slot >= 0);
        // A click into column 4, the name, is what starts the renaming.
        list->slot_tableView_clicked(list->listModel()->index(slot, 4));
        QCOMPARE(answerer.shown().size(), asked ? 1 : 0);
        QCOMPARE(vq::VarnelFile::getItemName(id), storedName);
        if (!asked)
            return;
        // The hand button stamps the change time and tells it.
        answerer.clear();
        answerer.push(QMessageBox::Ok);
        list->rowButtonClicked(slot, 15);
        QCOMPARE(answerer.shown().size(), 1);
        // The text is compared up to the first digit of the year, as the rest depends on when the
        // test runs.
        QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Datum položky %1 bylo nastaveno na 2").arg(id)),
                 qPrintable(answerer.last().text));
    }

    void actionButton_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("activeOrd");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a drawn item goes to its page") << "ctverec" << 4 << false;
        QTest::newRow("a jump to a video page closes the list") << "skokV" << 3 << true;
        // A jump row shows the jump where it lies, without jumping.
        QTest::newRow("a plain jump shows its own page") << "skok1" << 4 << false;
    }

    void actionButton()
    {
        QFETCH(QString, item);
        QFETCH(int, activeOrd);
        QFETCH(bool, closes);
        auto list = loadedList(1);
        const int id = ids.value(item);
        // The position counts over the whole list. The quotient by slotCount says how many pages
        // to turn and the remainder which slot to press, so the row is reached whatever page it is
        // on.
        int position = -1;
        for (int i = 0; i < list->listedRows().size(); ++i)
            if (list->rowAt(list->listedRows().at(i))->placeId == id)
                position = i;
        QVERIFY(position >= 0);
        for (int page = 0; page < position / vq::ShowMediaList::slotCount; ++page)
            list->on_pgR_clicked();
        list->rowButtonClicked(position % vq::ShowMediaList::slotCount, 10);
        // A jump changes the page from the event loop.
        QTRY_COMPARE(title->activePageOrd(), activeOrd);
        // The list closes with Accepted for a jump to a video page; in the other cases it stays
        // open while the main window shows the page.
        QCOMPARE(list->result() == QDialog::Accepted, closes);
    }

    void deleteAndProperties()
    {
        vqtest::ModalAnswerer answerer;
        auto list = loadedList(1);
        list->showPage();
        // Looks the slot up afresh at each use, because an action may reload the rows and shift
        // them. It gives -1 when the item is not on the first page.
        const auto slotOf = [&list](int id) {
            for (int s = 0; s < list->listedRows().size() && s < vq::ShowMediaList::slotCount; ++s)
                if (list->rowAt(list->listedRows().at(s))->placeId == id)
                    return s;
            return -1;
        };
        const int script = ids.value(QStringLiteral("skript"));
        QVERIFY(slotOf(script) >= 0);
        int propertyDialogs = 0;
        // The queued function answers the properties dialog in the user's place. Counting its runs
        // proves that the button opened one, and Rejected leaves the item as it was.
        answerer.pushDialog([&propertyDialogs](QWidget *) {
            ++propertyDialogs;
            return int(QDialog::Rejected);
        });
        list->rowButtonClicked(slotOf(script), 12);
        QCOMPARE(propertyDialogs, 1);
        // Deleting asks first; No keeps the item, Yes removes its row.
        answerer.push(QMessageBox::No);
        list->rowButtonClicked(slotOf(script), 0);
        // The item is read from the title after each answer; an id of -1 is how getItem() reports
        // that there is none.
        QCOMPARE(vq::VarnelFile::getItem(script).id, script);
        answerer.push(QMessageBox::Yes);
        list->rowButtonClicked(slotOf(script), 0);
        QCOMPARE(vq::VarnelFile::getItem(script).id, -1);
    }

    void hitMarksFollowLines_data()
    {
        QTest::addColumn<QString>("letters");
        // Each letter contributes one pair, x then y. A drop from y 50 to y 80 starts a new mark.
        // On the first line the step from 100 to 110 gives a letter width of 10, so that mark runs
        // to 120 and is 20 wide.
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<QRect>>("marks");
        // The first two letters end a line, the third starts the next one.
        QTest::newRow("over a line end") << "abc" << "100,50;110,50;20,80" << "abc"
                                         << QList<QRect>{QRect(100, 50, 20, 20), QRect(20, 80, 10, 20)};
        // The word goes on after the hit: its mark ends where the next letter starts.
        QTest::newRow("inside a longer word") << "abcd" << "100,50;110,50;122,50;130,50" << "abc"
                                              << QList<QRect>{QRect(100, 50, 30, 20)};
        // Words of one letter take the fallback pitch 10.
        QTest::newRow("one-letter words") << "x y" << "100,50;300,50" << "x y"
                                          << QList<QRect>{QRect(100, 50, 10, 20), QRect(300, 50, 10, 20)};
    }

    void hitMarksFollowLines()
    {
        QFETCH(QString, letters);
        QFETCH(QString, coords);
        QFETCH(QString, search);
        QFETCH(QList<QRect>, marks);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(4, ?, ?);"),
                                {letters, coords}) > 0);
        title->reloadPages(QSqlDatabase::database());
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->searchField()->setText(search);
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 1);
        list->rowButtonClicked(0, 10);
        QCOMPARE(title->activePageOrd(), 4);
        QList<QRect> found;
        for (QGraphicsItem *item : window->pageScene()->items())
            if (auto *mark = dynamic_cast<vq::SearchLetterCoordsOverstrikeRect *>(item))
                found << mark->rect().toRect();
        // The scene returns its items by stacking, so the marks are put into reading order, by
        // line and then from the left, before the comparison.
        std::sort(found.begin(), found.end(), [](const QRect &a, const QRect &b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        QCOMPARE(found, marks);
        // Clearing must take the marks out of the scene, not merely hide them, since items() lists
        // hidden items as well.
        list->clearTextHitMark();
        found.clear();
        for (QGraphicsItem *item : window->pageScene()->items())
            if (dynamic_cast<vq::SearchLetterCoordsOverstrikeRect *>(item))
                found << QRect();
        QVERIFY(found.isEmpty());
    }

    void linkSourceStoredAsTyped_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a new address") << "http://priklad.invalid/a b" << "http://priklad.invalid/a b";
        // An empty answer keeps the old address instead of erasing it. The first case shows that a
        // blank is stored as it was typed, with no percent encoding.
        QTest::newRow("an empty answer") << "" << "http://stary.invalid/";
        QTest::newRow("the same address") << "http://stary.invalid/" << "http://stary.invalid/";
    }

    void linkSourceStoredAsTyped()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        const int link = addObject({QStringLiteral("odkaz"), 4, QStringLiteral("link"),
                                    QStringLiteral("http://stary.invalid/"), 0, QString(), QString(), -1});
        QVERIFY(link > 0);
        vqtest::ModalAnswerer answerer;
        answerer.pushValue(answer);
        vq::ShowMediaList::editItem(link, QStringLiteral("link"), false, QStringLiteral("http://stary.invalid/"),
                                    QString(), nullptr);
        // The dialog opens once in each case, so an unchanged address comes from how the answer
        // was treated and not from a skipped question.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(vq::VarnelFile::getItem(link).src, stored);
    }

    void thumbnailDoubleClickPicks()
    {
        QDir(dir->path()).mkpath(QStringLiteral("images"));
        // The file lies where the source of obr1 points, so the list has a real picture to shrink
        // or enlarge to thumbnail height.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(QDir(dir->path()).filePath(QStringLiteral("images/a.png"))));
        std::unique_ptr<vq::ShowMediaList> picker(new vq::ShowMediaList(false, 3, -1, 1));
        picker->load(true, false, false);
        picker->show();
        QTRY_VERIFY(picker->wasShown());
        const int id = ids.value(QStringLiteral("obr1"));
        int slot = -1;
        for (int s = 0; s < picker->listedRows().size() && s < vq::ShowMediaList::slotCount; ++s)
            if (picker->rowAt(picker->listedRows().at(s))->mediaId == id)
                slot = s;
        QVERIFY(slot >= 0);
        // The thumbnail comes from the preview timer, 64 pixels high.
        QLabel *thumbnail = nullptr;
        // The label is looked up again on each try, because the timer may create it late or
        // replace it. Its pixmap height tells the finished thumbnail from an earlier one.
        QTRY_VERIFY((thumbnail = qobject_cast<QLabel *>(picker->tableView()->indexWidget(
                         picker->listModel()->index(slot, 3))))
                    && thumbnail->pixmap(Qt::ReturnByValue).height() == 64);
        QTest::mouseDClick(thumbnail, Qt::LeftButton);
        // The picker hands over id, source and type through these getters, so they must still hold
        // their values after the dialog has closed.
        QCOMPARE(picker->selectedItemId(), id);
        QCOMPARE(picker->selectedItemSource(), QStringLiteral("images/a.png"));
        QCOMPARE(picker->selectedItemType(), QStringLiteral("image"));
        QCOMPARE(picker->result(), int(QDialog::Accepted));
    }

    // Return in the search field searches, Escape there closes the window.
    void searchFieldKeys()
    {
        auto list = loadedList(1);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        QLineEdit *field = list->searchField();
        field->setFocus();
        // Focus arrives only when the window is active, which may take a few events; keys sent
        // earlier could go to another widget.
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("obr3"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(listed(*list), QStringList{"obr3@4"});
        // In a dialog, Return can also press a default button. The window must still be open here,
        // which shows that the field kept the key for the search.
        QVERIFY(list->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }

    // Whole on the screen, however small: the window's frame inside the
    // screen's free area, as high as it.
    void fitsTheScreen()
    {
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(false, 1, -1, -1));
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // The available area leaves out panels and docks, and the frame geometry includes the
        // title bar and borders, so the whole window is compared and not just its contents.
        const QRect available = list->screen()->availableGeometry();
        const QRect frame = list->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3 x %4 on %5 x %6")
                                                           .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                           .arg(frame.height()).arg(available.width())
                                                           .arg(available.height())));
        QCOMPARE(frame.height(), available.height());
    }

    void hiddenPageSearchesAgain()
    {
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) "
                                               "values(4, 'hledej', '1,1;2,1;3,1;4,1;5,1;6,1');")) > 0);
        title->reloadPages(QSqlDatabase::database());
        std::unique_ptr<vq::ShowMediaList> list(new vq::ShowMediaList(true, 1, -1, -1));
        list->searchField()->setText(QStringLiteral("hledej"));
        list->load(true, false, false);
        QCOMPARE(list->hitCount(), 1);
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set hidden = 1 where id = 4;")) >= 0);
        title->reloadPages(QSqlDatabase::database());
        // Tells the list that the hidden pages changed. The load that follows is not forced and
        // the search text is the same, so without this call the old hit could be kept.
        list->refreshHiddenPages();
        list->load(false, false, false);
        QCOMPARE(list->hitCount(), 0);
    }

    void editRefusesAnotherUsersItem()
    {
        vqtest::ModalAnswerer answerer;
        const int text = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, "
                                                        "layer, created_by) values(4, 'text', '<p>a</p>', 0, 0, 9, "
                                                        "9, 1, 'jiny');"));
        QVERIFY(text > 0);
        // The last but one argument names the creator. As it differs from the login, the edit must
        // end without opening a dialog, and the text stays as it was.
        vq::ShowMediaList::editItem(text, QStringLiteral("text"), false, QStringLiteral("<p>a</p>"),
                                    QStringLiteral("jiny"), nullptr);
        QVERIFY(answerer.shown().isEmpty());
        auto list = loadedList(1, 6);
        list->showPage();
        for (int s = 0; s < list->listedRows().size(); ++s) {
            const vq::ShowMediaListData *row = list->rowAt(list->listedRows().at(s));
            // The two texts differ in their creator: the one made in init() has none and can be
            // edited, the one inserted here belongs to "jiny" and has its edit button disabled.
            QCOMPARE(list->slotButton(s, 11)->isEnabled(), row->createdBy.isEmpty());
        }
    }

    void playerVideoConfined()
    {
        // A player page whose video leaves its folder gives no video.
        QDir(dir->path()).mkpath(QStringLiteral("swf/hrac"));
        QFile page(QDir(dir->path()).filePath(QStringLiteral("swf/hrac/JarisFLVPlayer.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The page lies two folders deep, so three steps up leave the title's folder and the
        // player page must yield an empty path.
        page.write("<embed flashvars=\"source=../../../venku.webm&type=video\">");
        page.close();
        QVERIFY(addObject({QStringLiteral("hrac"), 3, QStringLiteral("web"), QStringLiteral("swf/hrac/JarisFLVPlayer.html"),
                           0, QString(), QString(), -1}) > 0);
        QCOMPARE(vq::ShowMediaList::playerVideoOfPage(3), QString());
        // Truncating matters because the new content is shorter; leftover bytes of the first
        // version would otherwise stay behind it.
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write("<embed flashvars=\"source=v.webm&type=video\">");
        page.close();
        // The source is resolved against the folder of the player page, not that of the title. No
        // v.webm is written here, so the path comes from the page's text alone.
        QCOMPARE(vq::ShowMediaList::playerVideoOfPage(3), QDir(dir->path()).filePath(QStringLiteral("swf/hrac/v.webm")));
        // A player page beyond the size of title texts is not read.
        QVERIFY(page.resize(qint64(64) * 1024 * 1024 + 1));
        QCOMPARE(vq::ShowMediaList::playerVideoOfPage(3), QString());
    }
};

// Supplies main() with a full application object, which the main window and the dialogs need. The
// private slots run in the order they are declared, after initTestCase(), and the moc include
// below completes the class defined here.
QTEST_MAIN(TestObjectManager)
#include "tst_objectmanager.moc"
