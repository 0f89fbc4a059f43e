// The drawing-tool, palette and geometry tool bars in the program's own main
// window on a real X display. The keys of the tools check their actions; the
// fill tool warns until its box is ticked; the exercise button offers the
// twelve kinds and ends on the select tool. Palette cells clicked with the
// mouse colour the selected shapes on the screen and in the saved rows (a
// picture keeps its row); the highlighter draws translucently without
// spoiling the pen colour; each group of tools keeps its own pen width in
// the settings; the geometry tool bar restyles lines and shapes and gives
// shapes chosen on it no fill; the pen dot applies or asks; turning the tool
// bar turns the palette.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "dialogs/InsExcProp.h"
#include "items/GraphicsFileItem.h"
#include "items/LineItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/ColorPalette.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QWizard>
#include <QtTest>

using vq::MainWindow;

namespace {

// The values are the ids of the rows that initTestCase() inserts. The SQL there and in the later
// queries writes them as plain 1, 2 and 3, so both must change together.
enum DrawingBarsId { rectId = 1, lineId, pictureId };

// Accepts an exercise configurator (dialog or wizard) with a header and a
// task, and the exercise properties that follow with a name.
int acceptConfigurator(QWidget *widget, QString *seenClass)
{
    *seenClass = QString::fromLatin1(widget->metaObject()->className());
    // A widget that is no dialog is answered with Rejected, with its class name already noted for
    // the caller.
    auto *dialog = qobject_cast<QDialog *>(widget);
    if (!dialog)
        return QDialog::Rejected;
    // A QWizard goes to its start page when it is shown, so the fields and the Finish button are
    // used on a wizard that has started.
    auto *wizard = qobject_cast<QWizard *>(widget);
    if (wizard)
        wizard->show();
    // An edit that the configurator does not have is skipped; a missing header or task is no
    // failure here.
    if (auto *edit = configuratorEdit(widget, "headerEdit", "hdrText"))
        edit->setText(QStringLiteral("Třídění"));
    if (auto *edit = configuratorEdit(widget, "taskEdit", "todoText"))
        edit->setText(QStringLiteral("Roztřiď"));
    // Three ways to accept, tried in turn: a wizard's Finish button, the Ok button of a button
    // box, and closeConfigurator() for a dialog that has neither.
    if (wizard)
        wizard->button(QWizard::FinishButton)->click();
    else if (auto *box = widget->findChild<QDialogButtonBox *>())
        box->button(QDialogButtonBox::Ok)->click();
    else
        closeConfigurator(dialog, true);
    // The result is read from the dialog, not assumed, so one that did not accept its input
    // reports that to the answerer.
    return dialog->result();
}

// Answers the dialog that comes after the configurator: it fills in the name, ticks showAsExc and
// presses Ok, then passes on the dialog's own result. Any other widget is rejected, so an
// unexpected dialog does not pass for this one.
int acceptProperties(QWidget *widget)
{
    auto *prop = qobject_cast<vq::InsExcProp *>(widget);
    if (!prop)
        return QDialog::Rejected;
    prop->nameEdit->setText(QStringLiteral("kontejnery"));
    prop->showAsExc->setChecked(true);
    prop->buttonBox->button(QDialogButtonBox::Ok)->click();
    return prop->result();
}

} // namespace

// The cases share one window and the three shapes on its first page, and some build on what
// earlier ones left. The second palette row expects the red pen of the first, and geometryMode()
// expects the line's saved style still to be 1. Rows and cases therefore cannot be reordered
// freely. Input goes through key() and clickAt() to the X display, and results are read from the
// items, the palette and the database.
class TestDrawingToolBarsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolBarEntries_data();
    void toolBarEntries();
    void toolKeys_data();
    void toolKeys();
    void fillWarningUntilTicked();
    void toolNumbersOutsideRefused_data();
    void toolNumbersOutsideRefused();
    void exerciseKinds();
    void paletteColoursSelection_data();
    void paletteColoursSelection();
    void highlighterKeepsPenColour();
    void penDot();
    void paletteTurnsWithToolBar();
    void geometryMode();
    void penWidthsPerGroup();

private:
    // Fetched from the window at each call, not kept: penWidthsPerGroup() has the tool bars built
    // again, and pointers to the old objects would no longer do.
    vq::GraphicsToolBar *tools() const { return window->graphicsToolBarObj; }
    vq::ColPalToolBarMainWindow *palette() const { return window->colPalToolBarObj; }
    bool activate();
    bool key(const QString &name);
    bool clickAt(const QPoint &global, int button);
    QPoint cellCentre(int row, int column) const;
    QPoint redCell() const;
    void selectShapes(const QList<int> &ids);
    QColor penOf(int id) const;
    QGraphicsItem *graphicsOf(int id) const;

    // Why the last activate(), key() or clickAt() returned false; the QVERIFY2 around the call
    // prints it.
    QString lastError;
};

