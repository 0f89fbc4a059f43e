// The picture editor's history and crop: undo and redo of strokes, mirrors
// and rotations, the 500 MiB budget of the undo store, and the crop dialog
// "Ořez a přesah" with its margins, origin offset and failure cases.

#include "editors/EditImage.h"
#include "editors/EditImageCrop.h"
#include "editors/EditImageGPI.h"
#include "editors/EditImageGPIBG.h"
#include "editors/EditImageGRI.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"
#include "props/toolbars/ColPalToolBarSimple.h"
#include "EditImageCropping.h"
#include "EditImageStrokes.h"
#include "ModalAnswerer.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <sys/resource.h>

#include <memory>

namespace {

// Gives each pixel a colour made from its own position, so a shifted, flipped or misplaced part
// shows up in a plain image comparison. Pixel (300, 270) becomes red 44, green 14 and blue 1 * 16
// + 1 = 17. Colours stay unique while both sides are at most 4096.
QImage numberedPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgba(x & 0xff, y & 0xff, (x >> 8) * 16 + (y >> 8), 255));
    return picture;
}

// The editor is not shown in these tests. ensurePolished() delivers the polish event that showing
// it would otherwise bring. Auto-save is off, so the tests that need a saved picture call the save
// slot themselves.
std::unique_ptr<vq::EditImage> editorOn(const QImage &picture)
{
    std::unique_ptr<vq::EditImage> editor(new vq::EditImage(picture, nullptr, false));
    editor->ensurePolished();
    return editor;
}

// Tooltips are the lookup key, so rewording one in the editor means changing the text here as
// well. Returns null when no action matches.
QAction *actionOf(vq::EditImage *editor, const QString &tip)
{
    for (QAction *action : editor->toolActions()) {
        if (action->toolTip() == tip)
            return action;
    }
    return nullptr;
}

bool undoEnabled(vq::EditImage *editor)
{
    return actionOf(editor, QStringLiteral("Zpět"))->isEnabled();
}

bool redoEnabled(vq::EditImage *editor)
{
    return actionOf(editor, QStringLiteral("Znovu"))->isEnabled();
}

// Goes through the editor's key handling: Ctrl+Z undoes and Ctrl+Shift+Z redoes. Tests that call
// slot_undo() or slot_redo() skip that path.
void sendCtrlZ(vq::EditImage *editor, bool shift)
{
    QTest::keyClick(editor, Qt::Key_Z, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
}

// A record of the given size in bytes; its snapshot is never written, so it
// costs address space but hardly any memory.
vq::EditImageUndoRecord *recordOfSize(qint64 bytes)
{
    // A record without a snapshot counts as 24 bytes, so the snapshot gets the rest: 1000 asks for
    // 976 bytes. The size must be at least 24, and the snapshot has to fit an int, which 2000 MiB
    // (2097152000) still does.
    auto *record = new vq::EditImageUndoRecord(0, QPoint());
    record->replaceSnapshot(0, QByteArray(int(bytes - 24), Qt::Uninitialized));
    return record;
}

} // namespace

// The history tests compare whole pictures and look into the undo store's two lists; budget() and
// takeAndPutBack() drive a store alone, without an editor. The crop tests go through the modal
// dialog, which a ModalAnswerer fills in or rejects.
class TestEditImageUndo : public QObject
{
    Q_OBJECT

private slots:
    void tenStrokesUndoneAndRedone();
    void strokeAfterUndoDisablesRedo();
    void geometryUndoRedo_data();
    void geometryUndoRedo();
    void emptyStacksDoNothing();
    void budget_data();
    void budget();
    void takeAndPutBack();
    void toolCursorOnNewCanvas_data();
    void toolCursorOnNewCanvas();
    void cropDialogForm();
    void cropStartsFromSelection();
    void crop_data();
    void crop();
    void cropCancelled();
    void cropLimitsOfLargePicture();
    void cropWithoutMemoryChangesNothing_data();
    void cropWithoutMemoryChangesNothing();
};

