// The shared scripts of the drag-and-drop map exercise, each in a hidden
// script item of the page: the detail, click, card-deck, drag, drop and
// page-reload scripts. Their texts are stored in titles and read by the
// exercise at play time, so they stay as they are character for character.
#include "script/DragAndDropDialog2.h"
#include "ui_DragAndDropDialog2.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDebug>
#include <QHash>
#include <QSpinBox>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

// Assembles script texts from the dialog's fields and answers and stores each in a script item of
// the open title. A generator returns its known id at once unless told to regenerate; otherwise it
// builds the text and passes it to storeGeneratedScript. The texts call one another by item id, so
// a generator first makes sure the scripts it names exist: drop needs drag, drag needs the decks
// script, and click needs detail. At play time they share state through q variables:
// dnd_answer_id, dnd_field_ plus a field id, and dnd_card_ plus a snap mark.
GraphicsFileItem *dnd2ScriptsSceneItem(int id)
{
    MainWindow *window = MainWindow::existing();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    return scene ? scene->getFileItemById(id) : nullptr;
}

QString dnd2Number(double value)
{
    // Six significant digits with a point as decimal separator in every locale, as script source
    // needs: a third becomes 0.333333.
    return QString::number(value, 'g', 6);
}

// The integer part, kept inside the range of int.
int dnd2Whole(double value)
{
    // Infinity and not-a-number have no integer part, and clamping would let the latter through to
    // the cast.
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

FileItem dnd2Row(int id)
{
    // Ids below 1 never reach the title; the callers test the id of the returned row.
    return id >= 1 ? VarnelFile::getItem(id) : FileItem();
}

} // namespace

int DragAndDropDialog2::answerFieldIdOf(const Field &field)
{
    // A field without a box counts as having no answer field.
    return field.answerFieldBox ? field.answerFieldBox->value() : -1;
}

QString DragAndDropDialog2::fieldListText() const
{
    QStringList refs;
    // One entry per field in field order, including fields whose id is -1, so the list is as long
    // as the field list.
    for (const Field &field : fields)
        refs << itemIdRef(answerFieldIdOf(field));
    return refs.join(QLatin1Char(','));
}

// The member is both input and result. A known script is rewritten in place, so its id stays valid
// in the other scripts that name it; otherwise a new item is made and its id kept in the member.
// The name is given on creation only. Without an open title nothing changes.
int DragAndDropDialog2::storeGeneratedScript(int &member, const QString &text, int column, int row,
                                             const QString &name)
{
    if (!openTitle)
        return member;
    if (member > 0) {
        QString src = text;
        openTitle->setItemSrc(member, false, src);
        // The page holds its own copy of the source and would otherwise go on with the old text.
        if (GraphicsFileItem *item = dnd2ScriptsSceneItem(member))
            item->src = text;
        return member;
    }
    // A failed creation leaves -1 in the member, so the next call tries again.
    member = createScriptItem(text, column, row);
    if (member > 0 && !name.isEmpty())
        openTitle->setItemName(member, name);
    return member;
}

// The factor that fits the first answer into the first field without distortion; the drag script
// applies it to whichever card is dragged. An answer of 200 by 100 and a field of 100 by 80 give
// min(0.5, 0.8) = 0.5.
double DragAndDropDialog2::firstAnswerScale(bool &readable) const
{
    readable = false;
    if (answers.isEmpty() || fields.isEmpty())
        return 1.0;
    const FileItem answer = dnd2Row(answers.first().id);
    const FileItem field = dnd2Row(answerFieldIdOf(fields.first()));
    // One existing row is enough to count as readable; the factor is then 1. Only when both are
    // gone do the drag and drop generators give up with -1.
    readable = answer.id >= 1 || field.id >= 1;
    // Without both sizes the factor would be infinite or not a number; the
    // scripts then keep the cards' size.
    if (answer.id < 1 || field.id < 1 || answer.width <= 0 || answer.height <= 0 || field.width <= 0
        || field.height <= 0)
        return 1.0;
    // Both sizes are positive here, so the factor is above zero and the drop script can take its
    // reciprocal.
    return std::min(double(field.width) / answer.width, double(field.height) / answer.height);
}

