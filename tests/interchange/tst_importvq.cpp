// Importing pages of another title file through the main window's menu
// action, the dialogs answered as a user answers them; the title is read
// back with sqlite3 after a save.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "XdoDriver.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QtTest>

using vqtest::sqliteLines;

namespace {

// Names the second SQL connection, the one through which the source title is written. The open
// title uses its own connection, so the two files stay apart. buildSource adds and removes the
// name on each run, and sql() works only in between.
const char buildName[] = "importvq_build";

// Selects the rows whose labels are listed, clears the others.
void selectRows(QListWidget *list, const QStringList &labels)
{
    // Each row is set, not just the listed ones, so a selection the dialog made beforehand doesn't
    // survive. Labels must match in full. One that matches no row is passed over, and an empty
    // list clears the selection.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(labels.contains(list->item(i)->text()));
}

} // namespace

// Each test starts from a fresh pair made by init: a source title filled by buildSource and an
// open destination title. A test queues its answers first, then triggers the action, which returns
// only when its dialogs are done, and then compares rows and files of the destination. The import
// test with real dialogs queues nothing and lets a timer answer instead.
class TstImportVq : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Set by init for the current test; buildSource fills this file and the file chooser is
    // answered with it.
    QString sourcePath;
    // Cleared by init, since ids from an earlier source say nothing about the next one.
    QHash<QString, int> ids;    // source rows by a name of the test's
    // Numbers the folders within the shared sandbox: the first test gets zdroj1 and cil1, the
    // second zdroj2 and cil2, so no test meets files left by another.
    int round = 0;

    QString destFolder() const { return titleFolder + QLatin1Char('/'); }

    QStringList dest(const QString &sql)
    {
        // One string per row, with columns joined by a bar, as in "2|Druhá|3|1:20". Empty lines
        // are dropped, so no rows gives an empty list, and value(0) on that is an empty string.
        return readBack(sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Goes through the open title's insertItem but hands it the source connection, so the row
    // lands in the source file. A title must therefore be open already, which is why init opens
    // the window before it calls buildSource.
    int addItem(QSqlDatabase &db, const QString &key, int pageId, const QString &type, const QString &src)
    {
        vq::FileItem row;
        // Qualified so that the field of FileItemCache is the one set, whatever the plain name
        // type means in FileItem.
        row.FileItemCache::type = type;
        row.src = src;
        row.width = 40;
        row.height = 30;
        row.layer = 1;
        row.visible = true;
        const int id = vq::openTitle->insertItem(row, pageId, &db);
        // Kept under a readable key because the id is known only after the insert. A key used
        // twice would keep just the later id, hence the numbered fillers.
        ids.insert(key, id);
        return id;
    }

    // The titles of the last boxes shown: a successful import says so and
    // then shows the imported texts through their pictures, with the warning
    // of that mode.
    static QStringList importedOk()
    {
        return {QStringLiteral("Import ok"), QStringLiteral("Zobrazení textu")};
    }
    // Looks at the end of the list only, as other boxes, such as the one about existing styles,
    // may come earlier. With five boxes shown and a count of 2 it starts at index 3. With fewer
    // boxes than asked for, qMax holds the start at 0 and the shorter list fails the comparison.
    static QStringList lastTitles(const vqtest::ModalAnswerer &answers, int count)
    {
        QStringList titles;
        for (int i = qMax(0, answers.shown().size() - count); i < answers.shown().size(); ++i)
            titles << answers.shown().at(i).title;
        return titles;
    }

    // For the source file only, while buildSource has its connection open. Tests that change the
    // destination call vqtest::execSql without a connection name.
    int sql(const QString &statement, const QVariantList &values = QVariantList())
    {
        return vqtest::execSql(statement, values, QLatin1String(buildName));
    }

    // Source pages 1 to 3 and a sub-page of page 2; the items of page 2
    // come after fillers on page 1, so that no id is the same in both titles.
    void buildSource()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(buildName));
        db.setDatabaseName(sourcePath);
        QVERIFY(db.open());
        QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, name, cat_id, scale) "
                                   "values(2, 2, 1, 'Druhá', 3, '1:20');")) >= 0);
        QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, name) values(3, 3, 1, 'Třetí');")) >= 0);
        // Sub-page "a" of page 2. No test selects it by itself, so its arrival shows that it
        // travels with its master page.
        QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, master_id, sub, name) "
                                   "values(4, 4, 1, 2, 'a', 'Podstrana');")) >= 0);
        QVERIFY(sql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(2, 'Ab', '1,1;5,1');"))
                >= 0);
        // NADPIS differs only in letter case from the .Nadpis rule that init gives the
        // destination, while Novy is new there. One import thus covers both a clashing and an
        // added style.
        QVERIFY(sql(QStringLiteral("update documents set styles = ?;"),
                    {QStringLiteral("\n.NADPIS {color: red}\n.Novy {color: blue}\n")}) >= 0);
        const QString folder = QFileInfo(sourcePath).absolutePath() + QLatin1Char('/');
        // Three cases for file copying: a.png will meet a different file of that name, b.png an
        // equal one, and c.png lies in a folder other than images.
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("images/a.png"), "picture A").isEmpty());
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("images/b.png"), "picture B").isEmpty());
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("pics/c.png"), "picture C").isEmpty());
        for (int i = 0; i < 4; ++i)
            addItem(db, QStringLiteral("filler%1").arg(i), 1, QStringLiteral("rect"), QString());
        // Inserted before the items that refer to it, because the script, the OCR item, the snap
        // text and the group all need its id. If the id were 5, the script would read q.hide(5);
        // and the import would have to put the new id in its place.
        const int picture = addItem(db, QStringLiteral("picture"), 2, QStringLiteral("image"),
                                    QStringLiteral("images/a.png"));
        const int script = addItem(db, QStringLiteral("script"), 2, QStringLiteral("script"),
                                   QStringLiteral("q.hide(%1);").arg(picture));
        const int snap = addItem(db, QStringLiteral("snap"), 2, QStringLiteral("rect"), QString());
        addItem(db, QStringLiteral("missing"), 2, QStringLiteral("image"), QStringLiteral("images/none.png"));
        addItem(db, QStringLiteral("outside"), 2, QStringLiteral("image"), QStringLiteral("../../outside.png"));
        addItem(db, QStringLiteral("ocr"), 2, QStringLiteral("ocr"), QString::number(picture));
        // A picture of its own for the album, so that the album's check doesn't depend on the
        // renamed a.png.
        const int albumPicture = addItem(db, QStringLiteral("albumPicture"), 2, QStringLiteral("image"),
                                         QStringLiteral("images/b.png"));
        // The destination also gets an exercise in exc0001 in the first test, which forces this
        // one into another folder.
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("swf/user_swf/exc0001/index.html"), "<html/>").isEmpty());
        addItem(db, QStringLiteral("exercise"), 2, QStringLiteral("web"),
                QStringLiteral("swf/user_swf/exc0001/index.html"));
        // The target is given by page number. It stays 2 when source page 2 lands on page 2, and
        // has to become 1 when that page replaces page 1.
        addItem(db, QStringLiteral("jump"), 3, QStringLiteral("jump"), QStringLiteral("2"));
        addItem(db, QStringLiteral("third"), 3, QStringLiteral("image"), QStringLiteral("pics/c.png"));
        addItem(db, QStringLiteral("subRect"), 4, QStringLiteral("rect"), QString());
        // Set by a later update because the text contains the picture's id: for id 5 it is "1:5".
        QVERIFY(sql(QStringLiteral("update items set snap_accept = ? where id = ?;"),
                    {QStringLiteral("1:%1").arg(picture), snap}) >= 0);
        // The group's script names the picture as well, so ids must be rewritten in group scripts
        // as they are in script items.
        QVERIFY(vq::openTitle->createGroup({picture, script}, 2, false, false, QStringLiteral("Skupina"),
                                           QStringLiteral("q.show(%1);").arg(picture), &db) > 0);
        QVERIFY(vq::openTitle->createAlbum({albumPicture}, QStringLiteral("Album"), &db) > 0);
        db.close();
        // Qt wants no QSqlDatabase handle left when a connection is removed. Assigning an empty
        // one releases this handle; otherwise removeDatabase would warn that the connection is
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(buildName));
    }

    // The answers of one import: the file, the first dialog's mode, then the
    // page dialog's filler.
    void pushImport(vqtest::ModalAnswerer &answers, const char *mode,
                    const std::function<int(QWidget *)> &pages)
    {
        // Answers are pushed in the order in which the dialogs appear, so a test must call this
        // before it pushes the answers to later message boxes.
        answers.pushValue(sourcePath);
        // The mode is the object name of a radio button: rbEnd, rbAfter or rbRepl. The lambda
        // keeps only the pointer, which is fine for the string literals passed here. An unknown
        // name rejects the dialog, which shows as a failed comparison and not as a null access.
        answers.pushDialog([mode](QWidget *dialog) {
            QRadioButton *button = dialog->findChild<QRadioButton *>(QLatin1String(mode));
            if (!button)
                return int(QDialog::Rejected);
            button->setChecked(true);
            return int(QDialog::Accepted);
        });
        answers.pushDialog(pages);
    }

    // Returns a filler to be run later, when the page dialog is up. The lists are captured by
    // value because the callers pass temporaries that are gone by then.
    static std::function<int(QWidget *)> choosePages(const QStringList &sources, const QStringList &dests)
    {
        return [sources, dests](QWidget *dialog) {
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetSrc"));
            auto *destList = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetDest"));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            if (!list || !destList || !ok)
                return int(QDialog::Rejected);
            selectRows(list, sources);
            selectRows(destList, dests);
            // Pressing the dialog's own button runs its own handling of the selection. The result
            // is then read from the dialog and not assumed, so a selection it doesn't accept isn't
            // reported as accepted.
            ok->click();
            return static_cast<QDialog *>(dialog)->result();
        };
    }

    // Compared before and after an import to show that nothing was written beside the title, the
    // source folder included. With a title folder named cil1, "cil1/images/a.png" is left out and
    // "zdroj1/zdroj.vq" stays. The slash in the prefix keeps cil1 from also matching cil10.
    QStringList filesOutsideTitle() const
    {
        QStringList files = vqtest::filesBelow(sandbox.path());
        const QString prefix = QFileInfo(titleFolder).fileName() + QLatin1Char('/');
        // Runs backwards because removeAt shifts the later entries down; going forwards would skip
        // the one after each removal.
        for (int i = files.size() - 1; i >= 0; --i) {
            if (files.at(i).startsWith(prefix))
                files.removeAt(i);
        }
        return files;
    }

    // The template is written once by initTestCase, and init only copies it.
    QString blankPath() const { return sandbox.filePath(QStringLiteral("blank.vq")); }

