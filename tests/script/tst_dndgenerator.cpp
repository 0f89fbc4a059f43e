// The drag-and-drop generator opened from the main window's menu: fields
// and items taken from the page's selection, the ticks of every field, the
// mark it puts on the page, and on "Ok" the rows and scripts it writes,
// read back from the saved title file with sqlite3.
#include "FakeAssistant.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/DragAndDropDialog.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QKeyEvent>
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

// The ids are written into the table by resetPage and typed into the dialog, so the scripts
// expected below can spell them out as numbers. The underlying type is fixed to int, yet an
// enumerator is still not an int to QTest's data table, which is why the rows below cast with
// int(...).
enum : int {
    evalButton = 7,
    backButton = 8,
    correctMarker = 9,
    wrongMarker = 10,
    scriptButton = 11,
    field = 31,
    secondField = 32,
    piece = 40,
    secondPiece = 41,
    thirdPiece = 42,
};

// The fixed end of the evaluation script, compared byte for byte, including its two-space indents
// and the lack of a final line feed. It must hold no percent sign: okWritesTheExercise takes one
// left in the expected text for a placeholder that no new row filled.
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

// The ids of a table row given as text: "31 32".
QList<int> idsOf(const QString &text)
{
    // Empty parts are skipped, so an empty text gives an empty list and not a single 0. The data
    // rows rely on this for "no fields", "no items" and "no ticks".
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ids << part.toInt();
    return ids;
}

// The ticks of the item list, by row.
QList<int> tickedRows(const QListWidget *list)
{
    // Rows come out in ascending order whatever the order of the clicks, so a comparison with {0,
    // 2} does not depend on which row was ticked first.
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The tests share one title window and one page; each opens its own dialog through openDialog and
// works it with real clicks and keys. Tests that change rows depend on resetPage to bring the page
// back, either at their start or, in deletedItemTakesTheMarkOff, at their end. QObject has to stay
// the first base class, as moc requires it.
class TestDndGenerator : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuOpensTheForm();
    void f1OpensTheHelpPage();
    void emptySelectionChangesNothing_data();
    void emptySelectionChangesNothing();
    void fieldsOnceItemsEveryTime();
    void removedItemRowKeepsTheTicks();
    void itemRowStaysWithoutCurrentField();
    void tickWithoutFieldIsStoredNowhere();
    void deletedItemTakesTheMarkOff();
    void closingUnmarkedDialogTouchesNothing();
    void okWritesTheExercise_data();
    void okWritesTheExercise();
    void markerIsCentredOnItsField();
    void unusableButtonsWriteNothing_data();
    void unusableButtonsWriteNothing();
    // QTest runs the slots in the order of declaration. This one deletes the window that the
    // others use, so a new test has to be declared above it.
    void quitWithTheDialogOpen();

private:
    // A text column of the saved row as sqlite3 reads it, to the byte (hex
    // keeps the line feeds that the tool's output would trim).
    QString storedText(const QString &column, int id);
    // The default layer 5 is the z value the tests expect of an unmarked field; the pieces are
    // given 6 and the markers 20.
    bool insertItem(int id, const QString &type, const QString &src, int left, int top, int width, int height,
                    int layer = 5);
    // The page as the test builds it, again, shown on the scene.
    void resetPage();
    void select(const QList<int> &ids);
    // The dialog the menu action opens.
    vq::DragAndDropDialog *openDialog();
    // The lookup goes by object name and gives null when the form has no such child. The dialog
    // must be open, since the pointer is used unchecked.
    QListWidget *list(const char *name) { return dialog->findChild<QListWidget *>(name); }
    QLineEdit *edit(const char *name) { return dialog->findChild<QLineEdit *>(name); }
    void press(const char *name);
    // Adds the page items one by one (the order of a selection is the scene's).
    void add(const char *button, const QList<int> &ids);
    // A click on the tick box of the item row, as the user makes it.
    void clickTick(int row);
    // A click on the text of a row of the list.
    void clickRow(QListWidget *list, int row);
    qreal zOf(int id);
    int maxItemId();
    int itemCount();

    vqtest::FakeAssistant viewer;
    int page = 0;
    // Turns null by itself when the dialog is destroyed, which is how the tests see that closing
    // or "Ok" really deleted it.
    QPointer<vq::DragAndDropDialog> dialog;
    // Made once in initTestCase and emptied before each test, so shown() lists just the message
    // boxes of the running test.
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
};

