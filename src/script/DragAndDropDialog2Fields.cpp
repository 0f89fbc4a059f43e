// The fields (tabs of twLevels) and the answers (buttons of the answer grid)
// of the drag-and-drop map generator.
#include "script/DragAndDropDialog2.h"
#include "ui_DragAndDropDialog2.h"

#include "items/GraphicsFileItem.h"
#include "lists/ItemMarking.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/DragAndDropDialogAnswerButton.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "net/NetUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

namespace {

// addAnswer stores the answer's item id on its button under this name, and the click and delete
// slots read it back through sender(), so one slot of each kind serves all the buttons.
const char dndAnswerIdProperty[] = "dnd_ans_id";
const char dndAnswerSelectedStyle[] = "border: 3px solid blue;";

// Only the first entry of the selection is looked at: when that is not a GraphicsFileItem the cast
// gives null, even if a later entry would fit.
GraphicsFileItem *firstSelectedPageItemDnd2Fields()
{
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    if (!scene)
        return nullptr;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    return selection.isEmpty() ? nullptr : dynamic_cast<GraphicsFileItem *>(selection.first());
}

// The preview of a field's detail item: its picture fitted into 300 x 300;
// "Náhled nenalezen." when the item does not exist or its source leads out
// of the title folder.
void showDetailPreviewDnd2(QLabel *label, const FileItem &item)
{
    const QString notFound = QStringLiteral("Náhled nenalezen.");
    if (item.id == -1) {
        label->setText(notFound);
        return;
    }
    const QString path = NetUtils::itemFilePath(item.home, item.src);
    if (path.isEmpty()) {
        label->setText(notFound);
        return;
    }
    const QPixmap picture(path);
    // The picture is scaled up as well as down: 600 x 200 becomes 300 x 100, and 100 x 50 becomes
    // 300 x 150. A file that cannot be read as a picture leaves the label blank, without the text.
    if (!picture.isNull())
        label->setPixmap(picture.scaled(300, 300, Qt::KeepAspectRatio, Qt::FastTransformation));
}

} // namespace

// The box starts without a parent, because the field record needs the pointer before its page
// exists. makeFieldPage must receive it next, so that the page owns and deletes it.
QSpinBox *DragAndDropDialog2::newAnswerFieldBox()
{
    auto *box = new QSpinBox();
    box->setRange(0, 999999);
    box->setValue(0);
    box->setDisabled(ui->cbAutoMakeFields->isChecked());
    return box;
}

