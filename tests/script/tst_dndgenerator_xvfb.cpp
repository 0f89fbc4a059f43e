// The drag-and-drop generator driven with the real pointer on an X display:
// the dialog opened from the menu bar, a field, a picture to drag, the
// buttons and markers taken from the page's selection, a tick, "Ok"; the
// rows and scripts read back with sqlite3; then the exercise played with the
// mouse: a piece dragged onto the field, the evaluation and the back button
// clicked, and the markers read from the screen.
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/DragAndDropDialog.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <memory>

namespace {

// These ids are repeated as plain numbers in the SQL and in the expected scripts below (7, 8, 9,
// 10, 31, 40), so a change here has to be made there too. The int base lets them be passed as item
// ids without a cast.
enum : int {
    evalButton = 7,
    backButton = 8,
    correctMarker = 9,
    wrongMarker = 10,
    scriptButton = 12,
    field = 31,
    piece = 40,
};

// The same colours as the brush strings given to the field and the markers in initTestCase. They
// are compared with screen pixels for exact equality, so the two places have to agree.
const QColor fieldGrey(0xc0, 0xc0, 0xc0);
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

// Inside both markers (100 x 70, centred on the field) and beside the piece
// (40 x 30) that snaps into the field's middle.
const QPoint markerSample(395, 195);

// The fixed tail of the evaluation script, shared by both script comparisons. It is compared to
// the byte, including the line feeds and the Czech comments, and it ends on the closing brace
// without a line feed.
const char evaluationText[] =
    "// vyhodnoceni\n"
    "// zkontroluje kazde pole\n"
    "for(var i = 0, n = fields.length; i < n; i++) {\n"
    "  var field = fields[i]; // data kontrolovaneho pole\n"
    "  var correct = false; // spravnost odpovedi\n"
    "  // zkontroluje jestli obsahuje spravnou odpoved\n"
    "  for(var j = 0, m = field.items.length; j < m; j++) {\n"
    "    if (q.isOverItem(field.id, field.items[j])) {\n"
    "      correct = true;\n"
    "      break; // nalezena spravna odpoved, ukoncit cyklus\n"
    "    }\n"
    "  }\n"
    "  if (correct)\n"
    "    q.show(field.correctId);\n"
    "  else\n"
    "    q.show(field.wrongId);\n"
    "}";

} // namespace

// The slots run in the order of their declaration and build on each other: the first generates the
// exercise and fills copies, the second plays it, and the third counts on the back button being
// hidden again. They share one title and one page.
class TestDndGeneratorXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogWritesTheExercise();
    void exercisePlaysWithTheMouse();
    void scriptItemEvaluates();

private:
    // A text column of the saved row as sqlite3 reads it, to the byte (hex
    // keeps the line feeds that the tool's output would trim).
    QString storedText(const QString &column, int id);
    bool insertItem(int id, const QString &type, const QString &src, int left, int top, int width, int height,
                    int layer, const QString &brush);
    // Returns void because QVERIFY2 leaves the function with a bare return.
    void select(int id);
    // The dialog opened from the menu bar, shown on the screen.
    vq::DragAndDropDialog *openDialog();
    // A real click on the dialog's button with the page item selected.
    bool clickWith(const char *button, int id, QString *problem);
    QPoint globalOf(const QPoint &scenePos) const;
    // Gives an invalid colour when no screenshot could be taken, which equals none of the expected
    // colours, so a wait for a colour goes on polling.
    QColor screenAt(const QPoint &scenePos);
    bool shownOnScene(int id);
    // The piece or copy of it whose top left corner lies at the point.
    int pieceAt(const QPoint &scenePos);

    int page = 0;
    // Becomes null by itself when the dialog is destroyed. The tests take that as the sign that
    // "Ok" has closed it, and openDialog needs it null at the start, or its wait would end at once
    // with the old dialog.
    QPointer<vq::DragAndDropDialog> dialog;
    // Ids of the generated pieces in ascending order, read from the database by the first test.
    // The last entry is the newest copy, which lies on top of the stack.
    QList<int> copies;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
};