bool TestDndGenerator::insertItem(int id, const QString &type, const QString &src, int left, int top, int width,
                                  int height, int layer)
{
    // Writes straight to the table, past the scene: a row added here is not seen on the page until
    // it is shown again, which resetPage does.
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer, "
                                 "pen_width, hidden, created_by, brush_color, pen_color) "
                                 "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 'ucitel', '#FF00FF00', '#FF000000')"));
    // The values are bound by position, so their order must follow the column list above. The name
    // is built from the id, as in "kus 31", and the list texts such as "(31) kus 31" are checked
    // against it.
    for (const QVariant &value : QVariantList{id, page, type, QStringLiteral("kus %1").arg(id), src, left, top, width,
                                              height, layer})
        query.addBindValue(value);
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    // A query that failed to execute is not active, so this is false after an error and the
    // QVERIFY around the call stops resetPage.
    return query.isActive();
}

QString TestDndGenerator::storedText(const QString &column, int id)
{
    // hex() of a NULL column is an empty text, so NULL and an empty string read the same here. The
    // digits are turned back into bytes and then read as UTF-8.
    const QString hex = readBack(QStringLiteral("select hex(%1) from items where id = %2").arg(column).arg(id));
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

void TestDndGenerator::initTestCase()
{
    answerer.reset(new vqtest::ModalAnswerer());
    QVERIFY(viewer.isValid());
    viewer.usePath(true);
    QVERIFY(openTitleWindow(QStringLiteral("dnd"), QStringLiteral("Přetahování")));
    // Needs the title opened just above, and must come before resetPage, because insertItem puts
    // this page id into every row.
    page = vq::openTitle->activePageId();
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    // The picture that the image rows name in src. It is saved before the first resetPage so that
    // the file is there when the page is shown, and its 40 x 30 matches the size in those rows.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/a.png")));
    resetPage();
}

void TestDndGenerator::resetPage()
{
    // All rows go first, including the copies an earlier "Ok" made, so the fixed ids can be
    // inserted again without a clash. A QVERIFY that fails in here leaves only this helper; the
    // calling test runs on.
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.exec(QStringLiteral("delete from items")));
    QVERIFY(insertItem(evalButton, QStringLiteral("image"), QStringLiteral("images/a.png"), 600, 500, 40, 30));
    QVERIFY(insertItem(backButton, QStringLiteral("script"), QString(), 650, 500, 32, 32));
    QVERIFY(insertItem(correctMarker, QStringLiteral("rect"), QString(), 700, 500, 21, 10, 20));
    QVERIFY(insertItem(wrongMarker, QStringLiteral("rect"), QString(), 730, 500, 21, 10, 20));
    QVERIFY(insertItem(scriptButton, QStringLiteral("script"), QString(), 680, 540, 32, 32));
    QVERIFY(insertItem(field, QStringLiteral("rect"), QString(), 100, 200, 50, 30));
    QVERIFY(insertItem(secondField, QStringLiteral("rect"), QString(), 300, 200, 60, 40));
    // The three pieces share one picture and differ in left: 20, 80 and 140. The check of the
    // copies in okWritesTheExercise tells them apart by that value, so no two pieces may have the
    // same left.
    QVERIFY(insertItem(piece, QStringLiteral("image"), QStringLiteral("images/a.png"), 20, 400, 40, 30, 6));
    QVERIFY(insertItem(secondPiece, QStringLiteral("image"), QStringLiteral("images/a.png"), 80, 400, 40, 30, 6));
    QVERIFY(insertItem(thirdPiece, QStringLiteral("image"), QStringLiteral("images/a.png"), 140, 400, 40, 30, 6));
    // A new scene: the page is left and shown again.
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->getFileItemById(thirdPiece)
                       && window->varnelScene()->getFileItemById(evalButton),
                   QStringLiteral("the page items are not on the scene"));
}

void TestDndGenerator::init()
{
    // The window outlives the single test, so both the recorded messages and the page's selection
    // would otherwise carry over into the next one.
    answerer->clear();
    window->varnelScene()->clearSelection();
}

void TestDndGenerator::cleanup()
{
    // Reached also when a check fails halfway, so a dialog left open by one test is not found by
    // the next. After a normal close the pointer is already null.
    if (dialog)
        delete dialog.data();
}

void TestDndGenerator::select(const QList<int> &ids)
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearSelection();
    for (int id : ids) {
        vq::GraphicsFileItem *item = scene->getFileItemById(id);
        QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
        // setSelected does nothing on an item that is not selectable, so the flag is set first.
        // The tests can thus select an item whatever flags the page gave it.
        item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable);
        item->graphicsItem()->setSelected(true);
    }
}

vq::DragAndDropDialog *TestDndGenerator::openDialog()
{
    // The windows there before the action are remembered, so only a dialog that the action itself
    // made is taken. It has to be visible too; one that was created but not shown does not count.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    trigger("actionGenDragAndDrop");
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *open = qobject_cast<vq::DragAndDropDialog *>(top);
        if (open && !before.contains(open) && open->isVisible())
            dialog = open;
    }
    // A dialog without the form's lists is not the generator.
    if (dialog && (!list("lwFieldList") || !list("lwItemList") || !edit("evalId")))
        return nullptr;
    return dialog.data();
}