// A hidden black outline with a transparent inside. Its place and size are only a start, since the
// detail script shows it with q.showAt over a highlight or a field.
int DragAndDropDialog2::makeFrameRect()
{
    FileItem rect;
    rect.type = QStringLiteral("rect");
    rect.left = 0;
    rect.top = 0;
    rect.width = 100;
    rect.height = 100;
    rect.penColor = QStringLiteral("#FF000000");
    rect.brushColor = QStringLiteral("#00000000");
    rect.penWidth = 2;
    rect.visible = false;
    rect.locked = true;
    rect.deactivated = true;
    rect.layer = baseLayer;
    const int id = openTitle ? openTitle->insertItem(rect, openTitle->activePageId()) : -1;
    return id >= 1 ? id : -1;
}

QString DragAndDropDialog2::detailItemsTable() const
{
    const bool withDetails = ui->cbShowDetails->isChecked();
    const double areaWidth = detailArea.width();
    const double areaHeight = detailArea.height();
    QString text;
    bool first = true;
    for (const Field &field : fields) {
        const FileItem row = dnd2Row(answerFieldIdOf(field));
        // A field whose answer row is gone gets no entry. The separator therefore depends on the
        // first written entry, not on the field's index.
        if (row.id < 1)
            continue;
        const QRect &hl = field.highlight;
        // A highlight without area would give an infinite scale: such a
        // field is shown at its own size.
        double s = 1.0;
        if (hl.width() > 0 && hl.height() > 0)
            s = std::min(areaWidth / hl.width(), areaHeight / hl.height());
        if (!first)
            text += QLatin1Char(',');
        first = false;
        text += QStringLiteral("  {\n    detail: ") + itemIdRef(field.detailId) + QStringLiteral(",\n    field: ")
            + itemIdRef(row.id) + QStringLiteral(",\n");
        if (withDetails) {
            // The highlight is scaled to fit the detail area and centred there, and the field
            // keeps its place within it. With an area of 400 by 300 and a highlight of 200 by 100,
            // s is 2: the picture fills the width, leaves 50 above and below, and a field 10 right
            // of the highlight's edge lies 20 right of the area's.
            const int rleft = dnd2Whole(detailArea.left() + (areaWidth - hl.width() * s) * 0.5
                                        + (row.left - hl.left()) * s);
            const int rtop = dnd2Whole(detailArea.top() + (areaHeight - hl.height() * s) * 0.5
                                       + (row.top - hl.top()) * s);
            text += QStringLiteral("    rleft: ") + QString::number(rleft) + QStringLiteral(",\n    rtop: ")
                + QString::number(rtop) + QStringLiteral(",\n    rwidth: ") + QString::number(dnd2Whole(row.width * s))
                + QStringLiteral(",\n    rheight: ") + QString::number(dnd2Whole(row.height * s))
                + QStringLiteral(",\n    rscale: ") + dnd2Number(s) + QStringLiteral(",\n");
        }
        // These are the unscaled page values of the highlight, used for the frame on the map; the
        // values starting with r belong to the enlarged detail.
        text += QStringLiteral("    left: ") + QString::number(hl.left()) + QStringLiteral(",\n    top: ")
            + QString::number(hl.top()) + QStringLiteral(",\n    width: ") + QString::number(hl.width())
            + QStringLiteral(",\n    height: ") + QString::number(hl.height()) + QStringLiteral(",\n  }");
    }
    return text;
}