void TestEditImageUndo::tenStrokesUndoneAndRedone()
{
    const QImage before = numberedPicture(600, 300);
    auto editor = editorOn(before);
    vqtest::ModalAnswerer answers;
    editor->palette()->setPenWidth(9);
    // Every stroke passes through (300, 150) in its own colour, so the strokes overlap there.
    // Undoing them in any order but last to first would leave wrong pixels behind.
    for (int i = 0; i < 10; ++i) {
        editor->palette()->setPenColor(QColor(i * 25, 255 - i * 20, 40 + i * 10));
        vqtest::dragOnCanvas(editor.get(), {QPointF(20 + i * 50, 30 + i * 20), QPointF(300, 150),
                                            QPointF(580 - i * 30, 280 - i * 25)});
    }
    const QImage after = editor->composeImage();
    QVERIFY(after != before);
    // One record for each stroke, however many segments it has.
    QCOMPARE(editor->undoStore().undoRecords().size(), 10);
    for (int i = 0; i < 10; ++i)
        editor->slot_undo();
    QVERIFY(!undoEnabled(editor.get()));
    QVERIFY(redoEnabled(editor.get()));
    // Saving after the last undo and again after the last redo checks that the saved picture
    // follows the history in both directions.
    editor->slot_butSave_clicked();
    QCOMPARE(editor->savedImage(), before);
    for (int i = 0; i < 10; ++i)
        editor->slot_redo();
    QVERIFY(undoEnabled(editor.get()));
    QVERIFY(!redoEnabled(editor.get()));
    editor->slot_butSave_clicked();
    QCOMPARE(editor->savedImage(), after);
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImageUndo::strokeAfterUndoDisablesRedo()
{
    auto editor = editorOn(numberedPicture(300, 200));
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 10), QPointF(200, 150)});
    const QImage afterFirst = editor->composeImage();
    vqtest::dragOnCanvas(editor.get(), {QPointF(10, 150), QPointF(250, 20)});
    sendCtrlZ(editor.get(), false);
    QCOMPARE(editor->composeImage(), afterFirst);
    QVERIFY(redoEnabled(editor.get()));
    // The press is sent by hand without its release, so the state in the middle of a stroke can be
    // looked at. dragOnCanvas() would only return with the stroke finished.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(QPointF(100, 100));
    press.setButtons(Qt::LeftButton);
    editor->scenePressed(&press);
    // From the press on, not only after the release.
    QVERIFY(!redoEnabled(editor.get()));
    QVERIFY(undoEnabled(editor.get()));
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(QPointF(100, 100));
    editor->sceneReleased(&release);
    QVERIFY(editor->undoStore().redoRecords().isEmpty());
    const QImage withDot = editor->composeImage();
    QVERIFY(withDot != afterFirst);
    // There is nothing left to redo, so the picture must stay as it is. The undo after it removes
    // the dot alone and leaves the first stroke.
    sendCtrlZ(editor.get(), true);
    QCOMPARE(editor->composeImage(), withDot);
    sendCtrlZ(editor.get(), false);
    QCOMPARE(editor->composeImage(), afterFirst);
}

void TestEditImageUndo::geometryUndoRedo_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QList<int>>("kinds"); // after the step, the undo and the redo
    // A rotation's inverse is another kind of step, so its record turns from 3 to 4 on undo and
    // back to 3 on redo. A mirror is its own inverse and keeps its kind.
    QTest::newRow("rotation") << 3 << QList<int>{3, 4, 3};
    QTest::newRow("left-right mirror") << 1 << QList<int>{1, 1, 1};
    QTest::newRow("top-bottom mirror") << 2 << QList<int>{2, 2, 2};
}