void TestDndGenerator::press(const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(name);
    // The object name doubles as the failure message, so a button that is not found is named in
    // the output.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestDndGenerator::add(const char *button, const QList<int> &ids)
{
    // One item is selected per click, so the rows of the dialog's list follow the order of ids and
    // tests can address them by index. The same id given twice means two separate clicks, which
    // fieldsOnceItemsEveryTime uses.
    for (int id : ids) {
        select({id});
        press(button);
    }
    window->varnelScene()->clearSelection();
}

void TestDndGenerator::clickTick(int row)
{
    QListWidget *items = list("lwItemList");
    // The place of the tick box depends on the style, so the style is asked for it with an option
    // filled in much as the view's delegate would. Without HasCheckIndicator it would have no box
    // to place, and the text with HasDisplay takes part in the same layout.
    QStyleOptionViewItem option;
    option.initFrom(items);
    option.rect = items->visualItemRect(items->item(row));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = items->item(row)->text();
    const QRect box = items->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, items);
    // The row rectangle is in viewport coordinates, so the click has to go to the viewport and not
    // to the list widget itself.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void TestDndGenerator::clickRow(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    // Five pixels in from the right edge keeps clear of the tick box at the start of the row, so
    // the click makes the row current without changing its tick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 5, rect.center().y()));
}

qreal TestDndGenerator::zOf(int id)
{
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    // Gives -1 for an id that is not on the scene. The layers used here are 5, 6 and 20, and a
    // marked item has 1000, so -1 cannot pass for one of them.
    return item && item->graphicsItem() ? item->graphicsItem()->zValue() : -1;
}

int TestDndGenerator::maxItemId()
{
    QSqlQuery query(*vq::openTitle->database);
    // For an empty table max(id) is NULL, which reads as 0; -1 means that the query failed.
    return query.exec(QStringLiteral("select max(id) from items")) && query.next() ? query.value(0).toInt() : -1;
}

int TestDndGenerator::itemCount()
{
    QSqlQuery query(*vq::openTitle->database);
    return query.exec(QStringLiteral("select count(*) from items")) && query.next() ? query.value(0).toInt() : -1;
}

void TestDndGenerator::menuOpensTheForm()
{
    QVERIFY(openDialog());
    // Not modal, because the user has to go on selecting items on the page while the dialog is
    // open.
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(window));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor Drag&Drop cvičení"));
    QCOMPARE(dialog->size(), QSize(461, 533));
    // The two remove buttons start differently: the one for fields is enabled even with an empty
    // list, the one for items is off. A click on an item row turns the latter on, as
    // itemRowStaysWithoutCurrentField checks.
    QVERIFY(dialog->findChild<QPushButton *>("btnFieldRemove")->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>("btnItemRemove")->isEnabled());
    // Closing it deletes it.
    dialog->close();
    // With WA_DeleteOnClose the deletion is left to the event loop, so the pointer is not yet null
    // when close() returns and has to be waited for.
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after closing"));
}

void TestDndGenerator::f1OpensTheHelpPage()
{
    QVERIFY(openDialog());
    // The viewer's input adds up over the run. Comparing with the earlier bytes plus one command
    // makes the test independent of what came before, and a second command would fail it.
    const QByteArray before = viewer.input();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The event is sent to the dialog directly, so the result does not hang on which widget or
    // window has the focus.
    QCoreApplication::sendEvent(dialog, &f1);
    const QByteArray command = vqtest::FakeAssistant::command(QStringLiteral("pages/insgen.html#dragdrop"));
    VQ_WAIT_COMPARE(viewer.input(), before + command);
}

void TestDndGenerator::emptySelectionChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("shapeSelected");
    // Six buttons with two cases each, twelve rows in all. The button name is part of the row
    // name, so a failure tells which button it was.
    for (const char *button :
         {"btnFieldAdd", "btnItemAdd", "btnEvalSel", "btnBackSel", "btnCorrectSel", "btnWrongSel"}) {
        QTest::addRow("%s, nothing selected", button) << QString::fromLatin1(button) << false;
        QTest::addRow("%s, a shape that is no page item", button) << QString::fromLatin1(button) << true;
    }
}

