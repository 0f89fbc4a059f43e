// The small generators in the program's own main window on a real X display:
// the drop field, the random reveal, the click cycle and the one-of-many
// selector. What they write is read back with sqlite3 after a save; the
// exercises they make are played through their scripts and the page items'
// own mouse handling, and read from the screen.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/CyclicItems.h"
#include "script/DropField.h"
#include "script/RandomVisible.h"
#include "script/SelectOne.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The ids are fixed because the tests also type them as plain numbers: "5 6 7" names the cycle
// rectangles, "12 13" the hidden ones and "42" the rectangle on the second page. Changing a value
// here means changing those strings too. pictureId doubles as a lower bound when later tests look
// for generated rows, so generated ids have to stay above it.
enum : int {
    cycleA = 5,
    cycleB = 6,
    cycleC = 7,
    hiddenA = 12,
    hiddenB = 13,
    textWide = 20,
    textTall = 21,
    pictureId = 22,
    textSmall = 23,
    otherText = 41,
    otherRect = 42,
};

// Each level of indentation in the generated drop script is a no-break space and a plain space,
// twice over. Four plain spaces would look the same in a failure message but would not compare
// equal.
const QString noBreakIndent = QStringLiteral("\u00A0 \u00A0 ");

// Gives -1 when the query fails, so a failed count can't be mistaken for an empty table. The table
// name is pasted into the SQL and can't be bound, so pass literals only.
int countOf(const QString &table)
{
    QSqlQuery query(*vq::openTitle->database);
    return query.exec(QStringLiteral("select count(*) from ") + table) && query.next() ? query.value(0).toInt() : -1;
}

// Matches what SQLite's hex() returns for UTF-8 text: upper case, two digits a byte, so "A|"
// becomes 417C. Sources and scripts are compared in this form because they hold line breaks and
// may hold "|", which readBack() uses between its rows and columns.
QString hexUtf8(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

} // namespace

// Qt Test runs the slots in the order declared here, and all of them work on the one title that
// initTestCase() opens, so the order matters. dropFieldPlays() plays what
// dropFieldWritesTheField() made, cycleClicksBringTheNextCopyUp() takes the last three rectangles,
// and selectorClickColoursTheChoices() the last three texts. A new test that adds items of those
// types must not come between such a pair, and a test that changes the page, a preference or a
// static choice has to put it back.
class TestSmallGeneratorsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dropFieldRowColours_data();
    void dropFieldRowColours();
    void dropFieldGenerateNeedsACorrectRow();
    void dropFieldStopTakesEverythingBack();
    void dropFieldWritesTheField();
    void dropFieldPlays();
    void dropFieldThreeRowsScript();
    void dropFieldWithoutPageSizeStops();
    void dropFieldFollowsThePageShown();
    void dropFieldActionKeepsItsDialog_data();
    void dropFieldActionKeepsItsDialog();
    void randomRevealScript_data();
    void randomRevealScript();
    void randomRevealPlays();
    void cycleWritesCopies();
    void cycleClicksBringTheNextCopyUp();
    void cycleTakesRepeatsAndOtherPages();
    void cycleNeedsTwoItems();
    void selectorPlacesChoices_data();
    void selectorPlacesChoices();
    void selectorClickColoursTheChoices();
    void selectorFontStyle_data();
    void selectorFontStyle();
    void selectorEmptyChoiceIsRefused();
    void selectorStopTakesEverythingBack();
    void selectorChoicesLastForTheRun();

private:
    // Inserts into the first page, whatever page the item is meant for. Rows for another page are
    // moved afterwards with an update.
    bool insertItem(int id, const QString &type, const QString &src, int left, int top, int width, int height,
                    bool hidden = false, const QString &brush = QStringLiteral("#FF808080"));
    // Opens a drop field dialog and fills it in. ids go to the rows from the top, with an empty
    // string for a row left blank; correctRow counts from 0, and -1 leaves no row chosen as
    // correct.
    std::unique_ptr<vq::DropField> dropDialog(const QStringList &ids, int correctRow);
    QLineEdit *edit(QWidget &dialog, const char *name) { return dialog.findChild<QLineEdit *>(name); }
    // Asks for the Active colour group by name, so the result doesn't depend on whether the dialog
    // has the focus at that moment.
    QColor textColour(QLineEdit *line) { return line->palette().color(QPalette::Active, QPalette::Text); }
    // Looked up afresh at each use instead of being kept, since the tests show the page again and
    // move between pages. Tests wait until this gives an item before they use it.
    vq::GraphicsFileItem *pageItem(int id) { return window->varnelScene()->getFileItemById(id); }
    // An item that isn't on the page counts as not shown. A check for "not shown" therefore
    // doesn't prove that the item exists; wait for pageItem() first where that matters.
    bool shown(int id)
    {
        vq::GraphicsFileItem *item = pageItem(id);
        return item && item->graphicsItem() && item->graphicsItem()->isVisible();
    }
    void runItemScript(int id);
    void drag(int id, const QPoint &from, const QPoint &to);
    QPoint globalOf(const QPointF &scenePos) const;
    // The picture covers the whole root window, so a global position from globalOf() is also the
    // pixel position in it.
    QImage screen() { return vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png"))); }
    QColor screenAt(const QPointF &scenePos) { return screen().pixelColor(globalOf(scenePos)); }
    // The ids of the rows a generation added, in order.
    QList<int> newIds(int after, const QString &type);

    // The page that was active when the title was opened. insertItem() writes to it, so it must be
    // set before the first insert.
    int page = 0;
    int otherPage = 0;
    // The highest item id before the running test, set by init(). newIds(lastBefore, ...) then
    // gives just the rows that this test added.
    int lastBefore = 0;
    // Taken from a fresh QLineEdit and not written as a constant, so the colour tests hold under
    // whatever palette the application runs with.
    QColor defaultColour;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // What dropFieldWritesTheField made.
    int dropPicture = -1;
    // In the order of the form's rows: index 0 is the green copy for textWide, index 1 the red
    // copy for textTall.
    QList<int> dropCopies;
};

// Eleven values are bound, in the order of the question marks; pen width, author and pen colour
// are constants in the statement. A new column needs its place both in the statement and in the
// list of values.
bool TestSmallGeneratorsXvfb::insertItem(int id, const QString &type, const QString &src, int left, int top,
                                         int width, int height, bool hidden, const QString &brush)
{
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                 "pen_width, hidden, created_by, brush_color, pen_color) "
                                 "values(?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 'ucitel', ?, '#FF000000')"));
    // The layer the program's insert actions give.
    for (const QVariant &value : QVariantList{id, page, type, src, left, top, width, height, 112, hidden ? 1 : 0, brush})
        query.addBindValue(value);
    // The SQL reason goes to the log here, because the caller's QVERIFY can only say that the
    // insert failed.
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    // A query stays active after a successful exec() and is inactive after a failed one, so this
    // is the result of the insert.
    return query.isActive();
}

