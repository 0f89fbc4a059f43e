// The path-planning configurator without a display: the file it writes for
// a new exercise, its reading of files of every shape, the grids' cell
// operations, the right click on a palette, a folder it cannot write into
// and pictures named outside the title.
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"

#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"

#include "ConfiguratorAnswer.h"
#include "LockedFolder.h"
#include "ConfiguratorRefusal.h"
#include "ModalAnswerer.h"
#include "Tmpl22NewFile.h"
#include "WaitUntil.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// Replaces whatever the file held. A short write counts as a failure just as a file that does not
// open does. The file is closed on return, so a dialog or page may read it straight away.
bool tmpl22WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One plain colour is enough, since the tests tell pictures apart by file name. The format is
// given explicitly and does not depend on the file's suffix.
bool tmpl22MakePng(const QString &path, const QColor &color)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG");
}

// Null when the dialog has no grid of that object name; the tests use the result unchecked.
vq::Tmpl22DialogGrid *gridOf(QWidget &dialog, const char *name)
{
    return dialog.findChild<vq::Tmpl22DialogGrid *>(QLatin1String(name));
}

// Picks out the information boxes in the order they were shown and leaves other kinds aside.
// Without one the list is empty, which is what the rows of reading() that expect no message
// compare with.
QStringList informationTexts(const vqtest::ModalAnswerer &answers)
{
    QStringList texts;
    for (const vqtest::ModalAnswerer::Shown &s : answers.shown()) {
        if (s.kind == QLatin1String("information"))
            texts << s.text;
    }
    return texts;
}

// Counts filled cells, not columns times rows, because a grid's last row may be partly empty. With
// the built-in commands alone it gives 4, with one appended from a file 5.
int commandCount(vq::Tmpl22DialogGrid *grid)
{
    int n = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->labelAt(c, r)->isEmptyCell())
                ++n;
    return n;
}

} // namespace

// Each test function works in a temporary folder of its own, so the order of the functions does
// not matter. Where a dialog is used, folder and answerer are declared before it and therefore
// outlive it.
class TestTmpl22Config : public QObject
{
    Q_OBJECT
private slots:
    void newFileByteForByte();
    // Qt Test finds a data function by the suffix _data and runs the function of the same name
    // once for each of its rows.
    void unplayableBoardIsRefused_data();
    void unplayableBoardIsRefused();
    void reading_data();
    void reading();
    void gridCells();
    void rightClickEmpties();
    void unwritableKeepsDialogOpen();
    void picturesOnlyInsideTitle();
    void playerTakesOnlyCheckedValues();
    void authorSlots();
};

void TestTmpl22Config::newFileByteForByte()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    // The window title is also how the insert test on a real display recognises this dialog.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor plánování cesty"));
    dialog.show();
    vq::Tmpl22DialogGrid *commands = gridOf(dialog, "commandList");
    QStringList names;
    // The built-in commands must be real files in the exercise folder once the dialog is shown,
    // because the saved file refers to them by name. The names are collected for the expected
    // file.
    for (int c = 0; c < 4; ++c) {
        names << commands->labelAt(c, 0)->fileName();
        QVERIFY2(QFileInfo(box.filePath(names.last())).isFile(), qPrintable(names.last()));
    }
    // OK refuses the empty board (below); the new exercise's file stays as it was.
    QVERIFY(dialog.saveConfig());
    QCOMPARE(vqtest::readFileAt(dialog.configFilePath()), vqtest::tmpl22NewExerciseFile(names));
    // Neither opening an empty folder nor saving may bring up a message box.
    QVERIFY(answers.shown().isEmpty());
}

// The pupil only steps on the author's tiles and runs the author's
// commands where the bar is locked: a board without a path, or a locked
// empty command bar, cannot be finished.
void TestTmpl22Config::unplayableBoardIsRefused_data()
{
    // Values in a row follow the order of these columns, and their types must match exactly. An
    // empty refusal marks the row in which OK has to succeed.
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("commandsLocked");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new exercise") << 0 << false
                                  << QStringLiteral("Na hrací ploše není žádná cesta. Položte, prosím, na plochu "
                                                    "dlaždice cesty ze seznamu položek.");
    // Three tiles are on the board, so the missing path cannot be the reason and the refusal must
    // come from the command bar.
    QTest::newRow("locked empty command bar")
        << 3 << true
        << QStringLiteral("Lišta příkazů je zamčená a prázdná. Vložte do ní, prosím, příkazy, nebo ji odemkněte.");
    // The same board with the bar unlocked. It shows that an empty command bar alone is no
    // obstacle.
    QTest::newRow("a path of three tiles") << 3 << false << QString();
}

