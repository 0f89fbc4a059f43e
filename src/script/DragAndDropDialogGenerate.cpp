// The drag-and-drop exercise written on "Ok": the dragged items with their
// copies, the fields with a correct and a wrong marker each, and the
// evaluation and back scripts. The dialog is modeless, so every row is read
// again from the title here and every page item looked up again by id:
// whatever went away while it was open is skipped.
#include "scene/ShownPage.h"
#include "script/DragAndDropDialog.h"
#include "titledb/ItemKinds.h"
#include "ui_DragAndDropDialog.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

FreeHandScene *dnd1Scene()
{
    return shownpage::scene();
}

GraphicsFileItem *dnd1SceneItem(int id)
{
    FreeHandScene *scene = dnd1Scene();
    return scene && id >= 1 ? scene->getFileItemById(id) : nullptr;
}

// The row of the id; the default record (id -1) when there is none.
FileItem dnd1Row(int id)
{
    return id >= 1 ? VarnelFile::getItem(id) : FileItem();
}

int dnd1Truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

void dnd1MakeUnselectable(GraphicsFileItem *item)
{
    if (item && item->graphicsItem())
        item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

QString dnd1Ref(int id)
{
    return QStringLiteral("q.itemId(") + QString::number(id) + QLatin1Char(')');
}

// A draggable piece: snaps onto a target, where it stays.
void dnd1PrepareItem(FileItem &row)
{
    row.snapMark = 2;
    row.snapAccept = QStringLiteral("1");
    row.snapRevoke = QStringLiteral("2");
    row.ignoreMove = true;
    openTitle->updateItem(row);
    if (GraphicsFileItem *item = dnd1SceneItem(row.id)) {
        item->snapMark = row.snapMark;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
        item->ignoreMove = row.ignoreMove;
    }
}

// A field: the target the pieces snap onto, locked in place.
void dnd1PrepareField(FileItem &row)
{
    row.snapMark = 1;
    row.snapAccept = QStringLiteral("1");
    row.snapRevoke = QStringLiteral("2");
    row.locked = true;
    openTitle->updateItem(row);
    if (GraphicsFileItem *item = dnd1SceneItem(row.id)) {
        item->snapMark = row.snapMark;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
        item->locked = row.locked;
        dnd1MakeUnselectable(item);
    }
}

// A marker centred on the field, locked and hidden until the evaluation.
void dnd1PlaceMarker(int markerId, const FileItem &field)
{
    FileItem marker = dnd1Row(markerId);
    if (marker.id < 1)
        return;
    marker.left = dnd1Truncated(field.left + (double(field.width) - marker.width) * 0.5);
    marker.top = dnd1Truncated(field.top + (double(field.height) - marker.height) * 0.5);
    marker.locked = true;
    marker.visible = false;
    openTitle->updateItem(marker);
    GraphicsFileItem *item = dnd1SceneItem(marker.id);
    if (!item)
        return;
    item->left = marker.left;
    item->top = marker.top;
    item->locked = true;
    item->visible = false;
    if (QGraphicsItem *drawn = item->graphicsItem()) {
        drawn->setPos(marker.left, marker.top);
        drawn->setFlag(QGraphicsItem::ItemIsSelectable, false);
        drawn->hide();
    }
}

// The marker of a field after the first: a new row copied from the given
// marker, only in the title (showing it builds it on the page).
int dnd1MarkerCopy(const FileItem &given)
{
    if (given.id < 1)
        return -1;
    FileItem copy = given;
    return openTitle->insertItem(copy, -1);
}

// True when the title refused the marker's copy (a full disk).
bool dnd1CopyRefused(const FileItem &given, int copyId)
{
    return given.id >= 1 && copyId < 1 && !openTitle->lastInsertFailure().isEmpty();
}

// A script item runs its src; every other item its script.
void dnd1StoreScript(int id, const QString &text)
{
    const FileItem row = dnd1Row(id);
    if (row.id < 1)
        return;
    // The page item is looked up after the write, which the main window
    // hears about.
    if (row.type == itemkind::script) {
        QString src = text;
        openTitle->setItemSrc(id, row.home, src);
        if (GraphicsFileItem *item = dnd1SceneItem(id))
            item->src = text;
    } else {
        openTitle->setItemScript(id, text);
        if (GraphicsFileItem *item = dnd1SceneItem(id))
            item->script = text;
    }
}

const char dnd1EvaluationText[] =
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

bool DragAndDropDialog::generate()
{
    copyRefusal.clear();
    if (!openTitle)
        return false;
    bool evalOk = false;
    bool backOk = false;
    const int evalItem = ui->evalId->text().toInt(&evalOk);
    const int backItem = ui->backId->text().toInt(&backOk);
    if (!evalOk || !backOk || dnd1Row(evalItem).id < 1 || dnd1Row(backItem).id < 1)
        return false;

    const QString switchLine = QStringLiteral("q.switchVisibility(") + QString::number(evalItem)
        + QLatin1Char(',') + QString::number(backItem) + QStringLiteral(");\n\n");
    QString evaluation = switchLine;
    QString back = switchLine;

    FileItem backRow = dnd1Row(backItem);
    backRow.visible = false;
    openTitle->updateItem(backRow);
    if (GraphicsFileItem *item = dnd1SceneItem(backItem)) {
        item->visible = false;
        if (item->graphicsItem())
            item->graphicsItem()->hide();
    }

    const int fieldCount = fields.size();
    for (Item &item : items) {
        FileItem row = dnd1Row(item.id);
        if (row.id < 1)
            continue;
        dnd1PrepareItem(row);
        // One copy more than there are fields: a piece is left in the stack
        // when every field holds one.
        for (int c = 0; c < fieldCount + 1; ++c) {
            FileItem copy = row;
            const int copyId = openTitle->insertItem(copy, -1);
            if (copyId < 1 && !openTitle->lastInsertFailure().isEmpty()) {
                copyRefusal = openTitle->lastInsertFailure();
                return false;
            }
            item.copies.append(copyId);
            const FileItem written = dnd1Row(copyId);
            FreeHandScene *scene = dnd1Scene();
            if (written.id >= 1 && scene)
                openTitle->createSceneItem(scene, written);
        }
    }

    const FileItem givenCorrect = dnd1Row(ui->correct->text().toInt());
    const FileItem givenWrong = dnd1Row(ui->wrong->text().toInt());

    evaluation += QStringLiteral("// data polozek\nvar fields = [\n");
    for (int i = 0; i < fieldCount; ++i) {
        Field &field = fields[i];
        FileItem fieldRow = dnd1Row(field.id);
        if (fieldRow.id < 1)
            continue;
        dnd1PrepareField(fieldRow);
        if (i == 0) {
            field.correctId = givenCorrect.id >= 1 ? givenCorrect.id : -1;
            field.wrongId = givenWrong.id >= 1 ? givenWrong.id : -1;
        } else {
            field.correctId = dnd1MarkerCopy(givenCorrect);
            if (dnd1CopyRefused(givenCorrect, field.correctId)) {
                copyRefusal = openTitle->lastInsertFailure();
                return false;
            }
            field.wrongId = dnd1MarkerCopy(givenWrong);
            if (dnd1CopyRefused(givenWrong, field.wrongId)) {
                copyRefusal = openTitle->lastInsertFailure();
                return false;
            }
        }
        evaluation += QStringLiteral("  {\n    id: ") + dnd1Ref(fieldRow.id) + QStringLiteral(",\n    correctId: ")
            + dnd1Ref(field.correctId) + QStringLiteral(",\n    wrongId: ") + dnd1Ref(field.wrongId)
            + QStringLiteral(",\n    items: [");
        back += QStringLiteral("q.hide(") + QString::number(field.correctId) + QStringLiteral(");\nq.hide(")
            + QString::number(field.wrongId) + QStringLiteral(");\n");
        dnd1PlaceMarker(field.correctId, fieldRow);
        dnd1PlaceMarker(field.wrongId, fieldRow);

        for (int j = 0; j < field.items.size(); ++j) {
            const int entry = field.items.at(j);
            if (entry < 0 || entry >= items.size())
                continue;
            const Item &ticked = items.at(entry);
            if (dnd1Row(ticked.id).id < 1)
                continue;
            // The separator goes by position, also after skipped entries.
            if (j > 0)
                evaluation += QLatin1Char(',');
            evaluation += dnd1Ref(ticked.id);
            for (int copyId : ticked.copies)
                evaluation += QStringLiteral(",") + dnd1Ref(copyId);
        }
        evaluation += QStringLiteral("]\n  }");
        if (i < fieldCount - 1)
            evaluation += QLatin1Char(',');
        evaluation += QLatin1Char('\n');
    }
    evaluation += QStringLiteral("]\n\n") + QLatin1String(dnd1EvaluationText);

    dnd1StoreScript(evalItem, evaluation);
    dnd1StoreScript(backItem, back);
    return true;
}

} // namespace vq
