// The region action table "Výběr položky" on a page of the demo title whose
// items each test lays out itself: rows and separators, group, combination
// and sound rows, choosing, the type filter, the cycle label, jump texts and
// the action list written on OK.
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapDialog2Dialog.h"
#include "imagemap/ImageMapDialog2Row.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "ui_ImageMapDialog2Dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QMargins>
#include <QtTest>

#include "templates/common/CenterWidget.h"

using Actions = QList<vq::ImageMapAction>;
Q_DECLARE_METATYPE(Actions)


// The frame a window manager puts around a window, as a table column.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Gives a list as pairs of id and group in list order, so one QCOMPARE checks content, order and
// repeats at once: {7, 1} followed by {12, 2} reads "(7,1) (12,2)". An empty list gives an empty
// string.
QString describeActions(const Actions &list)
{
    QStringList parts;
    for (const vq::ImageMapAction &a : list)
        parts << QStringLiteral("(%1,%2)").arg(a.id).arg(a.group);
    return parts.join(QLatin1Char(' '));
}

// Takes the index of an entry in rowList(), not a row of the model: separators lie between
// entries, so entry 2 is model row 4. The choice button sits in column 0 inside a CenterWidget and
// is reached through that holder. A missing holder or button counts as not checked.
bool buttonChecked(vq::ImageMapDialog2Dialog &dialog, int row)
{
    auto *holder = qobject_cast<vq::CenterWidget *>(
        dialog.table()->indexWidget(dialog.table()->model()->index(2 * row, 0)));
    auto *button = holder ? qobject_cast<QAbstractButton *>(holder->widget()) : nullptr;
    return button && button->isChecked();
}

} // namespace