// Step, undo, redo, undo: back to the picture from before, the record's kind
// following the direction.
void TestEditImageUndo::geometryUndoRedo()
{
    QFETCH(int, tool);
    QFETCH(QList<int>, kinds);
    // The sides differ, so a rotation changes the size as well (270 x 300), and both exceed 256,
    // so the high bits in the blue channel are used too.
    const QImage before = numberedPicture(300, 270);
    auto editor = editorOn(before);
    if (tool == 3)
        editor->slot_butRot90Right_clicked();
    else if (tool == 1)
        editor->slot_butHorizMirror_clicked();
    else
        editor->slot_butVertMirror_clicked();
    const QImage changed = editor->composeImage();
    QVERIFY(changed != before);
    QCOMPARE(editor->undoStore().undoRecords().last()->kind(), kinds[0]);
    // 24 bytes is the size of a record with no pixels in it: these steps are undone by carrying
    // out the reverse step, not by restoring a copy.
    QCOMPARE(editor->undoStore().undoRecords().last()->byteSize(), qint64(24));
    editor->slot_undo();
    QCOMPARE(editor->composeImage(), before);
    QCOMPARE(editor->undoStore().redoRecords().last()->kind(), kinds[1]);
    editor->slot_redo();
    QCOMPARE(editor->composeImage(), changed);
    QCOMPARE(editor->undoStore().undoRecords().last()->kind(), kinds[2]);
    // A second undo shows that the record left by the redo can be used again, and that the offset
    // comes back to zero.
    editor->slot_undo();
    QCOMPARE(editor->composeImage(), before);
    QCOMPARE(editor->currentOffset(), QPoint(0, 0));
}

void TestEditImageUndo::emptyStacksDoNothing()
{
    const QImage picture = numberedPicture(40, 30);
    auto editor = editorOn(picture);
    vqtest::ModalAnswerer answers;
    sendCtrlZ(editor.get(), false);
    sendCtrlZ(editor.get(), true);
    // Called directly as well as by key, so the empty undo stack (0) and redo stack (1) are each
    // met without the shortcut in between. Neither may raise a message.
    editor->undoRedo(0);
    editor->undoRedo(1);
    QCOMPARE(editor->composeImage(), picture);
    QVERIFY(!undoEnabled(editor.get()));
    QVERIFY(!redoEnabled(editor.get()));
    QVERIFY(answers.shown().isEmpty());
}

void TestEditImageUndo::budget_data()
{
    const qint64 mib = 1024 * 1024;
    QTest::addColumn<QList<qint64>>("sizes");  // pushed in this order
    QTest::addColumn<int>("kept");            // the newest records that stay
    // The ninth push brings the sum to 540 MiB, over the 500 MiB budget. Dropping the oldest
    // record leaves 480, so eight stay.
    QTest::newRow("nine of 60 MiB: the oldest goes") << QVector<qint64>(9, 60 * mib).toList() << 8;
    QTest::newRow("up to the limit exactly") << QList<qint64>{300 * mib, 200 * mib} << 2;
    QTest::newRow("one byte over the limit") << QList<qint64>{300 * mib, 200 * mib + 1} << 1;
    QTest::newRow("a single record over the limit stays") << QList<qint64>{600 * mib} << 1;
    // A record that is too big by itself is spared only while it is the newest. The 1000-byte push
    // makes it the older one, and it is dropped.
    QTest::newRow("and goes with the next push") << QList<qint64>{600 * mib, 1000} << 1;
    // Near 2 GiB each: the sum does not fit an int.
    QTest::newRow("two records of almost 2 GiB") << QList<qint64>{2000 * mib, 2000 * mib} << 1;
}

void TestEditImageUndo::budget()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, kept);
    // A push may drop older records, so each one is read through its pointer only before it is
    // pushed. Afterwards pushed serves only to compare addresses.
    vq::EditImageUndoStore store;
    QList<vq::EditImageUndoRecord *> pushed;
    for (qint64 size : sizes) {
        pushed.append(recordOfSize(size));
        // Guards recordOfSize(): if the 24 bytes it subtracts no longer matched the record's own
        // share, the rows at the exact limit would test the wrong sums.
        QCOMPARE(pushed.last()->byteSize(), size);
        store.push(pushed.last());
        // The newest can always be undone.
        QCOMPARE(store.undoRecords().last(), pushed.last());
    }
    // The survivors must be the newest ones in their old order. With nine pushed and eight kept,
    // this is the list from index 1 on.
    QCOMPARE(store.undoRecords(), pushed.mid(pushed.size() - kept));
    qint64 total = 0;
    for (const vq::EditImageUndoRecord *record : store.undoRecords())
        total += record->byteSize();
    QCOMPARE(store.total(), total);
    // The total may exceed the limit only when a single record is left.
    QVERIFY(kept == 1 || store.total() <= vq::EditImageUndoStore::byteLimit);
}