bool TestDndGeneratorXvfb::insertItem(int id, const QString &type, const QString &src, int left, int top, int width,
                                      int height, int layer, const QString &brush)
{
    // Writes straight into the open title's database, past the page that is shown. The new items
    // reach the scene through the showActPage call at the end of initTestCase.
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer, "
                                 "pen_width, hidden, created_by, brush_color, pen_color) "
                                 "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'ucitel', ?, ?)"));
    // Twelve values for the twelve placeholders, in column order. The brush is bound twice because
    // it also serves as the pen colour, so no outline of another colour appears. The name becomes
    // "kus 31" for id 31, the text the field list is expected to show.
    for (const QVariant &value : QVariantList{id, page, type, QStringLiteral("kus %1").arg(id), src, left, top, width,
                                              height, layer, brush, brush})
        query.addBindValue(value);
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    // A query is active after a successful exec and inactive after a failed one, so this hands the
    // result to the caller's QVERIFY.
    return query.isActive();
}

QString TestDndGeneratorXvfb::storedText(const QString &column, int id)
{
    // A column name cannot be bound as a parameter, so it is put into the statement text. A stored
    // "q" and line feed come back as 710A and are decoded to the same two bytes.
    const QString hex = readBack(QStringLiteral("select hex(%1) from items where id = %2").arg(column).arg(id));
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

void TestDndGeneratorXvfb::initTestCase()
{
    answerer.reset(new vqtest::ModalAnswerer());
    QVERIFY(openTitleWindow(QStringLiteral("dnd"), QStringLiteral("Přetahování")));
    // The items are put on the page the window already shows, since the clicks and screen samples
    // need them in view.
    page = vq::openTitle->activePageId();
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    // As large as the item that shows it, 40 x 30, so the piece is drawn unscaled.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/blue.png")));

    // The centre of this button is (640, 65), the point the playing test clicks. The back button
    // below it has its centre at (640, 145).
    QVERIFY(insertItem(evalButton, QStringLiteral("rect"), QString(), 600, 40, 80, 50, 10,
                       QStringLiteral("#FF808080")));
    QVERIFY(insertItem(backButton, QStringLiteral("rect"), QString(), 600, 120, 80, 50, 10,
                       QStringLiteral("#FF404040")));
    // Both markers start away from the field, at x 600. The dialog is expected to move them onto
    // it, so their stored position proves that it did.
    QVERIFY(insertItem(correctMarker, QStringLiteral("rect"), QString(), 600, 300, 100, 70, 30,
                       QStringLiteral("#FF00FF00")));
    QVERIFY(insertItem(wrongMarker, QStringLiteral("rect"), QString(), 600, 400, 100, 70, 30,
                       QStringLiteral("#FFFF0000")));
    QVERIFY(insertItem(scriptButton, QStringLiteral("script"), QString(), 720, 40, 32, 32, 10, QString()));
    // Layer 5 puts the field under the piece on layer 6 and the markers on layer 30. A shown
    // marker therefore covers the field's grey at the sample point.
    QVERIFY(insertItem(field, QStringLiteral("rect"), QString(), 300, 150, 120, 90, 5, QStringLiteral("#FFC0C0C0")));
    QVERIFY(insertItem(piece, QStringLiteral("image"), QStringLiteral("images/blue.png"), 60, 450, 40, 30, 6,
                       QString()));
    QVERIFY(vq::openTitle->commitChanges());
    // The rows were inserted behind the scene's back, so the page is shown anew. The wait below
    // ends once the field and the piece can be found on it.
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->getFileItemById(piece) && window->varnelScene()->getFileItemById(field),
                   QStringLiteral("the page items are not on the scene"));
}

void TestDndGeneratorXvfb::select(int id)
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearSelection();
    vq::GraphicsFileItem *item = scene->getFileItemById(id);
    QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
    // Qt ignores setSelected on an item that is not selectable, so the flag has to be set first.
    item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable);
    item->graphicsItem()->setSelected(true);
}

vq::DragAndDropDialog *TestDndGeneratorXvfb::openDialog()
{
    QString problem;
    // The windows that existed before the menu click are remembered, so that a dialog left from
    // earlier is not taken for the new one.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    if (!vqtest::chooseFromMenuBar(window, window->formAction("actionGenDragAndDrop"), &problem)) {
        qWarning("%s", qPrintable(problem));
        return nullptr;
    }
    // The dialog may appear some time after the click, so the top-level windows are searched again
    // until a new visible one turns up or the wait ends. In the latter case null is returned.
    vqtest::waitUntil([&]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *open = qobject_cast<vq::DragAndDropDialog *>(top);
            if (open && !before.contains(open) && open->isVisible())
                dialog = open;
        }
        return !dialog.isNull();
    });
    if (dialog && !QTest::qWaitForWindowExposed(dialog, vqtest::waitMs))
        qWarning("the dialog was not shown");
    // A dialog without the form's lists is not the generator.
    if (dialog && (!dialog->findChild<QListWidget *>("lwFieldList") || !dialog->findChild<QListWidget *>("lwItemList")))
        return nullptr;
    return dialog.data();
}

