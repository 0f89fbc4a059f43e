// The generation run of the drag-and-drop map generator: cards, answer
// fields, marks, details, the scripts of every field, the evaluation and
// back scripts, and last the stored configuration.
#include "script/DragAndDropDialog2.h"
#include "titledb/ItemKinds.h"
#include "ui_DragAndDropDialog2.h"

#include "imagemap/ImageMapRegion.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QSpinBox>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

FreeHandScene *dnd2GenerateScene()
{
    MainWindow *window = MainWindow::existing();
    return window ? window->pageScene() : nullptr;
}

// Null means there is no window, scene or item to update. Callers then change only the stored row,
// so each use of the result needs a check.
GraphicsFileItem *dnd2GenerateSceneItem(int id)
{
    FreeHandScene *scene = dnd2GenerateScene();
    return scene ? scene->getFileItemById(id) : nullptr;
}

// An id below 1 gives an empty record without asking the database; callers recognise a missing row
// by an id below 1.
FileItem dnd2GenerateRow(int id)
{
    return id >= 1 ? VarnelFile::getItem(id) : FileItem();
}

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2. The clamp is needed because converting a
// double outside the int range is undefined in C++, and NaN or infinity becomes 0.
int dnd2GenerateWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// A new row from the record on the active page; its id, -1 when none.
int dnd2InsertCopy(const FileItem &row)
{
    if (!openTitle || row.id < 1)
        return -1;
    FileItem copy = row;
    const int id = openTitle->insertItem(copy, openTitle->activePageId());
    return id >= 1 ? id : -1;
}

void dnd2MakeUnselectable(GraphicsFileItem *item)
{
    if (item && item->graphicsItem())
        item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, false);
}

// The evaluation or back script into the item: a script item runs its src,
// any other item its script.
void dnd2StoreItemText(const FileItem &row, const QString &text)
{
    // The text goes both to the stored row and to the item in the scene, so the two agree without
    // reloading the page. openTitle must be set, which generate() checks at its start.
    GraphicsFileItem *item = dnd2GenerateSceneItem(row.id);
    if (row.type == itemkind::script) {
        QString src = text;
        openTitle->setItemSrc(row.id, row.home, src);
        if (item)
            item->src = text;
    } else {
        openTitle->setItemScript(row.id, text);
        if (item)
            item->script = text;
    }
}

// This runs in the title over the fields array that generateField writes, so the names id,
// correctId, wrongId and snapMarks must match there. A field with an empty snapMarks list ends
// with its wrong mark shown.
const char dnd2EvaluationCode[] =
    "// vyhodnoceni\n// zkontroluje kazde pole\nfor(var i = 0, n = fields.length; i < n; i++) {\n"
    "  var field = fields[i]; // data kontrolovaneho pole\n  var correct = false; // spravnost odpovedi\n"
    "  var answer = q.get('dnd_field_'+field.id); // ziskat id odpovedi\n"
    "  // zkontroluje jestli obsahuje spravnou odpoved\n"
    "  for(var j = 0, m = field.snapMarks.length; j < m; j++) {\n"
    "    if (q.getSnapMark(answer) == field.snapMarks[j]) {\n      correct = true;\n"
    "      break; // nalezena spravna odpoved, ukoncit cyklus\n    }\n  }\n  if (correct)\n"
    "    q.show(field.correctId);\n  else\n    q.show(field.wrongId);\n}";

} // namespace

// A mark from an earlier run is used again, so repeated runs do not pile up copies. On a first run
// with template 40 and three fields, field 0 gets 40 and the other two get new items.
int DragAndDropDialog2::markFor(int currentId, int k, const FileItem &templateRow)
{
    if (currentId >= 1)
        return currentId;
    // The first field takes the template itself, every further one a copy.
    if (k == 0 || templateRow.id < 1)
        return templateRow.id;
    return dnd2InsertCopy(templateRow);
}