// Builds the title that all tests share. The page items sit at top 600 or lower, which keeps them
// clear of the cycles that later tests place at top 50 and of the selector choices, which start at
// the upper left corner.
void TestSmallGeneratorsXvfb::initTestCase()
{
    answerer.reset(new vqtest::ModalAnswerer());
    QVERIFY(openTitleWindow(QStringLiteral("male"), QStringLiteral("Malé generátory")));
    page = vq::openTitle->activePageId();
    QSqlQuery query(*vq::openTitle->database);
    // The size is written for the document and for its pages. Later checks count on it: the spin
    // boxes of the cycle dialog must end at 1024 and 768.
    QVERIFY(query.exec(QStringLiteral("update documents set width = 1024, height = 768")));
    QVERIFY(query.exec(QStringLiteral("update pages set width = 1024, height = 768")));
    // QImage::save() doesn't create folders, so the path has to exist before the picture is
    // written.
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    // Has the same 40 x 30 as the image item that shows it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/a.png")));
    const QString html = QStringLiteral("<html><head></head><body><p>%1</p></body></html>");
    // The two main texts are sized so that neither is the larger in both directions: 120 x 40 here
    // and 80 x 60 for the next. A field that holds both must then be 120 x 60, which no single
    // text would give.
    QVERIFY(insertItem(textWide, QStringLiteral("text"), html.arg(QStringLiteral("Ano")), 40, 600, 120, 40));
    QVERIFY(insertItem(textTall, QStringLiteral("text"), html.arg(QStringLiteral("Ne")), 240, 600, 80, 60));
    QVERIFY(insertItem(textSmall, QStringLiteral("text"), html.arg(QStringLiteral("Možná")), 340, 700, 100, 20));
    QVERIFY(insertItem(pictureId, QStringLiteral("image"), QStringLiteral("images/a.png"), 400, 600, 40, 30));
    // Pure red, green and blue, so that a single pixel on the screen tells which rectangle of a
    // cycle lies on top.
    QVERIFY(insertItem(cycleA, QStringLiteral("rect"), QString(), 600, 600, 40, 40, false, QStringLiteral("#FFFF0000")));
    QVERIFY(insertItem(cycleB, QStringLiteral("rect"), QString(), 660, 600, 40, 40, false, QStringLiteral("#FF00FF00")));
    QVERIFY(insertItem(cycleC, QStringLiteral("rect"), QString(), 720, 600, 40, 40, false, QStringLiteral("#FF0000FF")));
    // Both start hidden; the random reveal has to bring them up one at a time.
    QVERIFY(insertItem(hiddenA, QStringLiteral("rect"), QString(), 800, 600, 30, 30, true));
    QVERIFY(insertItem(hiddenB, QStringLiteral("rect"), QString(), 850, 600, 30, 30, true));
    // A second page with a text and a rectangle of its own.
    otherPage = page + 1;
    QVERIFY(vqtest::addPage(otherPage, 2, 0, false, QString()));
    QVERIFY(insertItem(otherText, QStringLiteral("text"), html.arg(QStringLiteral("Jinde")), 40, 100, 100, 30));
    QVERIFY(insertItem(otherRect, QStringLiteral("rect"), QString(), 40, 200, 40, 40, false,
                       QStringLiteral("#FFFFFF00")));
    // insertItem() put both rows on the first page, so they are moved to the second here.
    QVERIFY(query.exec(QStringLiteral("update items set pg_id = %1 where id in (%2, %3)")
                           .arg(otherPage).arg(int(otherText)).arg(int(otherRect))));
    // The rows were changed by plain SQL, behind the title object's back. They are committed
    // first, then the document and the page cache are read again; the two size checks below show
    // that the new values have arrived.
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadDocument();
    vq::openTitle->reloadPageCache();
    QCOMPARE(vq::openTitle->activePageWidth(), 1024);
    QCOMPARE(vq::openTitle->activePageHeight(), 768);
    vq::openTitle->showActPage();
    // Waits for the first text and the last cycle rectangle before any test asks for page items.
    VQ_WAIT_VERIFY(pageItem(textWide) && pageItem(cycleC), QStringLiteral("the page's items were not built"));
    defaultColour = QLineEdit().palette().color(QPalette::Active, QPalette::Text);
}

// Runs before each test and also before each data row, so every row starts with no recorded
// answers and with its own lower bound for new ids.
void TestSmallGeneratorsXvfb::init()
{
    answerer->clear();
    lastBefore = vqtest::lastItemId();
}

// Sorted by id, so index k is the k-th row made; the tests pair it with the k-th filled row of a
// form. Gives an empty list when the query fails, which the callers' size checks catch.
QList<int> TestSmallGeneratorsXvfb::newIds(int after, const QString &type)
{
    QList<int> ids;
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("select id from items where id > ? and type = ? order by id"));
    query.addBindValue(after);
    query.addBindValue(type);
    if (query.exec())
        while (query.next())
            ids.append(query.value(0).toInt());
    return ids;
}

// Runs the script directly and sends no mouse event, so what lies above the item doesn't matter. A
// failed check in here leaves only this helper: the test is marked as failed, but the calling
// function goes on.
void TestSmallGeneratorsXvfb::runItemScript(int id)
{
    vq::GraphicsFileItem *item = pageItem(id);
    QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
    // A click runs a script item's src, any other item's script, read again.
    const vq::FileItem row = vq::VarnelFile::getItem(id);
    item->runScript(row.type == QLatin1String("script") ? row.src : row.script);
}

// mapFromScene() gives viewport coordinates, so the viewport and not the view has to map them to
// the screen. Otherwise the view's frame would shift the result.
QPoint TestSmallGeneratorsXvfb::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

// Plays a whole drag as four events: a press, a first short move, a move to the target and a
// release there. The X pointer stays where it is. The events go straight to the item's graphics
// item, so nothing lying above it can catch them.
void TestSmallGeneratorsXvfb::drag(int id, const QPoint &from, const QPoint &to)
{
    vq::GraphicsFileItem *item = pageItem(id);
    QVERIFY2(item && item->graphicsItem(), qPrintable(QStringLiteral("no page item %1").arg(id)));
    QGraphicsItem *drawn = item->graphicsItem();
    const QList<QEvent::Type> steps = {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseMove,
                                       QEvent::GraphicsSceneMouseMove, QEvent::GraphicsSceneMouseRelease};
    // The first move goes one pixel beyond the distance at which a drag starts. With a start
    // distance of 10, a drag from (60, 610) first moves to (71, 610) and only then jumps to the
    // target.
    const QList<QPoint> points = {from, from + QPoint(QApplication::startDragDistance() + 1, 0), to, to};
    for (int i = 0; i < steps.size(); ++i) {
        QGraphicsSceneMouseEvent event(steps.at(i));
        const QEvent::Type type = steps.at(i);
        // As in real Qt events, a move names no button but reports the left one as held, and a
        // release names the left one but reports none as held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        // The place of the press goes with every event, so the receiver can measure how far the
        // pointer has come since then.
        event.setButtonDownScreenPos(Qt::LeftButton, globalOf(from));
        event.setButtonDownScenePos(Qt::LeftButton, QPointF(from));
        event.setScreenPos(globalOf(points.at(i)));
        event.setScenePos(QPointF(points.at(i)));
        // Worked out anew for each event, because the item may have moved under the previous one
        // and the same scene point then has other item coordinates.
        event.setPos(drawn->mapFromScene(QPointF(points.at(i))));
        window->varnelScene()->sendEvent(drawn, &event);
    }
}