void TestEditImageUndo::takeAndPutBack()
{
    vq::EditImageUndoStore store;
    // Taking from an empty stack gives null.
    QVERIFY(!store.take(0));
    QVERIFY(!store.take(1));
    store.push(recordOfSize(1000));
    vq::EditImageUndoRecord *second = recordOfSize(5000);
    store.push(second);
    QCOMPARE(store.total(), qint64(6000));
    // total() counts only the records that can be undone: taking the 5000-byte record leaves 1000,
    // and putting it on the redo side does not raise it again.
    QCOMPARE(store.take(0), second);
    QCOMPARE(store.total(), qint64(1000));
    // The first argument names the stack the record was taken from, and it lands on the other one.
    // With 0 it goes to redo; with 1, further down, it returns to undo and the total is 6000
    // again.
    store.putBack(0, second);
    QCOMPARE(store.redoRecords(), QList<vq::EditImageUndoRecord *>{second});
    QCOMPARE(store.total(), qint64(1000));
    QCOMPARE(store.take(1), second);
    store.putBack(1, second);
    QCOMPARE(store.total(), qint64(6000));
    QVERIFY(store.isEmpty(1));
    // Moves a record to the redo side first, so that the push after it has something to clear
    // there.
    store.putBack(0, store.take(0));
    store.push(recordOfSize(24));
    QVERIFY(store.isEmpty(1));
    store.clearStack(0);
    QVERIFY(store.isEmpty(0));
    QCOMPARE(store.total(), qint64(0));
}

void TestEditImageUndo::toolCursorOnNewCanvas_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("step");
    // Four tools times four steps give sixteen rows. The tool names are the tooltips that
    // actionOf() looks for, so they must match the editor's texts exactly.
    for (const char *tool : {"Kapátko", "Nahradit barvu", "Vyplnit barvou", "Výběr oblasti"}) {
        for (const char *step : {"rotate", "undo rotate", "crop", "undo crop"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(tool), QLatin1String(step))))
                << QString::fromUtf8(tool) << QString::fromLatin1(step);
    }
}

// The canvas made anew by a rotation, a crop or their undo keeps showing
// the cursor of the chosen tool.
void TestEditImageUndo::toolCursorOnNewCanvas()
{
    QFETCH(QString, tool);
    QFETCH(QString, step);
    auto editor = editorOn(numberedPicture(40, 30));
    vqtest::ModalAnswerer answers;
    actionOf(editor.get(), tool)->trigger();
    const QCursor chosen = editor->tile(0)->cursor();
    const QImage chosenPicture = chosen.pixmap().toImage();
    // The ending picks the step and the beginning decides whether it is undone: "undo crop" crops
    // through the dialog and then sends Ctrl+Z.
    if (step.endsWith(QLatin1String("rotate")))
        actionOf(editor.get(), QStringLiteral("Otočit"))->trigger();
    else
        vqtest::cropThroughDialog(editor.get(), answers, QRect(5, 5, 20, 20));
    if (step.startsWith(QLatin1String("undo")))
        sendCtrlZ(editor.get(), false);
    QCOMPARE(editor->columnCount() * editor->rowCount(), 1);
    // The size proves that the step really took place. Without this check the cursor comparison
    // would also pass on a canvas that was never rebuilt.
    QCOMPARE(editor->tile(0)->image.size(), step == QLatin1String("rotate") ? QSize(30, 40)
                                           : step == QLatin1String("crop")   ? QSize(20, 20)
                                                                             : QSize(40, 30));
    // The tile and the backdrop each carry a cursor of their own, so both are checked. Comparing
    // shapes is not enough, because all cursors made from a pixmap share one shape.
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(editor->tile(0)),
                                static_cast<QGraphicsItem *>(editor->backdropItem())}) {
        QVERIFY(item->hasCursor());
        QCOMPARE(item->cursor().shape(), chosen.shape());
        QCOMPARE(item->cursor().pixmap().toImage(), chosenPicture);
    }
}