void DragAndDropDialog2::placeMark(int markId, const FileItem &fieldRow)
{
    FileItem mark = dnd2GenerateRow(markId);
    if (mark.id < 1)
        return;
    // Centres the mark on the answer field: a field at left 100 and 200 wide puts a mark 50 wide
    // at 175. A mark larger than the field sticks out evenly on both sides.
    mark.left = dnd2GenerateWhole(fieldRow.left + (double(fieldRow.width) - mark.width) * 0.5);
    mark.top = dnd2GenerateWhole(fieldRow.top + (double(fieldRow.height) - mark.height) * 0.5);
    // The mark stays hidden until the evaluation script shows it; the back script hides it again.
    mark.visible = false;
    mark.locked = true;
    if (!ui->cbKeepLayers->isChecked())
        mark.layer = baseLayer + 3;
    openTitle->updateItem(mark);
    if (GraphicsFileItem *item = dnd2GenerateSceneItem(mark.id)) {
        if (QGraphicsItem *drawn = item->graphicsItem()) {
            drawn->setPos(mark.left, mark.top);
            drawn->setFlag(QGraphicsItem::ItemIsSelectable, false);
            drawn->hide();
        }
    }
}

// The record passed in is changed, so the caller hands over a copy when it still needs the
// original size.
void DragAndDropDialog2::fitDetail(FileItem &detail)
{
    // A detail without area cannot be fitted: it stays where it is.
    if (detail.width > 0 && detail.height > 0) {
        const double areaWidth = detailArea.width();
        const double areaHeight = detailArea.height();
        // The smaller ratio lets both sides fit: a detail of 400 x 200 in an area of 800 x 600 has
        // ratios 2 and 3 and becomes 800 x 400. The area is held in doubles, as int division would
        // cut the ratio.
        const double s = std::min(areaWidth / detail.width, areaHeight / detail.height);
        detail.width = dnd2GenerateWhole(detail.width * s);
        detail.height = dnd2GenerateWhole(detail.height * s);
        // Centring uses the size just scaled, so it has to follow the two lines above: in the same
        // example the detail starts 100 below the top of the area.
        detail.top = dnd2GenerateWhole(detailArea.top() + (areaHeight - detail.height) * 0.5);
        detail.left = dnd2GenerateWhole(detailArea.left() + (areaWidth - detail.width) * 0.5);
        if (!ui->cbKeepLayers->isChecked())
            detail.layer = baseLayer + 1;
    }
    detail.locked = true;
    detail.deactivated = true;
    openTitle->updateItem(detail);
    if (GraphicsFileItem *item = dnd2GenerateSceneItem(detail.id)) {
        item->left = detail.left;
        item->top = detail.top;
        item->width = detail.width;
        item->height = detail.height;
        item->locked = detail.locked;
        item->deactivated = detail.deactivated;
        item->layer = detail.layer;
    }
}