void TestDrawingToolBarsXvfb::initTestCase()
{
    vq::loadPreferences();
    // Set after the preferences are loaded, so this choice has the last word over a stored one.
    vq::prefs.setNewExerciseByWizard(false);
    QVERIFY(openTitleWindow(QStringLiteral("nastroje"), QStringLiteral("Nástroje"), QStringLiteral("ucitel")));
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture has to be on the disk before the page with its row is shown.
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/obrazek.png")));
    const int page = vq::openTitle->activePageId();
    // Colours are stored as #AARRGGBB, so '#ff0000ff' is an opaque blue fill and '#ff000000' an
    // opaque black pen.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                           "brush_color, pen_color, pen_width, pen_style, created_by) "
                                           "values(1, ?, 'rect', 100, 100, 200, 100, 20, '#ff0000ff', '#ff000000', "
                                           "2, 1, 'ucitel')"),
                            {page}) >= 0);
    // A level line from (100, 300) to (400, 300). It gets no brush colour, and the expected rows
    // of the palette cases show that column empty. Its width of 4 differs from the rectangle's 2,
    // so penDot() can see both change to 5.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                           "pen_color, pen_width, pen_style, created_by) "
                                           "values(2, ?, 'line', 100, 300, 300, 0, 20, '#ff000000', 4, 1, "
                                           "'ucitel')"),
                            {page}) >= 0);
    // The picture has neither pen nor brush, so any colour in its row later means that the palette
    // wrote where it should not.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                           "highres_img, prev_img, prop, created_by) "
                                           "values(3, ?, 'image', 450, 100, 100, 100, 10, 'images/obrazek.png', '', "
                                           "'N', '', 'ucitel')"),
                            {page}) >= 0);
    // Both tool bars on the screen, whatever the preferences say, the
    // palette on a row of its own so that none of it folds away.
    tools()->toolBar()->show();
    window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, palette()->toolBar());
    palette()->toolBar()->show();
    // The rows went straight into the database; showing the page now is what brings them onto the
    // scene.
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->itemById(rectId) && window->itemById(lineId) && window->itemById(pictureId),
                   QStringLiteral("%1 items on the scene").arg(window->varnelScene()->items().size()));
    QVERIFY2(activate(), qPrintable(lastError));
}

// Makes the main window the active one before real keys or clicks are sent, since the X server
// delivers keys to whichever window has the focus. Gives up after waitMs and leaves the reason in
// lastError.
bool TestDrawingToolBarsXvfb::activate()
{
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, vqtest::waitMs)) {
        lastError = QStringLiteral("the main window did not become active");
        return false;
    }
    return true;
}

bool TestDrawingToolBarsXvfb::key(const QString &name)
{
    if (!activate())
        return false;
    // --clearmodifiers lifts modifier keys that are held down, so that the plain letter arrives
    // and not a shortcut with Ctrl or Shift.
    return vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name}, &lastError);
}

// Moves the real pointer to a point in screen coordinates and clicks there. The button has the X
// number, 1 for left and 3 for right, not the Qt value.
bool TestDrawingToolBarsXvfb::clickAt(const QPoint &global, int button)
{
    if (!activate())
        return false;
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QString::number(button)},
                          &lastError);
}

// The screen position of the middle of a palette cell. The item's rectangle is in viewport
// coordinates, so it is mapped from the viewport and not from the grid. The point holds only until
// the tool bar moves or turns.
QPoint TestDrawingToolBarsXvfb::cellCentre(int row, int column) const
{
    vq::ColorPalette *grid = palette()->palette();
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    return grid->viewport()->mapToGlobal(cell.center());
}

QPoint TestDrawingToolBarsXvfb::redCell() const
{
    // The second custom colour of the colour dialog is made red.
    QColorDialog::setCustomColor(1, Qt::red);
    // Loaded again so that the palette shows the colour just set.
    palette()->palette()->loadCustomColors();
    // The point holds the column in x and the row in y, while cellColor() and cellCentre() take
    // the row first; hence y before x below. For the point (4, 1) they are asked for row 1, column
    // 4.
    const QPoint cell = palette()->palette()->customCell(1);
    if (palette()->palette()->cellColor(cell.y(), cell.x()) != QColor(Qt::red))
        qWarning("the red cell shows %s", qPrintable(palette()->palette()->cellColor(cell.y(), cell.x()).name()));
    return cellCentre(cell.y(), cell.x());
}