// The tests share one title, opened once, and work on its active page. Each test lays out its
// items with insertRow() first and builds the dialog afterwards, because the rows are read from
// rowList() as soon as the constructor returns.
class TstImageMapDialog2 : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The demo title is built in a temporary folder by an external
    // tool and then opened in the main window. If a check here fails, Qt Test runs none of the
    // test functions, so they can use vq::openTitle without testing it for null.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
        QProcess tool;
        tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
        // A tool that could not be started also ends up here, since waitForFinished() returns
        // false for a process that is not running. The exit status is checked next to the exit
        // code, because the code means nothing after a crash.
        QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
        answers.reset(new vqtest::ModalAnswerer);
        vq::setCurrentUser(vq::UserCredentials());
        vq::MainWindow *window = vq::MainWindow::instance();
        // The same login that insertRow() writes to created_by, so the items belong to the current
        // user.
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
        // insertRow() puts its items on the active page, so a title without one would leave the
        // tests nothing to work on.
        QVERIFY(vq::openTitle && vq::openTitle->activePageId() > 0);
    }

    // Qt Test calls this before each test function and before each data row of one. Emptying the
    // page makes row counts and positions depend on the current test alone, and clearing the
    // answers keeps a value queued by one test from reaching a dialog of the next.
    void init()
    {
        answers->clear();
        QSqlQuery query;
        query.prepare(QStringLiteral("delete from items where pg_id = ?"));
        query.addBindValue(vq::openTitle->activePageId());
        QVERIFY(query.exec());
    }

    // Three items give three entries and two separators.
    void rowsAndSeparators()
    {
        const int image = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"));
        const int sound = insertRow(QStringLiteral("audio"), QStringLiteral("sounds/s.mp3"));
        const int script = insertRow(QStringLiteral("script"), QStringLiteral("q.next();"), 0, QStringLiteral("Dál"));
        // The list is both input and output: its entries decide which rows start checked, and OK
        // writes the new choice back into it.
        Actions actions{{image, 0}};
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 1, false, false, true, 0);
        QTableView *table = dialog.table();
        // With n entries the model has 2n - 1 rows, here 2 * 3 - 1 = 5. Even rows are entries 32
        // pixels high, odd rows are separators 10 pixels high, and there is no separator after the
        // last entry.
        QCOMPARE(table->model()->rowCount(), 5);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(table->rowHeight(r), r % 2 ? 10 : 32);
        QCOMPARE(dialog.rowList().at(0)->id, image);
        // An item without a name is captioned by its type alone; a named one has its name in front
        // of the type, as the script below shows.
        QCOMPARE(dialog.rowList().at(1)->caption, QStringLiteral("Zvuk"));
        QCOMPARE(dialog.rowList().at(2)->caption, QStringLiteral("Dál - Skript"));
        QCOMPARE(dialog.rowList().at(2)->id, script);
        QVERIFY(buttonChecked(dialog, 0));
        QVERIFY(!buttonChecked(dialog, 1));
        // Another single row replaces the choice; clicking the checked one keeps it.
        dialog.on_tableView_clicked(table->model()->index(2, 0));
        dialog.on_tableView_clicked(table->model()->index(2, 0));
        QVERIFY(buttonChecked(dialog, 1));
        QVERIFY(!buttonChecked(dialog, 0));
        // A click on a choice button is the table's: the button never toggles
        // by itself.
        dialog.show();
        auto *holder = qobject_cast<vq::CenterWidget *>(table->indexWidget(table->model()->index(4, 0)));
        QVERIFY(holder);
        QTest::mouseClick(holder->widget(), Qt::LeftButton);
        QVERIFY(buttonChecked(dialog, 2));
        QVERIFY(!buttonChecked(dialog, 1));
        QTest::mouseClick(holder->widget(), Qt::LeftButton);
        QVERIFY(buttonChecked(dialog, 2));
        // The script row is checked at this point. Choosing the sound again makes OK write an item
        // other than the image the list started with, which proves that the list was rewritten.
        dialog.on_tableView_clicked(table->model()->index(2, 0));
        dialog.on_butOK_clicked();
        QCOMPARE(describeActions(actions), QStringLiteral("(%1,0)").arg(sound));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ui->label->text(), QStringLiteral("Oblast sestává z 1 cyklu."));
    }

    // The rows cover the changes in the wording: no text for 0, the singular for 1, "ze" with the
    // plural at 2 and 4, and "z" with the plural from 5.
    void cycleLabel_data()
    {
        QTest::addColumn<int>("cycles");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("Oblast sestává z 1 cyklu.");
        QTest::newRow("two") << 2 << QStringLiteral("Oblast sestává ze 2 cyklů.");
        QTest::newRow("four") << 4 << QStringLiteral("Oblast sestává ze 4 cyklů.");
        QTest::newRow("five") << 5 << QStringLiteral("Oblast sestává z 5 cyklů.");
    }
    void cycleLabel()
    {
        QFETCH(int, cycles);
        QFETCH(QString, text);
        Actions actions;
        vq::ImageMapDialog2Dialog dialog(&actions, {}, cycles, true, false, false, 0);
        QCOMPARE(dialog.ui->label->text(), text);
        // init() has emptied the page and no choice lists are given, so there is no row at all,
        // and OK must cope with that and leave the list empty.
        QCOMPARE(dialog.table()->model()->rowCount(), 0);
        dialog.on_butOK_clicked();
        QVERIFY(actions.isEmpty());
    }

    // A group row never carries a sound; the type filter "Skupina" shows
    // group rows only; the sound shows in column 5 of single rows.
    void groupsAndSounds()
    {
        const int a = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"), 7);
        const int b = insertRow(QStringLiteral("image"), QStringLiteral("images/b.png"), 7);
        const int sound = insertRow(QStringLiteral("audio"), QStringLiteral("sounds/s.mp3"));
        // The second number tells what the first one means: with 1 it is a group_id, here the 7
        // shared by both pictures, and with 2 it is a sound that goes along with the choice. A
        // plainly chosen item has 0, even when it is an audio item.
        Actions actions{{7, 1}, {sound, 2}};
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 0, false, false, true, 0);
        // Two pictures and the sound give three single rows, and the group they form adds a fourth
        // after them. Entry 3 is therefore model row 6, which is used below.
        QCOMPARE(dialog.rowList().size(), 4);
        const vq::ImageMapDialog2Row *group = dialog.rowList().last();
        QCOMPARE(group->kind, QStringLiteral("group"));
        QCOMPARE(group->itemIds, (QList<int>{a, b}));
        QVERIFY(group->checked);
        QCOMPARE(group->soundId, 0);
        QCOMPARE(dialog.table()->model()->index(6, 2).data().toString(), QStringLiteral("Skupina"));
        // The group row shows with the separator above it.
        dialog.ui->cbType->setCurrentIndex(dialog.ui->cbType->findText(QStringLiteral("Skupina")));
        // Seven model rows: 0 to 4 hold the three single entries and the separators between them
        // and are hidden. Row 5 is the separator above the group and row 6 the group itself.
        for (int r = 0; r < 7; ++r)
            QVERIFY2(dialog.table()->isRowHidden(r) == (r < 5), qPrintable(QString::number(r)));
        dialog.on_butOK_clicked();
        // The sound that came in with the list is gone, because the checked row is a group and its
        // soundId is 0.
        QCOMPARE(describeActions(actions), QStringLiteral("(7,1)"));

        // The same sound beside a single picture is kept: it is attached to the checked row, shown
        // there and written back behind the item.
        Actions single{{a, 0}, {sound, 2}};
        vq::ImageMapDialog2Dialog withSound(&single, {}, 0, false, false, true, 0);
        QCOMPARE(withSound.rowList().first()->soundId, sound);
        QCOMPARE(withSound.table()->model()->index(0, 5).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("%1 - sounds/s.mp3").arg(sound));
        QVERIFY(!withSound.soundPixmap(0).isNull());
        // Model row 2 is the second picture. It is not checked, so the sound of the list is not
        // attached to it.
        QVERIFY(withSound.table()->model()->index(2, 5).data(Qt::ToolTipRole).isNull());
        withSound.on_butOK_clicked();
        QCOMPARE(describeActions(single), QStringLiteral("(%1,0) (%2,2)").arg(a).arg(sound));
    }

    // A picture with its SVG text over it and the region's own combination:
    // both checked, OK writes the union once, each sound once.
    void combinations()
    {
        // The picture and the web item take the same default place, 120 x 80 at (100, 50), with
        // the web item one layer higher, so it covers the picture exactly. The third item starts
        // at 500, far beyond the right edge of the others at 220, and so takes no part in that
        // overlap.
        const int picture = insertRow(QStringLiteral("image"), QStringLiteral("images/p.png"), 0, QString(), 1);
        const int text = insertRow(QStringLiteral("web"), QStringLiteral("swf/t1/index.html"), 0, QString(), 2);
        const int other = insertRow(QStringLiteral("image"), QStringLiteral("images/x.png"), 0, QString(), 1, 500);
        const int sound = insertRow(QStringLiteral("audio"), QStringLiteral("sounds/s.mp3"));
        // The folder named in the src of the web item, beside the title file. SVGTEXT is written
        // there before the dialog is built, because the combination rows are already present when
        // the constructor returns.
        const QString exerciseFolder = QFileInfo(path).absolutePath() + QStringLiteral("/swf/t1");
        QVERIFY(QDir().mkpath(exerciseFolder));
        QFile svg(exerciseFolder + QStringLiteral("/SVGTEXT"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>A</text></svg>");
        svg.close();
        Actions actions{{picture, 0}, {text, 0}, {other, 0}, {sound, 2}};
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 0, false, false, true, 0);
        // Collects the positions in rowList(), which have to be doubled for the model: a
        // combination at entry 4 is clicked in model row 8.
        QList<int> cuts;
        for (int i = 0; i < dialog.rowList().size(); ++i)
            if (dialog.rowList().at(i)->kind == QLatin1String("cut"))
                cuts << i;
        QCOMPARE(cuts.size(), 2);
        QVERIFY(buttonChecked(dialog, cuts.at(0)) && buttonChecked(dialog, cuts.at(1)));
        // The lower layer comes first in the combination, the text over it second.
        QCOMPARE(dialog.rowList().at(cuts.at(0))->itemIds, (QList<int>{picture, text}));
        QCOMPARE(dialog.table()->model()->index(2 * cuts.at(0), 2).data().toString(), QStringLiteral("Výřez"));
        // A second combination click toggles it; a single row then replaces both.
        dialog.on_tableView_clicked(dialog.table()->model()->index(2 * cuts.at(1), 0));
        QVERIFY(!buttonChecked(dialog, cuts.at(1)));
        dialog.on_tableView_clicked(dialog.table()->model()->index(2 * cuts.at(1), 0));
        QVERIFY(buttonChecked(dialog, cuts.at(1)));
        dialog.on_butOK_clicked();
        // The order shows how the union is built. The first combination gives the picture, the
        // text and the sound; the second adds only the item still missing. The sound therefore
        // stands before the third item, although it was last in the list passed in.
        QCOMPARE(describeActions(actions),
                 QStringLiteral("(%1,0) (%2,0) (%3,2) (%4,0)").arg(picture).arg(text).arg(sound).arg(other));

        // Without editor mode there are no combinations.
        Actions plain{{picture, 0}, {text, 0}};
        // The same picture and text that formed a combination above, with only the editor flag
        // turned off among the mode flags.
        vq::ImageMapDialog2Dialog game(&plain, {}, 1, false, false, false, 0);
        for (const vq::ImageMapDialog2Row *row : game.rowList())
            QVERIFY(row->kind != QLatin1String("cut"));
    }

    // Sound-only mode: the audio items after the empty row, which is checked
    // when no sound of the page is chosen and writes an empty list.
    void soundOnly_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("no sound chosen") << false;
        QTest::newRow("sound chosen") << true;
    }
    void soundOnly()
    {
        QFETCH(bool, current);
        insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"));
        const int sound = insertRow(QStringLiteral("audio"), QStringLiteral("sounds/s.mp3"), 0, QStringLiteral("Gong"));
        Actions actions;
        if (current)
            actions << vq::ImageMapAction{sound, 0};
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 0, false, true, false, 0);
        // The picture on the page gets no row here: the two entries are the empty row and the
        // audio item.
        QCOMPARE(dialog.rowList().size(), 2);
        QCOMPARE(dialog.rowList().first()->kind, QString());
        QCOMPARE(dialog.rowList().at(1)->caption, QStringLiteral("Gong"));
        QVERIFY(dialog.ui->cbType->isHidden());
        QVERIFY(dialog.table()->isColumnHidden(3));
        // Exactly one of the two rows starts checked. An empty list selects the empty row, a list
        // with the sound selects the sound.
        QCOMPARE(buttonChecked(dialog, 0), !current);
        QCOMPARE(buttonChecked(dialog, 1), current);
        // In the first data row this clicks the row already checked, which keeps it; in the second
        // it takes the choice away from the sound. Both must end with an empty list.
        dialog.on_tableView_clicked(dialog.table()->model()->index(0, 0));
        dialog.on_butOK_clicked();
        QVERIFY(actions.isEmpty());
    }

    // Choose mode offers exactly the given lists.
    void chooseMode()
    {
        const int a = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"));
        const int b = insertRow(QStringLiteral("image"), QStringLiteral("images/b.png"));
        Actions actions;
        // Two lists give two rows, one with a single picture and one with both. They overlap in
        // the first picture, so a row stands for its whole list and not for an item.
        vq::ImageMapDialog2Dialog dialog(&actions, {{{a, 0}}, {{a, 0}, {b, 0}}}, 0, false, false, true, 0);
        QCOMPARE(dialog.rowList().size(), 2);
        // Model row 2 is the second list. Clicking the first list afterwards must uncheck it,
        // since the choice here is exclusive.
        dialog.on_tableView_clicked(dialog.table()->model()->index(2, 0));
        dialog.on_tableView_clicked(dialog.table()->model()->index(0, 0));
        QVERIFY(buttonChecked(dialog, 0));
        QVERIFY(!buttonChecked(dialog, 1));
        dialog.on_butOK_clicked();
        QCOMPARE(describeActions(actions), QStringLiteral("(%1,0)").arg(a));
    }

    // Previews are 32 pixels high and follow a changed item when the main
    // window announces it.
    void previewsFollowItems()
    {
        // The time in the name makes sure that no picture of this name exists yet, so the first
        // preview cannot come from an earlier file or a cached pixmap.
        const QString name = QStringLiteral("images/late%1.png").arg(QDateTime::currentMSecsSinceEpoch());
        const int id = insertRow(QStringLiteral("image"), name);
        Actions actions;
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 0, false, false, true, 0);
        const QPixmap before = dialog.previewPixmap(0);
        // Without a file the preview may be missing or be a 48 x 32 placeholder. Both differ in
        // width from the picture saved below.
        QVERIFY(before.isNull() || before.size() == QSize(48, 32));
        const QString file = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QImage picture(60, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file));
        // Emitted by hand after the file is written; the dialog is not rebuilt, so the new preview
        // can only come from its reaction to this signal.
        vq::MainWindow::instance()->itemInfoChanged(id, false, name, QString());
        const QPixmap after = dialog.previewPixmap(0);
        QCOMPARE(after.height(), 32);
        // The picture is scaled to the height of 32 with its proportions kept: 60 * 32 / 20 = 96.
        QCOMPARE(after.width(), 96);
    }

    // A picture inserted from the dialog becomes the chosen row and stays in
    // the title hidden, also when the dialog is then cancelled; a cancelled
    // file choice inserts nothing.
    void insertFromDialog()
    {
        const int a = insertRow(QStringLiteral("image"), QStringLiteral("images/a.png"));
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("new.png"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(file));
        Actions actions{{a, 0}};
        vq::ImageMapDialog2Dialog dialog(&actions, {}, 0, false, false, true, 0);
        // No value has been queued, so the file choice ends as cancelled and the row count stays
        // at 1.
        dialog.insImageItem();
        QCOMPARE(dialog.rowList().size(), 1);
        // Must be queued before the call, because insImageItem() does not return until the file
        // choice has been answered.
        answers->pushValue(file);
        dialog.insImageItem();
        QCOMPARE(dialog.rowList().size(), 2);
        const vq::ImageMapDialog2Row *added = dialog.rowList().last();
        QVERIFY(added->id > a);
        QVERIFY(buttonChecked(dialog, 1));
        QVERIFY(!buttonChecked(dialog, 0));
        QCOMPARE(dialog.table()->model()->rowCount(), 3);
        // Closing without OK leaves the passed list as it was, although the new row was the
        // checked one. The item itself stays in the title, which the query below confirms.
        dialog.close();
        QCOMPARE(describeActions(actions), QStringLiteral("(%1,0)").arg(a));
        QVERIFY(vq::openTitle->commitChanges());
        QSqlQuery query;
        query.prepare(QStringLiteral("select hidden from items where id = ?"));
        query.addBindValue(added->id);
        QVERIFY(query.exec() && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    void jumpTexts_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("text");
        QTest::newRow("previous") << "-1" << QStringLiteral("Skok na předchozí stranu");
        QTest::newRow("not a number") << "x" << QStringLiteral("Skok");
        // Qt Test can call a _data function without initTestCase(), for instance to list the data
        // tags, and then no title is open. The number shown counts from the start page: with a
        // start page of 5, page 3 is shown as 5 + 2 = 7.
        const int start = vq::openTitle ? vq::openTitle->document().startPage : 1;
        QTest::newRow("page 3") << "3" << QStringLiteral("Skok na stranu %1").arg(start + 2);
    }
    void jumpTexts()
    {
        QFETCH(QString, src);
        QFETCH(QString, text);
        // The expected page numbers are stated for a title with dblPg off, so this is checked
        // before they are compared.
        QVERIFY(!vq::openTitle->document().dblPg);
        QCOMPARE(vq::ImageMapDialog2Dialog::jumpText(src), text);
    }

    // The table fills the free height of the screen with its frame, the
    // title bar included, and stays inside the free area.
    void filledGeometry_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("filled");
        const QRect screen(0, 0, 1600, 1000);
        // Left, top, right and bottom. With this frame the height inside a screen of 1000 is 1000
        // - 26 - 4 = 970, and the top moves down to 26 so that the title bar stays in sight.
        const QMargins titleBar(4, 26, 4, 4);
        QTest::newRow("no frame") << QRect(225, 175, 800, 600) << QMargins() << screen << QRect(225, 0, 800, 1000);
        QTest::newRow("title bar") << QRect(225, 175, 800, 600) << titleBar << screen << QRect(225, 26, 800, 970);
        QTest::newRow("panel at the top") << QRect(225, 175, 800, 600) << titleBar << QRect(0, 40, 1600, 960)
                                          << QRect(225, 66, 800, 930);
        // The window is moved left until its right frame touches the edge: 1600 - 800 - 4 = 796.
        QTest::newRow("past the right edge") << QRect(1000, 100, 800, 600) << titleBar << screen
                                             << QRect(796, 26, 800, 970);
        QTest::newRow("past the left edge") << QRect(-50, 100, 800, 600) << titleBar << screen
                                            << QRect(4, 26, 800, 970);
        // The width is never reduced. When 800 does not fit into 700, the left edge wins and x is
        // 4, the width of the left frame.
        QTest::newRow("wider than the screen") << QRect(100, 100, 800, 600) << titleBar << QRect(0, 0, 700, 500)
                                               << QRect(4, 26, 800, 470);
    }

    void filledGeometry()
    {
        QFETCH(QRect, geometry);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, filled);
        QCOMPARE(vq::ImageMapDialog2Dialog::filledGeometry(geometry, frame, available), filled);
    }