void TestTmpl22Config::unplayableBoardIsRefused()
{
    QFETCH(int, tiles);
    QFETCH(bool, commandsLocked);
    QFETCH(QString, refusal);
    QTemporaryDir box;
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("t.png")), Qt::green));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    QString tile = QStringLiteral("t.png");
    // Tiles go to columns 1, 2 and 3 of the top row, so the last one is saved as x 3, the value
    // looked for below. With 0 tiles the loop does nothing and the board stays empty.
    for (int c = 0; c < tiles; ++c)
        board->setItemAt(c + 1, 0, tile, QString(), 0, QStringLiteral("path"), false, false);
    dialog.findChild<QPushButton *>(QStringLiteral("btnCommandBarLock"))->setChecked(commandsLocked);
    // The dialog is not run modally here. OK is a direct call, so its message or its result can be
    // checked on the next lines.
    dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    if (refusal.isEmpty()) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(vqtest::readFileAt(dialog.configFilePath()).contains("<item src=\"t.png\" x=\"3\" y=\"0\">"));
        // A successful OK leaves the player's script beside the configuration, not only the
        // configuration itself.
        QVERIFY(QFileInfo::exists(box.filePath(QStringLiteral("tmpl22.js"))));
        return;
    }
    // The refused rows end here. Both the texts shown and the path of the configuration go into
    // the check, along with the dialog that should have stayed as it was.
    VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, dialog.configFilePath()), refusal);
}