// Changes the answers: copies made here are kept in answer.details, so a later build reuses them
// and adds only what is lacking.
QString DragAndDropDialog2::detailAnswersTable()
{
    // As many copies of every answer as fields share one detail.
    QHash<int, int> perDetail;
    int needed = 1;
    // The largest number of fields on one detail decides: fields with details 5, 5 and 7 need two
    // copies of every answer.
    for (const Field &field : qAsConst(fields))
        needed = std::max(needed, ++perDetail[field.detailId]);

    QString text;
    for (int i = 0; i < answers.size(); ++i) {
        Answer &answer = answers[i];
        while (answer.details.size() < needed) {
            FileItem copy = dnd2Row(answer.id);
            if (copy.id < 1) {
                qDebug() << "D&D - Error creating answer copy (1).";
                break;
            }
            // A copy is display only: it cannot be dragged as a card, since the scripts ignore
            // snap marks below 2, and it stays hidden until the detail script shows it.
            copy.locked = true;
            copy.deactivated = true;
            copy.script.clear();
            copy.snapMark = 0;
            copy.visible = false;
            copy.left = detailArea.left();
            copy.top = detailArea.top();
            const int id = openTitle ? openTitle->insertItem(copy, openTitle->activePageId()) : -1;
            if (id <= 0) {
                qDebug() << "D&D - Error creating answer copy (2).";
                // Stops adding copies for this answer only; its entry is still written with those
                // it has.
                break;
            }
            answer.details.append(id);
        }
        QStringList refs;
        for (int id : qAsConst(answer.details))
            refs << itemIdRef(id);
        if (i > 0)
            text += QLatin1Char(',');
        // Answer i has snap mark 2 + i, so the first has 2 and the third 4. The decks and reload
        // scripts count the same way; a change here must be made in all of them and in the marks
        // of the cards.
        text += QStringLiteral("  {\n    details: [") + refs.join(QStringLiteral(", "))
            + QStringLiteral("],\n    snapMark: ") + QString::number(2 + i) + QStringLiteral("\n  }");
    }
    return text;
}

// Builds the script that shows the chosen detail with the answers placed so far, and frames the
// highlight and the field. It leaves early when dnd_show_detail is empty.
int DragAndDropDialog2::generateDetailScript(bool regenerate)
{
    if (scrDetailId > 0 && !regenerate)
        return scrDetailId;
    // The field frame is not kept in the stored configuration: a dialog
    // reuses the frame it made itself and makes one on its first build.
    if (highlightId < 1)
        highlightId = makeFrameRect();
    if (fieldRectId < 1)
        fieldRectId = makeFrameRect();

    const bool withDetails = ui->cbShowDetails->isChecked();
    QString text = QStringLiteral("var det_id = q.get('dnd_show_detail');\nvar field_id = q.get('dnd_field_id');\n"
                                  "if (det_id == '') exit;\nvar rect = ")
        + itemIdRef(highlightId) + QStringLiteral(";\nvar fieldRect = ") + itemIdRef(fieldRectId)
        + QStringLiteral(";\nvar items = [\n");
    text += detailItemsTable();
    // The items list is still open here. With details this text closes it and opens the answers
    // list, which the common ending below then closes; without them that same ending closes the
    // items list.
    if (withDetails) {
        text += QStringLiteral("\n];\n\nvar answers = [\n");
        text += detailAnswersTable();
    }
    text += QStringLiteral("\n];\n\n");
    if (withDetails) {
        // The counter ans_num runs on through one pass of the script: the first answer found takes
        // copy 0, the next copy 1. Two fields of one detail that hold cards with the same mark
        // thus get separate copies. All copies are hidden first, so none remains from the detail
        // shown before.
        text += QStringLiteral(
            "var ans_num = -1;\nfunction dnd_find_answer(id) {\n  var sm = q.getSnapMark(id);\n"
            "  for(var i = 0, n = answers.length; i < n; i++) {\n    if (answers[i].snapMark == sm) {\n"
            "      ans_num++;\n      return answers[i].details[ans_num];\n    }\n  }\n  return -1;\n}\n\n"
            "// skryt zobrazenou odpoved v detailu\nfor(var i = 0, n = answers.length; i < n; i++) {\n"
            "  for(var a = 0, b = answers[i].details.length; a < b; a++) {\n    q.hide(answers[i].details[a]);\n"
            "  }\n}\n\n");
    }
    text += QStringLiteral("// zobrazit detail\nfor(var i = 0, n = items.length; i < n; i++) {\n"
                           "  if (items[i].detail == det_id) {\n");
    if (withDetails) {
        text += QStringLiteral("    q.show(items[i].detail); // zobrazit detail prikladu\n"
                               "    var answer = q.get('dnd_field_'+items[i].field);"
                               "    var rid = dnd_find_answer(answer);\n    if (rid > 0) {\n");
        // With sizes kept, the copy has the card's own size times rscale and is centred: in an
        // rwidth of 200, a scaled card 120 wide starts 40 from the left. Otherwise the copy fills
        // the field's whole area.
        if (ui->cbKeepSizes->isChecked()) {
            text += QStringLiteral("var scale = items[i].rscale;\nvar aw = q.getWidth(answer)*scale;\n"
                                   "var ah = q.getHeight(answer)*scale;\n"
                                   "var nx = items[i].rleft + (items[i].rwidth - aw)*.5;\n"
                                   "var ny = items[i].rtop + (items[i].rheight - ah)*.5;\n"
                                   "q.showAt(rid, nx, ny, aw, ah);\n");
        } else {
            text += QStringLiteral(
                "      q.showAt(rid, items[i].rleft, items[i].rtop, items[i].rwidth, items[i].rheight);\n");
        }
        text += QStringLiteral("    }\n");
    }
    text += QStringLiteral("    if (rect > 0)\n"
                           "      q.showAt(rect, items[i].left, items[i].top, items[i].width, items[i].height);\n");
    // The else branch hides the details that were not chosen. The closing braces added next fit
    // both forms, so this order must stay.
    if (withDetails)
        text += QStringLiteral("  } else {\n    q.hide(items[i].detail);\n");
    text += QStringLiteral("  }\n}\nif (fieldRect > 0)\n  q.showAt(fieldRect, q.getX(field_id), q.getY(field_id),\n"
                           "           q.getWidth(field_id), q.getHeight(field_id));\n");
    return storeGeneratedScript(scrDetailId, text, 0, 2, QString());
}

