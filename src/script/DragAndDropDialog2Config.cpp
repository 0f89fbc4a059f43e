// The drag-and-drop map generator's picture choice and its configuration,
// kept in the picture item's script as "var cfg = " and a compact JSON
// object whose item references stand bare as q.itemId(n), so that the id
// renumbering of copied pages finds them. The reader only parses the text.
#include "script/DragAndDropDialog2.h"
#include "ui_DragAndDropDialog2.h"

#include "imagemap/ImageMapRegion.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

// This prefix is both written and tested for, character by character. Changing it would make
// readConfiguration turn down the texts already stored in titles.
const QString dndConfigPrefix = QStringLiteral("var cfg = ");
const QString dndItemIdPrefix = QStringLiteral("q.itemId(");

// Inside the JSON tree a reference is an ordinary string; configurationText takes the quotes off
// once the whole object is text.
QJsonValue dndRef(int id)
{
    return QJsonValue(DragAndDropDialog2::itemIdRef(id));
}

QJsonArray dndRefs(const QList<int> &ids)
{
    QJsonArray array;
    for (int id : ids)
        array.append(dndRef(id));
    return array;
}

// Storing width and height lets a null rectangle survive the round trip: QRect() gives 0, 0, 0, 0,
// and QRect(0, 0, 0, 0) is null again. Its right and bottom would be -1.
QJsonObject dndRectObject(const QRect &rect)
{
    QJsonObject object;
    object.insert(QStringLiteral("left"), rect.left());
    object.insert(QStringLiteral("top"), rect.top());
    object.insert(QStringLiteral("width"), rect.width());
    object.insert(QStringLiteral("height"), rect.height());
    return object;
}

// Of the wrong type or missing: 0.
int dndWholeNumber(const QJsonValue &value, int missing)
{
    if (!value.isDouble())
        return missing;
    const double number = value.toDouble();
    // 12.0 passes as 12, while 12.5 and 3000000000 give the fallback. The range is tested before
    // the cast, because converting a double that does not fit an int is undefined.
    if (!std::isfinite(number) || number != std::floor(number) || number < INT_MIN || number > INT_MAX)
        return missing;
    return int(number);
}

QRect dndRectFrom(const QJsonValue &value)
{
    // A value that is no object becomes an empty one here, so all four numbers fall back to 0 and
    // the result is a null rectangle.
    const QJsonObject object = value.toObject();
    return QRect(dndWholeNumber(object.value(QStringLiteral("left")), 0),
                 dndWholeNumber(object.value(QStringLiteral("top")), 0),
                 dndWholeNumber(object.value(QStringLiteral("width")), 0),
                 dndWholeNumber(object.value(QStringLiteral("height")), 0));
}

int dndLayerOf(const FileItem &item)
{
    // Layer 3 is raised to 15, layer 40 stays 40.
    return std::max(item.layer, 15);
}

} // namespace

QString DragAndDropDialog2::itemIdRef(int id)
{
    // An unset id is written like any other, as q.itemId(-1), and resolves to -1 again when read.
    return dndItemIdPrefix + QString::number(id) + QLatin1Char(')');
}