void TestDndGenerator::emptySelectionChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(bool, shapeSelected);
    QVERIFY(openDialog());
    // A text that no button would write: it shows an edit that was overwritten as well as one that
    // was merely cleared.
    for (const char *name : {"evalId", "backId", "correct", "wrong"})
        edit(name)->setText(QStringLiteral("abc"));
    // The scene takes the shape on addItem, but the test deletes it first: a graphics item leaves
    // its scene in its destructor. This also holds when a check fails and the function returns
    // early.
    std::unique_ptr<QGraphicsRectItem> shape;
    if (shapeSelected) {
        shape.reset(new QGraphicsRectItem(0, 0, 20, 20));
        shape->setFlag(QGraphicsItem::ItemIsSelectable);
        window->varnelScene()->addItem(shape.get());
        shape->setSelected(true);
        // Makes sure that the scene really has a selection, so this case differs from the one with
        // nothing selected.
        QCOMPARE(window->varnelScene()->selectedItems().size(), 1);
    }
    press(button.toLatin1().constData());
    QCOMPARE(list("lwFieldList")->count(), 0);
    QCOMPARE(list("lwItemList")->count(), 0);
    for (const char *name : {"evalId", "backId", "correct", "wrong"})
        QCOMPARE(edit(name)->text(), QStringLiteral("abc"));
}

void TestDndGenerator::fieldsOnceItemsEveryTime()
{
    QVERIFY(openDialog());
    add("btnFieldAdd", {field, field});
    // One click with two selected items, one of them already listed: only field 32 is new, so the
    // list ends with 2 rows after three clicks that offered four items.
    select({field, secondField});
    press("btnFieldAdd");
    QCOMPARE(list("lwFieldList")->count(), 2);
    QCOMPARE(rowTexts(list("lwFieldList")).first(), QStringLiteral("(31) kus 31"));
    add("btnItemAdd", {piece, piece});
    // Unlike fields, an item may be listed more than once, and each row has its own tick.
    QCOMPARE(rowTexts(list("lwItemList")), (QStringList{"(40) kus 40", "(40) kus 40"}));
    for (int row = 0; row < 2; ++row) {
        QVERIFY(list("lwItemList")->item(row)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(list("lwItemList")->item(row)->checkState(), Qt::Unchecked);
    }
    // The select buttons take the first selected page item.
    select({wrongMarker});
    press("btnWrongSel");
    QCOMPARE(edit("wrong")->text(), QStringLiteral("10"));
}

void TestDndGenerator::removedItemRowKeepsTheTicks()
{
    QVERIFY(openDialog());
    add("btnFieldAdd", {field, secondField});
    add("btnItemAdd", {piece, secondPiece, thirdPiece});
    clickRow(list("lwFieldList"), 0);
    clickTick(0);
    clickTick(2);
    // Ticks are kept per field and by row. With rows 40, 41, 42 and ticks at 0 and 2, removing row
    // 1 must move the tick of item 42 from row 2 to row 1; if the stored row numbers stayed as
    // they were, the tick would point past the end.
    QCOMPARE(tickedRows(list("lwItemList")), (QList<int>{0, 2}));
    clickRow(list("lwItemList"), 1);
    QCOMPARE(list("lwItemList")->currentRow(), 1);
    // The current row's item is raised to 1000 on the page. The raise is only on the scene and is
    // taken back to the item's own layer, 6 here, when another row becomes current.
    QCOMPARE(zOf(secondPiece), 1000.0);
    press("btnItemRemove");
    QCOMPARE(rowTexts(list("lwItemList")), (QStringList{"(40) kus 40", "(42) kus 42"}));
    QCOMPARE(tickedRows(list("lwItemList")), (QList<int>{0, 1}));
    // The row made current by the removal is the one marked on the page.
    QCOMPARE(list("lwItemList")->currentRow(), 1);
    QCOMPARE(zOf(thirdPiece), 1000.0);
    QCOMPARE(zOf(secondPiece), 6.0);
    // What is stored, not only what is shown: the other field and back.
    clickRow(list("lwFieldList"), 1);
    // The second field has no ticks yet, so the list must show none; going back to the first field
    // then redraws its ticks from what is stored.
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>());
    clickRow(list("lwFieldList"), 0);
    QCOMPARE(tickedRows(list("lwItemList")), (QList<int>{0, 1}));

    // Removing a field keeps the other field's ticks on its rows.
    clickRow(list("lwFieldList"), 1);
    // Ticks row 1 for field 32. The first field, which has rows 0 and 1 ticked, is then removed,
    // so a mix-up between the fields would show as {0, 1} instead of {1}.
    clickTick(1);
    clickRow(list("lwFieldList"), 0);
    press("btnFieldRemove");
    QCOMPARE(rowTexts(list("lwFieldList")), QStringList{"(32) kus 32"});
    // The field made current by the removal shows its own ticks at once.
    QCOMPARE(list("lwFieldList")->currentRow(), 0);
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>{1});
    QCOMPARE(zOf(secondField), 1000.0);
    // The row is clicked although it is already current, to check that the click does not lose or
    // change the ticks.
    clickRow(list("lwFieldList"), 0);
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>{1});
}