void TestTmpl22Config::reading_data()
{
    // body is placed inside the game element by reading(). The next six columns are the state
    // expected in the dialog, written holds pieces that toXml() must contain, and messages is the
    // complete list of information boxes. Where a body leaves something out, the defaults apply: a
    // 5 by 4 board, 0 command slots, 1 path slot and 4 commands.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("commandSlots");
    QTest::addColumn<int>("pathSlots");
    QTest::addColumn<bool>("gridLocked");
    QTest::addColumn<int>("listedCommands");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    // Elements are applied in file order. When the player is read the board still has its default
    // 5 columns, so x 7 lies outside and no player is placed, although the grid that follows makes
    // room for 8. The player is then written with zeros and no picture.
    QTest::newRow("8 x 6 grid after a player at x 7")
        << QByteArray("<level><player x=\"7\" y=\"0\" angle=\"0\" src=\"p.png\"></player>"
                      "<grid cols=\"8\" rows=\"6\" locked=\"false\"></grid></level>")
        << 8 << 6 << 0 << 1 << false << 4
        << QStringList{QStringLiteral("<player x=\"0\" y=\"0\" angle=\"0\" src=\"\"></player>")} << none;
    // The second player's x of -1 is not taken over, so column 1 remains from the first one, while
    // row 2 and angle 180 are its own. The result is a single player at 1, 2.
    QTest::newRow("two players: the second keeps the first's column")
        << QByteArray("<level><player x=\"1\" y=\"1\" angle=\"90\" src=\"p.png\"></player>"
                      "<player x=\"-1\" y=\"2\" angle=\"180\" src=\"p.png\"></player></level>")
        << 5 << 4 << 0 << 1 << false << 4
        << QStringList{QStringLiteral("<player x=\"1\" y=\"2\" angle=\"180\" src=\"p.png\"></player>")} << none;
    // Both ends of the range: 150 is cut to 99 and -2 is raised to 0, in the spin boxes as well as
    // in the written file.
    QTest::newRow("slots 150 and -2")
        << QByteArray("<level><commandBar locked=\"false\" slots=\"150\"></commandBar>"
                      "<pathBar locked=\"false\" slots=\"-2\"></pathBar></level>")
        << 5 << 4 << 99 << 0 << false << 4
        << QStringList{QStringLiteral("<commandBar locked=\"false\" slots=\"99\">"),
                       QStringLiteral("<pathBar locked=\"false\" slots=\"0\">")}
        << none;
    // Only the exact text "true" locks. "TRUE" and "1" are read as unlocked and come back as
    // false, and just the path bar stays locked.
    QTest::newRow("locked only as true")
        << QByteArray("<level><grid cols=\"5\" rows=\"4\" locked=\"TRUE\"></grid>"
                      "<commandBar locked=\"1\" slots=\"0\"></commandBar>"
                      "<pathBar locked=\"true\" slots=\"1\"></pathBar></level>")
        << 5 << 4 << 0 << 1 << false << 4
        << QStringList{QStringLiteral("<grid cols=\"5\" rows=\"4\" locked=\"false\">"),
                       QStringLiteral("<commandBar locked=\"false\""), QStringLiteral("<pathBar locked=\"true\"")}
        << none;
    // reading() leaves out the closing game tag for this body, so the search for the end of the
    // unknown element runs to the end of the file. One message is expected, and the 6 by 4 grid
    // read before it stays in force.
    QTest::newRow("unknown element without end tag")
        << QByteArray("<level><grid cols=\"6\" rows=\"4\"></grid><mystery a=\"1\"><inner></inner>") << 6 << 4 << 0
        << 1 << false << 4 << none << QStringList{QStringLiteral("Nenalezen ukončovací tag /mystery.")};
    // Of three items only the first is kept: the second has no name and the third no x. The
    // expected piece closes the grid right after the first item, so neither may be written. The
    // name must also survive unescaping on reading and escaping on writing.
    QTest::newRow("names with an ampersand and a quote")
        << QByteArray("<level><grid cols=\"5\" rows=\"4\"><item src=\"a&amp;b&quot;c.png\" x=\"1\" y=\"1\"></item>"
                      "<item src=\"\" x=\"2\" y=\"1\"></item><item src=\"c.png\" y=\"1\"></item></grid></level>")
        << 5 << 4 << 0 << 1 << false << 4
        << QStringList{QStringLiteral("<grid cols=\"5\" rows=\"4\" locked=\"false\">\n"
                                      "<item src=\"a&amp;b&quot;c.png\" x=\"1\" y=\"1\"></item>\n</grid>")}
        << none;
    // The same element counts in one place only: inside level it adds nothing and the list stays
    // at 4, while directly inside game it makes 5.
    QTest::newRow("commands inside level skipped")
        << QByteArray("<level><commands><command src=\"c.png\" action=\"forward\"></command></commands></level>")
        << 5 << 4 << 0 << 1 << false << 4 << none << none;
    QTest::newRow("commands inside game appended")
        << QByteArray("<commands><command src=\"c.png\" action=\"forward\"></command></commands>") << 5 << 4 << 0
        << 1 << false << 5 << none << none;
    // Sizes beyond the form's ranges are held to them.
    QTest::newRow("board held to its range")
        << QByteArray("<level><grid cols=\"5000\" rows=\"-3\"></grid></level>") << 99 << 1 << 0 << 1 << false << 4
        << QStringList{QStringLiteral("<grid cols=\"99\" rows=\"1\"")} << none;
    // More commands than the bar may hold. The piece expected below runs from the bar's opening to
    // its closing tag, so it fits only if exactly 99 of the 150 are kept; slots stays at 3, since
    // it is a separate value.
    QByteArray many("<level><commandBar locked=\"true\" slots=\"3\">");
    for (int i = 0; i < 150; ++i)
        many += "<command src=\"c.png\" action=\"forward\"></command>";
    many += "</commandBar></level>";
    QTest::newRow("command bar held to 99 commands")
        << many << 5 << 4 << 3 << 1 << false << 4
        << QStringList{QStringLiteral("<commandBar locked=\"true\" slots=\"3\">\n")
                       + QStringLiteral("<command src=\"c.png\" action=\"forward\"></command>\n").repeated(99)
                       + QStringLiteral("</commandBar>")}
        << none;
}