// Builds the object with quoted references, prints it compactly and then bares the references. The
// result is JSON only after readConfiguration has put the quotes back, so the two methods must
// change together.
QString DragAndDropDialog2::configurationText() const
{
    QJsonArray answerArray;
    for (const Answer &answer : answers) {
        QJsonObject object;
        object.insert(QStringLiteral("id"), dndRef(answer.id));
        object.insert(QStringLiteral("details"), dndRefs(answer.details));
        object.insert(QStringLiteral("copies"), dndRefs(answer.copies));
        answerArray.append(object);
    }
    QJsonArray fieldArray;
    for (const Field &field : fields) {
        QJsonObject object;
        // The answer field's id lives in the box on the tab page and not in the record; a field
        // without a box is stored as -1.
        object.insert(QStringLiteral("id"), dndRef(field.answerFieldBox ? field.answerFieldBox->value() : -1));
        object.insert(QStringLiteral("detail"), dndRef(field.detailId));
        object.insert(QStringLiteral("scr_detail"), dndRef(field.scrDetailId));
        object.insert(QStringLiteral("scr_drop"), dndRef(field.scrDropId));
        object.insert(QStringLiteral("correct"), dndRef(field.correctId));
        object.insert(QStringLiteral("wrong"), dndRef(field.wrongId));
        object.insert(QStringLiteral("highlight"), dndRectObject(field.highlight));
        object.insert(QStringLiteral("selected"), dndRefs(field.selected));
        fieldArray.append(object);
    }
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the text.
    // The order of answers and fields does, since those are arrays.
    QJsonObject config;
    config.insert(QStringLiteral("image_map"), dndRef(imageMapId));
    config.insert(QStringLiteral("eval"), dndRef(ui->sbEvalId->value()));
    config.insert(QStringLiteral("back"), dndRef(ui->sbBackId->value()));
    config.insert(QStringLiteral("correct"), dndRef(ui->sbCorrectId->value()));
    config.insert(QStringLiteral("wrong"), dndRef(ui->sbWrongId->value()));
    config.insert(QStringLiteral("answers"), answerArray);
    config.insert(QStringLiteral("fields"), fieldArray);
    config.insert(QStringLiteral("scr_detail"), dndRef(scrDetailId));
    config.insert(QStringLiteral("scr_reload"), dndRef(scrReloadId));
    config.insert(QStringLiteral("scr_click"), dndRef(scrClickId));
    config.insert(QStringLiteral("scr_drag"), dndRef(scrDragId));
    config.insert(QStringLiteral("scr_drop"), dndRef(scrDropId));
    config.insert(QStringLiteral("scr_decks"), dndRef(scrDecksId));
    config.insert(QStringLiteral("highlight"), dndRef(highlightId));
    config.insert(QStringLiteral("keep_layers"), ui->cbKeepLayers->isChecked());
    config.insert(QStringLiteral("keep_sizes"), ui->cbKeepSizes->isChecked());
    // The presence of the key doubles as the state of the check box: the reader ticks the box when
    // it finds detail_area.
    if (ui->cbShowDetails->isChecked())
        config.insert(QStringLiteral("detail_area"), dndRectObject(detailArea));

    QString text = dndConfigPrefix + QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    // Turns "eval":"q.itemId(42)" into "eval":q.itemId(42). The pattern needs a quote directly on
    // both sides, so keys and other strings keep theirs.
    static const QRegularExpression quotedRef(QStringLiteral("\"(q\\.itemId\\(-?\\d*\\))\""));
    text.replace(quotedRef, QStringLiteral("\\1"));
    return text;
}

void DragAndDropDialog2::writeConfiguration()
{
    const QString text = configurationText();
    // The lookup keeps the text from being written to a picture that has since gone from the
    // title.
    if (openTitle && imageMapId >= 1 && VarnelFile::getItem(imageMapId).id != -1) {
        // The page shown keeps the text the title holds: a refused write
        // (another user's picture) leaves both as they were.
        if (openTitle->setItemScript(imageMapId, text)) {
            MainWindow *window = MainWindow::instance();
            FreeHandScene *scene = window ? window->pageScene() : nullptr;
            // The picture may not be on the page shown, in which case only the title is updated.
            if (GraphicsFileItem *item = scene ? scene->getFileItemById(imageMapId) : nullptr)
                item->script = text;
        }
    }
    // configurationText does not write scr_limit, so the text just composed no longer names this
    // item.
    if (openTitle && scrLimitId > 0)
        openTitle->deleteItem(scrLimitId);
}

void DragAndDropDialog2::on_btnSelImageMap_clicked()
{
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    if (!scene)
        return;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    const auto *item = selection.isEmpty() ? nullptr : dynamic_cast<const GraphicsFileItem *>(selection.first());
    if (!item)
        return;
    // A stored configuration wins over a fresh start: the picture's id then comes from the text,
    // and the lines below are skipped.
    if (readConfiguration(item->script))
        return;
    imageMapId = item->id;
    baseLayer = dndLayerOf(*item);
    const QList<ImageMapRegion> regions = VarnelFile::readImageMap(imageMapId);
    // These are region ids, not item ids, hence the true: addField has to find the detail item
    // that belongs to the region.
    for (const ImageMapRegion &region : regions)
        addField(region.id(), true);
}

void DragAndDropDialog2::warnConfiguration(const QString &text)
{
    prompts::warning(this, tr("Chyba konfigurace"), text);
}