bool TestDndGeneratorXvfb::clickWith(const char *button, int id, QString *problem)
{
    // The page item is selected before the click because the button's handler takes its item from
    // the page's selection. Raising the dialog puts the button on top, since a real click goes to
    // whatever window lies under the pointer.
    select(id);
    dialog->raise();
    dialog->activateWindow();
    return vqtest::clickWidget(dialog->findChild<QPushButton *>(button), problem);
}

QPoint TestDndGeneratorXvfb::globalOf(const QPoint &scenePos) const
{
    vq::VarnelView *view = window->view();
    // mapFromScene gives viewport coordinates, so the viewport and not the view has to map them on
    // to the screen. The view's frame would shift the point otherwise. It is worked out anew at
    // each call, so scrolling or a moved window does not matter.
    return view->viewport()->mapToGlobal(view->mapFromScene(QPointF(scenePos)));
}

QColor TestDndGeneratorXvfb::screenAt(const QPoint &scenePos)
{
    const QImage screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")));
    return screen.isNull() ? QColor() : screen.pixelColor(globalOf(scenePos));
}

bool TestDndGeneratorXvfb::shownOnScene(int id)
{
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    return item && item->graphicsItem() && item->graphicsItem()->isVisible();
}

int TestDndGeneratorXvfb::pieceAt(const QPoint &scenePos)
{
    // The original is looked at before the copies, so it wins when several pieces lie on the same
    // point. Positions are rounded to whole pixels before they are compared, and -1 means that no
    // piece lies there.
    for (int id : QList<int>{piece} + copies) {
        vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
        if (item && item->graphicsItem() && item->graphicsItem()->pos().toPoint() == scenePos)
            return id;
    }
    return -1;
}