void TestDndGenerator::itemRowStaysWithoutCurrentField()
{
    QVERIFY(openDialog());
    add("btnFieldAdd", {field});
    add("btnItemAdd", {piece, secondPiece});
    // Adding fields does not make one current. The test depends on that state, so it is checked
    // before going on.
    QCOMPARE(list("lwFieldList")->currentRow(), -1);
    clickRow(list("lwItemList"), 0);
    auto *remove = dialog->findChild<QPushButton *>("btnItemRemove");
    QVERIFY(remove->isEnabled());
    press("btnItemRemove");
    // Both rows stay although the button is enabled: without a current field the press removes
    // nothing.
    QCOMPARE(list("lwItemList")->count(), 2);
}

void TestDndGenerator::tickWithoutFieldIsStoredNowhere()
{
    QVERIFY(openDialog());
    add("btnFieldAdd", {field, secondField});
    add("btnItemAdd", {piece});
    QCOMPARE(list("lwFieldList")->currentRow(), -1);
    clickTick(0);
    // The box itself does change, as the list widget handles the click, but there is no field to
    // store the tick for. Choosing either field afterwards replaces it with that field's own empty
    // set.
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>{0});
    clickRow(list("lwFieldList"), 1);
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>());
    clickRow(list("lwFieldList"), 0);
    QCOMPARE(tickedRows(list("lwItemList")), QList<int>());
}

void TestDndGenerator::deletedItemTakesTheMarkOff()
{
    QVERIFY(openDialog());
    add("btnItemAdd", {piece, secondPiece});
    clickRow(list("lwItemList"), 0);
    QCOMPARE(zOf(piece), 1000.0);
    // The second item's row goes while the dialog is open.
    QSqlQuery query(*vq::openTitle->database);
    // Only the table row goes; the item's row in the dialog's list stays and can still be clicked.
    QVERIFY(query.exec(QStringLiteral("delete from items where id = %1").arg(secondPiece)));
    clickRow(list("lwItemList"), 1);
    // The old mark comes off even though the newly clicked item has no table row any more. Piece
    // 40 is back at its layer 6, not left at 1000.
    QCOMPARE(zOf(piece), 6.0);
    delete dialog.data();
    // Nothing is marked by now, so the end of the dialog must leave the layer as it is.
    QCOMPARE(zOf(piece), 6.0);
    // Brings the deleted row back for the tests that follow.
    resetPage();
}

void TestDndGenerator::closingUnmarkedDialogTouchesNothing()
{
    QVERIFY(openDialog());
    add("btnFieldAdd", {field});
    add("btnItemAdd", {piece});
    const QList<QGraphicsItem *> before = window->varnelScene()->items();
    dialog->close();
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after closing"));
    // Compares the item pointers and their stacking order, so an item added, removed, made anew or
    // restacked would show. Adding rows to the lists alone puts no mark on the page.
    QCOMPARE(window->varnelScene()->items(), before);
    QCOMPARE(zOf(field), 5.0);
    QCOMPARE(zOf(piece), 6.0);

    // A marked item gets its layer back when the dialog goes.
    QVERIFY(openDialog());
    add("btnFieldAdd", {field});
    clickRow(list("lwFieldList"), 0);
    QCOMPARE(zOf(field), 1000.0);
    dialog->close();
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after closing"));
    QCOMPARE(zOf(field), 5.0);
}