// The dialog is shown before the rows are filled, and the correct row is chosen last. The main
// window is its parent, yet the caller owns it; deleting it first is fine, since a QObject takes
// itself off its parent.
std::unique_ptr<vq::DropField> TestSmallGeneratorsXvfb::dropDialog(const QStringList &ids, int correctRow)
{
    std::unique_ptr<vq::DropField> dialog(new vq::DropField(window));
    dialog->show();
    for (int row = 0; row < ids.size(); ++row)
        edit(*dialog, qPrintable(QStringLiteral("id%1").arg(row + 1)))->setText(ids.at(row));
    // The widgets are numbered from 1, so correctRow 2 checks rb3.
    if (correctRow >= 0)
        dialog->findChild<QRadioButton *>(qPrintable(QStringLiteral("rb%1").arg(correctRow + 1)))->setChecked(true);
    return dialog;
}

// --- the drop field

void TestSmallGeneratorsXvfb::dropFieldRowColours_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("preview");
    // Red stands for something that is no positive number; blue for a number that names no text,
    // be it an item of another type or no item at all. Only a text item's row gets a preview.
    QTest::newRow("letters") << "abc" << "red" << "";
    QTest::newRow("zero") << "0" << "red" << "";
    QTest::newRow("negative") << "-3" << "red" << "";
    QTest::newRow("picture") << QString::number(pictureId) << "blue" << "";
    QTest::newRow("no item") << "999" << "blue" << "";
    QTest::newRow("text") << QString::number(textWide) << "default" << "Ano";
    QTest::newRow("empty") << "" << "default" << "";
}

void TestSmallGeneratorsXvfb::dropFieldRowColours()
{
    QFETCH(QString, typed);
    QFETCH(QString, colour);
    QFETCH(QString, preview);
    // The tested value goes into the second row, below a row that is itself wrong, so the colour
    // and the preview must come from the row's own content.
    auto dialog = dropDialog({QStringLiteral("x"), typed}, -1);
    QLineEdit *line = edit(*dialog, "id2");
    const QColor expected = colour == QLatin1String("red")    ? QColor(Qt::red)
                            : colour == QLatin1String("blue") ? QColor(Qt::blue)
                                                              : defaultColour;
    QCOMPARE(textColour(line), expected);
    QCOMPARE(dialog->findChild<QLabel *>("txt2")->text(), preview);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Drop pole"));
}

// Walks through the conditions one by one: a row must be chosen as correct, and every filled row
// must name a text.
void TestSmallGeneratorsXvfb::dropFieldGenerateNeedsACorrectRow()
{
    auto dialog = dropDialog({QString::number(textWide)}, -1);
    QPushButton *generate = dialog->findChild<QPushButton *>("butGen");
    QVERIFY(!generate->isEnabled());
    dialog->findChild<QRadioButton *>("rb1")->setChecked(true);
    QVERIFY(generate->isEnabled());
    edit(*dialog, "id2")->setText(QString::number(pictureId));
    // Row 1 is still valid and chosen; the picture's id in row 2 alone is enough to block the
    // button.
    QVERIFY(!generate->isEnabled());
    dialog->findChild<QRadioButton *>("rb2")->setChecked(true);
    QVERIFY(!generate->isEnabled());
    edit(*dialog, "id2")->setText(QString::number(textTall));
    QVERIFY(generate->isEnabled());
    // Shown again on the same page: the typed ids stay and are tested again.
    dialog->hide();
    dialog->show();
    QCOMPARE(edit(*dialog, "id2")->text(), QString::number(textTall));
    QVERIFY(generate->isEnabled());
}