private slots:
    // Making a title file uses the default connection, which the open title
    // holds later: the source titles are copies of one made first.
    void initTestCase()
    {
        QVERIFY(vqtest::makeTitleFile(blankPath(), QStringLiteral("Zdroj"), 800, 600));
    }

    void init()
    {
        ++round;
        ids.clear();
        const QString sourceFolder = sandbox.filePath(QStringLiteral("zdroj%1").arg(round));
        sourcePath = sourceFolder + QStringLiteral("/zdroj.vq");
        QVERIFY(QDir().mkpath(sourceFolder));
        QVERIFY(QFile::copy(blankPath(), sourcePath));
        QVERIFY(!vqtest::writeFileAt(sandbox.filePath(QStringLiteral("outside.png")), "outside").isEmpty());
        // Must come before buildSource, whose inserts call methods of vq::openTitle, and before
        // the styles are set.
        QVERIFY(openTitleWindow(QStringLiteral("cil%1").arg(round), QStringLiteral("Cíl")));
        buildSource();
        QVERIFY(vq::openTitle->setDocumentStyles(QStringLiteral("\n.Nadpis {color: green}\n")));
        // Saves the starting state, since the sqlite3 program reads the file and sees only what
        // has been committed.
        QVERIFY(vq::openTitle->commitChanges());
    }

    void cleanup()
    {
        // QtTest runs cleanup after a failed test too, so the title may still have pending changes
        // or may not be open at all.
        if (vq::openTitle)
            vq::openTitle->commitChanges();
        bool closed = false;
        window->closeOpenTitle(&closed);
    }

    // Pages 2 and 3 at the end: properties, letters, items with their files,
    // group, album, the ids in scripts, snap texts, jumps and OCR items, the
    // sub-page, and the style already there in another letter case.
    void importsPagesAtTheEnd()
    {
        // A different file of the picture's name, the album picture's equal
        // file, and an exercise of the title in folder 1.
        QVERIFY(!vqtest::writeFileAt(destFolder() + QStringLiteral("images/a.png"), "other").isEmpty());
        // Same bytes as the source's b.png, so the import is expected to use this file and make no
        // b-0000.png.
        QVERIFY(!vqtest::writeFileAt(destFolder() + QStringLiteral("images/b.png"), "picture B").isEmpty());
        QVERIFY(!vqtest::writeFileAt(destFolder() + QStringLiteral("swf/user_swf/exc0001/index.html"), "mine")
                     .isEmpty());
        // Makes exc0001 an exercise that the title really uses, beside the folder on disk. The
        // imported one is expected in exc0002.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                               "values(?, 'web', 0, 0, 5, 5, 1, "
                                               "'swf/user_swf/exc0001/index.html');"),
                                {vq::openTitle->activePageId()}) > 0);
        QVERIFY(vq::openTitle->commitChanges());
        // Taken after all preparation, so that any difference later comes from the import.
        const QStringList outsideBefore = filesOutsideTitle();
        const QByteArray sourceBefore = vqtest::fileSha256(sourcePath);
        // The setting must be off at the start, or the later checks that it is on would prove
        // nothing.
        QVERIFY(!vq::openTitle->txt2img());
        vqtest::ModalAnswerer answers;
        pushImport(answers, "rbEnd", choosePages({QStringLiteral("Strana 2"), QStringLiteral("Strana 3")}, {}));
        answers.push(QMessageBox::Ok);
        window->on_actionImportVQ_triggered();
        // The box quotes the source's spelling, NADPIS, although the title has Nadpis: names are
        // matched without regard to case. Novy isn't listed, as it clashes with nothing.
        QVERIFY(answers.sawText(QStringLiteral("Takto pojmenované styly už existují a zůstanou zachovány:\nNADPIS")));
        QCOMPARE(lastTitles(answers, 2), importedOk());
        // The imported texts show through their pictures from now on.
        QVERIFY(window->formAction("actionShowTextAsImages")->isChecked());
        QCOMPARE(dest(QStringLiteral("select txt2img from documents;")), QStringList{QStringLiteral("1")});

        // The conditions leave out sub-pages and the title's own first page. Page 3 has neither
        // cat_id nor scale, and the two empty columns show as the trailing bars.
        QCOMPARE(dest(QStringLiteral("select ord, name, cat_id, scale from pages "
                                     "where (sub is null or sub = '') and ord > 1 order by ord;")),
                 (QStringList{QStringLiteral("2|Druhá|3|1:20"), QStringLiteral("3|Třetí||")}));
        // Pages are looked up by position because their new ids aren't known in advance.
        const QString page2 = dest(QStringLiteral("select id from pages where ord = 2;")).value(0);
        const QString page3 = dest(QStringLiteral("select id from pages where ord = 3;")).value(0);
        QCOMPARE(dest(QStringLiteral("select letters, coords from letter_coords where pg_id = %1;").arg(page2)),
                 QStringList{QStringLiteral("Ab|1,1;5,1")});
        // The copy gets a new name since a.png is taken by other content. Its id must differ from
        // the source's: if the two were equal, a script copied without rewriting would pass the
        // checks that follow.
        const QString picture =
            dest(QStringLiteral("select id from items where src = 'images/a-0000.png' and pg_id = %1;").arg(page2))
                .value(0);
        QVERIFY(!picture.isEmpty() && picture.toInt() != ids.value(QStringLiteral("picture")));
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'script' and pg_id = %1;").arg(page2)),
                 QStringList{QStringLiteral("q.hide(%1);").arg(picture)});
        QCOMPARE(dest(QStringLiteral("select snap_accept from items where type = 'rect' and pg_id = %1;").arg(page2)),
                 QStringList{QStringLiteral("1:%1").arg(picture)});
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'ocr';")), QStringList{picture});
        QCOMPARE(dest(QStringLiteral("select name, script from item_groups;")),
                 QStringList{QStringLiteral("Skupina|q.show(%1);").arg(picture)});
        QCOMPARE(dest(QStringLiteral("select a.name, i.src from photo_albums a join items i on i.album_id = a.id;")),
                 QStringList{QStringLiteral("Album|images/b.png")});
        // Pictures without a file in the source, or outside it, stay behind.
        QCOMPARE(dest(QStringLiteral("select count(*) from items where src in ('images/none.png', "
                                     "'../../outside.png');")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'jump' and pg_id = %1;").arg(page3)),
                 QStringList{QStringLiteral("2")});
        // The sub-page must hang on the new id of page 2 and bring its own item along.
        QCOMPARE(dest(QStringLiteral("select p.sub, i.type from pages p join items i on i.pg_id = p.id "
                                     "where p.master_id = %1;").arg(page2)),
                 QStringList{QStringLiteral("a|rect")});
        // Compared as one text, because dest() would drop the blank line between the rules. The
        // title's green Nadpis wins, the red NADPIS is left out and Novy is appended.
        QCOMPARE(readBack(QStringLiteral("select styles from documents;")),
                 QStringLiteral(".Nadpis {color: green}\n\n.Novy {color: blue}"));
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("images/a-0000.png")), QByteArray("picture A"));
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("images/a.png")), QByteArray("other"));
        QVERIFY(!QFileInfo::exists(destFolder() + QStringLiteral("images/b-0000.png")));
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'web' and pg_id = %1;").arg(page2)),
                 QStringList{QStringLiteral("swf/user_swf/exc0002/index.html")});
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("swf/user_swf/exc0002/index.html")),
                 QByteArray("<html/>"));
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("swf/user_swf/exc0001/index.html")),
                 QByteArray("mine"));
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("pics/c.png")), QByteArray("picture C"));
        QCOMPARE(filesOutsideTitle(), outsideBefore);
        // The other title is only read.
        QCOMPARE(vqtest::fileSha256(sourcePath), sourceBefore);
    }

    // Replacing pages pairs both sides in ascending ord whatever was chosen
    // first; items of other users stay on the replaced page.
    void replacesChosenPages()
    {
        QVERIFY(vq::openTitle->insertPage(1) > 0);
        QVERIFY(vq::openTitle->insertPage(2) > 0);
        // The id is kept because replacing changes the page's contents but not its row: the
        // queries below still find the page under it.
        const int first = vq::VarnelFile::readPageIdByOrd(1);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                               "created_by, name) values(?, 'rect', 0, 0, 5, 5, 1, 'cizi', 'cizí');"),
                                {first}) > 0);
        // The counterpart to the item by cizi: this one belongs to ucitel and has to disappear
        // with the old contents.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                               "created_by, name) values(?, 'rect', 0, 0, 5, 5, 1, 'ucitel', 'moje');"),
                                {first}) > 0);
        QVERIFY(vq::openTitle->commitChanges());
        vqtest::ModalAnswerer answers;
        // Source pages 2 and 3 meet destination pages 1 and 3, so 2 goes to 1 and 3 goes to 3.
        // Page 2 isn't chosen and must keep its empty name.
        pushImport(answers, "rbRepl",
                   choosePages({QStringLiteral("Strana 3"), QStringLiteral("Strana 2")},
                               {QStringLiteral("Strana 3"), QStringLiteral("Strana 1")}));
        answers.push(QMessageBox::Ok);
        window->on_actionImportVQ_triggered();
        QCOMPARE(lastTitles(answers, 2), importedOk());
        QCOMPARE(dest(QStringLiteral("select ord, name from pages where sub is null or sub = '' order by ord;")),
                 (QStringList{QStringLiteral("1|Druhá"), QStringLiteral("2|"), QStringLiteral("3|Třetí")}));
        // The imported items were made without a name, so the filter leaves just the two added
        // above, of which only the foreign one may remain.
        QCOMPARE(dest(QStringLiteral("select name from items where pg_id = %1 and name <> '' order by id;")
                          .arg(first)),
                 QStringList{QStringLiteral("cizí")});
        // The jump to source page 2 leads to the page that took its place.
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'jump';")), QStringList{QStringLiteral("1")});
        QCOMPARE(dest(QStringLiteral("select count(*) from pages where master_id = %1;").arg(first)),
                 QStringList{QStringLiteral("1")});
    }

    // After the current page: a shown sub-page counts as its master page.
    void insertsAfterTheCurrentPage()
    {
        QVERIFY(vq::openTitle->insertPage(1) > 0);
        // The name makes the page recognisable once it has moved from 2 to 3.
        vqtest::execSql(QStringLiteral("update pages set name = 'Stará' where ord = 2;"));
        const int sub = vq::openTitle->insertSubPage(vq::VarnelFile::readPageIdByOrd(1));
        QVERIFY(sub > 0);
        // The import starts with the sub-page of page 1 on show. The new page must then follow
        // page 1, between it and Stará.
        QVERIFY(vq::openTitle->setActivePage(sub) >= 0);
        vqtest::ModalAnswerer answers;
        pushImport(answers, "rbAfter", choosePages({QStringLiteral("Strana 3")}, {}));
        answers.push(QMessageBox::Ok);
        window->on_actionImportVQ_triggered();
        QCOMPARE(lastTitles(answers, 2), importedOk());
        QCOMPARE(dest(QStringLiteral("select ord, name from pages where sub is null or sub = '' order by ord;")),
                 (QStringList{QStringLiteral("1|"), QStringLiteral("2|Třetí"), QStringLiteral("3|Stará")}));
    }

    // "Zpět" brings the first dialog back with the same file and mode;
    // cancelling it then ends the import quietly.
    void backReturnsToTheFirstDialog()
    {
        vqtest::ModalAnswerer answers;
        // The step back comes from clicking butBack. The returned code is the same as for a
        // cancel, yet the first dialog has to appear again.
        pushImport(answers, "rbAfter", [](QWidget *dialog) {
            auto *back = dialog->findChild<QPushButton *>(QStringLiteral("butBack"));
            if (back)
                back->click();
            return int(QDialog::Rejected);
        });
        QString shownFile;
        bool afterChecked = false;
        // Captures the locals by reference, which holds because the action returns before they go
        // out of scope. Rejecting here is the cancel that ends the import.
        answers.pushDialog([&](QWidget *dialog) {
            dialog->show();
            shownFile = dialog->findChild<QLineEdit *>(QStringLiteral("fileName"))->text();
            afterChecked = dialog->findChild<QRadioButton *>(QStringLiteral("rbAfter"))->isChecked();
            dialog->hide();
            return int(QDialog::Rejected);
        });
        window->on_actionImportVQ_triggered();
        QCOMPARE(shownFile, QStringLiteral("zdroj.vq"));
        QVERIFY(afterChecked);
        // File chooser, first dialog, page dialog, first dialog again: the file isn't asked for a
        // second time. The last entry being a dialog shows that no message box followed the
        // cancel.
        QCOMPARE(answers.shown().size(), 4);
        QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    }

    // A copy that fails on the second page shows the copier's message and
    // leaves the title as it was: its dump after a save is the one before.
    void failedImportLeavesTitleAsItWas()
    {
        // A plain file named pics stands where the folder for pics/c.png is needed. That picture
        // belongs to source page 3, so the failure comes when page 2 has already been copied and
        // there is work to undo.
        QVERIFY(!vqtest::writeFileAt(destFolder() + QStringLiteral("pics"), "in the way").isEmpty());
        const QString before = vqtest::sqliteCli(titlePath, QStringLiteral(".dump")).out;
        // Without this, two dumps that both came out empty would count as equal.
        QVERIFY(!before.isEmpty());
        const int activePage = vq::openTitle->activePageId();
        vqtest::ModalAnswerer answers;
        pushImport(answers, "rbEnd", choosePages({QStringLiteral("Strana 2"), QStringLiteral("Strana 3")}, {}));
        answers.push(QMessageBox::Ok);
        window->on_actionImportVQ_triggered();
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba importu"));
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nepodařilo se zkopírovat soubor pics/c.png\n")),
                 qPrintable(answers.last().text));
        // Saving writes out whatever the failed import might have left pending, so a leftover row
        // would show up in the second dump.
        trigger("actionSave");
        QCOMPARE(vqtest::sqliteCli(titlePath, QStringLiteral(".dump")).out, before);
        QCOMPARE(vq::openTitle->pageCount(), 1);
        // The page shown is the one shown before, read again.
        QCOMPARE(vq::openTitle->activePageId(), activePage);
        QCOMPARE(window->varnelScene()->pageId(), activePage);
    }
    // The dialogs as a user meets them, answered with keys sent by xdotool:
    // the path typed into the file chooser, Enter in each dialog after.
    void importsThroughTheRealDialogs()
    {
        // Replaces the .Nadpis rule from init. With no clashing name the box about existing styles
        // stays away, and the expected list has exactly five titles.
        QVERIFY(vq::openTitle->setDocumentStyles(QStringLiteral("\n.Jiny {color: green}\n")));
        QVERIFY(vq::openTitle->commitChanges());
        QStringList seen;
        QString problem;
        // A QPointer turns null when its dialog is destroyed, so a later dialog created at the
        // same address isn't taken for one already answered.
        QPointer<QWidget> answered;
        // Keeps a second timer tick from starting on a dialog while an earlier tick is still at
        // work, should events be processed during the xdotool calls.
        bool busy = false;
        QTimer driver;
        driver.setInterval(200);
        // The action blocks in the event loops of its dialogs, and the timer keeps firing inside
        // them. Each tick handles at most one dialog, and nothing more is sent once a problem has
        // been noted.
        connect(&driver, &QTimer::timeout, this, [&]() {
            QWidget *modal = QApplication::activeModalWidget();
            if (busy || !modal || !modal->isVisible() || modal == answered.data() || !problem.isEmpty())
                return;
            busy = true;
            answered = modal;
            seen.append(modal->windowTitle());
            const auto clickOn = [&problem](QWidget *widget) {
                // xdotool works in screen coordinates, hence the mapping of the widget's centre.
                // With --sync the click waits until the pointer has arrived.
                const QPoint at = widget->mapToGlobal(widget->rect().center());
                vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                               &problem);
            };
            // fileNameEdit is the name field of Qt's own file dialog and tells the chooser from
            // the other dialogs. The click gives it the focus before the path is typed.
            if (auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                clickOn(edit);
                vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), sourcePath},
                               &problem);
                vqtest::runXdo({QStringLiteral("key"), QStringLiteral("Return")}, &problem);
            } else {
                for (QPushButton *button : modal->findChildren<QPushButton *>()) {
                    // The ampersand marks a keyboard shortcut, so "&OK" has to count as "OK". It
                    // is removed from a copy of the text, and the button keeps its label.
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
                        clickOn(button);
                        break;
                    }
                }
            }
            busy = false;
        });
        driver.start();
        window->on_actionImportVQ_triggered();
        driver.stop();
        // Checked first, so that an xdotool failure is reported as such and not as a list of
        // missing titles.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(seen, (QStringList{QStringLiteral("Zvol vstupní soubor VQ"), QStringLiteral("Import souboru VQ"),
                                    QStringLiteral("Výběr importovaných stran"), QStringLiteral("Import ok"),
                                    QStringLiteral("Zobrazení textu")}));
        QCOMPARE(dest(QStringLiteral("select ord, name from pages where sub is null or sub = '' order by ord;")),
                 (QStringList{QStringLiteral("1|"), QStringLiteral("2|"), QStringLiteral("3|Druhá"),
                              QStringLiteral("4|Třetí")}));
    }
};

// Supplies main() with the application object and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstImportVq)
#include "tst_importvq.moc"