void TestTmpl22Config::reading()
{
    QFETCH(QByteArray, body);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, commandSlots);
    QFETCH(int, pathSlots);
    QFETCH(bool, gridLocked);
    QFETCH(int, listedCommands);
    QFETCH(QStringList, written);
    QFETCH(QStringList, messages);

    QTemporaryDir box;
    // The pictures named in the rows must exist before the dialog is shown, because that is when
    // it reads the file and fills the cells.
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("p.png")), Qt::red));
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("c.png")), Qt::blue));
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("a&b\"c.png")), Qt::cyan));
    // The common frame around each body. Only the body with the unknown element goes without the
    // closing game tag, which is the case that row is about.
    QVERIFY(tmpl22WriteFile(box.filePath(QStringLiteral("tmpl22_config.xml")),
                            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game type=\"free\" "
                            "background_color=\"#102030\" version=\"1\">"
                                + body + (body.contains("mystery") ? "" : "</game>\n")));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    // The whole list is compared, so a row that expects no message also fails on one that should
    // not have appeared.
    QCOMPARE(informationTexts(answers), messages);
    // The colour is an attribute of the game element and must be read whatever the body holds,
    // even when the file breaks off.
    QCOMPARE(dialog.backgroundColor(), QColor(QStringLiteral("#102030")));
    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    QCOMPARE(board->columnCount(), cols);
    QCOMPARE(board->rowCount(), rows);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbCommandSlots"))->value(), commandSlots);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbPathSlots"))->value(), pathSlots);
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnGridLock"))->isChecked(), gridLocked);
    QCOMPARE(commandCount(gridOf(dialog, "commandList")), listedCommands);
    // toXml() gives what would be saved without touching the file, so what was read and what would
    // be written can be compared directly.
    const QString xml = dialog.toXml();
    for (const QString &part : written)
        QVERIFY2(xml.contains(part), qPrintable(xml));
    // Only one player stands on the board.
    int players = 0;
    // Counted over the whole board, since a second player left behind could stand in any cell.
    // None at all is allowed too, as in the rows without a usable player.
    for (int r = 0; r < board->rowCount(); ++r)
        for (int c = 0; c < board->columnCount(); ++c)
            players += board->labelAt(c, r)->kind() == QLatin1String("player") ? 1 : 0;
    QVERIFY(players <= 1);
}

void TestTmpl22Config::gridCells()
{
    QTemporaryDir box;
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("t.png")), Qt::green));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    dialog.resize(867, 493);
    dialog.show();
    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    QString tile = QStringLiteral("t.png");
    for (int c = 0; c < 5; ++c)
        board->setItemAt(c, 0, tile, QString(), 0, QStringLiteral("path"), false, false);
    // A QPointer turns null when its object is destroyed, so it shows that the label of a removed
    // column is really deleted and not just taken out of the layout.
    QPointer<vq::Tmpl22DialogGridLabel> dropped = board->labelAt(4, 0);
    // Columns 3 and 4 go, with the tiles in them. labelAt answers null beyond the edge and for
    // negative columns alike, so callers can probe a position without checking it first.
    board->setColumns(3, false);
    QCOMPARE(board->columnCount(), 3);
    QVERIFY(!board->labelAt(3, 0));
    QVERIFY(!board->labelAt(-1, 0));
    // Waited for and not checked at once, because a deletion may be carried out only when events
    // are processed.
    QTRY_VERIFY(!dropped);
    board->setRows(2, false);
    QVERIFY(!board->labelAt(0, 2));
    // The negation binds before the comparison, so this holds exactly when the picture is null:
    // the cell in row 1 was never filled and is still empty after the resize.
    QVERIFY(!board->labelAt(0, 1)->image().isNull() == false);
    // The last column that remains keeps its tile; shrinking may only cost the cells beyond the
    // new edge.
    QVERIFY(!board->labelAt(2, 0)->isEmptyCell());
    // A path item is no player.
    board->removePlayerAt(0, 0);
    QVERIFY(!board->labelAt(0, 0)->isEmptyCell());
    // Setting the size the board already has must not clear anything.
    board->setColumns(3, false);
    QVERIFY(!board->labelAt(2, 0)->isEmptyCell());

    // A full item list of four grows by a row; compact closes the gaps and
    // drops rows without items.
    vq::Tmpl22DialogGrid *list = gridOf(dialog, "itemList");
    // The list has four columns: four items fill row 0 and the fifth opens row 1 at column 0,
    // giving 2 rows.
    for (int i = 0; i < 5; ++i)
        list->addImageItem(tile, QString(), QStringLiteral("path"), true, false);
    QCOMPARE(list->rowCount(), 2);
    QVERIFY(!list->labelAt(0, 1)->isEmptyCell());
    // A null pixmap empties a cell. With the whole first row empty, compact() has to carry the
    // fifth item from column 0, row 1 up to column 0, row 0 and drop the row it left.
    for (int c = 0; c < 4; ++c)
        list->labelAt(c, 0)->setImage(QPixmap());
    list->compact(true);
    QCOMPARE(list->rowCount(), 1);
    QVERIFY(!list->labelAt(0, 0)->isEmptyCell());
    QVERIFY(list->labelAt(1, 0)->isEmptyCell());
    list->labelAt(0, 0)->setImage(QPixmap());
    list->compact(true);
    QCOMPARE(list->rowCount(), 0);
    // A list without items shrinks to no rows at all, so lastLabel() can be null. Adding an item
    // afterwards must create the first row again.
    QVERIFY(!list->lastLabel());
    list->addImageItem(tile, QString(), QStringLiteral("path"), true, false);
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->labelAt(0, 0)->fileName(), tile);
}