// Replaces the selection with the given shapes. An id that is not on the scene is passed over in
// silence, so a case that depends on all of them has to count the selected items itself.
void TestDrawingToolBarsXvfb::selectShapes(const QList<int> &ids)
{
    window->varnelScene()->clearSelection();
    for (int id : ids) {
        if (QGraphicsItem *item = graphicsOf(id))
            item->setSelected(true);
    }
}

// Null when the window has no item with this id; penOf() and selectShapes() rely on that.
QGraphicsItem *TestDrawingToolBarsXvfb::graphicsOf(int id) const
{
    vq::GraphicsFileItem *item = window->itemById(id);
    return item ? item->graphicsItem() : nullptr;
}

// A QGraphicsLineItem is not a QAbstractGraphicsShapeItem although both have a pen, so each is
// tried on its own. A missing item, or one that is neither, gives an invalid colour, which equals
// none of the expected ones.
QColor TestDrawingToolBarsXvfb::penOf(int id) const
{
    QGraphicsItem *item = graphicsOf(id);
    if (auto *line = dynamic_cast<QGraphicsLineItem *>(item))
        return line->pen().color();
    if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item))
        return shape->pen().color();
    return QColor();
}

void TestDrawingToolBarsXvfb::toolBarEntries_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("toolTip");
    // In the order of the bar, with nullptr for a separator. Inserting or moving an entry shifts
    // the positions of all rows after it.
    const char *entries[] = {"Nástroj výběr\nklávesa Esc",
                             "Vypnutí akce při kliknutí na objekt",
                             "Nástroj ruka\nklávesa mezerník",
                             "Nástroj volný tah\nklávesa F",
                             "Nástroj zvýrazňovač\nklávesa H",
                             "Nástroj guma\nklávesa S",
                             nullptr,
                             "Nástroj čára\nklávesa L",
                             "Nástroj obdélník\nklávesa R",
                             "Nástroj polygon\nklávesa P",
                             "Nástroj elipsa\nklávesa E",
                             "Nástroj křivka",
                             nullptr,
                             "Nástroj text\nklávesa T",
                             "Nová poznámka\nklávesa N",
                             "Nový obrázek\nklávesa I",
                             "Nové cvičení\nklávesa X",
                             "Sejmutí oblasti do obrázku",
                             nullptr,
                             "Nástroj výplň (kyblík)\nklávesa B",
                             "Nástroj kapátko\nklávesa D"};
    int position = 0;
    for (const char *entry : entries) {
        // A separator becomes an empty tool tip, which toolBarEntries() takes as its mark.
        const QString tip = entry ? QString::fromUtf8(entry) : QString();
        // The position keeps the row names apart, as the separators have no text of their own. The
        // first entry is named "0 Nástroj výběr", without the line about the key.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(position).arg(tip.section(QLatin1Char('\n'), 0, 0))))
            << position << tip;
        ++position;
    }
    // Nothing follows the dropper.
    QTest::newRow("end") << position << QStringLiteral("-");
}

void TestDrawingToolBarsXvfb::toolBarEntries()
{
    QFETCH(int, position);
    QFETCH(QString, toolTip);
    QToolBar *bar = tools()->toolBar();
    QVERIFY(bar);
    const QList<QAction *> entries = bar->actions();
    // The end row carries the number of entries: positions 0 to 20 are listed above, so the bar
    // must hold exactly 21.
    if (toolTip == QLatin1String("-")) {
        QCOMPARE(entries.size(), position);
        return;
    }
    QVERIFY(position < entries.size());
    QAction *entry = entries.at(position);
    if (toolTip.isEmpty()) {
        QVERIFY(entry->isSeparator());
        return;
    }
    QWidget *widget = bar->widgetForAction(entry);
    // The entries "Nová", "Nový", "Nové" and "Vypnutí" are widgets put on the bar and have the tip
    // on the widget. The others are plain actions with a tip of their own; "Nástroj" does not
    // start with "Nov".
    const bool button = toolTip.startsWith(QStringLiteral("Nov")) || toolTip.startsWith(QStringLiteral("Vypnutí"));
    if (button) {
        QVERIFY(qobject_cast<QToolButton *>(widget));
        QCOMPARE(widget->toolTip(), toolTip);
    } else {
        QCOMPARE(entry->toolTip(), toolTip);
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->icon().isNull());
        // The action's "t" property holds its tool number, and looking that number up must lead
        // back to the same action.
        QCOMPARE(tools()->toolAction(entry->property("t").toInt()), entry);
    }
}