void TestDndGenerator::okWritesTheExercise_data()
{
    // Fields and items by id; the ticks of each field as rows of the items
    // list, fields separated by "|"; ids whose rows go before "Ok". In the
    // expected texts %1, %2, ... are the rows the run made, in order.
    QTest::addColumn<QString>("fieldIds");
    QTest::addColumn<QString>("itemIds");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("evalId");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<QString>("evaluation");
    QTest::addColumn<QString>("back");

    // Closes the array and appends the fixed script, so each row spells out only the field entries
    // before it. In the rows below the + binds tighter than <<, so the two parts arrive as one
    // value.
    const QString tail = QStringLiteral("]\n\n") + QLatin1String(evaluationText);
    // No field is written, but piece 40 is still copied once, since there is one copy more than
    // there are fields. The test checks that by count; the scripts name no copy, so they have no
    // placeholders.
    QTest::newRow("no fields") << "" << "40" << "" << "" << int(evalButton) << "9 10"
                               << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n")
            + tail
                               << QStringLiteral("q.switchVisibility(7,8);\n\n");
    // One field gives two copies of the piece, %1 and %2, and the ticked field lists the original
    // followed by both. The first field uses the markers 9 and 10 themselves, so no marker is
    // copied.
    QTest::newRow("one field, one item") << "31" << "40" << "0" << "" << int(evalButton) << "9 10"
                                         << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\n"
                                                           "var fields = [\n  {\n    id: q.itemId(31),\n"
                                                           "    correctId: q.itemId(9),\n"
                                                           "    wrongId: q.itemId(10),\n"
                                                           "    items: [q.itemId(40),q.itemId(%1),q.itemId(%2)]\n"
                                                           "  }\n")
            + tail
                                         << QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(9);\nq.hide(10);\n");
    // Two fields give three copies of the shared piece, %1 to %3, made once and listed in both
    // fields. The second field gets its own marker copies, %4 and %5, and the back script hides
    // those as well as 9 and 10.
    QTest::newRow("two fields share an item")
        << "31 32" << "40" << "0|0" << "" << int(evalButton) << "9 10"
        << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                          "    correctId: q.itemId(9),\n    wrongId: q.itemId(10),\n"
                          "    items: [q.itemId(40),q.itemId(%1),q.itemId(%2),q.itemId(%3)]\n  },\n"
                          "  {\n    id: q.itemId(32),\n    correctId: q.itemId(%4),\n    wrongId: q.itemId(%5),\n"
                          "    items: [q.itemId(40),q.itemId(%1),q.itemId(%2),q.itemId(%3)]\n  }\n")
            + tail
        << QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(9);\nq.hide(10);\nq.hide(%4);\nq.hide(%5);\n");
    // The row of item 40 goes after it was ticked. Its place in the list stays empty before the
    // comma, and only item 41 is copied, twice for the one field.
    QTest::newRow("first ticked item deleted")
        << "31" << "40 41" << "0 1" << "40" << int(evalButton) << "9 10"
        << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                          "    correctId: q.itemId(9),\n    wrongId: q.itemId(10),\n"
                          "    items: [,q.itemId(41),q.itemId(%1),q.itemId(%2)]\n  }\n")
            + tail
        << QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(9);\nq.hide(10);\n");
    // Field 32 still counts for the copies, so there are three of them, but it gets no entry and
    // no marker copies. The comma after the first entry stays.
    QTest::newRow("last field deleted")
        << "31 32" << "40" << "0|0" << "32" << int(evalButton) << "9 10"
        << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                          "    correctId: q.itemId(9),\n    wrongId: q.itemId(10),\n"
                          "    items: [q.itemId(40),q.itemId(%1),q.itemId(%2),q.itemId(%3)]\n  },\n")
            + tail
        << QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(9);\nq.hide(10);\n");
    // One marker text is not a number and the other names no row; both come out as -1 for each
    // field, and the back script hides -1 four times. No row is made, so there is no placeholder.
    // The ticks text "|" stands for two fields without ticks.
    QTest::newRow("markers that name nothing")
        << "31 32" << "" << "|" << "" << int(evalButton) << "abc 999"
        << QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                          "    correctId: q.itemId(-1),\n    wrongId: q.itemId(-1),\n    items: []\n  },\n"
                          "  {\n    id: q.itemId(32),\n    correctId: q.itemId(-1),\n    wrongId: q.itemId(-1),\n"
                          "    items: []\n  }\n")
            + tail
        << QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(-1);\nq.hide(-1);\nq.hide(-1);\nq.hide(-1);\n");
    // The evaluating item is of type script here. Its code is expected in src, where for the image
    // button it goes to the script column.
    QTest::newRow("script item evaluates")
        << "31" << "" << "" << "" << int(scriptButton) << "9 10"
        << QStringLiteral("q.switchVisibility(11,8);\n\n// data polozek\nvar fields = [\n  {\n    id: q.itemId(31),\n"
                          "    correctId: q.itemId(9),\n    wrongId: q.itemId(10),\n    items: []\n  }\n")
            + tail
        << QStringLiteral("q.switchVisibility(11,8);\n\nq.hide(9);\nq.hide(10);\n");
}