void TestDndGeneratorXvfb::dialogWritesTheExercise()
{
    QVERIFY(openDialog());
    // Both list pointers belong to the dialog and are good until "Ok" destroys it. Nothing below
    // that click uses them.
    QListWidget *fields = dialog->findChild<QListWidget *>("lwFieldList");
    QListWidget *items = dialog->findChild<QListWidget *>("lwItemList");
    QString problem;

    QVERIFY2(clickWith("btnFieldAdd", field, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(fields->count() == 1, QStringLiteral("%1 field rows").arg(fields->count()));
    QCOMPARE(fields->item(0)->text(), QStringLiteral("(31) kus 31"));
    QVERIFY2(clickWith("btnItemAdd", piece, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(items->count() == 1, QStringLiteral("%1 item rows").arg(items->count()));
    // Paired by index with the edit names below: button i must write its item's id into edit i.
    // Each pick is waited for before the next, so a late click cannot land on the wrong selection.
    const QList<QPair<const char *, int>> picks{{"btnEvalSel", evalButton},
                                                {"btnBackSel", backButton},
                                                {"btnCorrectSel", correctMarker},
                                                {"btnWrongSel", wrongMarker}};
    const QStringList edits{QStringLiteral("evalId"), QStringLiteral("backId"), QStringLiteral("correct"),
                            QStringLiteral("wrong")};
    for (int i = 0; i < picks.size(); ++i) {
        QVERIFY2(clickWith(picks.at(i).first, picks.at(i).second, &problem), qPrintable(problem));
        QLineEdit *edit = dialog->findChild<QLineEdit *>(edits.at(i));
        VQ_WAIT_VERIFY(edit->text() == QString::number(picks.at(i).second),
                       QStringLiteral("%1 holds \"%2\"").arg(edits.at(i), edit->text()));
    }
    window->varnelScene()->clearSelection();

    // The field row, then the tick of the item for it.
    const QRect fieldRow = fields->visualItemRect(fields->item(0));
    QVERIFY2(vqtest::clickScreenPoint(fields->viewport()->mapToGlobal(fieldRow.center()), &problem),
             qPrintable(problem));
    // The ticks belong to the current field row, so the row has to be current before the item is
    // ticked.
    VQ_WAIT_VERIFY(fields->currentRow() == 0, QStringLiteral("current field row %1").arg(fields->currentRow()));
    // The tick box has no widget of its own, so its place is asked from the style. Without the
    // check indicator feature the style would reserve no room for it and the rectangle would be of
    // no use.
    QStyleOptionViewItem option;
    option.initFrom(items);
    option.rect = items->visualItemRect(items->item(0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = items->item(0)->text();
    const QRect box = items->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, items);
    QVERIFY2(vqtest::clickScreenPoint(items->viewport()->mapToGlobal(box.center()), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(items->item(0)->checkState() == Qt::Checked, QStringLiteral("the item is not ticked"));

    QVERIFY2(vqtest::clickWidget(dialog->findChild<QPushButton *>("btnOk"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after Ok"));

    // Two copies of the picture, each a piece that snaps and is not saved
    // where it is dragged.
    const QString made = readBack(QStringLiteral("select group_concat(id, ' ') from (select id from items "
                                                 "where src = 'images/blue.png' and id <> 40 order by id)"));
    // The query returns the new ids as one line, such as "41 42", in ascending order.
    for (const QString &id : made.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        copies << id.toInt();
    QCOMPARE(copies.size(), 2);
    // Sorting by id puts the original 40 first because the copies were inserted later and got
    // higher ids. All three rows must carry the same snap settings, so a copy behaves like the
    // original.
    QCOMPARE(readBack(QStringLiteral("select id, snap_mark, snap_accept, snap_revoke, ignore_move, hidden from items "
                                     "where src = 'images/blue.png' order by id")),
             QStringLiteral("40|2|1|2|1|0\n%1|2|1|2|1|0\n%2|2|1|2|1|0").arg(copies.at(0)).arg(copies.at(1)));
    QCOMPARE(readBack(QStringLiteral("select snap_mark, locked_by is not null, hidden from items where id = 31")),
             QStringLiteral("1|1|0"));
    // The back button starts hidden and takes the place of the evaluation button when that is
    // clicked, through q.switchVisibility(7,8).
    QCOMPARE(readBack(QStringLiteral("select hidden from items where id = 8")), QStringLiteral("1"));
    // The field at (300, 150) of 120 x 90 has its centre at (360, 195). A marker of 100 x 70
    // centred there starts 50 to the left and 35 above, at (310, 160).
    QCOMPARE(readBack(QStringLiteral("select id, hidden, locked_by is not null, left, top from items "
                                     "where id in (9, 10) order by id")),
             QStringLiteral("9|1|1|310|160\n10|1|1|310|160"));
    // The ids of the copies are filled in before the fixed tail is added, so the placeholder
    // replacement does not touch the tail's text.
    const QString evaluation =
        QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                       "    correctId: q.itemId(9),\n    wrongId: q.itemId(10),\n"
                       "    items: [q.itemId(40),q.itemId(%1),q.itemId(%2)]\n  }\n]\n\n")
            .arg(copies.at(0))
            .arg(copies.at(1))
        + QLatin1String(evaluationText);
    QCOMPARE(storedText(QStringLiteral("script"), evalButton), evaluation);
    QCOMPARE(storedText(QStringLiteral("script"), backButton),
             QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(9);\nq.hide(10);\n"));
    // The copies lie on the page, on the picture.
    for (int id : copies)
        QVERIFY2(shownOnScene(id), qPrintable(QString::number(id)));
    QVERIFY(!shownOnScene(backButton));
    QVERIFY(!shownOnScene(correctMarker));
}

void TestDndGeneratorXvfb::exercisePlaysWithTheMouse()
{
    QVERIFY2(copies.size() == 2, "the exercise was not generated");
    window->raise();
    window->activateWindow();
    QColor seen;
    // With both markers hidden the sample point shows the field itself, which proves that the page
    // is on the screen before the mouse is used.
    VQ_WAIT_VERIFY((seen = screenAt(markerSample)) == fieldGrey,
                   QStringLiteral("the field shows %1").arg(seen.name()));

    // The top piece of the stack onto the field; it snaps into the field's
    // middle. A press the window did not take yet is made again.
    const QPoint from(80, 465);
    // The top left corner of a 40 x 30 piece centred in the field: (360, 195) less (20, 15).
    const QPoint into(340, 180);
    QString problem;
    QElapsedTimer total;
    total.start();
    int dropped = -1;
    while (dropped < 0 && total.elapsed() < vqtest::waitMs) {
        QStringList args;
        const QPoint start = globalOf(from);
        // Press, moves and release go into one xdotool call, so the button is not left down
        // between calls. Each --sync waits until the pointer has really moved.
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(start.x())
             << QString::number(start.y()) << QStringLiteral("mousedown") << QStringLiteral("1");
        for (int step = 1; step <= 5; ++step) {
            // Five equal steps of (56, -54): the first reaches (136, 411), the last the field's
            // centre (360, 195). A press followed by one long jump might not be taken for a drag.
            const QPoint at = globalOf(from + (QPoint(360, 195) - from) * step / 5);
            args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
                 << QString::number(at.y());
        }
        args << QStringLiteral("mouseup") << QStringLiteral("1");
        QVERIFY2(vqtest::runXdo(args, &problem), qPrintable(problem));
        // Leaves the loop when a piece lies in the field. If this shorter wait runs out, the whole
        // drag is made again until the total time is used up.
        vqtest::waitUntil([&]() { return (dropped = pieceAt(into)) >= 0; }, 15000);
    }
    QVERIFY2(dropped >= 0, "no piece snapped into the field");
    // The top of the stack is the last copy made; the others stay.
    QCOMPARE(dropped, copies.last());
    // The original is still at its old place, so the drag took one piece and not the stack.
    QCOMPARE(pieceAt(QPoint(60, 450)), int(piece));

    // The evaluation button: the correct marker, not the wrong one.
    QVERIFY2(vqtest::clickScreenPoint(globalOf(QPoint(640, 65)), &problem), qPrintable(problem));
    // The colour on the screen is waited for first. After that the scene state behind it can be
    // checked without more waiting.
    VQ_WAIT_VERIFY((seen = screenAt(markerSample)) == green,
                   QStringLiteral("the field shows %1").arg(seen.name()));
    QVERIFY(shownOnScene(correctMarker));
    QVERIFY(!shownOnScene(wrongMarker));
    QVERIFY(shownOnScene(backButton));
    QVERIFY(!shownOnScene(evalButton));

    // The back button hides both again.
    QVERIFY2(vqtest::clickScreenPoint(globalOf(QPoint(640, 145)), &problem), qPrintable(problem));
    // The scene is asked first, and the screenshot is taken once both markers are hidden there.
    // The pixel then has to lose the markers' colours too.
    VQ_WAIT_VERIFY(!shownOnScene(correctMarker) && !shownOnScene(wrongMarker)
                       && (seen = screenAt(markerSample)) != green && seen != red,
                   QStringLiteral("the field shows %1").arg(seen.name()));
    QVERIFY(shownOnScene(evalButton));
}

void TestDndGeneratorXvfb::scriptItemEvaluates()
{
    QVERIFY(openDialog());
    QListWidget *fields = dialog->findChild<QListWidget *>("lwFieldList");
    QString problem;
    QVERIFY2(clickWith("btnFieldAdd", field, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(fields->count() == 1, QStringLiteral("%1 field rows").arg(fields->count()));
    // This time a script item is the evaluation button, and the correct and wrong markers are left
    // unpicked.
    QVERIFY2(clickWith("btnEvalSel", scriptButton, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(dialog->findChild<QLineEdit *>("evalId")->text() == QStringLiteral("12"),
                   dialog->findChild<QLineEdit *>("evalId")->text());
    // The back button is hidden now: its id is typed.
    QLineEdit *back = dialog->findChild<QLineEdit *>("backId");
    QVERIFY2(vqtest::clickWidget(back, &problem), qPrintable(problem));
    // The keys go to whatever has the keyboard focus, which the click on the edit has just given
    // to it.
    QVERIFY2(vqtest::runXdo({QStringLiteral("type"), QStringLiteral("8")}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(back->text() == QStringLiteral("8"), back->text());
    window->varnelScene()->clearSelection();
    QVERIFY2(vqtest::clickWidget(dialog->findChild<QPushButton *>("btnOk"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after Ok"));

    // Markers that were not picked are written as -1, and a field without a ticked item gets an
    // empty list. The parts of the script stay in place all the same.
    const QString evaluation =
        QStringLiteral("q.switchVisibility(12,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                       "    correctId: q.itemId(-1),\n    wrongId: q.itemId(-1),\n    items: []\n  }\n]\n\n")
        + QLatin1String(evaluationText);
    // A script item keeps its code in src, while the rect button of the first test had it in
    // script. The script column must therefore stay empty here.
    QCOMPARE(storedText(QStringLiteral("src"), scriptButton), evaluation);
    QCOMPARE(readBack(QStringLiteral("select ifnull(script, '') from items where id = 12")), QString());
}

// Makes the main function with a QApplication. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDndGeneratorXvfb)
#include "tst_dndgenerator_xvfb.moc"