void TestDrawingToolBarsXvfb::toolKeys_data()
{
    // The keys are X key names as runXdo() passes them on. The numbers are those of tool() and do
    // not follow the order on the bar.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("tool");
    QTest::newRow("Esc") << "Escape" << 0;
    QTest::newRow("R") << "r" << 1;
    QTest::newRow("T") << "t" << 2;
    QTest::newRow("F") << "f" << 3;
    QTest::newRow("E") << "e" << 4;
    QTest::newRow("L") << "l" << 5;
    QTest::newRow("Space") << "space" << 6;
    QTest::newRow("B") << "b" << 7;
    QTest::newRow("D") << "d" << 8;
    QTest::newRow("S") << "s" << 9;
    QTest::newRow("H") << "h" << 10;
    QTest::newRow("P") << "p" << 13;
}

void TestDrawingToolBarsXvfb::toolKeys()
{
    QFETCH(QString, key);
    QFETCH(int, tool);
    // The fill tool's warning is answered.
    vqtest::ModalAnswerer answers;
    window->varnelScene()->clearSelection();
    // Tool 17 is the result of none of the rows, so a match below can come only from the key.
    // Starting from 0 would let the Esc row pass without it.
    tools()->selectTool(17);
    // The fetched variable hides the method of the same name, so the method has to be called
    // through this.
    QVERIFY2(this->key(key), qPrintable(lastError));
    VQ_WAIT_VERIFY(tools()->tool() == tool && tools()->toolAction(tool)->isChecked(),
                   QStringLiteral("tool %1").arg(tools()->tool()));
    // Exactly one action may be checked: the tool chosen before must have been released.
    for (int n = 0; n < vq::GraphicsToolBar::toolCount; ++n)
        QCOMPARE(tools()->toolAction(n)->isChecked(), n == tool);
    tools()->selectTool(0);
}

void TestDrawingToolBarsXvfb::fillWarningUntilTicked()
{
    const QString warning = QStringLiteral("Pozor! Vybarvení objektů cizích uživatelů nebude uloženo.");
    // The box may have been ticked in the stored settings, and then no warning would come at all.
    if (vq::prefs.flag(vq::PrefFlag::suppressWarningToolFill))
        vq::prefs.setFlag(vq::PrefFlag::suppressWarningToolFill, false);
    vqtest::ModalAnswerer answers;
    // Not ticked: the warning comes every time, and the fill tool is chosen.
    for (int round = 1; round <= 2; ++round) {
        // Back to another tool first, so that the key really changes the tool and the wait for 7
        // proves something.
        tools()->selectTool(0);
        QVERIFY2(key(QStringLiteral("b")), qPrintable(lastError));
        // The answerer counts over the whole case: 1 and 2 in this loop, 3 with the box ticked,
        // and still 3 after the last key.
        VQ_WAIT_COMPARE(answers.shown().size(), round);
        VQ_WAIT_COMPARE(tools()->tool(), 7);
        QCOMPARE(answers.last().title, QStringLiteral("Upozornění"));
        QCOMPARE(answers.last().text, warning);
    }
    // Ticked once: it never comes again, and the settings keep it.
    answers.push(QMessageBox::Ok, true);
    tools()->selectTool(0);
    QVERIFY2(key(QStringLiteral("b")), qPrintable(lastError));
    VQ_WAIT_COMPARE(answers.shown().size(), 3);
    VQ_WAIT_COMPARE(tools()->tool(), 7);
    QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressWarningToolFill));
    // The value is written out first, then looked up by its name through a second QSettings on the
    // same file.
    vq::settings->sync();
    QSettings stored(vq::settings->fileName(), QSettings::IniFormat);
    QVERIFY2(stored.value(QStringLiteral("suppressWarningToolFill")).toBool(), qPrintable(vq::settings->fileName()));
    tools()->selectTool(0);
    QVERIFY2(key(QStringLiteral("b")), qPrintable(lastError));
    // The tool is waited for before the dialogs are counted; counting straight after the key could
    // miss a warning still on its way.
    VQ_WAIT_COMPARE(tools()->tool(), 7);
    QCOMPARE(answers.shown().size(), 3);
    tools()->selectTool(0);
}

void TestDrawingToolBarsXvfb::toolNumbersOutsideRefused_data()
{
    QTest::addColumn<int>("number");
    // 18 is the first number past the highest tool, 17, and -1 the first below the lowest.
    QTest::newRow("-1") << -1;
    QTest::newRow("18") << 18;
    QTest::newRow("1000") << 1000;
}