void TestTmpl22Config::rightClickEmpties()
{
    QTemporaryDir box;
    QVERIFY(tmpl22MakePng(box.filePath(QStringLiteral("t.png")), Qt::green));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    vq::Tmpl22DialogGridLabel *command = gridOf(dialog, "commandList")->labelAt(0, 0);
    // The question comes up inside the simulated click, so its answer has to be queued before it.
    // When mouseClick returns, the question has been answered.
    answers.push(QMessageBox::Cancel);
    QTest::mouseClick(command, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(answers.last().text, QStringLiteral("Smazat položku?"));
    QVERIFY(!command->isEmptyCell());
    // The same cell with the other answer: only Ok empties it.
    answers.push(QMessageBox::Ok);
    QTest::mouseClick(command, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(command->isEmptyCell());
    QCOMPARE(answers.shown().size(), 2);

    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    QString tile = QStringLiteral("t.png");
    board->setItemAt(1, 1, tile, QString(), 0, QStringLiteral("path"), false, false);
    // On the board a right click removes the tile without asking. The count of questions stays at
    // the 2 from the palette.
    QTest::mouseClick(board->labelAt(1, 1), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(board->labelAt(1, 1)->isEmptyCell());
    QCOMPARE(answers.shown().size(), 2);
}

void TestTmpl22Config::unwritableKeepsDialogOpen()
{
    QTemporaryDir box;
    const QString config = box.filePath(QStringLiteral("tmpl22_config.xml"));
    // The 6 by 3 board differs from the default 5 by 4, so later checks can tell that this file
    // was read and that its size was kept through the failed save.
    const QByteArray before("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game><level>"
                            "<grid cols=\"6\" rows=\"3\"></grid></level></game>\n");
    QVERIFY(tmpl22WriteFile(config, before));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(QDir(box.path()), QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    QCOMPARE(gridOf(dialog, "gameArea")->columnCount(), 6);
    // Without a path OK would be refused before anything is written, and the failing write would
    // never be reached.
    fillConfiguratorContent(&dialog);
    {
        // The lock lasts as long as this block. It has to be released before the second OK below,
        // which must succeed.
        vqtest::LockedFolder lock(box.path());
        // Where the lock does not take hold the file could be written after all, and the checks
        // that follow would not be about a failed write.
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // Only the beginning up to the line break is compared; what follows it is left open.
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor ") + config + QStringLiteral(":\n")),
                 qPrintable(answers.last().text));
        // Nothing of the former file is lost.
        QCOMPARE(vqtest::readFileAt(config), before);
    }
    // The dialog kept the author's work through the failure: the same OK now saves it, with the 6
    // by 3 board from the former file.
    dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(vqtest::readFileAt(config).contains("<grid cols=\"6\" rows=\"3\" locked=\"false\">"));
}

void TestTmpl22Config::picturesOnlyInsideTitle()
{
    // The exercise folder lies in the title's "swf" folder; its pictures may
    // come from the title's media folders, never from beyond the title.
    QTemporaryDir box;
    const QDir root(box.path());
    // From ex1, two steps up lead to the title folder and three to the temporary folder that holds
    // it. So ../../images is inside the title and ../../../outside.png is not.
    QVERIFY(root.mkpath(QStringLiteral("title/swf/ex1")));
    QVERIFY(root.mkpath(QStringLiteral("title/images")));
    QVERIFY(tmpl22MakePng(root.filePath(QStringLiteral("outside.png")), Qt::red));
    QVERIFY(tmpl22MakePng(root.filePath(QStringLiteral("title/images/inside.png")), Qt::green));
    const QDir folder(root.filePath(QStringLiteral("title/swf/ex1")));
    // One picture inside the title, the same outside picture once by a relative and once by an
    // absolute path. They stand in columns 1, 2 and 3, so the cells show which of them was taken.
    QVERIFY(tmpl22WriteFile(folder.filePath(QStringLiteral("tmpl22_config.xml")),
                            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game><level><grid cols=\"5\" rows=\"4\">"
                            "<item src=\"../../images/inside.png\" x=\"1\" y=\"0\"></item>"
                            "<item src=\"../../../outside.png\" x=\"2\" y=\"0\"></item>"
                            "<item src=\"" + root.filePath(QStringLiteral("outside.png")).toUtf8()
                                + "\" x=\"3\" y=\"0\"></item>"
                                  "</grid></level></game>\n"));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(folder, QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    QVERIFY(!board->labelAt(1, 0)->isEmptyCell());
    // The outside picture exists and could be read, so an empty cell means that its place was
    // refused and not that the file was missing.
    QVERIFY(board->labelAt(2, 0)->isEmptyCell());
    QVERIFY(board->labelAt(3, 0)->isEmptyCell());
    const QString xml = dialog.toXml();
    // An accepted picture keeps its relative name on writing, and a refused one leaves no trace in
    // the file.
    QVERIFY(xml.contains(QStringLiteral("<item src=\"../../images/inside.png\" x=\"1\" y=\"0\"></item>")));
    QVERIFY(!xml.contains(QStringLiteral("outside.png")));
}

void TestTmpl22Config::playerTakesOnlyCheckedValues()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // Puts the player's page and scripts into the folder, with no configurator involved. The
    // configuration is written afterwards, so the page reads the one made below.
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(folder.filePath(QStringLiteral("tmpl22.html"))), 1);
    QVERIFY(tmpl22MakePng(folder.filePath(QStringLiteral("t.png")), Qt::green));
    QVERIFY(tmpl22MakePng(folder.filePath(QStringLiteral("c.png")), Qt::blue));
    QByteArray commands;
    // 150 commands lie beyond the 99 a bar may hold, so both the number of commands and the slots
    // attribute of 1000 are too high.
    for (int i = 0; i < 150; ++i)
        commands += "<command src=\"c.png\" action=\"forward\"></command>\n";
    // Nearly every value here is one the configurator would not write, to see what the page itself
    // does with it. Usable are only the tile at x 4 and the second entry of the item list, plus
    // two bars that are read with their sizes cut to the range.
    QVERIFY(tmpl22WriteFile(
        folder.filePath(QStringLiteral("tmpl22_config.xml")),
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game type=\"free\" "
        "background_color=\"red;background-image:url(http://example.invalid/b.png)\" version=\"1\">\n"
        "<header-widget margin-bottom=\"0\"><header>&lt;img src=\"x\" onerror=\"window.vqRan=1\"&gt;Nadpis</header>"
        "<todo>&lt;script&gt;window.vqRan=2&lt;/script&gt;</todo></header-widget>\n"
        "<level><player x=\"3\" y=\"0\" angle=\"45\" src=\"/etc/passwd\" path=\"http://example.invalid/p.png\">"
        "</player>\n<grid cols=\"100000\" rows=\"1\" locked=\"false\">\n"
        "<item src=\"t.png\" x=\"4\" y=\"0\"></item>\n"
        "<item src=\"../../../../../../../etc/x.png\" x=\"5\" y=\"0\"></item>\n"
        "<item src=\"t.png\" x=\"99999\" y=\"0\"></item>\n<item src=\"t.png\" x=\"6\" y=\"0.5\"></item>\n"
        "</grid>\n<commandBar locked=\"true\" slots=\"1000\">\n" + commands + "</commandBar>\n"
        "<pathBar locked=\"false\" slots=\"-5\"></pathBar>\n"
        "<items use_alt=\"false\"><item src=\"file:///etc/x.png\"></item><item src=\"t.png\"></item></items>\n"
        "</level></game>\n"));
    QWebPage page;
    // The page's requests are confined to the temporary folder. The manager has the page as its
    // parent and is deleted with it.
    page.setNetworkAccessManager(new vq::ConfinedNetworkAccessManager({box.path()}, {}, &page));
    QWebFrame *frame = page.mainFrame();
    frame->load(QUrl::fromLocalFile(folder.filePath(QStringLiteral("tmpl22.html"))));
    const auto js = [frame](const char *script) { return frame->evaluateJavaScript(QLatin1String(script)); };
    // Loading goes on in the background, so the play button is waited for as the sign that the
    // exercise has been built. On failure the message shows the state the page reached.
    VQ_WAIT_VERIFY(js("document.getElementById('t22-play') !== null").toBool(),
                   js("document.body.getAttribute('data-state')").toString());
    // The board and the bars keep to the configurator's ranges.
    QCOMPARE(js("document.querySelectorAll('.t22-field').length").toInt(), 99);
    // Neither 150 commands nor 1000 slots get past 99 cells.
    QCOMPARE(js("document.querySelectorAll('#t22-command-bar .t22-slot').length").toInt(), 99);
    // Of four items on the board one remains: x 5 names a picture outside the folder, x 99999 lies
    // beyond the 99 columns, and y 0.5 is no whole number.
    QCOMPARE(js("document.querySelectorAll('.t22-field img').length").toInt(), 1);
    // The first entry names its picture by a file URL and is left out, so one source remains.
    QCOMPARE(js("document.querySelectorAll('#t22-items .t22-source').length").toInt(), 1);
    // Only names inside the title become pictures; the figure is the player's own.
    QCOMPARE(js("Array.prototype.filter.call(document.images, function (i) {"
                " var s = i.getAttribute('src'); return s.indexOf(':') >= 0 || s.charAt(0) === '/'; }).length")
                 .toInt(),
             0);
    // Both picture attributes of the player point outside, so the page falls back to its own
    // figure.
    QCOMPARE(js("document.getElementById('t22-figure').getAttribute('src')").toString(), QStringLiteral("figure.png"));
    // 45 is no quarter turn and is replaced by 0, which is also why the figure faces up in the run
    // below.
    QCOMPARE(js("document.getElementById('t22-figure').getAttribute('data-angle')").toString(), QStringLiteral("0"));
    // The whole attribute is dropped when it is not a plain colour; the valid word at its
    // beginning is not picked out.
    QCOMPARE(js("document.body.style.backgroundColor").toString(), QString());
    // The header block's texts are text.
    QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-header")).toPlainText(),
             QStringLiteral("<img src=\"x\" onerror=\"window.vqRan=1\">Nadpis"));
    // If the texts had been inserted as markup, elements would have been created inside the two
    // blocks.
    QCOMPARE(js("document.querySelectorAll('#exc-header *, #exc-task *').length").toInt(), 0);
    // The run ends: facing up, the first forward leaves the board.
    frame->findFirstElement(QStringLiteral("#t22-play")).evaluateJavaScript(QStringLiteral("this.click()"));
    VQ_WAIT_VERIFY(js("document.body.getAttribute('data-result')").toString() == QLatin1String("wrong"),
                   js("document.body.getAttribute('data-result')").toString());
    // A variable never set turns into the text "undefined". The check comes after the run has
    // ended, so a handler that fires late, such as one for a failed picture, would have had time
    // to set it.
    QCOMPARE(js("String(window.vqRan)").toString(), QStringLiteral("undefined"));
}

void TestTmpl22Config::authorSlots()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    QStringList sources;
    // QColor::name() gives "#ff0000" for red and mid(1) drops the sign, so the file is
    // src_ff0000.png. The configuration below uses these names; sources holds red, green, blue and
    // yellow in that order.
    for (const QColor &color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
        sources << folder.filePath(QStringLiteral("src_%1.png").arg(color.name().mid(1)));
        QVERIFY(tmpl22MakePng(sources.last(), color));
    }
    // The first entry has an alternative picture and the second has none, while the switch for
    // alternatives is on. The player stands at 2, 1 without a picture.
    QVERIFY(tmpl22WriteFile(folder.filePath(QStringLiteral("tmpl22_config.xml")),
                            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game><level>"
                            "<player x=\"2\" y=\"1\" angle=\"270\"></player>"
                            "<grid cols=\"4\" rows=\"3\"></grid>"
                            "<items use_alt=\"true\"><item src=\"src_ff0000.png\" alt_src=\"src_00ff00.png\"></item>"
                            "<item src=\"src_0000ff.png\"></item></items></level></game>\n"));
    vqtest::ModalAnswerer answers;
    vq::Tmpl22Dialog dialog(folder, QStringLiteral("tmpl22.html"), nullptr);
    dialog.show();
    vq::Tmpl22DialogGrid *list = gridOf(dialog, "itemList");
    vq::Tmpl22DialogGrid *board = gridOf(dialog, "gameArea");
    // The alternative pictures are shown where an entry has one.
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbImgAlternative"))->isChecked());
    QVERIFY(list->labelAt(0, 0)->usesAlt());
    // An entry without an alternative keeps showing its normal picture although the switch is on
    // for the whole list.
    QVERIFY(!list->labelAt(1, 0)->usesAlt());
    // A player without a picture shows the built-in figure and is written
    // back without one.
    QCOMPARE(board->labelAt(2, 1)->kind(), QStringLiteral("player"));
    QVERIFY(!board->labelAt(2, 1)->isEmptyCell());
    QVERIFY2(dialog.toXml().contains(QStringLiteral("<player x=\"2\" y=\"1\" angle=\"270\"></player>")),
             qPrintable(dialog.toXml()));

    // A second show reads nothing again.
    QVERIFY(tmpl22WriteFile(folder.filePath(QStringLiteral("tmpl22_config.xml")),
                            "<game><level><grid cols=\"7\" rows=\"7\"></grid></level></game>"));
    // The file now describes a 7 by 7 board. If showing the dialog read it again, the author's
    // unsaved changes would be lost; the board keeps its 4 columns.
    dialog.hide();
    dialog.show();
    QCOMPARE(board->columnCount(), 4);

    // Adding two more fills the list's row; the next starts a second row.
    answers.pushValue(QStringList{sources.at(3), sources.at(3)});
    dialog.findChild<QPushButton *>(QStringLiteral("btnAddItems"))->click();
    QCOMPARE(list->rowCount(), 1);
    // Two entries came from the file and two were added, so row 0 is full. This fifth one has to
    // open row 1.
    answers.pushValue(QStringList{sources.at(3)});
    dialog.findChild<QPushButton *>(QStringLiteral("btnAddItems"))->click();
    QCOMPARE(list->rowCount(), 2);

    // A click selects; removing disables the buttons and closes the gap.
    auto *change = dialog.findChild<QPushButton *>(QStringLiteral("btnChangeItem"));
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("btnRemoveItem"));
    // Without a selected entry there is nothing to change or remove.
    QVERIFY(!change->isEnabled());
    // Column 1 holds the blue entry. The click goes through the label's own mouse handling, which
    // both marks the cell and enables the buttons.
    QTest::mouseClick(list->labelAt(1, 0), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QVERIFY(change->isEnabled() && remove->isEnabled());
    QCOMPARE(list->labelAt(1, 0)->styleSheet(), QStringLiteral("border: 2px solid red; background: white;"));
    remove->click();
    QVERIFY(!change->isEnabled() && !remove->isEnabled());
    QCOMPARE(list->rowCount(), 1);
    // Five entries become four, so the yellow ones move up and fill row 0 to its last column, and
    // the second row disappears. Column 1 therefore no longer holds the blue picture.
    QVERIFY(!list->labelAt(3, 0)->isEmptyCell());
    QVERIFY(list->labelAt(1, 0)->fileName() != QLatin1String("src_0000ff.png"));

    // The player's picture goes to the four figures and the board.
    answers.pushValue(sources.at(2));
    dialog.findChild<QPushButton *>(QStringLiteral("btnChgPlayer"))->click();
    const QString figure = board->labelAt(2, 1)->fileName();
    // A name beginning with a colon is a Qt resource, as the built-in figure would have; now the
    // cell must name a file instead.
    QVERIFY(!figure.startsWith(QLatin1Char(':')));
    for (int r = 0; r < 4; ++r)
        QCOMPARE(gridOf(dialog, "playerList")->labelAt(0, r)->fileName(), figure);
    // Changing the picture must not turn the figure back: the angle read from the file stays.
    QCOMPARE(board->labelAt(2, 1)->angle(), 270);

    // The header button checks "Zobrazit záhlaví" whatever the header dialog answers.
    auto *show = dialog.findChild<QCheckBox *>(QStringLiteral("cbShowHeader"));
    QVERIFY(!show->isChecked());
    // The header dialog is turned down on purpose, to show that the check box does not depend on
    // its answer.
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    dialog.findChild<QPushButton *>(QStringLiteral("btnHeader"))->click();
    QVERIFY(show->isChecked());
    QVERIFY(dialog.toXml().contains(QStringLiteral("<header-widget")));

    // Cancel writes nothing.
    const QByteArray before = vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl22_config.xml")));
    // The file still holds the 7 by 7 board written from outside, while the dialog has a 4 by 3
    // one with changes. Any write on Cancel would therefore show in the comparison.
    dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl22_config.xml"))), before);
}

QTEST_MAIN(TestTmpl22Config)
#include "tst_tmpl22config.moc"