// Makes the insert of the second copy fail halfway through a generation and checks that the items,
// the image maps and the scene are as before.
void TestSmallGeneratorsXvfb::dropFieldStopTakesEverythingBack()
{
    const QString counts = readBack(QStringLiteral("select (select count(*) from items), "
                                                   "(select count(*) from image_maps)"));
    const int onPage = window->varnelScene()->items().size();
    // The title refuses the second (the red) copy.
    QSqlQuery query(*vq::openTitle->database);
    // A temp trigger fires only for the connection that created it. It works here because the
    // dialog writes through the title's own connection. Row 1 is correct and gets the green copy,
    // so that insert passes and only the red one is refused.
    QVERIFY2(query.exec(QStringLiteral("create temp trigger refuse_red_copy before insert on items "
                                       "when new.type = 'text' and new.src like '%#FF0000%' "
                                       "begin select raise(abort, 'refused'); end")),
             qPrintable(query.lastError().text()));
    auto dialog = dropDialog({QString::number(textWide), QString::number(textTall)}, 0);
    dialog->findChild<QPushButton *>("butGen")->click();
    // Dropped before anything is compared. A failed check returns at once and would leave the
    // trigger in place for the tests that follow.
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse_red_copy")));
    QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
    // The title's reason is named, as for every other insert.
    QCOMPARE(answerer->last().text,
             QStringLiteral("Nepodařilo se vytvořit textovou položku, protože databáze titulu hlásí „refused“."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(window->varnelScene()->items().size(), onPage);
    QCOMPARE(readBack(QStringLiteral("select (select count(*) from items), (select count(*) from image_maps)")),
             counts);
}

// Checks each row that one generation writes: the picture, a hidden copy of each text, the script
// and the image map that ties the script to the picture. The ids found here are kept for
// dropFieldPlays().
void TestSmallGeneratorsXvfb::dropFieldWritesTheField()
{
    auto dialog = dropDialog({QString::number(textWide), QString::number(textTall)}, 0);
    dialog->findChild<QPushButton *>("butGen")->click();
    QVERIFY2(!dialog->isVisible(), qPrintable(answerer->last().text));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const QList<int> pictures = newIds(lastBefore, QStringLiteral("image"));
    QCOMPARE(pictures.size(), 1);
    dropPicture = pictures.first();
    // The width comes from textWide (120 x 40) and the height from textTall (80 x 60).
    QCOMPARE(readBack(QStringLiteral("select width, height, src from items where id = %1").arg(dropPicture)),
             QStringLiteral("120|60|images/user_images/drop_field.png"));
    QVERIFY(QFile::exists(titleFolder + QStringLiteral("/images/user_images/drop_field.png")));
    const vq::FileItem picture = vq::VarnelFile::getItem(dropPicture);

    dropCopies = newIds(lastBefore, QStringLiteral("text"));
    QCOMPARE(dropCopies.size(), 2);
    // instr() > 0 gives 1 or 0, which shows for each copy which background colour it has and
    // whether it holds the first text.
    const QString copies = readBack(QStringLiteral("select hidden, left, top, width, height, "
                                                   "instr(src, 'bgcolor=\"#00FF00\"') > 0, "
                                                   "instr(src, 'bgcolor=\"#FF0000\"') > 0, instr(src, 'Ano') > 0 "
                                                   "from items where id in (%1, %2) order by id")
                                        .arg(dropCopies.at(0))
                                        .arg(dropCopies.at(1)));
    // Both copies start hidden at the picture's corner and keep the size of their own text. The
    // first reads 1|left|top|120|40 and then 1|0|1: green, not red, with "Ano" in it.
    QCOMPARE(copies, QStringLiteral("1|%1|%2|120|40|1|0|1\n1|%1|%2|80|60|0|1|0")
                         .arg(picture.left)
                         .arg(picture.top));

    const QList<int> scripts = newIds(lastBefore, QStringLiteral("script"));
    QCOMPARE(scripts.size(), 1);
    QString expected;
    const QList<int> texts = {textWide, textTall};
    // Where the texts stood when the field was made. The script moves a dropped text back there,
    // so these must match the positions set in initTestCase().
    const QList<QPoint> places = {QPoint(40, 600), QPoint(240, 600)};
    for (int k = 0; k < 2; ++k) {
        // Each row has its own branch. From the second on, the closing brace of the branch before
        // is joined to the next "if", giving one chain of "if ... } else if ...".
        expected += (k > 0 ? QStringLiteral("} else ") : QString())
                    + QStringLiteral("if (q.isLastDropId(%1)) {\n").arg(texts.at(k));
        for (int j = 0; j < 2; ++j)
            expected += noBreakIndent + (j == k ? "q.show(" : "q.hide(") + QString::number(dropCopies.at(j)) + ");\n";
        // Moves the copy to where the picture is when the script runs, read with getX and getY,
        // and not to a fixed position.
        expected += noBreakIndent
                    + QStringLiteral("q.pos(%1, q.getX(%2), q.getY(%2));\n").arg(dropCopies.at(k)).arg(dropPicture);
        expected += noBreakIndent
                    + QStringLiteral("q.pos(%1, %2, %3);\n").arg(texts.at(k)).arg(places.at(k).x()).arg(places.at(k).y());
        // Row 1 is the correct one, so only the second branch hides its copy again, after 2000 ms.
        if (k == 1)
            expected += noBreakIndent
                        + QStringLiteral("setTimeout(\"f_reset_wrong(%1)\", 2000);\n").arg(dropCopies.at(k));
    }
    expected += QStringLiteral("}\n\n\nfunction f_reset_wrong(i)\n{\nq.hide(i);\n}\n");
    QCOMPARE(readBack(QStringLiteral("select hidden, hex(src) from items where id = %1").arg(scripts.first())),
             QStringLiteral("1|") + hexUtf8(expected));
    // The region lists the corners of the 120 x 60 picture in its own coordinates, clockwise from
    // the upper left.
    QCOMPARE(readBack(QStringLiteral("select image_id, action_type, action_id, region from image_maps "
                                     "where image_id = %1").arg(dropPicture)),
             QStringLiteral("%1|1|%2|0,0;120,0;120,60;0,60").arg(dropPicture).arg(scripts.first()));
}

// Drags the right and then the wrong text onto the field that dropFieldWritesTheField() made, and
// reads the answer from real pixels.
void TestSmallGeneratorsXvfb::dropFieldPlays()
{
    QVERIFY2(dropPicture > 0 && dropCopies.size() == 2, "the drop field was not made");
    vq::openTitle->showActPage();
    // A drop finds the field once its picture is loaded and has its size.
    auto fieldSize = [this]() {
        vq::GraphicsFileItem *field = pageItem(dropPicture);
        return field && field->graphicsItem() ? field->graphicsItem()->boundingRect().size() : QSizeF();
    };
    VQ_WAIT_VERIFY(pageItem(textWide) && !fieldSize().isEmpty(),
                   QStringLiteral("the field on the page is %1 x %2").arg(fieldSize().width()).arg(fieldSize().height()));
    window->activateWindow();
    const vq::FileItem picture = vq::VarnelFile::getItem(dropPicture);
    // A point that both copies cover once shown.
    const QPointF inField(picture.left + 40, picture.top + 20);
    QImage shot;
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    // (60, 610) is inside textWide, which covers 40 to 160 across and 600 to 640 down.
    drag(textWide, QPoint(60, 610), inField.toPoint());
    // Being visible doesn't yet mean being painted, so the pixel is waited for as well. The shot
    // is kept in a variable so that the message can name the colour last seen.
    VQ_WAIT_VERIFY(shown(dropCopies.at(0)) && (shot = screen()).pixelColor(globalOf(inField)) == green,
                   QStringLiteral("the field shows %1").arg(shot.pixelColor(globalOf(inField)).name()));
    // The dragged text went back to its place.
    QCOMPARE(pageItem(textWide)->graphicsItem()->pos(), QPointF(40, 600));

    // Started before the drop, so the measured time can't be shorter than the script's own delay.
    // The limit of 1900 below leaves 100 ms under the 2000 ms of the script.
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    drag(textTall, QPoint(260, 610), inField.toPoint());
    VQ_WAIT_VERIFY(shown(dropCopies.at(1)) && (shot = screen()).pixelColor(globalOf(inField)) == red,
                   QStringLiteral("the field shows %1").arg(shot.pixelColor(globalOf(inField)).name()));
    QVERIFY(!shown(dropCopies.at(0)));
    // A wrong answer goes again after two seconds.
    VQ_WAIT_VERIFY(!shown(dropCopies.at(1)) && (shot = screen()).pixelColor(globalOf(inField)) != red,
                   QStringLiteral("the field shows %1").arg(shot.pixelColor(globalOf(inField)).name()));
    QVERIFY2(sinceDrop.elapsed() >= 1900, qPrintable(QStringLiteral("gone after %1 ms").arg(sinceDrop.elapsed())));
}

// Leaves gaps between the filled rows and makes neither the first nor the last one correct, so a
// mix-up between form rows and filled rows would show.
void TestSmallGeneratorsXvfb::dropFieldThreeRowsScript()
{
    // Rows 1, 3 and 5 of the form, the second of them correct.
    auto dialog = dropDialog({QString::number(textWide), QString(), QString::number(textSmall), QString(),
                              QString::number(textTall)},
                             2);
    dialog->findChild<QPushButton *>("butGen")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QList<int> copies = newIds(lastBefore, QStringLiteral("text"));
    QCOMPARE(copies.size(), 3);
    // The inner select does the sorting so that the joined text follows the ids. Each copy takes
    // the size of its own text: 120x40, 100x20, 80x60.
    QCOMPARE(readBack(QStringLiteral("select group_concat(layer || ':' || width || 'x' || height, ' ') from "
                                     "(select * from items where id > %1 and type = 'text' order by id)")
                          .arg(lastBefore)),
             QStringLiteral("112:120x40 112:100x20 112:80x60"));
    const QList<int> scripts = newIds(lastBefore, QStringLiteral("script"));
    QCOMPARE(scripts.size(), 1);
    const QString script = vq::VarnelFile::getItem(scripts.first()).src;
    // Cuts the chain into one block per filled row; the last block also holds the helper function
    // at the end of the script.
    QStringList blocks = script.split(QStringLiteral("} else "));
    QCOMPARE(blocks.size(), 3);
    const QList<int> texts = {textWide, textSmall, textTall};
    for (int k = 0; k < 3; ++k) {
        const QString &block = blocks.at(k);
        QVERIFY2(block.startsWith(QStringLiteral("if (q.isLastDropId(%1)) {\n").arg(texts.at(k))), qPrintable(block));
        for (int j = 0; j < 3; ++j)
            QVERIFY(block.contains(noBreakIndent + (j == k ? "q.show(" : "q.hide(") + QString::number(copies.at(j))
                                   + ");\n"));
        // Every block but the correct one must reset its own copy. The function definition in the
        // last block doesn't disturb this, because it is written with the parameter i and not with
        // a number.
        QCOMPARE(block.contains(QStringLiteral("f_reset_wrong(%1)").arg(copies.at(k))), k != 1);
    }
}

void TestSmallGeneratorsXvfb::dropFieldWithoutPageSizeStops()
{
    QSqlQuery query(*vq::openTitle->database);
    // The zero size is set for the pages and for the document, then both are read again; otherwise
    // the title would go on using the size it has in memory.
    QVERIFY(query.exec(QStringLiteral("update pages set width = 0, height = 0")));
    QVERIFY(query.exec(QStringLiteral("update documents set width = 0, height = 0")));
    vq::openTitle->reloadDocument();
    vq::openTitle->reloadPageCache();
    const int items = countOf(QStringLiteral("items"));
    auto dialog = dropDialog({QString::number(textWide)}, 0);
    dialog->findChild<QPushButton *>("butGen")->click();
    // The size is put back before the checks, since a failed check returns and the later tests
    // need a page of 1024 x 768.
    QVERIFY(query.exec(QStringLiteral("update pages set width = 1024, height = 768")));
    QVERIFY(query.exec(QStringLiteral("update documents set width = 1024, height = 768")));
    vq::openTitle->reloadDocument();
    vq::openTitle->reloadPageCache();
    QCOMPARE(answerer->last().text, QStringLiteral("Textové položky nemají platný rozměr."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(countOf(QStringLiteral("items")), items);
}

// Uses one text from each page, so that the colours of the two rows must change places when the
// other page is shown.
void TestSmallGeneratorsXvfb::dropFieldFollowsThePageShown()
{
    auto dialog = dropDialog({QString::number(textWide), QString::number(otherText)}, 0);
    QCOMPARE(textColour(edit(*dialog, "id1")), defaultColour);
    // The item exists and is a text, but it stands on another page, which is treated like no text
    // at all.
    QCOMPARE(textColour(edit(*dialog, "id2")), QColor(Qt::blue));
    dialog->hide();
    QVERIFY(window->gotoPage(otherPage));
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == otherPage && pageItem(otherText),
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    dialog->show();
    // The ids typed stay and are tested against the page shown now.
    QCOMPARE(edit(*dialog, "id1")->text(), QString::number(textWide));
    QCOMPARE(textColour(edit(*dialog, "id1")), QColor(Qt::blue));
    QCOMPARE(textColour(edit(*dialog, "id2")), defaultColour);
    QCOMPARE(dialog->findChild<QLabel *>("txt2")->text(), QStringLiteral("Jinde"));
    QCOMPARE(dialog->findChild<QLabel *>("txt1")->text(), QString());
    // Row 1 is still chosen as correct, but its id no longer names a text on the page shown.
    QVERIFY(!dialog->findChild<QPushButton *>("butGen")->isEnabled());
    dialog->hide();
    // Back to the first page, because the tests that follow look for their items there.
    QVERIFY(window->gotoPage(page));
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == page && pageItem(textWide) && pageItem(cycleC),
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
}

void TestSmallGeneratorsXvfb::dropFieldActionKeepsItsDialog_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("desktop") << false;
    QTest::newRow("touch frame") << true;
}

// Triggers the action twice, with and without the touch frame, and expects the same dialog object
// both times.
void TestSmallGeneratorsXvfb::dropFieldActionKeepsItsDialog()
{
    QFETCH(bool, touch);
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    QList<QWidget *> shownDialogs;
    for (int use = 0; use < 2; ++use) {
        // Queued before the action is triggered, because the answerer needs its reply ready when
        // the dialog comes up. The reply notes the dialog and cancels it.
        answerer->pushDialog([&](QWidget *shown) {
            shownDialogs.append(shown);
            return int(QDialog::Rejected);
        });
        window->on_actionGenDropField_triggered();
    }
    // The preference is shared by the whole program, so it is put back before the first check can
    // return.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
    QCOMPARE(shownDialogs.size(), 2);
    QCOMPARE(shownDialogs.at(0), shownDialogs.at(1));
    QCOMPARE(shownDialogs.at(0)->objectName(), QStringLiteral("DropField"));
    QCOMPARE(shownDialogs.at(0)->windowTitle(), QStringLiteral("Drop pole"));
    // The kept dialog stays the main window's, also after a run in the touch frame.
    QCOMPARE(window->dropFieldDialog->parentWidget(), static_cast<QWidget *>(window));
}

// --- the random reveal

void TestSmallGeneratorsXvfb::randomRevealScript_data()
{
    QTest::addColumn<QString>("typed");
    // The ninth line of the script, the only one that depends on the ids typed. Empty means that
    // nothing can be generated from the input.
    QTest::addColumn<QString>("line9");
    QTest::newRow("comma") << "12,13" << "var idMap = new Array(12, 13);";
    QTest::newRow("lines") << "12\n13" << "var idMap = new Array(12, 13);";
    // Any text between numbers separates them. Repeats are kept, the minus sign is dropped so that
    // -5 becomes 5, a number too long for an int becomes 0, and digits glued to letters are no id.
    QTest::newRow("twice") << "7 7" << "var idMap = new Array(7, 7);";
    QTest::newRow("minus") << "-5" << "var idMap = new Array(5);";
    QTest::newRow("too long") << "12 99999999999" << "var idMap = new Array(12, 0);";
    QTest::newRow("glued") << "id7" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSmallGeneratorsXvfb::randomRevealScript()
{
    QFETCH(QString, typed);
    QFETCH(QString, line9);
    vq::RandomVisible dialog(window, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Generátor - náhodné odkrývání"));
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(typed);
    QPushButton *generate = dialog.findChild<QPushButton *>("generateButton");
    QCOMPARE(generate->isEnabled(), !line9.isEmpty());
    // Nothing to generate for this row; the disabled button was the whole check.
    if (line9.isEmpty())
        return;
    generate->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<int> scripts = newIds(lastBefore, QStringLiteral("script"));
    QCOMPARE(scripts.size(), 1);
    const QStringList lines = readBack(QStringLiteral("select src from items where id = %1").arg(scripts.first()))
                                  .split(QLatin1Char('\n'));
    // The script has a fixed length of 32 lines; index 8 is the line with the ids, index 31 the
    // call that starts it.
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines.at(8), line9);
    QCOMPARE(lines.at(0), QStringLiteral("/** Vygenerovany skript (Verze 2) pro odkryvani skrytych polozek po jedne."));
    QCOMPARE(lines.at(31), QStringLiteral("show_random(idMap);"));
    // Removed again so that the data rows don't pile up scripts on the page.
    QVERIFY(vq::openTitle->deleteItem(scripts.first()));
}

// The order of revealing is random, so only the number of shown items is tested and never which
// one came first.
void TestSmallGeneratorsXvfb::randomRevealPlays()
{
    vq::RandomVisible dialog(window, nullptr);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("12 13"));
    dialog.findChild<QPushButton *>("generateButton")->click();
    const QList<int> scripts = newIds(lastBefore, QStringLiteral("script"));
    QCOMPARE(scripts.size(), 1);
    VQ_WAIT_VERIFY(pageItem(scripts.first()), QStringLiteral("the script item is not on the page"));
    QVERIFY(!shown(hiddenA) && !shown(hiddenB));
    auto revealed = [this]() { return int(shown(hiddenA)) + int(shown(hiddenB)); };
    // The third click finds nothing left to reveal: the expected number is min(3, 2) = 2, as after
    // the second.
    for (int click = 1; click <= 3; ++click) {
        runItemScript(scripts.first());
        const int expected = std::min(click, 2);
        VQ_WAIT_VERIFY(revealed() == expected,
                       QStringLiteral("after click %1 %2 items are shown").arg(click).arg(revealed()));
    }
}

// --- the click cycle

void TestSmallGeneratorsXvfb::cycleWritesCopies()
{
    vq::CyclicItems dialog(window, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Generátor - cyklické zobrazení"));
    // The limits come from the page size, so a copy's corner can't be placed beyond the page.
    QCOMPARE(dialog.findChild<QSpinBox *>("xSpinBox")->maximum(), 1024);
    QCOMPARE(dialog.findChild<QSpinBox *>("ySpinBox")->maximum(), 768);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("5 6 7"));
    dialog.findChild<QSpinBox *>("xSpinBox")->setValue(100);
    dialog.findChild<QSpinBox *>("ySpinBox")->setValue(50);
    dialog.findChild<QPushButton *>("generateButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<int> copies = newIds(lastBefore, QStringLiteral("rect"));
    QCOMPARE(copies.size(), 3);
    // A click sends the item itself to layer 0 and lifts the next one to 200. The place marker is
    // filled in below with the id of the next copy.
    const QString script = QStringLiteral("// Vygenerovano nastrojem Cyklicke zobrazeni.\n"
                                          "q.setLayer(q.id(), 0);\nq.setLayer(%1, 200);\n");
    QStringList expected;
    // The copies form a ring: 0 points to 1, 1 to 2, and (2 + 1) % 3 = 0 closes it. Only the first
    // starts in layer 200; the others wait in layer 0 at the same place, and none is hidden.
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("%1|100|50|%2|0|%3|%4")
                        .arg(copies.at(i))
                        .arg(i == 0 ? 200 : 0)
                        .arg(QStringList{QStringLiteral("#FFFF0000"), QStringLiteral("#FF00FF00"),
                                         QStringLiteral("#FF0000FF")}.at(i))
                        .arg(hexUtf8(script.arg(copies.at((i + 1) % 3))));
    QCOMPARE(readBack(QStringLiteral("select id, left, top, layer, hidden, brush_color, hex(script) from items "
                                     "where id > %1 order by id").arg(lastBefore)),
             expected.join(QLatin1Char('\n')));
}

// Needs the cycle that cycleWritesCopies() left on the page.
void TestSmallGeneratorsXvfb::cycleClicksBringTheNextCopyUp()
{
    const QList<int> copies = newIds(pictureId, QStringLiteral("rect"));
    QVERIFY2(copies.size() >= 3, "the cycle was not made");
    // The list also holds otherRect, whose id is above pictureId too, so only the last three are
    // the cycle.
    const QList<int> cycle = copies.mid(copies.size() - 3);
    VQ_WAIT_VERIFY(pageItem(cycle.at(0)) && pageItem(cycle.at(2)), QStringLiteral("the copies are not shown"));
    window->activateWindow();
    // The copies are 40 x 40 at (100, 50), which puts their centre at (120, 70).
    const QPointF centre(120, 70);
    const QList<QColor> colours = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    QImage shot;
    // Four rounds for three copies: red, green, blue and red again, which shows that the ring
    // closes. The colour is read before each click, so a round tests what the click before it did.
    for (int click = 0; click <= 3; ++click) {
        const int top = click % 3;
        VQ_WAIT_VERIFY((shot = screen()).pixelColor(globalOf(centre)) == colours.at(top),
                       QStringLiteral("before click %1 the cycle shows %2").arg(click).arg(shot.pixelColor(globalOf(centre)).name()));
        runItemScript(cycle.at(top));
    }
}

// Names the green rectangle twice, one from the other page and one id that doesn't exist. The
// missing one is reported and left out; the other three each give a copy.
void TestSmallGeneratorsXvfb::cycleTakesRepeatsAndOtherPages()
{
    vq::CyclicItems dialog(window, nullptr);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("6 6\n42 9999"));
    dialog.findChild<QSpinBox *>("xSpinBox")->setValue(300);
    dialog.findChild<QSpinBox *>("ySpinBox")->setValue(50);
    dialog.findChild<QPushButton *>("generateButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answerer->last().kind, QStringLiteral("information"));
    QCOMPARE(answerer->last().title, QStringLiteral("Neexistující ID"));
    QCOMPARE(answerer->last().text, QStringLiteral("Byly zadány ID neexistujících objektů a budou ignorovány."));
    const QList<int> copies = newIds(lastBefore, QStringLiteral("rect"));
    QCOMPARE(copies.size(), 3);
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("%1|300|50|%2|%3")
                        .arg(page)
                        .arg(i == 2 ? QStringLiteral("#FFFFFF00") : QStringLiteral("#FF00FF00"))
                        .arg(hexUtf8(vq::CyclicItems::script(copies.at((i + 1) % 3))));
    QCOMPARE(readBack(QStringLiteral("select pg_id, left, top, brush_color, hex(script) from items "
                                     "where id > %1 order by id").arg(lastBefore)),
             expected.join(QLatin1Char('\n')));
    // The items named keep their rows.
    QCOMPARE(readBack(QStringLiteral("select pg_id, left, top, ifnull(script, '') from items where id = %1")
                          .arg(int(otherRect))),
             QStringLiteral("%1|40|200|").arg(otherPage));
}

// Two numbers typed are enough to enable the button; whether the items exist is tested only on the
// click, and 9999 then leaves just one.
void TestSmallGeneratorsXvfb::cycleNeedsTwoItems()
{
    vq::CyclicItems dialog(window, nullptr);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("5 9999"));
    QPushButton *generate = dialog.findChild<QPushButton *>("generateButton");
    QVERIFY(generate->isEnabled());
    generate->click();
    QCOMPARE(answerer->last().kind, QStringLiteral("warning"));
    QCOMPARE(answerer->last().title, QStringLiteral("Malý počet ID"));
    QCOMPARE(answerer->last().text, QStringLiteral("Jsou vyžadovány alespoň dvě existující ID."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id > %1").arg(lastBefore)),
             QStringLiteral("0"));
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("5"));
    QVERIFY(!generate->isEnabled());
}

// --- the one-of-many selector

void TestSmallGeneratorsXvfb::selectorPlacesChoices_data()
{
    QTest::addColumn<bool>("below");
    QTest::addColumn<QString>("places");
    // Steps of 20 downwards or 100 to the right. The form's second choice is left blank and takes
    // up no place, so the three items follow each other without a gap.
    QTest::newRow("pod sebe") << true << "0|0\n0|20\n0|40";
    QTest::newRow("vedle sebe") << false << "0|0\n100|0\n200|0";
}

// Generates from four choices, the second of them blank, and compares the HTML and the click
// script of every item made.
void TestSmallGeneratorsXvfb::selectorPlacesChoices()
{
    QFETCH(bool, below);
    QFETCH(QString, places);
    vq::SelectOne dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Přepínač"));
    dialog.show();
    dialog.findChild<QRadioButton *>(below ? "belowRadio" : "nextToRadio")->setChecked(true);
    // The tags in the third text must reach the item unchanged, as markup and not escaped.
    const QStringList texts = {QStringLiteral("A"), QString(), QStringLiteral("<b>B</b>"), QStringLiteral("C")};
    for (int i = 0; i < 4; ++i)
        edit(dialog, qPrintable(QStringLiteral("choice%1").arg(i + 1)))->setText(texts.at(i));
    QPushButton *generate = dialog.findChild<QPushButton *>("generateButton");
    QVERIFY(generate->isEnabled());
    generate->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<int> made = newIds(lastBefore, QStringLiteral("text"));
    QCOMPARE(made.size(), 3);
    QCOMPARE(readBack(QStringLiteral("select left, top from items where id > %1 order by id").arg(lastBefore)), places);
    // The font is a static shared by all selector dialogs, so the expected HTML is built from its
    // present value.
    const QFont font = vq::SelectOne::font;
    const QString head = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                        "charset=UTF-8\"></head><body><div style=\"text-align: center; "
                                        "background-color: %1; font-family: %2; font-size: %3pt; \" >%4"
                                        "</div></body></html>");
    const QStringList shownTexts = {QStringLiteral("A"), QStringLiteral("<b>B</b>"), QStringLiteral("C")};
    QStringList expected;
    for (int k = 0; k < 3; ++k) {
        // The first choice is the one preset as chosen, so only it starts in the active colour.
        const QString html = head.arg(k == 0 ? QStringLiteral("#00ff00") : QStringLiteral("#cccccc"),
                                      vq::cssFontFamily(font.family()),
                                      QString::number(font.pointSize()), shownTexts.at(k));
        // A click paints the item itself in the active colour and then every other choice in the
        // inactive one. For the second of three, the lines after its own name the first and the
        // third.
        QString script = QStringLiteral("// Vygenerovano nastrojem Prepinac.\nq.setTextBgCol(%1, \"#00ff00\");\n\n")
                             .arg(made.at(k));
        for (int j = 0; j < 3; ++j)
            if (j != k)
                script += QStringLiteral("q.setTextBgCol(%1, \"#cccccc\");\n").arg(made.at(j));
        expected << QStringLiteral("10|10|200|") + hexUtf8(html) + QLatin1Char('|') + hexUtf8(script);
    }
    QCOMPARE(readBack(QStringLiteral("select width, height, layer, hex(src), hex(script) from items "
                                     "where id > %1 order by id").arg(lastBefore)),
             expected.join(QLatin1Char('\n')));
}

// Plays the three choices of the last data row of selectorPlacesChoices(), the one placed side by
// side. They stand 100 apart, so at 80 x 30 they don't overlap; placed 20 apart below each other,
// they would.
void TestSmallGeneratorsXvfb::selectorClickColoursTheChoices()
{
    const QList<int> made = newIds(pictureId, QStringLiteral("text"));
    QVERIFY2(made.size() >= 3, "the selector was not made");
    // The list also holds texts from the setup and from the drop field, so only the last three are
    // taken.
    const QList<int> choices = made.mid(made.size() - 3);
    // The author widens the made items, which start 10 x 10, to hold their texts.
    for (int id : choices)
        vq::openTitle->setItemSize(id, 80, 30);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(pageItem(choices.at(0)) && pageItem(choices.at(2)), QStringLiteral("the choices are not shown"));
    window->activateWindow();
    runItemScript(choices.at(1));
    const QList<QColor> colours = {QColor(0xcc, 0xcc, 0xcc), QColor(0, 255, 0), QColor(0xcc, 0xcc, 0xcc)};
    // Each choice's own area on the screen is filled with its colour and
    // holds nothing of the chosen colour unless it is the chosen one.
    QString seen;
    // Counts the pixels of one exact colour within the item's area on the screen. The area goes
    // from item to scene to global coordinates, since the screen shot is addressed by the last.
    auto count = [&](int k, const QColor &colour) {
        QGraphicsItem *drawn = pageItem(choices.at(k))->graphicsItem();
        const QRectF area = drawn->mapRectToScene(drawn->boundingRect());
        const QImage shot = screen();
        const QRect onScreen(globalOf(area.topLeft()), globalOf(area.bottomRight()));
        int pixels = 0;
        for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
            for (int x = onScreen.left(); x <= onScreen.right(); ++x)
                pixels += shot.pixelColor(x, y) == colour ? 1 : 0;
        return pixels;
    };
    // Fills the message anew on every try, so that a wait which runs out reports the last counts.
    auto coloured = [&]() {
        seen.clear();
        bool all = true;
        for (int k = 0; k < 3; ++k) {
            const int own = count(k, colours.at(k));
            const int green = count(k, colours.at(1));
            seen += QStringLiteral("choice %1: %2 own, %3 green; ").arg(k).arg(own).arg(green);
            // The text covers part of the 80 x 30 area, so more than 100 pixels of the item's own
            // colour are enough. Green must be absent everywhere but in the chosen choice, where
            // it is the item's own colour.
            all = all && own > 100 && (k == 1 || green == 0);
        }
        return all;
    };
    VQ_WAIT_VERIFY(coloured(), seen);
}

void TestSmallGeneratorsXvfb::selectorFontStyle_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("suffix");
    // The weights are on Qt's older scale, where 50 is normal and 75 bold. The rows fix the cut
    // between 57, which is still plain, and 63, which is written as bold.
    QTest::newRow("plain") << 50 << false << "" << "";
    QTest::newRow("weight 57") << 57 << false << "" << "";
    QTest::newRow("weight 63") << 63 << false << "font-weight: bold; " << ", bold";
    QTest::newRow("italic") << 50 << true << "font-style: italic; " << ", italic";
    QTest::newRow("bold italic") << 75 << true << "font-weight: bold; font-style: italic; " << ", bold, italic";
}

void TestSmallGeneratorsXvfb::selectorFontStyle()
{
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(QString, style);
    QFETCH(QString, suffix);
    // The font is kept in a static and would pass on to the later dialogs, so the old one is noted
    // here and put back after the dialog is gone.
    const QFont kept = vq::SelectOne::font;
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setWeight(weight);
    font.setItalic(italic);
    // Must be set before the dialog is made: the label is checked without the dialog ever being
    // shown.
    vq::SelectOne::font = font;
    {
        vq::SelectOne dialog(nullptr);
        QCOMPARE(dialog.findChild<QLabel *>("selectFontLabel")->text(),
                 QStringLiteral("<i>DejaVu Sans, 14pt%1</i>").arg(suffix));
        edit(dialog, "choice1")->setText(QStringLiteral("x"));
        edit(dialog, "choice2")->setText(QStringLiteral("y"));
        dialog.findChild<QPushButton *>("generateButton")->click();
    }
    vq::SelectOne::font = kept;
    const QList<int> made = newIds(lastBefore, QStringLiteral("text"));
    QCOMPARE(made.size(), 2);
    QCOMPARE(vq::VarnelFile::getItem(made.first()).src,
             QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                            "</head><body><div style=\"text-align: center; background-color: #00ff00; "
                            "font-family: 'DejaVu Sans'; font-size: 14pt; %1\" >x</div></body></html>")
                 .arg(style));
    // Removes the texts again so that every data row leaves the title as it found it.
    for (int id : made)
        QVERIFY(vq::openTitle->deleteItem(id));
}