void TestDrawingToolBarsXvfb::toolNumbersOutsideRefused()
{
    QFETCH(int, number);
    // A known tool to fall back on: the refused number must leave both the tool and its checked
    // action as they are.
    tools()->selectTool(5);
    tools()->selectTool(number);
    QCOMPARE(tools()->tool(), 5);
    QVERIFY(tools()->toolAction(5)->isChecked());
    QVERIFY(!tools()->toolAction(number));
    // The dropper's way back is not spoiled either.
    tools()->selectTool(8);
    tools()->selectTool(number);
    // The order is 5, 8, refused number, back. Had the refused number been noted as a change of
    // tool, the way back would lead to 8 and not to 5.
    tools()->restorePreviousTool();
    QCOMPARE(tools()->tool(), 5);
    tools()->selectTool(0);
}

void TestDrawingToolBarsXvfb::exerciseKinds()
{
    const QStringList kinds{QStringLiteral("Kontejnery"),     QStringLiteral("Doplňovací"),
                            QStringLiteral("Pexeso"),         QStringLiteral("Scéna"),
                            QStringLiteral("Kvíz"),           QStringLiteral("Křížovka"),
                            QStringLiteral("Odkrývačka"),     QStringLiteral("Kvíz s tajenkou"),
                            QStringLiteral("Číselná osa"),    QStringLiteral("Animované doplňovací cvičení"),
                            QStringLiteral("Šibenice"),       QStringLiteral("Číselná osa s příklady")};
    // Counts exercises by their src. The same query runs before and after, and its text is trimmed
    // only where it is turned into a number.
    const QString count = QStringLiteral("select count(*) from items where src like '%tmpl8%';");
    const QString before = readBack(count);
    {
        // Cancelled: nothing is inserted and the tool stays.
        vqtest::ModalAnswerer answers;
        tools()->selectTool(5);
        tools()->insExcButton()->click();
        // No answer was pushed, so the question is cancelled. The click returns only after the
        // dialog has closed, so the checks can follow at once.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("getItem"));
        QCOMPARE(answers.last().title, QStringLiteral("Typ cvičení"));
        QCOMPARE(answers.last().text, QStringLiteral("Typ cvičení: "));
        QCOMPARE(answers.last().items, kinds);
        QCOMPARE(tools()->tool(), 5);
    }
    QCOMPARE(readBack(count), before);
    // Inserting the exercise changes the active page, so the shapes' page is noted now for the way
    // back.
    const int shapesPage = vq::openTitle->activePageId();
    QString configurator;
    {
        vqtest::ModalAnswerer answers;
        // The answers are queued before the click, in the order the dialogs appear: the kind, the
        // configurator, the properties.
        answers.pushValue(QStringLiteral("Kontejnery"));
        answers.pushDialog([&configurator](QWidget *w) { return acceptConfigurator(w, &configurator); });
        answers.pushDialog(acceptProperties);
        tools()->selectTool(5);
        tools()->insExcButton()->click();
        // At least these three must have been shown; if not, the message names the last dialog
        // that was reached.
        QVERIFY2(answers.shown().size() >= 3, qPrintable(answers.last().title + QLatin1Char(' ') + answers.last().text));
    }
    QVERIFY(!configurator.isEmpty());
    QCOMPARE(tools()->tool(), 0);
    QVERIFY(tools()->toolAction(0)->isChecked());
    QCOMPARE(readBack(count).trimmed().toInt(), before.trimmed().toInt() + 1);
    // The exercise lies on a page of its own after the shapes, which the
    // next cases look at again.
    const int exerciseId =
        readBack(QStringLiteral("select max(id) from items where src like '%tmpl8%';")).trimmed().toInt();
    // The page is asked for through the item's row, which shows where the exercise was really
    // saved.
    const int exercisePage =
        readBack(QStringLiteral("select pg_id from items where id = %1;").arg(exerciseId)).trimmed().toInt();
    QVERIFY(exercisePage != shapesPage);
    QCOMPARE(vq::openTitle->activePageId(), exercisePage);
    // The exercise goes first, then its page, and then the shapes' page is made active and shown.
    // The later cases look up ids 1 to 3 on the scene and would find nothing on another page.
    QVERIFY(window->deleteItemById(exerciseId));
    QCOMPARE(readBack(count), before);
    QVERIFY(vq::openTitle->deletePage(exercisePage));
    QVERIFY(vq::openTitle->setActivePage(shapesPage) != -1);
    vq::openTitle->showActPage();
    // The scene is tested for null in the condition and in the message, and its page id tells
    // whether the right page has arrived.
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == shapesPage,
                   QStringLiteral("page %1 shown").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
}