void TestEditImageUndo::cropDialogForm()
{
    vq::EditImageCrop dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("EditImageCrop"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ořez a přesah"));
    QCOMPARE(dialog.size(), QSize(246, 189));
    QCOMPARE(vq::EditImageCrop::sizeLimit(), QSize(6400, 4800));
    const struct {
        const char *label, *text, *box;
        int minimum, maximum;
        // The margins may be negative, which adds space around the picture, while width and height
        // start at 1 so that a crop cannot give an empty picture.
        bool tip;
    } rows[] = {{"labelLeft", "Levý okraj:", "sbLeft", -999999, 999999, true},
                {"labelTop", "Horní okraj:", "sbTop", -999999, 999999, true},
                {"labelWidth", "Šířka:", "sbWidth", 1, 6400, false},
                {"labelHeight", "Výška:", "sbHeight", 1, 4800, false}};
    for (const auto &row : rows) {
        auto *label = dialog.findChild<QLabel *>(QLatin1String(row.label));
        auto *box = dialog.findChild<QSpinBox *>(QLatin1String(row.box));
        QVERIFY2(label && box, row.box);
        QCOMPARE(label->text(), QString::fromUtf8(row.text));
        QCOMPARE(box->minimum(), row.minimum);
        QCOMPARE(box->maximum(), row.maximum);
        QCOMPARE(box->toolTip(), row.tip ? QStringLiteral("Záporné hodnoty pro přesah") : QString());
    }
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butCancel"))->text(), QStringLiteral("Zrušit"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->text(), QStringLiteral("OK"));
    // Without the touch interface the keyboard button stays hidden.
    QVERIFY(dialog.findChild<QToolButton *>(QStringLiteral("keybButton"))->isHidden());
    // The upper limit is the larger of the standard one and the value set: 8000 raises it to 8000,
    // and 300 brings it back to 6400. The height follows the same rule with 4800.
    dialog.setNewWidth(8000);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbWidth"))->maximum(), 8000);
    QCOMPARE(dialog.newWidth(), 8000);
    dialog.setNewWidth(300);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbWidth"))->maximum(), 6400);
    dialog.setNewHeight(5000);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("sbHeight"))->maximum(), 5000);
}

void TestEditImageUndo::cropStartsFromSelection()
{
    const QImage picture = numberedPicture(200, 150);
    auto editor = editorOn(picture);
    vqtest::ModalAnswerer answers;
    editor->slot_butSelectRect_clicked();
    vqtest::dragOnCanvas(editor.get(), {QPointF(5, 5), QPointF(60, 60)});
    // Setting the rectangle directly gives fractions on purpose. The dialog must cut them off and
    // not round: 10.7 becomes 10 and 30.9 becomes 30.
    editor->selectionItems().at(4)->setRect(QRectF(10.7, 20.2, 50.5, 30.9));
    // With false as the last argument the dialog is rejected, and the helper returns the values it
    // opened with.
    const QRect start = vqtest::cropThroughDialog(editor.get(), answers, QRect(), false);
    QCOMPARE(start, QRect(10, 20, 50, 30));
    QCOMPARE(answers.last().title, QStringLiteral("Ořez a přesah"));
    QCOMPARE(editor->composeImage(), picture);
    // Accepted: the selected part is the new picture.
    vqtest::cropThroughDialog(editor.get(), answers, QRect(10, 20, 50, 30));
    QCOMPARE(editor->composeImage(), picture.copy(10, 20, 50, 30));
    // The offset is the negated corner of the crop: cutting 10 columns and 20 rows away gives
    // (-10, -20).
    QCOMPARE(editor->currentOffset(), QPoint(-10, -20));
    // The rebuilt canvas starts with no selection: the whole picture again.
    QCOMPARE(vqtest::cropThroughDialog(editor.get(), answers, QRect(), false), QRect(0, 0, 50, 30));
}

