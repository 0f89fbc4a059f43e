// The path-planning configurator on a real display, as a new author uses
// it: tiles added to the item list and dragged onto the board with
// xdotool, the figure turned and placed, commands dragged into the bar,
// the bar locked and the file saved; the 5 and 6 pixel threshold between
// a click and a drag, the question of a palette's right click; then the
// saved exercise played by clicks in a web view. One dialog window serves
// every test function.
#include "dialogs/InsExcProp.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"

#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "Tmpl22NewFile.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// xdotool works in screen coordinates, so the widget's own centre is mapped to global ones. The
// result holds only for the moment of the call: a later layout or window move makes it stale.
QPoint centreOf(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// Each coordinate becomes an argument of its own, as xdotool expects them: QPoint(120, 45) gives
// "120" and "45", ready to follow a mousemove.
QStringList xy(const QPoint &p)
{
    return {QString::number(p.x()), QString::number(p.y())};
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here:
// authorBuildsAnExercise leaves the two list tiles that clickOrDragByDistance presses on, and the
// saved file that exercisePlaysByClicks plays.
class TestTmpl22Xvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void authorBuildsAnExercise();
    void clickOrDragByDistance();
    void paletteRightClickAsks();
    void exercisePlaysByClicks();
    // Last: the main window then covers the screen.
    void insertWritesTheNewFile();
    void cleanupTestCase();

private:
    // The name is the Qt object name of the grid. findChild gives null for an unknown name, and
    // the callers use the result unchecked.
    vq::Tmpl22DialogGrid *grid(const char *name) const;
    bool drag(QWidget *from, QWidget *to, QString *problem);
    bool pressMoveRelease(QWidget *cell, int dx, QString *problem);

    // Declared before the dialog, so the folder is removed only after the dialog that works in it
    // is gone.
    QTemporaryDir box;
    QTemporaryDir shots;
    // Shared by the test functions like the dialog, so answers and records of one function are
    // still there in the next unless clear() is called.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    std::unique_ptr<vq::Tmpl22Dialog> dialog;
    // Stays empty until authorBuildsAnExercise has been accepted by OK. exercisePlaysByClicks
    // tests it first, so a failed build is reported as such and not as a page that does not load.
    QString savedFile;
};

vq::Tmpl22DialogGrid *TestTmpl22Xvfb::grid(const char *name) const
{
    return dialog->findChild<vq::Tmpl22DialogGrid *>(QLatin1String(name));
}

// One xdotool run presses, moves and releases: the drag runs its own
// event loop from the first long enough move until the release.
bool TestTmpl22Xvfb::drag(QWidget *from, QWidget *to, QString *problem)
{
    const QPoint a = centreOf(from);
    const QPoint b = centreOf(to);
    // With --sync xdotool waits until the pointer has arrived before it goes on, so the button
    // goes down on the source cell and not on the way to it.
    QStringList args = QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xy(a)
                       + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    // Six even steps from source to target. Over 120 pixels the pointer stops at 20, 40 and so on
    // up to 120; multiplying by i before dividing by 6 makes the last stop exactly the target's
    // centre. Intermediate moves matter because a drag starts from a move with the button held,
    // not from the release.
    for (int i = 1; i <= 6; ++i)
        args += QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xy(a + (b - a) * i / 6);
    args += QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    return vqtest::runXdo(args, problem);
}

// A single horizontal move between press and release, so the distance the cell sees is exactly dx.
// Splitting it into steps as drag() does would blur the 5 and 6 pixel cases this is used for.
bool TestTmpl22Xvfb::pressMoveRelease(QWidget *cell, int dx, QString *problem)
{
    const QPoint a = centreOf(cell);
    return vqtest::runXdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xy(a)
                              + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                                            QStringLiteral("--sync")}
                              + xy(a + QPoint(dx, 0)) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")},
                          problem);
}

void TestTmpl22Xvfb::initTestCase()
{
    // QSignalSpy can record a signal's argument only if its type is known to the meta-type system;
    // clickOrDragByDistance spies on a signal of the grid.
    qRegisterMetaType<vq::Tmpl22DialogGridLabel *>();
    QVERIFY(box.isValid());
    QVERIFY(shots.isValid());
    // The screenshots outlive the run, since a failed picture comparison prints the path of one of
    // them.
    shots.setAutoRemove(false);
    // Two tiles of different plain colours, written beside the exercise folder "ex" and not into
    // it, so adding them to the list takes pictures from elsewhere.
    for (const auto &tile : {qMakePair(QStringLiteral("tile_a.png"), QColor(200, 40, 40)),
                             qMakePair(QStringLiteral("tile_b.png"), QColor(40, 40, 200))}) {
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(tile.second);
        QVERIFY(image.save(box.filePath(QStringLiteral("src_") + tile.first), "PNG"));
    }
    QVERIFY(QDir(box.path()).mkpath(QStringLiteral("ex")));
    answers = std::make_unique<vqtest::ModalAnswerer>();
    dialog = std::make_unique<vq::Tmpl22Dialog>(QDir(box.filePath(QStringLiteral("ex"))),
                                                QStringLiteral("tmpl22.html"), nullptr);
    dialog->resize(867, 493);
    dialog->show();
    // The pointer is driven by screen position, so nothing may be aimed at before the window is
    // really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
}

