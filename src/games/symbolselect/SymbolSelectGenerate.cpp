// The generation of the symbol-switching exercise: copies of the symbol
// items and of the indicators for every field, placed, locked and scripted,
// and the scripts of the fields, the evaluation item and the back item.
#include "games/symbolselect/SymbolSelectDialog.h"

#include "app/AppWindow.h"
#include "games/symbolselect/SymbolSelectItem.h"
#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QLineEdit>
#include <QListWidget>

namespace vq {

namespace {

// Appended after the "fields" array that generate() writes, this code reads it by the names
// fields, items, correctId and wrongId, so a key renamed there must be renamed here too. One
// visible id out of a field's items is enough to show its correct indicator; a field with none
// visible, or with an empty items list, gets the wrong one.
const char *const symbolSelectEvaluationCode =
    "// vyhodnoceni\n"
    "// zkontroluje kazde pole\n"
    "for(var i = 0, n = fields.length; i < n; i++) {\n"
    "  var field = fields[i]; // data kontrolovaneho pole\n"
    "  var correct = false; // spravnost odpovedi\n"
    "  // zkontroluje jestli obsahuje spravnou odpoved\n"
    "  for(var j = 0, m = field.items.length; j < m; j++) {\n"
    "    if (q.isVisible(field.items[j])) {\n"
    "      correct = true;\n"
    "      break; // nalezena spravna odpoved, ukoncit cyklus\n"
    "    }\n"
    "  }\n"
    "  if (correct)\n"
    "    q.show(field.correctId);\n"
    "  else\n"
    "    q.show(field.wrongId);\n"
    "}";

// The text as a base-10 integer; 0 when it is no number. Only the parsed
// number ever enters a script.
int symbolSelectNumber(const QString &text, bool *ok = nullptr)
{
    bool read = false;
    // With the base fixed at 10, "012" reads as 12 and not as octal, while "0x10" is no number and
    // gives 0.
    const int value = text.toInt(&read, 10);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

QString symbolSelectId(int id)
{
    return QString::number(id);
}

// The page item of that id on the page scene shown, if there is one.
GraphicsFileItem *symbolSelectSceneItem(int id)
{
    // Negative ids stand for rows that do not exist, and the shown page is asked for only once the
    // application window is there.
    if (id < 0 || !appwindow::exists())
        return nullptr;
    FreeHandScene *scene = shownpage::scene();
    return scene ? scene->getFileItemById(id) : nullptr;
}

// True when the row was written; a row the current user may not change is
// left as it was, and so is its page item.
bool symbolSelectSave(const FileItem &record)
{
    // False also covers a closed title and a record without a row. Callers touch the scene item
    // only after true, which keeps the page shown in step with the title.
    return openTitle && record.id >= 0 && openTitle->updateItem(record);
}

// A new row copied from the record on the page shown, read back; id -1
// when the title refused it.
FileItem symbolSelectInsertCopy(const FileItem &record)
{
    FileItem copy = record;
    QByteArray syncId;
    const int id = openTitle ? openTitle->insertItem(copy, -1, nullptr, &syncId) : -1;
    // The record handed back here still carries the source's other values, so a caller has to test
    // its id to notice the refusal.
    if (id < 1) {
        copy.id = -1;
        return copy;
    }
    return VarnelFile::getItem(id);
}

// Where an item of that size stands centred on the field.
QPoint symbolSelectCentred(const FileItem &field, const FileItem &item)
{
    // A field at left 100 with width 50 and an item 20 wide give 100 + 30 * 0.5 = 115. An item 80
    // wide gives 85 and sticks out equally on both sides.
    const double left = field.left + (field.width - item.width) * 0.5;
    const double top = field.top + (field.height - item.height) * 0.5;
    return QPoint(int(left), int(top));
}

// The script of a page item: script items keep their code in src.
void symbolSelectStoreScript(int number, const FileItem &record, QString text)
{
    if (!openTitle)
        return;
    GraphicsFileItem *item = symbolSelectSceneItem(number);
    // Both branches write the title first and change the scene item only when that write
    // succeeded. The scene item may be null, as when the page shown does not hold it; the title is
    // written all the same.
    if (record.type == QLatin1String("script")) {
        if (openTitle->setItemSrc(number, record.home, text) && item)
            item->src = text;
    } else {
        if (openTitle->setItemScript(number, text) && item)
            item->setScript(text);
    }
}

// An indicator placed hidden and locked on its field.
void symbolSelectPlaceIndicator(int id, const FileItem &field)
{
    if (id < 0)
        return;
    // The row is read again by id, so this works alike for the original indicator and for a copy
    // inserted a moment ago.
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 0)
        return;
    const QPoint at = symbolSelectCentred(field, row);
    row.visible = false;
    row.lock();
    row.setRowPos(at.x(), at.y());
    if (!symbolSelectSave(row))
        return;
    if (GraphicsFileItem *item = symbolSelectSceneItem(id)) {
        if (QGraphicsItem *drawn = item->graphicsItem()) {
            drawn->setPos(at);
            drawn->setFlag(QGraphicsItem::ItemIsSelectable, false);
            drawn->hide();
        }
    }
}

} // namespace

// Works in three passes: the opening lines of the evaluation and back scripts, then the symbol
// copies for all fields, then the scripts of each field together with its indicators. The
// evaluation and back scripts grow along the way and are stored last, once the ids of all copies
// are known. The changes go to a working copy of the field list, not to the member. False means a
// symbol copy was refused with a reason; rows written before that are not taken back here.
bool SymbolSelectDialog::generate()
{
    copyRefusal.clear();
    bool evalRead = false;
    bool backRead = false;
    const int evalNumber = symbolSelectNumber(evalId->text(), &evalRead);
    const int backNumber = symbolSelectNumber(backId->text(), &backRead);
    // A text that is no number reads no row: the default record has id -1.
    FileItem evalRecord = evalRead ? VarnelFile::getItem(evalNumber) : FileItem();
    FileItem backRecord = backRead ? VarnelFile::getItem(backNumber) : FileItem();
    const bool hasEval = evalRecord.id > 0;
    const bool hasBack = backRecord.id > 0;
    QString evalText;
    QString backText;

    if (hasEval || hasBack) {
        // Both scripts open with the same call: evaluation item 12 and back item 15 give
        // "q.switchVisibility(12,15);" in each.
        const QString switching = QStringLiteral("q.switchVisibility(") + symbolSelectId(evalNumber)
            + QLatin1Char(',') + symbolSelectId(backNumber) + QStringLiteral(");\n\n");
        evalText += switching;
        backText += switching;
    }
    if (hasBack) {
        backRecord.visible = false;
        GraphicsFileItem *item = symbolSelectSave(backRecord) ? symbolSelectSceneItem(backRecord.id) : nullptr;
        if (item) {
            if (QGraphicsItem *drawn = item->graphicsItem())
                drawn->hide();
        }
    }

    // Every field gets its copies of every symbol; the first field uses the
    // symbol items themselves.
    QList<SymbolSelectField> work = fields;
    for (int row = 0; row < lwItemList->count(); ++row) {
        const auto *symbol = dynamic_cast<SymbolSelectItem *>(lwItemList->item(row));
        if (!symbol)
            continue;
        FileItem source = VarnelFile::getItem(symbol->itemId);
        if (source.id < 0)
            continue;
        // Locking and deactivating come before the copying below, so the inserted copies take over
        // both states from this record.
        source.lock();
        source.deactivate();
        GraphicsFileItem *sourceItem = symbolSelectSave(source) ? symbolSelectSceneItem(source.id) : nullptr;
        if (GraphicsFileItem *item = sourceItem) {
            item->lock();
            item->deactivate();
        }
        // With 3 fields and 4 symbols, the first field takes the 4 originals and the other two get
        // 8 new rows.
        for (int f = 0; f < work.size(); ++f) {
            const FileItem copy = f == 0 ? source : symbolSelectInsertCopy(source);
            if (f > 0 && copy.id < 0 && openTitle && !openTitle->lastInsertFailure().isEmpty()) {
                copyRefusal = openTitle->lastInsertFailure();
                return false;
            }
            // Symbols are appended in list order for each field, so the same position in two
            // copies lists means the same symbol.
            work[f].copies.append(copy);
            // The ticked ids name the original symbols and are exchanged for the field's own
            // copies, which the evaluation has to look at. Ticked 7 and 9, with 31 as the copy of
            // 9, become 7 and 31 once 9 has had its turn.
            const int at = work[f].items.indexOf(source.id);
            if (at >= 0)
                work[f].items[at] = copy.id;
        }
    }

    const FileItem correctRecord = VarnelFile::getItem(symbolSelectNumber(correct->text()));
    const FileItem wrongRecord = VarnelFile::getItem(symbolSelectNumber(wrong->text()));
    const bool hasCorrect = correctRecord.id >= 0;
    const bool hasWrong = wrongRecord.id >= 0;

    // The array text is built in any case, but it is stored only when there is an evaluation item.
    evalText += QStringLiteral("// data polozek\nvar fields = [\n");
    const int n = work.size();
    for (int i = 0; i < n; ++i) {
        SymbolSelectField &field = work[i];
        FileItem fieldRecord = VarnelFile::getItem(field.id);
        // The check for copies also protects the code below: an empty list would make m zero in
        // the modulo and leave first() without an element.
        if (fieldRecord.id < 0 || field.copies.isEmpty())
            continue;

        const int m = field.copies.size();
        for (int k = 0; k < m; ++k) {
            FileItem &copy = field.copies[k];
            // The copies form a ring: with ids 7, 8 and 9, clicking 7 shows 8, 8 shows 9 and 9
            // leads back to 7. A single symbol is its own successor, and because the script hides
            // before it shows, it stays visible.
            const FileItem &next = field.copies.at((k + 1) % m);
            const QString script = QStringLiteral("q.hide(") + symbolSelectId(copy.id) + QStringLiteral(");\n")
                + QStringLiteral("q.show(") + symbolSelectId(next.id) + QStringLiteral(");");
            const QPoint at = symbolSelectCentred(fieldRecord, copy);
            copy.setScript(script);
            copy.visible = false;
            copy.setRowPos(at.x(), at.y());
            GraphicsFileItem *copyItem = symbolSelectSave(copy) ? symbolSelectSceneItem(copy.id) : nullptr;
            if (GraphicsFileItem *item = copyItem) {
                item->setRowPos(at.x(), at.y());
                item->visible = false;
                item->setScript(script);
                if (QGraphicsItem *drawn = item->graphicsItem()) {
                    drawn->setPos(at);
                    drawn->hide();
                }
            }
        }

        // For copies 7 and 8 this gives "if (!q.isVisible(7) && !q.isVisible(8))" followed by
        // "q.show(7);". The field therefore starts the ring only while none of its symbols is
        // visible; from then on the symbols' own scripts take over.
        QString condition = QStringLiteral("if (");
        for (int k = 0; k < m; ++k) {
            if (k > 0)
                condition += QStringLiteral(" && ");
            condition += QStringLiteral("!q.isVisible(") + symbolSelectId(field.copies.at(k).id) + QLatin1Char(')');
        }
        condition += QStringLiteral(")\nq.show(") + symbolSelectId(field.copies.first().id) + QStringLiteral(");");
        fieldRecord.lock();
        fieldRecord.setScript(condition);
        GraphicsFileItem *fieldItem = symbolSelectSave(fieldRecord) ? symbolSelectSceneItem(fieldRecord.id) : nullptr;
        if (GraphicsFileItem *item = fieldItem) {
            item->lock();
            item->setScript(condition);
            if (QGraphicsItem *drawn = item->graphicsItem())
                drawn->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }

        if (hasEval) {
            // The first field uses the two indicator items themselves and later fields get copies,
            // so each verdict can be shown on its own field. A missing indicator is not copied and
            // passes its negative id on.
            if (i == 0) {
                field.correctId = correctRecord.id;
                field.wrongId = wrongRecord.id;
            } else {
                field.correctId = hasCorrect ? symbolSelectInsertCopy(correctRecord).id : correctRecord.id;
                field.wrongId = hasWrong ? symbolSelectInsertCopy(wrongRecord).id : wrongRecord.id;
            }
            evalText += QStringLiteral("  {\n    id: q.itemId(") + symbolSelectId(field.id)
                + QStringLiteral("),\n    correctId: q.itemId(") + symbolSelectId(field.correctId)
                + QStringLiteral("),\n    wrongId: q.itemId(") + symbolSelectId(field.wrongId)
                + QStringLiteral("),\n    items: [");
            // Until this call a copied indicator still has the position of the record it was
            // copied from, since the insertion changes no coordinates.
            symbolSelectPlaceIndicator(field.correctId, fieldRecord);
            symbolSelectPlaceIndicator(field.wrongId, fieldRecord);
            for (int j = 0; j < field.items.size(); ++j) {
                if (j > 0)
                    evalText += QLatin1Char(',');
                evalText += QStringLiteral("q.itemId(") + symbolSelectId(field.items.at(j)) + QLatin1Char(')');
            }
            evalText += QStringLiteral("]\n  }");
            if (i < n - 1)
                evalText += QLatin1Char(',');
            evalText += QLatin1Char('\n');
        }
        // The indicator ids are assigned in the evaluation branch above, so this text has to be
        // added after it.
        if (hasBack)
            backText += QStringLiteral("q.hide(") + symbolSelectId(field.correctId) + QStringLiteral(");\nq.hide(")
                + symbolSelectId(field.wrongId) + QStringLiteral(");\n");
    }

    if (hasEval) {
        // The closing bracket ends the array before the fixed code that loops over it, which could
        // not run ahead of the data.
        evalText += QStringLiteral("]\n\n") + QLatin1String(symbolSelectEvaluationCode);
        symbolSelectStoreScript(evalNumber, evalRecord, evalText);
    }
    if (hasBack)
        symbolSelectStoreScript(backNumber, backRecord, backText);
    return true;
}

} // namespace vq