// Fills two choices but marks the third as chosen. The button can still be clicked; the question
// comes up only then, and the dialog stays open with nothing written.
void TestSmallGeneratorsXvfb::selectorEmptyChoiceIsRefused()
{
    vq::SelectOne dialog(nullptr);
    dialog.show();
    edit(dialog, "choice1")->setText(QStringLiteral("A"));
    edit(dialog, "choice2")->setText(QStringLiteral("B"));
    dialog.findChild<QRadioButton *>("choiceRadio3")->setChecked(true);
    dialog.findChild<QPushButton *>("generateButton")->click();
    QCOMPARE(answerer->last().kind, QStringLiteral("warning"));
    QCOMPARE(answerer->last().title, QStringLiteral("Zvolena prázdná položka."));
    QCOMPARE(answerer->last().text, QStringLiteral("Zvolte prosím vyplněnou položku."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(vqtest::lastItemId(), lastBefore);
}

void TestSmallGeneratorsXvfb::selectorStopTakesEverythingBack()
{
    // The highest id is compared as well as the number of rows, so a row left behind in exchange
    // for another would show too.
    const QString before = readBack(QStringLiteral("select count(*), max(id) from items"));
    // The title refuses the second choice's item.
    QSqlQuery query(*vq::openTitle->database);
    // Only the second choice's HTML has this text right before its closing tag, so the first
    // insert passes and has to be taken back.
    QVERIFY2(query.exec(QStringLiteral("create temp trigger refuse_second_choice before insert on items "
                                       "when new.type = 'text' and new.src like '%>Druhá</div>%' "
                                       "begin select raise(abort, 'refused'); end")),
             qPrintable(query.lastError().text()));
    vq::SelectOne dialog(nullptr);
    dialog.show();
    edit(dialog, "choice1")->setText(QStringLiteral("První"));
    edit(dialog, "choice2")->setText(QStringLiteral("Druhá"));
    edit(dialog, "choice3")->setText(QStringLiteral("Třetí"));
    dialog.findChild<QPushButton *>("generateButton")->click();
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse_second_choice")));
    QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer->last().text,
             QStringLiteral("Nastala chyba při vkládání textové položky, protože databáze titulu hlásí „refused“."));
    // Unlike the drop field, which stays open after such an error, this dialog closes as rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(readBack(QStringLiteral("select count(*), max(id) from items")), before);
}

void TestSmallGeneratorsXvfb::selectorChoicesLastForTheRun()
{
    // These choices are static members of the dialog class and outlive each dialog. They are noted
    // here and put back at the end.
    const QColor active = vq::SelectOne::activeColor;
    const QColor inactive = vq::SelectOne::inactiveColor;
    const bool below = vq::SelectOne::below;
    {
        vq::SelectOne first(nullptr);
        first.show();
        answerer->pushValue(QColor(0x11, 0x22, 0x33));
        first.findChild<QToolButton *>("activeColorButton")->click();
        QCOMPARE(answerer->last().kind, QStringLiteral("getColor"));
        QCOMPARE(answerer->last().title, QStringLiteral("Vyberte barvu aktivní položky."));
        // The colour question must start from the colour in use, not from a default.
        QCOMPARE(answerer->last().value.value<QColor>(), active);
        // A cancelled question changes nothing.
        first.findChild<QToolButton *>("inactiveColorButton")->click();
        QCOMPARE(answerer->last().title, QStringLiteral("Vyberte barvu neaktivní položky."));
        first.findChild<QRadioButton *>("nextToRadio")->setChecked(true);
        // The dialog is cancelled on purpose: the colour and the direction are kept even though
        // nothing was generated.
        first.reject();
    }
    // A second dialog made afterwards must show the new active colour, the inactive colour that
    // the cancelled question left alone, and the changed direction.
    vq::SelectOne next(nullptr);
    QCOMPARE(next.findChild<QToolButton *>("activeColorButton")->styleSheet(),
             QStringLiteral("background-color:#112233"));
    QCOMPARE(next.findChild<QToolButton *>("inactiveColorButton")->styleSheet(),
             QStringLiteral("background-color:") + inactive.name());
    QVERIFY(next.findChild<QRadioButton *>("nextToRadio")->isChecked());
    QVERIFY(!next.findChild<QRadioButton *>("belowRadio")->isChecked());
    vq::SelectOne::activeColor = active;
    vq::SelectOne::inactiveColor = inactive;
    vq::SelectOne::below = below;
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because a Q_OBJECT class declared in a .cpp file needs its generated code in the same unit,
// after the class.
QTEST_MAIN(TestSmallGeneratorsXvfb)
#include "tst_smallgenerators_xvfb.moc"