// A null item means that no detail was asked for and leaves the preview blank, while an item with
// id -1 was asked for but not found and shows the text. The page is returned without a parent; the
// caller's addTab takes it over.
QWidget *DragAndDropDialog2::makeFieldPage(const FileItem *item, int shownId, bool idBoxEnabled,
                                           QSpinBox *answerFieldBox)
{
    auto *page = new QWidget();
    auto *row = new QHBoxLayout(page);
    auto *preview = new QLabel(page);
    if (item)
        showDetailPreviewDnd2(preview, *item);
    row->addWidget(preview);

    auto *column = new QVBoxLayout();
    column->addWidget(new QLabel(QStringLiteral("Id položky:"), page));
    auto *idRow = new QHBoxLayout();
    auto *idBox = new QSpinBox(page);
    idBox->setRange(0, 999999);
    idBox->setValue(shownId);
    idBox->setEnabled(idBoxEnabled);
    idRow->addWidget(idBox);
    auto *cloneButton = new QPushButton(QStringLiteral("Přidat pole"), page);
    connect(cloneButton, &QPushButton::clicked, this, &DragAndDropDialog2::slot_cloneTab);
    idRow->addWidget(cloneButton);
    auto *showButton = new QPushButton(QStringLiteral("Zobrazit"), page);
    connect(showButton, &QPushButton::clicked, this, &DragAndDropDialog2::slot_showField);
    idRow->addWidget(showButton);
    column->addLayout(idRow);

    column->addWidget(new QLabel(QStringLiteral("Pole pro odpověď:"), page));
    auto *answerRow = new QHBoxLayout();
    // From here the box dies with the page, so a field record must not be used once its tab is
    // deleted.
    answerFieldBox->setParent(page);
    answerFieldBox->setDisabled(ui->cbAutoMakeFields->isChecked());
    answerRow->addWidget(answerFieldBox);
    auto *selectButton = new QPushButton(QStringLiteral("Vybrat"), page);
    selectButton->setDisabled(ui->cbAutoMakeFields->isChecked());
    // Each select button follows the checkbox through its own connection, which Qt drops when the
    // button is destroyed. The number boxes are switched in on_cbAutoMakeFields_toggled instead.
    connect(ui->cbAutoMakeFields, &QCheckBox::toggled, selectButton, &QWidget::setDisabled);
    connect(selectButton, &QPushButton::clicked, this, &DragAndDropDialog2::slot_resultFieldSelect_clicked);
    answerRow->addWidget(selectButton);
    column->addLayout(answerRow);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

// The id is an item id, or the id of an image map region when fromRegion is set. An id below 1
// makes a field without a detail, and only then can the id box be edited.
void DragAndDropDialog2::addField(int id, bool fromRegion)
{
    Field field;
    FileItem item;
    const bool asked = id >= 1;
    if (asked)
        item = fromRegion ? VarnelFile::getItemByImId(id) : VarnelFile::getItem(id);
    // A detail that was asked for but not found still gets a tab; the field then keeps its default
    // detailId and highlight.
    if (asked && item.id != -1) {
        field.detailId = item.id;
        field.highlight = QRect(item.left, item.top, item.width, item.height);
    }
    field.answerFieldBox = newAnswerFieldBox();
    QWidget *page = makeFieldPage(asked ? &item : nullptr, field.detailId, id <= 0, field.answerFieldBox);
    // The record is appended before its tab: the first tab added becomes current at once, and the
    // change handler looks its field up by index. Tab i and fields[i] must stay the same field
    // throughout.
    fields.append(field);
    ui->twLevels->addTab(page, QString::number(fields.size()));
}

// Unlike addField, this takes a finished record, whose answerFieldBox must already exist and is
// handed over to the new page.
void DragAndDropDialog2::addFieldTab(const Field &field)
{
    FileItem item;
    if (field.detailId >= 1)
        item = VarnelFile::getItem(field.detailId);
    QWidget *page = makeFieldPage(field.detailId >= 1 ? &item : nullptr, field.detailId, false, field.answerFieldBox);
    fields.append(field);
    ui->twLevels->addTab(page, QString::number(fields.size()));
}

// Neighbouring fields with the same detail share a number and are told apart by letters: details
// 5, 5, 8 give 1a, 1b, 2. Only neighbours are grouped, so 5, 8, 5 gives 1, 2, 3.
void DragAndDropDialog2::renumberTabs()
{
    int number = 0;
    int start = 0;
    while (start < fields.size()) {
        int end = start + 1;
        while (end < fields.size() && fields.at(end).detailId == fields.at(start).detailId)
            ++end;
        ++number;
        for (int i = start; i < end; ++i) {
            QString label = QString::number(number);
            if (end - start > 1)
                label += QChar(ushort('a' + (i - start)));
            ui->twLevels->setTabText(i, label);
        }
        start = end;
    }
}

void DragAndDropDialog2::slot_cloneTab()
{
    const int current = ui->twLevels->currentIndex();
    if (current < 0 || current >= fields.size())
        return;
    const Field &source = fields.at(current);
    // The clone shares only the detail and its highlight. It starts with its own answer field box,
    // no selected answers and no generated marks or scripts, so the next generation makes separate
    // ones for it.
    Field field;
    field.detailId = source.detailId;
    field.highlight = source.highlight;
    field.answerFieldBox = newAnswerFieldBox();
    // The old size is the index at which the clone is appended. With four fields and tab 1
    // current, it is added at 4 and then moved to 2. The source reference must not be used after
    // that append, which may reallocate the list.
    const int count = fields.size();
    addFieldTab(field);
    // The record moves before its tab: a tab change finds its field.
    fields.move(count, current + 1);
    ui->twLevels->tabBar()->moveTab(count, current + 1);
    ui->twLevels->setTabText(current + 1, ui->twLevels->tabText(current));
    renumberTabs();
}

void DragAndDropDialog2::slot_tabClosed(int index)
{
    if (index < 0 || index >= fields.size())
        return;
    const Field &field = fields.at(index);
    if (openTitle) {
        // Only what lies on the shown page goes; the title refuses another
        // user's items, and the tab closes all the same.
        for (int id : {field.scrDetailId, field.scrDropId, field.correctId, field.wrongId}) {
            if (id <= 0)
                continue;
            // The row is read anew, because an item generated earlier may have been deleted or
            // moved to another page since.
            const FileItem item = VarnelFile::getItem(id);
            if (item.id > 0 && item.pgId == openTitle->activePageId())
                openTitle->deleteItem(id);
        }
    }
    // The record goes first, since deleting the page removes its tab and can change the current
    // one; the handler must then find the remaining fields under their new indexes. The answer box
    // is deleted along with the page.
    fields.removeAt(index);
    delete ui->twLevels->widget(index);
}

void DragAndDropDialog2::on_twLevels_currentChanged(int index)
{
    // A mark set by slot_showField belongs to the field being left, so it is taken off before the
    // index is checked; that way it also goes when the last tab closes and the index is -1.
    if (markedItemId != -1) {
        unmarkItem(markedItemId, markedItemState);
        markedItemId = -1;
        markedItemState = false;
    }
    if (index < 0 || index >= fields.size())
        return;
    // The answer buttons are shared by all fields, so their borders are redrawn from the selection
    // of the field now shown.
    const QList<int> &selected = fields.at(index).selected;
    for (const Answer &answer : qAsConst(answers))
        answer.button->setStyleSheet(selected.contains(answer.id) ? QLatin1String(dndAnswerSelectedStyle)
                                                                  : QString());
}

void DragAndDropDialog2::slot_showField()
{
    const int current = ui->twLevels->currentIndex();
    if (current < 0 || current >= fields.size())
        return;
    const FileItem item = VarnelFile::getItem(fields.at(current).answerFieldBox->value());
    // A number without an item takes off the mark of an earlier call, so that no item stays marked
    // that the box does not name.
    if (item.id == -1) {
        if (markedItemId != -1) {
            unmarkItem(markedItemId, markedItemState);
            markedItemId = -1;
            markedItemState = false;
        }
        return;
    }
    QString html = item.src;
    gotoAndMarkItem(item.id, item.home, item.pgId, html, nullptr, false, this, markedItemId, markedItemState);
}

void DragAndDropDialog2::slot_resultFieldSelect_clicked()
{
    const int current = ui->twLevels->currentIndex();
    if (current < 0 || current >= fields.size())
        return;
    // Without a suitable selection on the page the box keeps its number.
    if (const GraphicsFileItem *item = firstSelectedPageItemDnd2Fields())
        fields.at(current).answerFieldBox->setValue(item->id);
}

void DragAndDropDialog2::on_cbAutoMakeFields_toggled(bool checked)
{
    for (const Field &field : qAsConst(fields))
        field.answerFieldBox->setDisabled(checked);
}

void DragAndDropDialog2::on_btnSelAnswers_clicked()
{
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    if (scene) {
        const QList<QGraphicsItem *> selection = scene->selectedItems();
        for (QGraphicsItem *entry : selection) {
            if (const auto *item = dynamic_cast<const GraphicsFileItem *>(entry))
                addAnswer(FileItem(*item));
        }
    }
    // The column count has not changed, so relayoutAnswers would return early and leave the new
    // buttons hidden; -1 makes it lay the grid out again.
    answerColumns = -1;
    relayoutAnswers();
}

void DragAndDropDialog2::addAnswer(const FileItem &item)
{
    // An item can be an answer only once: the clicks, the selections and the deletion all find an
    // answer by its id.
    for (const Answer &answer : qAsConst(answers)) {
        if (answer.id == item.id)
            return;
    }
    Answer answer;
    answer.id = item.id;
    answer.picture = titleItemPicture(item);
    answer.button = new DragAndDropDialogAnswerButton();
    // In the dialog's widget tree from the start; the grid places it.
    answer.button->setParent(this);
    // A child that is not explicitly hidden would appear with the dialog, unplaced in its corner;
    // relayoutAnswers shows it once it has a cell.
    answer.button->hide();
    if (!answer.picture.isNull())
        answer.button->setIcon(QIcon(answer.picture));
    answer.button->setFixedSize(64, 64);
    answer.button->setIconSize(QSize(55, 55));
    answer.button->setProperty(dndAnswerIdProperty, answer.id);
    connect(answer.button, &QPushButton::clicked, this, &DragAndDropDialog2::slot_answer_clicked);
    connect(answer.button, &DragAndDropDialogAnswerButton::delete_request, this,
            &DragAndDropDialog2::slot_answer_deleted);
    // The position in this list matters beyond the grid: generate() gives answer i the snap mark 2
    // + i.
    answers.append(answer);
}

void DragAndDropDialog2::relayoutAnswers()
{
    if (!ui->layoutAnswers)
        return;
    // One button width is kept free and the rest is divided into cells of 64, the fixed button
    // size: a width of 640 gives 9 columns.
    const int columns = (width() - 64) / 64;
    if (columns == answerColumns)
        return;
    answerColumns = columns;
    // Deleting a layout item does not delete its widget, so the buttons survive as children of the
    // dialog and are placed again below.
    while (QLayoutItem *entry = ui->layoutAnswers->takeAt(0))
        delete entry;
    int row = 0;
    int column = 0;
    for (const Answer &answer : qAsConst(answers)) {
        ui->layoutAnswers->addWidget(answer.button, row, column);
        answer.button->show();
        // With a width of 100 the column count is 0; the test then holds after every button, and
        // each gets a row of its own.
        if (++column >= columns) {
            ++row;
            column = 0;
        }
    }
}

void DragAndDropDialog2::slot_answer_clicked()
{
    const int id = sender() ? sender()->property(dndAnswerIdProperty).toInt() : -1;
    const int current = ui->twLevels->currentIndex();
    if (current < 0 || current >= fields.size())
        return;
    for (const Answer &answer : qAsConst(answers)) {
        if (answer.id != id)
            continue;
        // The selection is changed in the current field alone, and the border follows it, so both
        // must change together. The order of clicks is kept and becomes the order of the snapMarks
        // list in the evaluation script.
        QList<int> &selected = fields[current].selected;
        if (selected.contains(id)) {
            selected.removeAll(id);
            answer.button->setStyleSheet(QString());
        } else {
            answer.button->setStyleSheet(QLatin1String(dndAnswerSelectedStyle));
            selected.append(id);
        }
        return;
    }
}

void DragAndDropDialog2::slot_answer_deleted()
{
    const int id = sender() ? sender()->property(dndAnswerIdProperty).toInt() : -1;
    for (int i = 0; i < answers.size(); ++i) {
        if (answers.at(i).id != id)
            continue;
        // Every field forgets the id, not just the current one, so that no selection names an
        // answer that is gone.
        for (Field &field : fields)
            field.selected.removeAll(id);
        // The request comes from inside the button's own menu: it goes once
        // that has returned.
        DragAndDropDialogAnswerButton *button = answers.at(i).button;
        button->hide();
        button->deleteLater();
        // Later answers move up by one, so their snap marks change with the next generation, which
        // numbers cards and snapMarks lists afresh from the same positions.
        answers.removeAt(i);
        return;
    }
}

} // namespace vq