void TestDrawingToolBarsXvfb::paletteColoursSelection_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("noColourCell");
    QTest::addColumn<QString>("rows");
    // id | pen_color | brush_color of the rectangle, the line and the picture.
    QTest::newRow("left: pen") << 1 << false
                               << "1|#ffff0000|#ff0000ff\n2|#ffff0000|\n3||";
    QTest::newRow("right: brush") << 3 << false
                                  << "1|#ffff0000|#ffff0000\n2|#ffff0000|\n3||";
    QTest::newRow("no colour") << 1 << true
                               << "1|#00000000|#ffff0000\n2|#00000000|\n3||";
}

void TestDrawingToolBarsXvfb::paletteColoursSelection()
{
    QFETCH(int, button);
    QFETCH(bool, noColourCell);
    QFETCH(QString, rows);
    tools()->selectTool(0);
    selectShapes({rectId, lineId, pictureId});
    // selectShapes() skips missing items, so this makes sure that the picture is really among the
    // selected ones.
    QCOMPARE(window->varnelScene()->selectedItems().size(), 3);
    // The cell at row 0, column 0 stands for no colour, which is stored as fully transparent
    // black, #00000000.
    const QPoint cell = noColourCell ? cellCentre(0, 0) : redCell();
    QVERIFY(palette()->palette()->isVisible());
    QVERIFY2(clickAt(cell, button), qPrintable(lastError));
    const QColor expected = noColourCell ? QColor(0, 0, 0, 0) : QColor(Qt::red);
    if (button == 1) {
        // The line's pen is waited for because the click comes through the X server; the rest is
        // then compared at once.
        VQ_WAIT_COMPARE(penOf(lineId), expected);
        QCOMPARE(penOf(rectId), expected);
        QCOMPARE(palette()->penColor(), expected);
    } else {
        // Only the rectangle is looked at, since a line has no brush.
        auto *rect = dynamic_cast<QAbstractGraphicsShapeItem *>(graphicsOf(rectId));
        QVERIFY(rect);
        VQ_WAIT_COMPARE(rect->brush().color(), expected);
        QCOMPARE(palette()->brushColor(), expected);
    }
    if (!noColourCell && button == 1) {
        // On the screen (without the selection's marks): the line's pixels
        // are red.
        window->varnelScene()->clearSelection();
        QGraphicsView *view = window->view();
        // The middle of the line, which runs from x 100 to 400 at y 300.
        const QPoint onLine = view->mapFromScene(QPointF(250, 300));
        // The limits leave room for smoothed edges. Green has to be checked too: a white pixel
        // also has a red value above 200.
        VQ_WAIT_VERIFY(view->viewport()->grab().toImage().pixelColor(onLine).red() > 200
                           && view->viewport()->grab().toImage().pixelColor(onLine).green() < 80,
                       view->viewport()->grab().toImage().pixelColor(onLine).name());
    }
    QCOMPARE(readBack(QStringLiteral("select id, pen_color, brush_color from items where id in (1, 2, 3) "
                                     "order by id;"))
                 .trimmed(),
             rows);
}

void TestDrawingToolBarsXvfb::highlighterKeepsPenColour()
{
    // With nothing selected, the click on the palette changes the pen alone and no shape.
    window->varnelScene()->clearSelection();
    tools()->selectTool(5);
    palette()->setPenColor(Qt::blue);
    tools()->selectTool(10);
    QCOMPARE(palette()->penColor(), QColor(255, 255, 0, 112));
    // The highlighter brings its own translucent yellow, while the blue stays behind as the last
    // pen colour.
    QCOMPARE(palette()->lastPenColor(), QColor(Qt::blue));
    QVERIFY2(clickAt(redCell(), 1), qPrintable(lastError));
    // A colour picked for the highlighter keeps its alpha of 112. The next tool gets the same red
    // at full alpha, 255, instead of the earlier blue, because a new colour was really chosen.
    VQ_WAIT_COMPARE(palette()->penColor(), QColor(255, 0, 0, 112));
    tools()->selectTool(5);
    QCOMPARE(palette()->penColor(), QColor(255, 0, 0, 255));
    tools()->selectTool(0);
}