void TestEditImageUndo::crop_data()
{
    QTest::addColumn<QRect>("change");     // left, top, and width and height added
    QTest::addColumn<bool>("transparent"); // a transparent background was chosen
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("kept");       // where the old picture's rectangle lies in the new one
    // Each change is added to a start of 120 x 100. Left and top at -10 with 20 more on both sides
    // make 140 x 120, with the old picture starting at (10, 10).
    QTest::newRow("10-pixel margin") << QRect(-10, -10, 20, 20) << false << QSize(140, 120) << QPoint(10, 10)
                                     << QRect(10, 10, 120, 100);
    QTest::newRow("transparent margin") << QRect(-10, -10, 20, 20) << true << QSize(140, 120) << QPoint(10, 10)
                                        << QRect(10, 10, 120, 100);
    QTest::newRow("5-pixel strip cut at the left") << QRect(5, 0, -5, 0) << false << QSize(115, 100)
                                                   << QPoint(-5, 0) << QRect(-5, 0, 120, 100);
    QTest::newRow("margin at the right, cut at the top") << QRect(0, 30, 7, -30) << false << QSize(127, 70)
                                                         << QPoint(0, -30) << QRect(0, -30, 120, 100);
    // 120 - 100 and 100 - 80 leave a 20 x 20 picture at (500, 500). The old picture then covers
    // columns -500 to -381, so no pixel of it is inside.
    QTest::newRow("beyond the picture: margin only") << QRect(500, 500, -100, -80) << false << QSize(20, 20)
                                                     << QPoint(-500, -500) << QRect(-500, -500, 120, 100);
    QTest::newRow("the start values change nothing") << QRect(0, 0, 0, 0) << false << QSize(120, 100)
                                                     << QPoint(0, 0) << QRect(0, 0, 120, 100);
}

void TestEditImageUndo::crop()
{
    QFETCH(QRect, change);
    QFETCH(bool, transparent);
    QFETCH(QSize, size);
    QFETCH(QPoint, offset);
    QFETCH(QRect, kept);
    const QImage before = numberedPicture(120, 100);
    auto editor = editorOn(before);
    vqtest::ModalAnswerer answers;
    if (transparent)
        editor->palette()->setBgColor(QColor(0, 0, 0, 0));
    const QRect entered(change.x(), change.y(), 120 + change.width(), 100 + change.height());
    QCOMPARE(vqtest::cropThroughDialog(editor.get(), answers, entered), QRect(0, 0, 120, 100));
    editor->slot_butSave_clicked();
    QPoint savedOffset;
    const QImage saved = editor->savedImage(&savedOffset);
    QCOMPARE(saved.size(), size);
    QCOMPARE(savedOffset, offset);
    // The margin takes the background colour: white unless another was chosen, or 0, which is
    // fully transparent black.
    const QRgb margin = transparent ? 0u : qRgb(255, 255, 255);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // kept has the old picture's size, so a point inside it maps back to a valid pixel.
            // With 5 columns cut at the left, kept.x() is -5 and new pixel (0, 0) comes from old
            // pixel (5, 0).
            const QRgb expected = kept.contains(x, y) ? before.pixel(x - kept.x(), y - kept.y()) : margin;
            if (saved.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(saved.pixel(x, y), 8, 16)));
        }
    }
    // isNull() looks at width and height only, so a row that moves the corner but keeps the size
    // would be taken here for no change.
    if (change.isNull()) {
        QVERIFY(editor->undoStore().undoRecords().isEmpty());
        QVERIFY(!undoEnabled(editor.get()));
        return;
    }
    QCOMPARE(editor->undoStore().undoRecords().size(), 1);
    // Index -1 takes the place of a tile number: the record holds the old picture as a whole,
    // since a crop replaces the canvas and its tiles.
    QCOMPARE(editor->undoStore().undoRecords().first()->tileIndexes(), QList<int>{-1});
    // Undo brings back picture, size and offset; redo the cropped ones.
    editor->slot_undo();
    QCOMPARE(editor->composeImage(), before);
    QCOMPARE(editor->currentOffset(), QPoint(0, 0));
    QCOMPARE(editor->columnCount() * editor->rowCount(), 1);
    editor->slot_redo();
    QCOMPARE(editor->composeImage(), saved);
    QCOMPARE(editor->currentOffset(), offset);
    // The one dialog shown is the crop dialog itself; undo and redo must not ask anything.
    QVERIFY(answers.shown().size() == 1);
}