// Works in two stages: first the id is parsed out of the value, then, only if a type is required,
// the item itself is checked. Callers that pass no type get the id even if no such item exists and
// must look it up themselves where that matters.
int DragAndDropDialog2::resolveConfigId(const QJsonValue &value, bool idsAsNumbers, const QString &requiredType)
{
    int id = -1;
    if (idsAsNumbers) {
        id = dndWholeNumber(value, -1);
    } else if (value.isString()) {
        const QString text = value.toString();
        if (text.startsWith(dndItemIdPrefix)) {
            bool ok = false;
            // Takes what stands between the prefix and the last character. For q.itemId(42) that
            // is 12 characters less 1 less the prefix's 9, so the 2 characters 42. Empty brackets
            // fail in toInt and leave the id at -1.
            const int number = text.mid(dndItemIdPrefix.size(), text.size() - 1 - dndItemIdPrefix.size())
                                   .toInt(&ok, 10);
            if (ok)
                id = number;
        }
    }
    // An id of -1 returns before the checks, so a key that is absent or unset raises no warning
    // box.
    if (requiredType.isEmpty() || id == -1)
        return id;
    // Existence, type and page are checked in that order and the first failure is the one shown.
    // The -1 returned then leaves the caller's member unset.
    const FileItem item = VarnelFile::getItem(id);
    if (item.id == -1) {
        warnConfiguration(tr("Nepodařilo se načíst položku, id: %1").arg(id));
        return -1;
    }
    if (item.type != requiredType) {
        warnConfiguration(tr("Neodpovídá typ položky, id: %1, str.: %2").arg(id).arg(item.pgId));
        return -1;
    }
    if (!openTitle || item.pgId != openTitle->activePageId()) {
        warnConfiguration(tr("Položka se nachází na jiné straně, id: %1, str.: %2").arg(id).arg(item.pgId));
        return -1;
    }
    return id;
}

bool DragAndDropDialog2::readConfiguration(const QString &text)
{
    if (!text.startsWith(dndConfigPrefix))
        return false;
    // Text behind the last closing brace, such as a semicolon, is dropped before parsing.
    const int lastBrace = text.lastIndexOf(QLatin1Char('}'));
    if (lastBrace < 0)
        return false;
    // Decided once for the whole text: a single q.itemId anywhere means that plain numbers are not
    // taken as ids.
    const bool idsAsNumbers = !text.contains(QLatin1String("q.itemId"));
    QString body = text.mid(dndConfigPrefix.size(), lastBrace + 1 - dndConfigPrefix.size());
    // Puts back the quotes that configurationText removed, so that the body parses as JSON. The
    // look-behind and look-ahead pass over references already in quotes, which would otherwise be
    // quoted twice.
    static const QRegularExpression bareRef(QStringLiteral("(?<!\")(q\\.itemId\\(-?\\d*\\))(?!\")"));
    body.replace(bareRef, QStringLiteral("\"\\1\""));
    const QJsonObject config = QJsonDocument::fromJson(body.toUtf8()).object();

    imageMapId = resolveConfigId(config.value(QStringLiteral("image_map")), idsAsNumbers, QString());
    const FileItem picture = imageMapId >= 1 ? VarnelFile::getItem(imageMapId) : FileItem();
    // Without a picture row the base layer is 110; with one it is the picture's own layer, but at
    // least 15.
    baseLayer = picture.id < 1 ? 110 : dndLayerOf(picture);

    auto idOf = [&](const QJsonObject &object, const char *key, const QString &type = QString()) {
        return resolveConfigId(object.value(QLatin1String(key)), idsAsNumbers, type);
    };
    // Lists keep the ids they name; an element that names none is left out.
    auto idsOf = [&](const QJsonValue &value) {
        QList<int> ids;
        for (const QJsonValue &element : value.toArray()) {
            const int id = resolveConfigId(element, idsAsNumbers, QString());
            // A repeated id keeps its first place: 5, 7, 5 is read as 5, 7. This upholds the rule
            // that a field's accepted answers hold each id at most once.
            if (id != -1 && !ids.contains(id))
                ids.append(id);
        }
        return ids;
    };
    const QString script = QStringLiteral("script");
    ui->sbEvalId->setValue(idOf(config, "eval"));
    ui->sbBackId->setValue(idOf(config, "back"));
    ui->sbCorrectId->setValue(idOf(config, "correct"));
    ui->sbWrongId->setValue(idOf(config, "wrong"));
    highlightId = idOf(config, "highlight");
    scrDetailId = idOf(config, "scr_detail", script);
    // Read only so that writeConfiguration can delete the item.
    scrLimitId = idOf(config, "scr_limit", script);
    scrClickId = idOf(config, "scr_click", script);
    scrDragId = idOf(config, "scr_drag", script);
    scrDropId = idOf(config, "scr_drop", script);
    scrReloadId = idOf(config, "scr_reload", script);
    scrDecksId = idOf(config, "scr_decks", script);
    // A missing key or a value that is not a boolean counts as unticked.
    ui->cbKeepLayers->setChecked(config.value(QStringLiteral("keep_layers")).toBool(false));
    ui->cbKeepSizes->setChecked(config.value(QStringLiteral("keep_sizes")).toBool(false));
    if (config.contains(QStringLiteral("detail_area"))) {
        ui->cbShowDetails->setChecked(true);
        detailArea = dndRectFrom(config.value(QStringLiteral("detail_area")));
    }

    for (const QJsonValue &element : config.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject stored = element.toObject();
        addField(idOf(stored, "detail"), false);
        // The reference is taken only after addField has appended the record, and it is used
        // before the next append, which may move the list's contents. The answer field box written
        // below was made along with the tab.
        Field &field = fields.last();
        field.answerFieldBox->setValue(idOf(stored, "id"));
        field.scrDetailId = idOf(stored, "scr_detail");
        field.scrDropId = idOf(stored, "scr_drop");
        field.correctId = idOf(stored, "correct");
        field.wrongId = idOf(stored, "wrong");
        field.highlight = dndRectFrom(stored.value(QStringLiteral("highlight")));
        field.selected = idsOf(stored.value(QStringLiteral("selected")));
    }

    for (const QJsonValue &element : config.value(QStringLiteral("answers")).toArray()) {
        const QJsonObject stored = element.toObject();
        const int id = idOf(stored, "id");
        const FileItem item = id >= 1 ? VarnelFile::getItem(id) : FileItem();
        // An answer whose item no longer exists is left out together with its copies and details.
        if (item.id <= 0)
            continue;
        addAnswer(item);
        // The answer of that item, also when it was in the dialog before.
        for (Answer &answer : answers) {
            if (answer.id != item.id)
                continue;
            answer.copies = idsOf(stored.value(QStringLiteral("copies")));
            // The list form is preferred; a lone detail value is accepted as a list of one, and an
            // unset one adds nothing.
            if (stored.contains(QStringLiteral("details"))) {
                answer.details.append(idsOf(stored.value(QStringLiteral("details"))));
            } else if (stored.contains(QStringLiteral("detail"))) {
                const int detail = idOf(stored, "detail");
                if (detail != -1)
                    answer.details.append(detail);
            }
            break;
        }
    }

    // No real column count equals -1, so the layout is redone even if the width still gives the
    // same number of columns. Otherwise the buttons just added could stay unplaced.
    answerColumns = -1;
    relayoutAnswers();
    on_twLevels_currentChanged(ui->twLevels->currentIndex());
    // The order has to be settled before the labels are given, because renumberTabs numbers runs
    // of neighbouring fields with the same detail item.
    reorderFieldsByRegions();
    renumberTabs();
    return true;
}