// Gives each answer and its copies a script that stores its own id and then runs the decks and
// click scripts. The id has to be set first, because both read it from dnd_answer_id.
void DragAndDropDialog2::writeAnswerScripts()
{
    if (!openTitle)
        return;
    for (const Answer &answer : qAsConst(answers)) {
        QList<int> cards{answer.id};
        cards.append(answer.copies);
        for (int id : qAsConst(cards)) {
            // The decks script is normally built on the first round, and later rounds just get its
            // id. The click script must already be stored, as its id is written into this text.
            const QString text = QStringLiteral("q.set('dnd_answer_id', ") + itemIdRef(id)
                + QStringLiteral(");\nq.action(") + itemIdRef(generateDecksScript(false))
                + QStringLiteral(");\nq.action(") + itemIdRef(scrClickId) + QStringLiteral(");");
            openTitle->setItemScript(id, text);
            if (GraphicsFileItem *item = dnd2ScriptsSceneItem(id))
                item->script = text;
        }
    }
}

// Builds the script that puts the chosen card into the chosen field, then rewrites the scripts of
// all cards.
int DragAndDropDialog2::generateClickScript(bool regenerate)
{
    if (scrClickId > 0 && !regenerate)
        return scrClickId;
    const QString detail = QString::number(generateDetailScript(false));
    // After a drag the script only resets dnd_action. Otherwise a click on a card that already
    // lies in a field takes it back, marks the field with -1, refreshes the detail and ends.
    QString text = QStringLiteral(
        "var field_id = q.get('dnd_field_id');\nvar answer_id = q.get('dnd_answer_id');\n"
        "var action = q.get('dnd_action');\nif (field_id == '' || answer_id == '') exit;\n"
        "if (action == 'drag') {\n  q.set('dnd_action', 'none');\n} else {\n"
        "  // pokud uz je jako odpoved tak vratit\n  var fields = [");
    text += fieldListText();
    text += QStringLiteral("];\n  for(var i = 0, n = fields.length; i < n; i++) {\n"
                           "    if (q.get('dnd_field_'+fields[i]) == answer_id) {\n      q.hide(answer_id);\n"
                           "      q.show(answer_id);\n      q.set('dnd_field_'+fields[i], -1);\n      q.action(");
    text += detail;
    // A field holds one card: the previous one is put back and the field marked empty before the
    // new id is stored.
    text += QStringLiteral(");\n      exit;\n    }\n  }\n}\n// vratit polozku, ktera uz je v poli\n"
                           "var old_answer = q.get('dnd_field_'+field_id);\n"
                           "if (old_answer != '' && old_answer > 0) {\n  q.hide(old_answer);\n  q.show(old_answer);\n"
                           "  q.set('dnd_field_'+field_id, -1);\n}\n");
    // A kept size means centring: a card 60 wide in a field 100 wide is placed 20 from its left
    // edge. Otherwise the card takes the field's position and size.
    if (ui->cbKeepSizes->isChecked()) {
        text += QStringLiteral("var nx = q.getX(field_id) + (q.getWidth(field_id) - q.getWidth(answer_id))*.5;\n"
                               "var ny = q.getY(field_id) + (q.getHeight(field_id) - q.getHeight(answer_id))*.5;\n"
                               "q.pos(answer_id, nx, ny);\nq.set('dnd_field_'+field_id, answer_id);\n");
    } else {
        text += QStringLiteral("q.hide(answer_id);\nq.showAt(answer_id, q.getX(field_id), q.getY(field_id),\n"
                               "  q.getWidth(field_id), q.getHeight(field_id));\n"
                               "q.set('dnd_field_'+field_id, answer_id);\n");
    }
    // Runs last, because the detail script reads the dnd_field_ value stored just before.
    text += QStringLiteral("q.action(") + detail + QStringLiteral(");\n");
    storeGeneratedScript(scrClickId, text, 2, 2, QString());
    writeAnswerScripts();
    return scrClickId;
}