void TestEditImageUndo::cropCancelled()
{
    const QImage before = numberedPicture(60, 40);
    auto editor = editorOn(before);
    vqtest::ModalAnswerer answers;
    // Ctrl+O opens the dialog; the queue is empty, so it is rejected.
    QTest::keyClick(editor.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Ořez a přesah"));
    // Values typed in before the dialog is rejected must leave no trace in the picture, the
    // history or the offset.
    vqtest::cropThroughDialog(editor.get(), answers, QRect(-5, -5, 80, 80), false);
    QCOMPARE(editor->composeImage(), before);
    QVERIFY(editor->undoStore().undoRecords().isEmpty());
    QCOMPARE(editor->currentOffset(), QPoint(0, 0));
}

void TestEditImageUndo::cropLimitsOfLargePicture()
{
    QImage wide(8000, 100, QImage::Format_ARGB32);
    wide.fill(qRgb(0, 90, 0));
    auto editor = editorOn(wide);
    vqtest::ModalAnswerer answers;
    int widthMost = 0, heightMost = 0;
    // Runs while crop() is blocked in the modal dialog, the only time its spin boxes can be read.
    // Returning 0 rejects the dialog.
    answers.pushDialog([&](QWidget *dialog) {
        widthMost = dialog->findChild<QSpinBox *>(QStringLiteral("sbWidth"))->maximum();
        heightMost = dialog->findChild<QSpinBox *>(QStringLiteral("sbHeight"))->maximum();
        return 0;
    });
    editor->crop();
    // The picture is wider than the standard limit, so the width limit grows to 8000, while the
    // height of 100 leaves the other at 4800.
    QCOMPARE(widthMost, 8000);
    QCOMPARE(heightMost, 4800);
}

// Each row makes one allocation too big for the 60 MiB left free by the test. In the first, the
// old picture takes only 3.2 MB, so the new one fails. In the second, the new 10 x 10 picture is
// tiny, so only the snapshot can fail.
void TestEditImageUndo::cropWithoutMemoryChangesNothing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("entered");
    // About 150 MB for the new picture of 8000 x 4800.
    QTest::newRow("no room for the new picture") << QSize(8000, 100) << QRect(0, 0, 8000, 4800);
    // About 120 MB for the snapshot of the old picture of 6400 x 4800.
    QTest::newRow("no room for the snapshot") << QSize(6400, 4800) << QRect(0, 0, 10, 10);
}

// A new picture or snapshot that cannot be allocated leaves picture, offset
// and history as they were, with a message.
void TestEditImageUndo::cropWithoutMemoryChangesNothing()
{
    QFETCH(QSize, size);
    QFETCH(QRect, entered);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 90, 0));
    auto editor = editorOn(picture);
    vqtest::ModalAnswerer answers;
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    qint64 vmKb = 0;
    // The line reads "VmSize:", blanks, a number and "kB". Cutting 7 characters, trimming and
    // taking the first word leaves the number.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            vmKb = line.mid(7).trimmed().split(' ').first().toLongLong();
    }
    QVERIFY(vmKb > 0);
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    // RLIMIT_AS caps the whole address space, so the limit is set from the size measured after
    // picture and editor exist, plus 60 MiB. Only the soft limit is lowered, which lets the
    // process raise it again afterwards.
    tight.rlim_cur = rlim_t(vmKb * 1024 + 60 * 1024 * 1024);
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    vqtest::cropThroughDialog(editor.get(), answers, entered);
    // Lifted before anything is checked, because composing the picture for the comparison needs
    // memory of its own.
    setrlimit(RLIMIT_AS, &old);
    // Two windows: the crop dialog and then the message about memory.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().text, QStringLiteral("Na obrázek nezbývá dost paměti."));
    QCOMPARE(editor->composeImage(), picture);
    QCOMPARE(editor->currentOffset(), QPoint(0, 0));
    QVERIFY(editor->undoStore().undoRecords().isEmpty());
    QVERIFY(!undoEnabled(editor.get()));
}

QTEST_MAIN(TestEditImageUndo)

#include "tst_editimageundo.moc"