void TestDndGenerator::okWritesTheExercise()
{
    QFETCH(QString, fieldIds);
    QFETCH(QString, itemIds);
    QFETCH(QString, ticks);
    QFETCH(QString, deleted);
    QFETCH(int, evalId);
    QFETCH(QString, markers);
    QFETCH(QString, evaluation);
    QFETCH(QString, back);
    // Each data row starts from the full page, since the one before it hid, locked and copied
    // items.
    resetPage();
    QVERIFY(openDialog());
    add("btnFieldAdd", idsOf(fieldIds));
    add("btnItemAdd", idsOf(itemIds));
    // Empty parts are kept here, unlike in idsOf, so that the index matches the field: "0|0" gives
    // both fields row 0. value() yields an empty text where there is no part, which means no
    // ticks.
    const QStringList perField = ticks.split(QLatin1Char('|'));
    for (int f = 0; f < idsOf(fieldIds).size(); ++f) {
        clickRow(list("lwFieldList"), f);
        for (int row : idsOf(perField.value(f)))
            clickTick(row);
    }
    QTest::keyClicks(edit("evalId"), QString::number(evalId));
    QTest::keyClicks(edit("backId"), QString::number(backButton));
    QTest::keyClicks(edit("correct"), markers.section(QLatin1Char(' '), 0, 0));
    QTest::keyClicks(edit("wrong"), markers.section(QLatin1Char(' '), 1, 1));
    // Deleted only after the lists and ticks are made, so the dialog holds an id whose row is gone
    // when "Ok" is pressed.
    if (!deleted.isEmpty()) {
        QSqlQuery query(*vq::openTitle->database);
        QVERIFY(query.exec(QStringLiteral("delete from items where id = %1").arg(deleted)));
    }
    // Taken after the deletion and just before "Ok", so every row with a greater id was made by
    // the dialog.
    const int last = maxItemId();
    press("btnOk");
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after Ok"));

    // The inner query sorts, so the ids come in the order the rows were made and the first is %1.
    // With no new rows the text is empty and so is the list.
    const QString made = readBack(QStringLiteral("select group_concat(id, ' ') from (select id from items "
                                                 "where id > %1 order by id)")
                                      .arg(last));
    QString expectedEvaluation = evaluation;
    QString expectedBack = back;
    const QList<int> newIds = idsOf(made);
    // The pattern "%%1" with 3 put in becomes "%3". Counting down replaces the longer numbers
    // first; otherwise %1 would also match the start of %10.
    for (int i = newIds.size(); i > 0; --i) {
        expectedEvaluation.replace(QStringLiteral("%%1").arg(i), QString::number(newIds.at(i - 1)));
        expectedBack.replace(QStringLiteral("%%1").arg(i), QString::number(newIds.at(i - 1)));
    }
    // A percent sign still there means fewer rows were made than the script expects; the ids that
    // were made are printed.
    QVERIFY2(!expectedEvaluation.contains(QLatin1Char('%')), qPrintable(made));
    QVERIFY2(!expectedBack.contains(QLatin1Char('%')), qPrintable(made));

    // The scripts as stored, to the byte.
    const QString column = evalId == scriptButton ? QStringLiteral("src") : QStringLiteral("script");
    QCOMPARE(storedText(column, evalId), expectedEvaluation);
    QCOMPARE(storedText(QStringLiteral("src"), backButton), expectedBack);
    if (evalId == scriptButton)
        QCOMPARE(readBack(QStringLiteral("select ifnull(script, '') from items where id = 11")), QString());
    QCOMPARE(readBack(QStringLiteral("select hidden from items where id = 8")), QStringLiteral("1"));

    // Every piece with its copies: N + 1 copies of each item whose row is there.
    const int fieldCount = idsOf(fieldIds).size();
    for (int id : idsOf(itemIds)) {
        if (QString::number(id) == deleted)
            continue;
        // The copies of one piece are found as new rows with the same picture and the same left.
        // With the original they make N + 2: for two fields that is 1 + 3 = 4. The min and max
        // values show that the original and its copies all have the same settings.
        QCOMPARE(readBack(QStringLiteral("select count(*), min(snap_mark), max(snap_mark), min(snap_accept), "
                                         "min(snap_revoke), min(ignore_move), max(hidden) from items "
                                         "where id = %1 or (id > %2 and src = 'images/a.png' and left = %3)")
                              .arg(id)
                              .arg(last)
                              .arg(vq::VarnelFile::getItem(id).left)),
                 QStringLiteral("%1|2|2|1|2|1|0").arg(fieldCount + 2));
    }
    for (int id : idsOf(fieldIds)) {
        if (QString::number(id) == deleted)
            continue;
        QCOMPARE(readBack(QStringLiteral("select snap_mark, snap_accept, snap_revoke, locked_by is not null "
                                         "from items where id = %1")
                              .arg(id)),
                 QStringLiteral("1|1|2|1"));
        // The field is locked on the scene as well as in the table: the item already shown must
        // have lost its selectable flag without the page being shown again.
        vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
        QVERIFY(item && !(item->graphicsItem()->flags() & QGraphicsItem::ItemIsSelectable));
    }
    // The copies are on the page scene, the marker copies only in the title.
    for (int id : newIds) {
        // Among the new rows snap mark 2 singles out the copies of pieces; the rest are marker
        // copies, which are expected to have no item on the scene.
        const bool isPiece = vq::VarnelFile::getItem(id).snapMark == 2;
        QCOMPARE(window->varnelScene()->getFileItemById(id) != nullptr, isPiece);
    }
}