void DragAndDropDialog2::generateField(int k, const FileItem &correctTemplate, const FileItem &wrongTemplate,
                                       QList<ImageMapRegion> &regions, QList<int> &handledRegions,
                                       QString &evalText, QString &backText)
{
    Field &field = fields[k];
    FileItem row = dnd2GenerateRow(answerFieldIdOf(field));
    // A field without an answer item is left out whole: it gets no marks, no scripts and no entry
    // in the evaluation data, and its stored ids stay as they were.
    if (row.id < 1)
        return;
    row.snapMark = 1;
    row.snapAccept = QStringLiteral("1");
    row.snapRevoke = QStringLiteral("1");
    row.snapTarget = 3;
    row.locked = true;
    if (!ui->cbKeepLayers->isChecked())
        row.layer = baseLayer + 1;

    const int correctId = markFor(field.correctId, k, correctTemplate);
    const int wrongId = markFor(field.wrongId, k, wrongTemplate);
    evalText += QStringLiteral("  {\n    id: ") + itemIdRef(row.id) + QStringLiteral(",\n    correctId: ")
        + itemIdRef(correctId) + QStringLiteral(",\n    wrongId: ") + itemIdRef(wrongId)
        + QStringLiteral(",\n    snapMarks: [");
    backText += QStringLiteral("q.hide(") + QString::number(correctId) + QStringLiteral(");\nq.hide(")
        + QString::number(wrongId) + QStringLiteral(");\n");
    placeMark(correctId, row);
    placeMark(wrongId, row);

    // The accepted answers are written as snap marks, not ids, with the same 2 + i that generate()
    // gives the cards. With answers 31, 40, 52 and the selection 52, 31 the list is 4,2. A
    // selected id that is no longer an answer is passed over.
    QStringList marks;
    for (int id : qAsConst(field.selected)) {
        for (int i = 0; i < answers.size(); ++i) {
            if (answers.at(i).id == id) {
                marks << QString::number(2 + i);
                break;
            }
        }
    }
    evalText += marks.join(QLatin1Char(',')) + QStringLiteral("]\n  }");
    // The comma goes by position, so when the last fields are left out the list ends in one; a
    // JavaScript array literal allows that and gains no element.
    if (k < fields.size() - 1)
        evalText += QLatin1Char(',');
    evalText += QLatin1Char('\n');

    int scrDetail = field.scrDetailId;
    int scrDrop = field.scrDropId;
    // Without an image map or a detail this stays an empty record, and the answer field keeps the
    // plain snapRevoke from above and its own script.
    const FileItem detail = imageMapId >= 0 && field.detailId > 0 ? dnd2GenerateRow(field.detailId) : FileItem();
    if (detail.id >= 1) {
        if (ui->cbShowDetails->isChecked()) {
            FileItem fitted = detail;
            fitDetail(fitted);
        }
        // The field's scripts only set the values that differ between fields and then run a shared
        // script by its id, so the common logic exists once for all fields.
        const QString detailText = QStringLiteral("q.set('dnd_show_detail', ") + itemIdRef(detail.id)
            + QStringLiteral(");\nq.set('dnd_field_id', ") + itemIdRef(row.id) + QStringLiteral(");\nq.action(")
            + itemIdRef(generateDetailScript(false)) + QStringLiteral(");\n");
        const QString dropText = QStringLiteral("q.set('dnd_show_detail', ") + itemIdRef(detail.id)
            + QStringLiteral(");\nq.set('dnd_field_id', ") + itemIdRef(row.id)
            + QStringLiteral(");\nq.set('dnd_answer_id', q.getLastDropId())\n;q.set('dnd_action', 'drag');\n"
                             "q.action(")
            + itemIdRef(generateClickScript(false)) + QStringLiteral(");\n");
        storeGeneratedScript(scrDetail, detailText, k, 0, QString());
        storeGeneratedScript(scrDrop, dropText, k, 1, QString());
        // This line must follow the storing of the drop script, because the text carries that
        // script's id.
        row.snapRevoke = QStringLiteral("1:") + QString::number(scrDrop);
        row.script = detailText;

        bool regionOk = false;
        const int regionId = detail.imId.toInt(&regionOk);
        // Cloned fields share a detail and so a region; only the first of them links the region to
        // its script. A detail whose imId is not a number has no region to link.
        if (regionOk && !handledRegions.contains(regionId)) {
            handledRegions.append(regionId);
            for (ImageMapRegion &region : regions) {
                if (region.id() != regionId)
                    continue;
                ImageMapAction action;
                action.id = scrDetail;
                action.group = 0;
                // The new action replaces all actions the region had. The change also stays in the
                // caller's list, which generate() later hands to the picture in the scene.
                region.setActions({action});
                openTitle->updateImageMapRow(region);
            }
        }
    }

    openTitle->updateItem(row);
    if (GraphicsFileItem *item = dnd2GenerateSceneItem(row.id)) {
        item->snapMark = row.snapMark;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
        item->snapTarget = row.snapTarget;
        item->locked = row.locked;
        item->script = row.script;
        item->layer = row.layer;
        dnd2MakeUnselectable(item);
    }
    // The ids are kept in the field so that the next run uses the same marks and scripts again,
    // and so that closing the tab can delete them.
    field.correctId = correctId;
    field.wrongId = wrongId;
    field.scrDetailId = scrDetail;
    field.scrDropId = scrDrop;
}