void TestTmpl22Xvfb::insertWritesTheNewFile()
{
    // The title window must be open first, because the insert action works on a title. The action
    // then leads through two dialogs, the configurator and the exercise properties, and the
    // written file is compared byte for byte at the end.
    QVERIFY(openTitleWindow(QStringLiteral("cesta"), QStringLiteral("Cesta")));
    QStringList commandFiles;
    QString seen;
    {
        vqtest::ModalAnswerer inserting;
        // Answers are used in the order pushed: configurator first, properties second. The lambdas
        // fill seen and commandFiles by reference, which is why both are declared outside this
        // block.
        inserting.pushDialog([&](QWidget *widget) {
            auto *configurator = qobject_cast<vq::Tmpl22Dialog *>(widget);
            // A dialog of another type is turned down instead of being used through a null
            // pointer. The variable seen then stays empty, and the title comparison below fails.
            if (!configurator)
                return int(QDialog::Rejected);
            seen = configurator->windowTitle();
            auto *list = configurator->findChild<vq::Tmpl22DialogGrid *>(QStringLiteral("commandList"));
            // The four built-in commands stand in columns 0 to 3 of the first row. Their file
            // names are collected from the dialog because the expected file is built from them.
            for (int c = 0; c < 4; ++c)
                commandFiles << list->labelAt(c, 0)->fileName();
            // OK takes a board with a path only.
            fillConfiguratorContent(configurator);
            configurator->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            // click() returns only after the OK slot has run, so the result read here is already
            // the final one.
            return configurator->result();
        });
        inserting.pushDialog([](QWidget *widget) {
            auto *prop = qobject_cast<vq::InsExcProp *>(widget);
            if (!prop)
                return int(QDialog::Rejected);
            prop->nameEdit->setText(QStringLiteral("Cesta"));
            prop->showAsExc->setChecked(true);
            prop->buttonBox->button(QDialogButtonBox::Ok)->click();
            return prop->result();
        });
        trigger("actionInsTmpl22Cfg");
    }
    QCOMPARE(seen, QStringLiteral("Konfigurátor plánování cesty"));
    QStringList written;
    // The exercise's folder is not known here, so the whole title is searched. Exactly one hit is
    // required, which also makes the later written.first() valid.
    QDirIterator it(titleFolder, {QStringLiteral("tmpl22_config.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    QCOMPARE(written.size(), 1);
    // The built-in commands were brought into the title.
    for (const QString &name : commandFiles)
        QVERIFY2(QFileInfo(QFileInfo(written.first()).dir().filePath(name)).isFile(), qPrintable(name));
    QByteArray expected = vqtest::tmpl22NewExerciseFile(commandFiles);
    const QByteArray emptyGrid("<grid cols=\"5\" rows=\"4\" locked=\"false\">\n</grid>");
    // The replacement below relies on exactly one match. With none it would change nothing, and
    // the mismatch would show up only in the long comparison of the whole file.
    QCOMPARE(expected.count(emptyGrid), 1);
    // The board was no longer empty when OK was pressed: the expected file of a new exercise gets
    // one tile at column 1, row 0, and is otherwise unchanged.
    expected.replace(emptyGrid, "<grid cols=\"5\" rows=\"4\" locked=\"false\">\n"
                                "<item src=\"cesta.png\" x=\"1\" y=\"0\"></item>\n</grid>");
    QCOMPARE(vqtest::readFileAt(written.first()), expected);
    QVERIFY(QFileInfo::exists(QFileInfo(written.first()).dir().filePath(QStringLiteral("tmpl22.js"))));
}

void TestTmpl22Xvfb::authorBuildsAnExercise()
{
    QString problem;
    // The answer is queued before the click, since the click itself asks for the files and has to
    // find it waiting.
    answers->pushValue(QStringList{box.filePath(QStringLiteral("src_tile_a.png")),
                                   box.filePath(QStringLiteral("src_tile_b.png"))});
    dialog->findChild<QPushButton *>(QStringLiteral("btnAddItems"))->click();
    vq::Tmpl22DialogGrid *list = grid("itemList");
    vq::Tmpl22DialogGrid *board = grid("gameArea");
    QVERIFY(!list->labelAt(1, 0)->isEmptyCell());
    // The names are read back from the cells and used for all later comparisons, so the test does
    // not depend on how an added picture is named.
    const QString tileA = list->labelAt(0, 0)->fileName();
    const QString tileB = list->labelAt(1, 0)->fileName();
    QVERIFY(!tileA.isEmpty() && tileA != tileB);

    QVERIFY2(drag(list->labelAt(0, 0), board->labelAt(1, 0), &problem), qPrintable(problem));
    // labelAt takes the column first and the row second; this cell is later saved as x 1, y 0. The
    // drop may be handled after xdotool has ended, hence the wait instead of a plain comparison.
    VQ_WAIT_VERIFY(board->labelAt(1, 0)->fileName() == tileA, board->labelAt(1, 0)->fileName());
    QVERIFY2(drag(list->labelAt(1, 0), board->labelAt(2, 0), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(board->labelAt(2, 0)->fileName() == tileB, board->labelAt(2, 0)->fileName());
    // The palette keeps what it hands out.
    QCOMPARE(list->labelAt(0, 0)->fileName(), tileA);

    // A first figure, then the turned one: the board keeps only the last.
    QVERIFY2(drag(grid("playerList")->labelAt(0, 0), board->labelAt(3, 3), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(board->labelAt(3, 3)->kind() == QLatin1String("player"), board->labelAt(3, 3)->kind());
    // The row in the player palette decides the direction. Row 1 is the figure turned by 90
    // degrees, which walks to the right when the exercise is played.
    vq::Tmpl22DialogGridLabel *turned = grid("playerList")->labelAt(0, 1);
    QCOMPARE(turned->angle(), 90);
    QVERIFY2(drag(turned, board->labelAt(0, 0), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(board->labelAt(0, 0)->kind() == QLatin1String("player"), board->labelAt(0, 0)->kind());
    QCOMPARE(board->labelAt(0, 0)->angle(), 90);
    QVERIFY(board->labelAt(3, 3)->isEmptyCell());
    // A tile dragged from the board back onto the item list leaves the
    // board; the list stays as it was.
    QVERIFY2(drag(list->labelAt(0, 0), board->labelAt(3, 2), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!board->labelAt(3, 2)->isEmptyCell(), QString());
    QVERIFY2(drag(board->labelAt(3, 2), list->labelAt(2, 0), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(board->labelAt(3, 2)->isEmptyCell(), board->labelAt(3, 2)->fileName());
    QVERIFY(list->labelAt(2, 0)->isEmptyCell());
    // The player palette takes no drop: the figure stays on the board.
    QVERIFY2(drag(board->labelAt(0, 0), grid("playerList")->labelAt(0, 2), &problem), qPrintable(problem));
    // Here nothing should happen, so there is no condition to wait for: an immediate check would
    // pass even if a wrong drop were still to come. waitSteady gives such a drop time to show.
    QVERIFY(vqtest::waitSteady([&]() { return board->labelAt(0, 0)->kind(); }, nullptr, 300));
    QCOMPARE(board->labelAt(0, 0)->kind(), QStringLiteral("player"));

    vq::Tmpl22DialogGrid *bar = grid("commandBar");
    vq::Tmpl22DialogGridLabel *forward = grid("commandList")->labelAt(0, 0);
    QCOMPARE(forward->itemName(), QStringLiteral("forward"));
    for (int i = 1; i <= 2; ++i) {
        QVERIFY2(drag(forward, bar->lastLabel(), &problem), qPrintable(problem));
        // The bar keeps one empty cell at its end as the next drop target, so it has 2 columns
        // after the first command and 3 after the second.
        VQ_WAIT_VERIFY(bar->columnCount() == i + 1, QString::number(bar->columnCount()));
        // The new last cell is laid out before the next drag aims at it.
        VQ_WAIT_VERIFY(bar->lastLabel()->isVisible() && bar->lastLabel()->width() > 1,
                       QString::number(bar->lastLabel()->width()));
    }
    QVERIFY2(vqtest::runXdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")}
                                + xy(centreOf(dialog->findChild<QPushButton *>(QStringLiteral("btnCommandBarLock"))))
                                + QStringList{QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    // The lock has to be on before OK, because the saved command bar is expected with locked set
    // to true.
    VQ_WAIT_VERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnCommandBarLock"))->isChecked(), QString());

    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    savedFile = dialog->configFilePath();
    const QString xml = QString::fromUtf8(vqtest::readFileAt(savedFile));
    // The leading line break only puts the XML on lines of its own in a failure message.
    const QString where = QStringLiteral("\n") + xml;
    // The two tiles must follow each other directly, so a further item saved between them would
    // fail the test.
    QVERIFY2(xml.contains(QStringLiteral("<item src=\"%1\" x=\"1\" y=\"0\"></item>\n<item src=\"%2\" x=\"2\" y=\"0\"></item>\n")
                              .arg(tileA, tileB)),
             qPrintable(where));
    QVERIFY2(xml.contains(QStringLiteral("<player x=\"0\" y=\"0\" angle=\"90\" src=\"")), qPrintable(where));
    const QString forwardFile = forward->fileName();
    // repeated(2) belongs to the middle literal alone: one opening tag, two forward commands, one
    // closing tag. The empty cell at the bar's end must not be written as a command.
    QVERIFY2(xml.contains(QStringLiteral("<commandBar locked=\"true\" slots=\"0\">\n")
                          + QStringLiteral("<command src=\"%1\" action=\"forward\"></command>\n").arg(forwardFile).repeated(2)
                          + QStringLiteral("</commandBar>")),
             qPrintable(where));
    // The author used the built-in commands without changing their list, and in that case no
    // commands element is written.
    QVERIFY2(!xml.contains(QStringLiteral("<commands>")), qPrintable(where));
    QVERIFY2(xml.contains(QStringLiteral("<items use_alt=\"false\">")), qPrintable(where));
    QCOMPARE(vqtest::xmlLintErrors(savedFile), QString());
}

void TestTmpl22Xvfb::clickOrDragByDistance()
{
    // OK has closed the dialog in the function before, so it is shown again. The item list still
    // holds tile_a in column 0 and tile_b in column 1.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    vq::Tmpl22DialogGrid *list = grid("itemList");
    // The spy starts before the first press, so its count covers both gestures: 1 after the short
    // one and still 1 after the long one.
    QSignalSpy clicks(list, &vq::Tmpl22DialogGrid::item_clicked);
    QString problem;
    // Five pixels: still a click, which selects the entry.
    QVERIFY2(pressMoveRelease(list->labelAt(1, 0), 5, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(clicks.count() == 1, QString::number(clicks.count()));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnRemoveItem"))->isEnabled());
    // Six pixels: a drag, refused over its own cell; no click follows.
    QVERIFY2(pressMoveRelease(list->labelAt(0, 0), 6, &problem), qPrintable(problem));
    // A click signal that must not come cannot be waited for, so the count is watched for a while
    // before it is compared.
    QVERIFY(vqtest::waitSteady([&]() { return QString::number(clicks.count()); }, nullptr, 400));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!list->labelAt(0, 0)->isEmptyCell());
}

void TestTmpl22Xvfb::paletteRightClickAsks()
{
    vq::Tmpl22DialogGridLabel *command = grid("commandList")->labelAt(3, 0);
    QString problem;
    // The wait below takes any entry in shown() as the sign of this question, so what earlier
    // functions left behind has to go first.
    answers->clear();
    answers->push(QMessageBox::Cancel);
    // In xdotool button 3 is the right one. The command in the last of the four columns is used,
    // not the forward command dragged before.
    QVERIFY2(vqtest::runXdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xy(centreOf(command))
                                + QStringList{QStringLiteral("click"), QStringLiteral("3")},
                            &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(!answers->shown().isEmpty(), QString());
    QCOMPARE(answers->last().text, QStringLiteral("Smazat položku?"));
    QVERIFY(!command->isEmptyCell());
}

void TestTmpl22Xvfb::exercisePlaysByClicks()
{
    QVERIFY2(!savedFile.isEmpty(), "the exercise was not saved");
    const QString page = box.filePath(QStringLiteral("ex/tmpl22.html"));
    dialog->hide();
    {
        vqtest::PlayerView player(QSize(900, 700));
        QCOMPARE(player.load(page), QStringLiteral("shown"));
        QVERIFY2(!player.rectOf(QStringLiteral("#t22-play")).isNull(), qPrintable(player.scriptMessages().join(' ')));
        // Field ids hold the column, then the row. The figure starts at x 0 and faces right, so
        // two forward commands take it over x 1 to x 2, which is this field.
        const QRect target = player.rectOf(QStringLiteral("#t22-field-2-0"));
        QVERIFY(!target.isNull());
        // Only the target field is cut out of the screenshot, so the later comparison shows that
        // the figure is drawn there and not merely that something on the page changed.
        const QImage before = player.screenshot(shots.filePath(QStringLiteral("before.png"))).copy(target);
        player.click(player.rectOf(QStringLiteral("#t22-play")).center());
        VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")),
                        QStringLiteral("right"));
        QCOMPARE(player.attributeOf(QStringLiteral("#t22-figure"), QStringLiteral("data-x")), QStringLiteral("2"));
        QCOMPARE(player.attributeOf(QStringLiteral("#t22-figure"), QStringLiteral("data-y")), QStringLiteral("0"));
        // data-x already names the final field, but the drawn figure may still be on its way, so
        // its position on the page is waited for separately.
        VQ_WAIT_VERIFY(target.contains(player.rectOf(QStringLiteral("#t22-figure")).center()),
                       QString::number(player.rectOf(QStringLiteral("#t22-figure")).x()));
        const QImage after = player.screenshot(shots.filePath(QStringLiteral("after.png"))).copy(target);
        QVERIFY2(before != after, qPrintable(shots.filePath(QStringLiteral("after.png"))));
        QCOMPARE(player.textOf(QStringLiteral("#t22-result")), QStringLiteral("Správně!"));
        // The locked command bar offers no commands; the unlocked path bar
        // takes a tile dragged from the tile palette.
        QVERIFY(player.rectOf(QStringLiteral("#t22-commands")).isNull());
        QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#t22-path-bar img').length")).toInt(), 0);
        // Palette ids count from 0, so items-1 is the second tile. That is why the picture in the
        // path bar must end in tile_b.png.
        player.drag(player.rectOf(QStringLiteral("#t22-items-1")).center(),
                    player.rectOf(QStringLiteral("#t22-path-bar-0")).center());
        VQ_WAIT_COMPARE(player.js(QStringLiteral("document.querySelectorAll('#t22-path-bar img').length")).toInt(), 1);
        QVERIFY(player.js(QStringLiteral("document.querySelector('#t22-path-bar img').getAttribute('src')"))
                    .toString()
                    .endsWith(QStringLiteral("tile_b.png")));
    }
    // Turned up, the first forward leaves the board: the same exercise in
    // a folder of its own (the web view keeps what it read from the first).
    const QDir first(box.filePath(QStringLiteral("ex")));
    QVERIFY(QDir(box.path()).mkpath(QStringLiteral("ex2")));
    const QDir second(box.filePath(QStringLiteral("ex2")));
    for (const QString &name : first.entryList(QDir::Files))
        QVERIFY(QFile::copy(first.filePath(name), second.filePath(name)));
    // Angle 90 becomes 0, so the figure on row 0 faces the upper edge and its first step would
    // lead to row -1. The run must end as wrong with data-x still at 0.
    QByteArray bytes = vqtest::readFileAt(savedFile);
    bytes.replace("angle=\"90\"", "angle=\"0\"");
    {
        // The block closes the file before the page is loaded; until then the bytes could still
        // sit in the buffer of QFile.
        QFile file(second.filePath(QStringLiteral("tmpl22_config.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    vqtest::PlayerView player(QSize(900, 700));
    QCOMPARE(player.load(second.filePath(QStringLiteral("tmpl22.html"))), QStringLiteral("shown"));
    QVERIFY2(!player.rectOf(QStringLiteral("#t22-play")).isNull(), qPrintable(player.scriptMessages().join(' ')));
    // Taken before the run, so that the reset can be checked against the real starting place on
    // the page.
    const QRect start = player.rectOf(QStringLiteral("#t22-figure"));
    player.click(player.rectOf(QStringLiteral("#t22-play")).center());
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")), QStringLiteral("wrong"));
    QCOMPARE(player.attributeOf(QStringLiteral("#t22-figure"), QStringLiteral("data-x")), QStringLiteral("0"));
    player.click(player.rectOf(QStringLiteral("#t22-reset")).center());
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")), QString());
    QCOMPARE(player.rectOf(QStringLiteral("#t22-figure")), start);
    QCOMPARE(player.attributeOf(QStringLiteral("#t22-figure"), QStringLiteral("data-angle")), QStringLiteral("0"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(' ')));
}

void TestTmpl22Xvfb::cleanupTestCase()
{
    // The dialog goes first, so the answerer is still there while it is torn down, and both are
    // gone before the temporary folders are removed.
    dialog.reset();
    answers.reset();
}

// The macro supplies the main function with a QApplication, which widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTmpl22Xvfb)
#include "tst_tmpl22_xvfb.moc"