void TestDrawingToolBarsXvfb::penDot()
{
    // Chosen without a selection, then applied by the dot.
    window->varnelScene()->clearSelection();
    tools()->selectTool(0);
    // Colour and width are set while nothing is selected, so the shapes keep their old pens until
    // the dot is clicked.
    palette()->setPenColor(QColor(0, 128, 0));
    palette()->setPenWidth(5);
    selectShapes({rectId, lineId});
    {
        vqtest::ModalAnswerer answers;
        QVERIFY2(clickAt(palette()->penDotButton()->mapToGlobal(palette()->penDotButton()->rect().center()), 1),
                 qPrintable(lastError));
        VQ_WAIT_COMPARE(penOf(rectId), QColor(0, 128, 0));
        QCOMPARE(penOf(lineId), QColor(0, 128, 0));
        // With shapes selected the dot applies the pen directly; the answerer is here to show that
        // no dialog came up.
        QVERIFY(answers.shown().isEmpty());
    }
    // The width is written along with the colour: the rectangle goes from 2 to 5 and the line from
    // 4 to 5.
    QCOMPARE(readBack(QStringLiteral("select id, pen_color, pen_width from items where id in (1, 2) order by id;"))
                 .trimmed(),
             QStringLiteral("1|#ff008000|5\n2|#ff008000|5"));
    // Nothing selected: the colour dialog asks; cancelled, nothing changes.
    window->varnelScene()->clearSelection();
    vqtest::ModalAnswerer answers;
    QVERIFY2(clickAt(palette()->penDotButton()->mapToGlobal(palette()->penDotButton()->rect().center()), 1),
             qPrintable(lastError));
    // With nothing to apply the pen to, the same dot asks for a colour. No answer was pushed, so
    // the dialog is cancelled and the pen has to stay green.
    VQ_WAIT_COMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("getColor"));
    QCOMPARE(answers.last().title, QStringLiteral("Barva tahu"));
    QCOMPARE(palette()->penColor(), QColor(0, 128, 0));
}

void TestDrawingToolBarsXvfb::paletteTurnsWithToolBar()
{
    QToolBar *bar = palette()->toolBar();
    vq::ColorPalette *grid = palette()->palette();
    QVERIFY(bar && grid);
    bar->setOrientation(Qt::Vertical);
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 2);
    // The colours are collected row by row, so the cell at row r and column c lands at index r * 2
    // + c.
    QList<QColor> vertical;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 2; ++column)
            vertical << grid->cellColor(row, column);
    bar->setOrientation(Qt::Horizontal);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->columnCount(), 9);
    // Nine columns and two rows of 15 pixels each; upright, the two sizes change places.
    QCOMPARE(grid->size(), QSize(135, 30));
    // Here row and column change places: the colour from row 4, column 1 of the upright grid,
    // index 9, must now be in row 1, column 4.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 2; ++column)
            QCOMPARE(grid->cellColor(column, row), vertical.at(row * 2 + column));
    // Turning back must give the first arrangement again, so the colours may not be mixed up a
    // little more with each turn. The bar is left upright; the cases after this one click none of
    // its cells.
    bar->setOrientation(Qt::Vertical);
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->size(), QSize(30, 135));
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 2; ++column)
            QCOMPARE(grid->cellColor(row, column), vertical.at(row * 2 + column));
}