private:
    // Adds an item to the active page and returns its id, or -1 after a warning. QVERIFY cannot be
    // used here, since it returns without a value. Place and size are fixed at 120 x 80 with top
    // 50; only left and layer vary, which is enough to make items overlap or stand apart.
    int insertRow(const QString &type, const QString &src, int group = 0, const QString &name = QString(),
                  int layer = 1, int left = 100)
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, group_id, type, left, top, width, height, layer, region, "
                                     "src, name, created_by) values(?, ?, ?, ?, 50, 120, 80, ?, '', ?, ?, 'ucitel')"));
        query.addBindValue(vq::openTitle->activePageId());
        // Group 0 is stored as NULL, so items without a group do not come to share a group
        // numbered 0.
        query.addBindValue(group > 0 ? QVariant(group) : QVariant(QVariant::Int));
        query.addBindValue(type);
        query.addBindValue(left);
        query.addBindValue(layer);
        query.addBindValue(src);
        query.addBindValue(name);
        if (!query.exec()) {
            qWarning("%s", qPrintable(query.lastError().text()));
            return -1;
        }
        return query.lastInsertId().toInt();
    }

    QTemporaryDir folder;
    QString path;
    // Answers the modal dialogs the tested code opens. It is made in initTestCase() before the
    // title is opened and is shared by the tests.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

// Creates the QApplication the widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstImageMapDialog2)
#include "tst_imagemapdialog2.moc"