// Builds the script that uncovers the next card of a deck. It acts only when the used card is the
// deck's current one, so using an older card again does not move the deck on.
int DragAndDropDialog2::generateDecksScript(bool regenerate)
{
    if (scrDecksId > 0 && !regenerate)
        return scrDecksId;
    // In a deck of 10, 11 and 12, using 10 shows 11 and makes it current. The loop stops before
    // the last entry, which has no successor, so using 12 sets the deck to 0.
    QString text = QStringLiteral("var did = q.get('dnd_answer_id');\nvar sm = q.getSnapMark(did);\nif (sm < 2)\n"
                                  "  exit;\nvar deckCard = q.get('dnd_card_'+sm);\nif (deckCard == did) {\n"
                                  "  var items = {\n");
    QStringList entries;
    // The keys are the snap marks, by which the script picks the list of the card's own deck.
    for (int i = 0; i < answers.size(); ++i)
        entries << QStringLiteral("    '") + QString::number(2 + i) + QStringLiteral("': [") + answers.at(i).cardList
                       + QLatin1Char(']');
    text += entries.join(QStringLiteral(",\n"));
    text += QStringLiteral("\n  }\n  var list = items[sm];\n  var done = false;\n"
                           "  for(var i = 0, n = list.length-1; i < n; i++) {\n    if (list[i] == did) {\n"
                           "      q.set('dnd_card_'+sm, list[i+1]);\n      q.show(list[i+1]);\n      done = true;\n"
                           "      break;\n    }\n  }\n  if (!done)\n    q.set('dnd_card_'+sm, 0);\n}\n");
    return storeGeneratedScript(scrDecksId, text, 3, 3, QStringLiteral("showCard"));
}

int DragAndDropDialog2::generateDragScript(bool regenerate)
{
    if (scrDragId > 0 && !regenerate)
        return scrDragId;
    bool readable = false;
    const double factor = firstAnswerScale(readable);
    // Returns before anything is stored, so a script that already exists keeps its text.
    if (!readable)
        return -1;
    // The decks script runs as soon as the drag begins, so the next card appears under the one
    // taken away. The layer is switched between this script item and the card, and the drop script
    // names the same pair.
    QString text = QStringLiteral("var did = q.getLastDragId();\nvar sm = q.getSnapMark(did);\nif (sm < 2)\n"
                                  "  exit;\nq.set('dnd_answer_id', did);\nq.action(")
        + itemIdRef(generateDecksScript(false))
        + QStringLiteral(");\nq.setLayer(q.id(), 100);\nq.switchLayer(q.id(), did);\n");
    // A card that already lies in a field has been given the field's size, so the script empties
    // that field, refreshes the detail and ends before scaling; a card from the deck is scaled to
    // the size of a field.
    if (!ui->cbKeepSizes->isChecked()) {
        text += QStringLiteral("var fields = [") + fieldListText()
            + QStringLiteral("];\nfor(var j = 0, m = fields.length; j < m; j++) {\n"
                             "  if (q.get('dnd_field_'+fields[j]) == did) {\n    q.set('dnd_field_'+fields[j], -1);\n"
                             "    q.action(")
            + QString::number(generateDetailScript(false))
            + QStringLiteral(");\n    exit;\n  }\n}\nvar scale = ") + dnd2Number(factor)
            + QStringLiteral(";\nq.scale(did, scale);\n");
    }
    return storeGeneratedScript(scrDragId, text, 0, 3, QStringLiteral("onDrag"));
}