// Returns false only before anything has been changed: without an open title, or when the
// evaluation or back item does not exist.
bool DragAndDropDialog2::generate()
{
    if (!openTitle)
        return false;
    const FileItem evalRow = dnd2GenerateRow(ui->sbEvalId->value());
    FileItem backRow = dnd2GenerateRow(ui->sbBackId->value());
    if (evalRow.id < 1 || backRow.id < 1)
        return false;

    // Both scripts begin by switching the visibility of the two items. As the back item is hidden
    // below, the evaluation item and the back item take turns on the page.
    const QString head = QStringLiteral("q.switchVisibility(") + QString::number(evalRow.id) + QLatin1Char(',')
        + QString::number(backRow.id) + QStringLiteral(");\n\n");
    QString evalText = head;
    QString backText = head;

    backRow.visible = false;
    openTitle->updateItem(backRow);
    if (GraphicsFileItem *item = dnd2GenerateSceneItem(backRow.id)) {
        item->visible = false;
        if (item->graphicsItem())
            item->graphicsItem()->hide();
    }

    FreeHandScene *scene = dnd2GenerateScene();
    for (int i = 0; i < answers.size(); ++i) {
        Answer &answer = answers[i];
        // The original card and all its copies get the same snap mark, so any of them counts as
        // this answer. Answers that cannot be prepared still use up their number, which keeps the
        // others in step with the snapMarks lists.
        const FileItem prepared = prepareDraggable(answer.id, 2 + i, true);
        answer.cardList = itemIdRef(prepared.id);
        for (int copy : qAsConst(answer.copies))
            prepareDraggable(copy, 2 + i, false);
        if (prepared.id < 1)
            continue;
        // Each answer needs one copy more than there are fields: three fields give four copies
        // beside the original. Copies from earlier runs are listed first, and only the missing
        // ones are inserted.
        for (int j = 0; j <= fields.size(); ++j) {
            if (j < answer.copies.size()) {
                answer.cardList += QLatin1Char(',') + itemIdRef(answer.copies.at(j));
                continue;
            }
            const int id = dnd2InsertCopy(prepared);
            if (id < 1)
                continue;
            answer.copies.append(id);
            answer.cardList += QLatin1Char(',') + itemIdRef(id);
            // The scene item is built from the row as stored, and only if it can be read back.
            const FileItem stored = VarnelFile::getItem(id);
            if (scene && stored.id == id)
                openTitle->createSceneItem(scene, stored);
        }
    }

    autoMakeFields();

    // The shared scripts are generated before the field loop, since generateField writes the ids
    // of the detail and click scripts into the fields' own scripts.
    generateDetailScript(true);
    generateClickScript(true);
    generateDecksScript(true);
    generateDragScript(true);
    generateDropScript(true);

    const FileItem correctTemplate = dnd2GenerateRow(ui->sbCorrectId->value());
    const FileItem wrongTemplate = dnd2GenerateRow(ui->sbWrongId->value());

    evalText += QStringLiteral("// data polozek\nvar fields = [\n");
    // The regions are read once and passed through all fields by reference, so the links set for
    // one field are still there when the whole list goes to the picture.
    QList<ImageMapRegion> regions = imageMapId >= 1 ? VarnelFile::readImageMap(imageMapId) : QList<ImageMapRegion>();
    QList<int> handledRegions;
    for (int k = 0; k < fields.size(); ++k)
        generateField(k, correctTemplate, wrongTemplate, regions, handledRegions, evalText, backText);

    if (GraphicsFileItem *picture = dnd2GenerateSceneItem(imageMapId))
        picture->setImageMaps(regions);

    generateReloadScript(true);

    // Closes the array opened before the loop; the evaluation code must come after it, as it reads
    // fields at once.
    evalText += QStringLiteral("]\n\n") + QString::fromUtf8(dnd2EvaluationCode);
    dnd2StoreItemText(evalRow, evalText);
    dnd2StoreItemText(backRow, backText);

    // This comes last, when the copies, marks and scripts made in this run have their final ids.
    writeConfiguration();
    return true;
}

} // namespace vq