void TestDndGenerator::markerIsCentredOnItsField()
{
    // 50 x 30 at (100, 200) and 60 x 40 at (300, 200); markers 21 x 10.
    resetPage();
    QVERIFY(openDialog());
    add("btnFieldAdd", {field, secondField});
    // The select buttons fill the edits here instead of typed keys, so the ids they write are also
    // shown to work on "Ok".
    add("btnEvalSel", {evalButton});
    add("btnBackSel", {backButton});
    add("btnCorrectSel", {correctMarker});
    add("btnWrongSel", {wrongMarker});
    QCOMPARE(edit("evalId")->text(), QStringLiteral("7"));
    const int last = maxItemId();
    press("btnOk");
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after Ok"));
    // Width 21 picks out the markers, as the fields are 50 and 60 wide. Sorted by id, the
    // originals 9 and 10 come first, then the two copies. For the first field left is 100 + (50 -
    // 21) / 2 = 114 with the half dropped, and top 200 + (30 - 10) / 2 = 210; for the second, 319
    // and 215.
    QCOMPARE(readBack(QStringLiteral("select id > %1, left, top, width, height, hidden, locked_by is not null "
                                     "from items where type = 'rect' and width = 21 order by id")
                          .arg(last)),
             QStringLiteral("0|114|210|21|10|1|1\n0|114|210|21|10|1|1\n1|319|215|21|10|1|1\n1|319|215|21|10|1|1"));
    // The originals are on the scene, so their items must have moved, hidden and locked along with
    // the rows.
    for (int id : {correctMarker, wrongMarker}) {
        vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
        QVERIFY(item);
        QCOMPARE(item->graphicsItem()->pos(), QPointF(114, 210));
        QVERIFY(!item->graphicsItem()->isVisible());
        QVERIFY(!(item->graphicsItem()->flags() & QGraphicsItem::ItemIsSelectable));
    }
}

void TestDndGenerator::unusableButtonsWriteNothing_data()
{
    QTest::addColumn<QString>("evalText");
    QTest::addColumn<QString>("backText");
    // In each row just one of the two ids is bad and the other is good, so either one alone must
    // be enough to stop the writing.
    QTest::newRow("evaluation empty") << "" << "8";
    QTest::newRow("evaluation not a number") << "x7" << "8";
    QTest::newRow("evaluation names no row") << "999" << "8";
    QTest::newRow("back not a number") << "7" << "8b";
    QTest::newRow("back names no row") << "7" << "0";
}

void TestDndGenerator::unusableButtonsWriteNothing()
{
    QFETCH(QString, evalText);
    QFETCH(QString, backText);
    resetPage();
    // A picture of all rows in one text. The ifnull calls matter: joining with a NULL gives NULL,
    // and group_concat would then leave that row out of the comparison.
    const QString before = readBack(QStringLiteral("select group_concat(id || ':' || hidden || ':' || snap_mark || ':' "
                                                   "|| ifnull(script, '') || ':' || ifnull(src, ''), ';') from items"));
    QVERIFY(openDialog());
    add("btnFieldAdd", {field});
    add("btnItemAdd", {piece});
    // A field with a ticked piece and valid markers: there would be rows to write, so nothing but
    // the bad button id can be the cause of an unchanged table.
    clickRow(list("lwFieldList"), 0);
    clickTick(0);
    QTest::keyClicks(edit("evalId"), evalText);
    QTest::keyClicks(edit("backId"), backText);
    QTest::keyClicks(edit("correct"), QStringLiteral("9"));
    QTest::keyClicks(edit("wrong"), QStringLiteral("10"));
    press("btnOk");
    // The dialog closes anyway, without a message.
    VQ_WAIT_VERIFY(dialog.isNull(), QStringLiteral("the dialog is still there after Ok"));
    QVERIFY(answerer->shown().isEmpty());
    // The same text as before means no row was changed in these columns, and also that no copies
    // were added.
    QCOMPARE(readBack(QStringLiteral("select group_concat(id || ':' || hidden || ':' || snap_mark || ':' "
                                     "|| ifnull(script, '') || ':' || ifnull(src, ''), ';') from items")),
             before);
}

void TestDndGenerator::quitWithTheDialogOpen()
{
    // Last: the window goes. The dialog, its child, goes with it after the
    // page scene; taking its mark off then must not make a new window.
    resetPage();
    QVERIFY(openDialog());
    add("btnFieldAdd", {field});
    clickRow(list("lwFieldList"), 0);
    // The mark has to be on the page at this point, as the test is about taking it off while the
    // window is being destroyed.
    QCOMPARE(zOf(field), 1000.0);
    QPointer<vq::DragAndDropDialog> open = dialog;
    delete window;
    // The fixture's pointer would otherwise still point to the deleted window.
    window = nullptr;
    QVERIFY(open.isNull());
    // Would be true if the dialog's end had asked for the main window and so made a new one.
    QVERIFY(!vq::MainWindow::exists());
}

QTEST_MAIN(TestDndGenerator)
#include "tst_dndgenerator.moc"