// Builds the counterpart of the drag script. It has to know the drag script's id, because that
// item takes part in the layer switch, so it builds that script when needed.
int DragAndDropDialog2::generateDropScript(bool regenerate)
{
    if (scrDropId > 0 && !regenerate)
        return scrDropId;
    bool readable = false;
    const double factor = firstAnswerScale(readable);
    if (!readable)
        return -1;
    QString text = QStringLiteral("var did = q.getLastDragId();\nif (q.getSnapMark(did) < 2)\n  exit;\n"
                                  "q.switchLayer(did, ")
        + itemIdRef(generateDragScript(false)) + QStringLiteral(");\n");
    // Over a field the card keeps its reduced size. Elsewhere the scaling is undone: a factor of
    // 0.5 gives scale 2 and ds -1, so with the cursor 30 right of the card's edge the card moves
    // 30 to the left.
    if (!ui->cbKeepSizes->isChecked()) {
        text += QStringLiteral("var fields = [") + fieldListText()
            + QStringLiteral("];\nfor(var j = 0, m = fields.length; j < m; j++) {\n"
                             "  if (q.isOverItem(did, fields[j]))\n    exit;\n}\nvar scale = ")
            + dnd2Number(1.0 / factor)
            + QStringLiteral(";\nq.scale(did, scale);\nvar ds = 1 - scale;\n"
                             "var dx = (q.getCursorX() - q.getX(did)) * ds;\n"
                             "var dy = (q.getCursorY() - q.getY(did)) * ds;\nq.move(did, dx, dy);\n");
    }
    return storeGeneratedScript(scrDropId, text, 1, 3, QStringLiteral("onDrop"));
}

int DragAndDropDialog2::generateReloadScript(bool regenerate)
{
    if (scrReloadId > 0 && !regenerate)
        return scrReloadId;
    // Each deck starts with the original answer as its current card, which is what the decks
    // script compares against.
    QString text;
    for (int i = 0; i < answers.size(); ++i)
        text += QStringLiteral("q.set('dnd_card_") + QString::number(2 + i) + QStringLiteral("', ")
            + itemIdRef(answers.at(i).id) + QStringLiteral(");\n");
    // The value -1 means empty; the click script treats only ids above 0 as a card to put back.
    text += QStringLiteral("// reset promennych\nvar fields = [") + fieldListText()
        + QStringLiteral("];\nfor(var i = 0, n = fields.length; i < n; i++) {\n"
                         "  q.set('dnd_field_'+fields[i], -1);\n}\nq.set('dnd_action', 'none');\n"
                         "q.set('dnd_answer_id', -1);\nq.set('dnd_field_id', -1);\nq.set('dnd_show_detail', -1);\n\n");
    // Runs after the reset, so the first field's script does not work with values left from an
    // earlier round.
    if (!fields.isEmpty())
        text += QStringLiteral("// oznacit prvni priklad\nq.action(") + itemIdRef(fields.first().scrDetailId)
            + QStringLiteral(");\n");
    if (openTitle) {
        for (const Field &field : qAsConst(fields)) {
            if (field.scrDetailId > 0)
                openTitle->setItemName(field.scrDetailId, QString());
        }
    }
    return storeGeneratedScript(scrReloadId, text, 2, 3, QStringLiteral("onPageReload"));
}

} // namespace vq