void TestDrawingToolBarsXvfb::geometryMode()
{
    QAction *mode = window->formAction("actionGeomMode");
    QVERIFY(mode);
    // Switched off first, so that triggering the action turns the mode on whatever state it was
    // in.
    mode->setChecked(false);
    trigger("actionGeomMode");
    vq::GeomToolBar *bar = window->geomToolBar;
    QVERIFY(bar);
    VQ_WAIT_VERIFY(bar->isVisible(), QStringLiteral("hidden"));

    // The line already has the style in its record: only the rectangle's
    // row is written.
    vq::GraphicsFileItem *line = window->itemById(lineId);
    QVERIFY(line);
    // Changed only in memory; the saved row still says 1. That is how the next query can tell
    // whether the line's row was written.
    line->penStyle = 3;
    selectShapes({rectId, lineId, pictureId});
    // The box's index is one less than the Qt pen style: index 2 is style 3, a dotted line, and
    // index 1 is style 2, a dashed one.
    bar->penStyleBox()->setCurrentIndex(2);
    QCOMPARE(penOf(rectId).isValid(), true);
    QCOMPARE(dynamic_cast<QAbstractGraphicsShapeItem *>(graphicsOf(rectId))->pen().style(), Qt::DotLine);
    QCOMPARE(readBack(QStringLiteral("select id, pen_style from items where id in (1, 2) order by id;")).trimmed(),
             QStringLiteral("1|3\n2|1"));
    QCOMPARE(MainWindow::geomPenStyle(), 3);
    // Now the new style differs from what both items hold, so both rows are written, the line's
    // going from 1 to 2.
    bar->penStyleBox()->setCurrentIndex(1);
    QCOMPARE(dynamic_cast<QGraphicsLineItem *>(graphicsOf(lineId))->pen().style(), Qt::DashLine);
    QCOMPARE(readBack(QStringLiteral("select id, pen_style from items where id in (1, 2) order by id;")).trimmed(),
             QStringLiteral("1|2\n2|2"));
    window->varnelScene()->clearSelection();

    // The rectangle tool chosen on the geometry tool bar: no fill; with its
    // key: the last brush.
    palette()->setBrushColor(QColor(200, 100, 0));
    // The geometry bar shows the same action as the drawing bar, so its button is looked up on
    // this bar to be clicked here.
    QWidget *rectButton = bar->widgetForAction(tools()->toolAction(1));
    QVERIFY(rectButton);
    tools()->selectTool(0);
    // A real click is needed: whether the fill is dropped depends on the pointer being over this
    // bar, not on the action alone.
    QVERIFY2(clickAt(rectButton->mapToGlobal(rectButton->rect().center()), 1), qPrintable(lastError));
    VQ_WAIT_COMPARE(tools()->tool(), 1);
    QCOMPARE(palette()->brushColor(), QColor(0, 0, 0, 0));
    // Away from the bar the flag drops.
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"),
                             QString::number(window->view()->mapToGlobal(QPoint(400, 400)).x()),
                             QString::number(window->view()->mapToGlobal(QPoint(400, 400)).y())},
                            &lastError),
             qPrintable(lastError));
    // The key below has to find the flag already dropped, or the tool would count as chosen on the
    // bar once more.
    VQ_WAIT_VERIFY(!vq::mouseInGeomToolBar, QStringLiteral("still inside"));
    tools()->selectTool(0);
    QVERIFY2(key(QStringLiteral("r")), qPrintable(lastError));
    VQ_WAIT_COMPARE(tools()->tool(), 1);
    // The orange comes back, so choosing the tool on the geometry bar did not overwrite the last
    // brush.
    QCOMPARE(palette()->brushColor(), QColor(200, 100, 0));
    tools()->selectTool(0);

    // "Zavřít" hides the bar and ends the mode.
    QPushButton *close = bar->closeButton();
    QCOMPARE(close->text(), QStringLiteral(" Zavřít "));
    QVERIFY2(clickAt(close->mapToGlobal(close->rect().center()), 1), qPrintable(lastError));
    // The button has to do both: hide the bar and uncheck the action of the mode.
    VQ_WAIT_VERIFY(!mode->isChecked() && !bar->isVisible(), QStringLiteral("mode %1").arg(mode->isChecked()));
}

void TestDrawingToolBarsXvfb::penWidthsPerGroup()
{
    window->varnelScene()->clearSelection();
    // Tool 1 belongs to the geometry tools, which share one width; tool 5 is asked for the same 12
    // at the end.
    tools()->selectTool(1);
    palette()->setPenWidth(12);
    tools()->selectTool(3);
    // The freehand tool still has its own 8 and does not take over the 12 just set. A case before
    // this one that set its width would break the check.
    QCOMPARE(palette()->penWidth(), 8);
    palette()->setPenWidth(3);
    tools()->selectTool(1);
    QCOMPARE(palette()->penWidth(), 12);
    QCOMPARE(palette()->penWidthSlider()->toolTip(), QStringLiteral("Síla tahu 12px"));
    tools()->selectTool(10);
    palette()->setPenWidth(20);
    // Tool 14 is in none of the groups that are saved. Its 2 is lost with the old palette, and the
    // new one gives it 8.
    tools()->selectTool(14);
    palette()->setPenWidth(2);

    // The window builds its tool bars again: the old palette saves the
    // widths, the new one reads them; the other tools' width is not kept.
    window->buildToolBars();
    // From here on tools() and palette() return the new objects. The widths are synced to the file
    // before they are read back.
    vq::settings->sync();
    QSettings stored(vq::settings->fileName(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("penWidthGeomTools")).toInt(), 12);
    QCOMPARE(stored.value(QStringLiteral("penWidthFreeHand")).toInt(), 3);
    // No case sets the eraser's width; its 16 is still saved along with the others.
    QCOMPARE(stored.value(QStringLiteral("penWidthEraser")).toInt(), 16);
    QCOMPARE(stored.value(QStringLiteral("penWidthHighlighter")).toInt(), 20);
    tools()->selectTool(5);
    QCOMPARE(palette()->penWidth(), 12);
    tools()->selectTool(3);
    QCOMPARE(palette()->penWidth(), 3);
    tools()->selectTool(14);
    QCOMPARE(palette()->penWidth(), 8);
    tools()->selectTool(0);
}

QTEST_MAIN(TestDrawingToolBarsXvfb)
#include "tst_drawingtoolbars_xvfb.moc"