// Empties the list and the tab widget, then refills both together, so that record k keeps matching
// tab k. Records are moved over, not made anew, which preserves their ids, highlights and accepted
// answers.
void DragAndDropDialog2::reorderFieldsByRegions()
{
    QList<ImageMapRegion> regions = imageMapId >= 1 ? VarnelFile::readImageMap(imageMapId) : QList<ImageMapRegion>();
    QList<Field> oldFields = fields;
    fields.clear();
    QList<QWidget *> oldPages;
    while (ui->twLevels->count() > 0) {
        oldPages.append(ui->twLevels->widget(0));
        // removeTab does not delete the page. The old pages are collected because the answer field
        // boxes still sit on them until addFieldTab moves them.
        ui->twLevels->removeTab(0);
    }
    // Regions with equal ord stay in the order in which they were read.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const ImageMapRegion &a, const ImageMapRegion &b) { return a.ord() < b.ord(); });
    for (const ImageMapRegion &region : qAsConst(regions)) {
        const int detail = VarnelFile::getItemByImId(region.id()).id;
        if (detail < 1)
            continue;
        bool known = false;
        // The index moves on only when nothing was taken, as takeAt shifts the next record into
        // its place. With details 7, 9, 7 and region item 7, both sevens are taken and 9 is left,
        // so fields that share a detail item end up side by side.
        for (int i = 0; i < oldFields.size();) {
            if (oldFields.at(i).detailId == detail) {
                known = true;
                addFieldTab(oldFields.takeAt(i));
            } else {
                ++i;
            }
        }
        // A region without a field in the old list gets a new one at its place in the order.
        if (!known)
            addField(detail, false);
    }
    // Fields that matched no region are kept, behind the others and in their old order. Without a
    // picture there are no regions, and this loop restores the whole list.
    for (const Field &field : qAsConst(oldFields))
        addFieldTab(field);
    // Every answer-field box has moved to its new page by now.
    qDeleteAll(oldPages);
}

} // namespace vq
