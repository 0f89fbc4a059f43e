/*
 * Runs the exercise list, which shows its sorted entries one page at a time in a fixed set of
 * table rows whose widgets are created once. rows owns the entries, sortedRows holds the same
 * pointers in display order, and first is the index of the entry at the top of the shown page.
 * sortAndShow orders the entries and ends in showPage, which fills the widgets. Clicks arrive with
 * a display row, which rowData turns into an entry by way of first. The strip above is a second
 * table, so widths and hidden states of the data columns have to be copied to it.
 */
#include "lists/ShowExcList.h"

#include "app/Prompts.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "ui_ShowExcList.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "items/LinkItem.h"
#include "items/WebItem.h"
#include "util/BalancedSortTree.h"
#include "lists/ItemMarking.h"
#include "lists/ShowExcListButton.h"
#include "lists/ShowExcListChBox.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowExcListModel.h"
#include "lists/ShowExcListNameLabel.h"
#include "lists/ShowExcListTVH.h"
#include "lists/ShowExcListTypeSID.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/ScriptFunc.h"
#include "templates/common/CenterWidget.h"
#include "titledb/FileItem.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "util/FontFunctions.h"
#include "util/TextFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QComboBox>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace vq {

namespace {

// The page column carries the "Strana" title and the page filter, the first
// action column the search button above it: each as wide as they need in
// the font shown, at least as wide as set. The strip's title cell is one
// pixel narrower than its column.
void fitFixedColumns(QTableView *table, const QTableView *header, const QComboBox *pageFilter,
                     const QPushButton *search)
{
    QFont underlined = header->font();
    underlined.setUnderline(true);
    const QString name = ShowExcListTVH::tr("Strana");
    // A focus margin of 2 gives 2 * (2 + 1) = 6 pixels, half for each side of the text.
    const int margin = 2 * (header->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, header) + 1);
    const int title = qMax(ListHeaderStripView::labelTextWidth(underlined, name),
                           header->fontMetrics().horizontalAdvance(name)) + margin;
    // Taking the larger of the present and the needed width means that these columns only grow.
    // The extra pixel makes up for the narrower title cell.
    table->setColumnWidth(6, qMax(table->columnWidth(6), qMax(title, pageFilter->sizeHint().width()) + 1));
    table->setColumnWidth(8, qMax(table->columnWidth(8), search->sizeHint().width() + 1));
}

QString excListCurrentLogin()
{
    return userOrEmpty(sessionuser::login());
}

// An item without a recorded creator counts as free, so its buttons are enabled for whoever is
// logged in.
bool excListOwnedOrFree(const QString &createdBy)
{
    return createdBy.isEmpty() || createdBy == excListCurrentLogin();
}

// The topmost item of the page scene with that id, null when none.
QGraphicsItem *excListSceneItem(int itemId)
{
    QGraphicsScene *scene = shownpage::scene();
    if (!scene)
        return nullptr;
    // The scene returns its items in descending stacking order, so the first match is the topmost
    // one.
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items)
        if (itemIdOf(item) == itemId)
            return item;
    return nullptr;
}

// The fallback of 64 covers a setting of zero or less, which would otherwise give empty buttons
// and zero font sizes.
int excListToolsSize()
{
    return prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
}

} // namespace

ShowExcList::ShowExcList(QWidget *parent) : QDialog(parent), help(QStringLiteral("pages/mainpanel.html#exclist"))
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    ui = new Ui::ShowExcList;
    ui->setupUi(this);

    templates = exerciseTemplates();
    touch = prefs.flag(PrefFlag::tabletOpt);
    const int toolsSize = excListToolsSize();
    if (touch) {
        for (QPushButton *button : {ui->pgLL, ui->pgL, ui->pgR, ui->pgRR}) {
            button->setMaximumWidth(toolsSize);
            button->setMaximumHeight(int(toolsSize * 0.5));
        }
    }
    rowHeight = touch ? 38 : 22;

    table = new ShowMediaListTV;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    ui->layoutData->addWidget(table);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    MainWindow::listDialogs.append(this);

    QFont listFont = table->font();
    fixFontFamily(listFont);
    fontCss = vq::fontCss(listFont);
    model = new ShowExcListModel(this, listFont);
    table->setModel(model);
    delegate = new ShowExcListTypeSID(this, listFont);
    table->setItemDelegateForColumn(4, delegate);

    header = new ShowExcListTVH(this);
    // Strip column 0 stands for the table's left frame, and data column k owns strip columns 2k +
    // 1 and 2k + 2. The filters below are placed by this rule: the type filter of data column 4
    // goes to strip column 9, the page filter of column 6 to 13.
    header->setSpan(0, 0, 1, 3);
    header->setSpan(0, 3, 1, 5);
    header->setSpan(0, 18, 1, 8);
    header->setSpan(1, 0, 1, 2);
    ui->layoutHead->addWidget(header);
    header->setColumnWidth(0, table->frameWidth());

    connect(table, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowExcList::slot_tableView_columnExplicitlyResized);
    connect(table, &QTableView::clicked, this, &ShowExcList::slot_tableView_clicked);
    connect(table, &QTableView::doubleClicked, this, &ShowExcList::slot_tableView_doubleClicked);
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowExcList::resizeColumns);
    // Keeps the strip's cells above their columns while the table is scrolled sideways.
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, header->horizontalScrollBar(),
            &QScrollBar::setValue);

    nameFilter = new QLineEdit;
    nameFilter->setObjectName(QStringLiteral("nameFilter"));
    // The span set above stretches this cell over strip columns 3 to 7, so the name filter reaches
    // from data column 1 to the name column 3.
    header->setIndexWidget(header->model()->index(0, 3), nameFilter);
    typeFilter = new QComboBox;
    typeFilter->setObjectName(QStringLiteral("typeFilter"));
    typeFilter->setStyleSheet(fontCss);
    // Filled before its signal is connected, so that adding the entries does not start a reload
    // while the other filters do not exist yet.
    fillTypeFilter();
    connect(typeFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowExcList::slot_typeFilter_currentIndexChanged);
    header->setIndexWidget(header->model()->index(0, 9), typeFilter);
    chapterFilter = new ShowListChaptersFilter(listFont);
    chapterFilter->fillChapters();
    header->setIndexWidget(header->model()->index(0, 11), chapterFilter->chapterCombo);
    header->setIndexWidget(header->model()->index(0, 13), chapterFilter->pageCombo);
    authorFilter = new QComboBox;
    authorFilter->setObjectName(QStringLiteral("authorFilter"));
    authorFilter->setStyleSheet(fontCss);
    connect(authorFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowExcList::slot_createdByFilter_currentIndexChanged);
    authorFilter->installEventFilter(this);
    header->setIndexWidget(header->model()->index(0, 15), authorFilter);
    searchButton = new QPushButton(tr("Hledat"));
    searchButton->setObjectName(QStringLiteral("searchButton"));
    QFont bold = searchButton->font();
    bold.setWeight(75);
    searchButton->setFont(bold);
    if (touch)
        searchButton->setStyleSheet(QStringLiteral("font-size: %1px").arg(toolsSize / 2));
    header->setIndexWidget(header->model()->index(0, 17), searchButton);
    // Queued, so that the reload starts from the event loop and not inside the click or the
    // filter's own signal.
    connect(searchButton, &QPushButton::clicked, this, &ShowExcList::butApplyFilter_clicked, Qt::QueuedConnection);
    connect(chapterFilter, &ShowListChaptersFilter::changedByUser, this, &ShowExcList::butApplyFilter_clicked,
            Qt::QueuedConnection);

    table->setColumnWidth(0, 21);
    for (int column : {1, 2, 6})
        table->setColumnWidth(column, 60);
    for (int column = 8; column <= 11; ++column)
        table->setColumnWidth(column, 70);
    fitFixedColumns(table, header, chapterFilter->pageCombo, searchButton);

    const QString buttonCss = touch ? QStringLiteral("font-size:%1px").arg(toolsSize / 2) : QString();
    const QString actionTexts[4] = {tr("Spustit"), tr("Označit"), tr("Zadat"), tr("Editovat")};
    // These widgets belong to display rows, not to entries. fillRow later sets them for whichever
    // entry the row stands for, so turning a page creates nothing.
    for (int r = pageRows - 1; r >= 0; --r) {
        table->setRowHeight(r, rowHeight);
        deleteButtons[r] = new ShowExcListButton(QString(QChar(0x00D7)), this, r, 0);
        deleteButtons[r]->setStyleSheet(buttonCss);
        table->setIndexWidget(model->index(r, 0), deleteButtons[r]);
        checkBoxes[r] = new ShowExcListChBox(this, r);
        // The whole box is its indicator, so that a click anywhere on it counts.
        checkBoxes[r]->setFixedSize(checkBoxes[r]->sizeHint());
        table->setIndexWidget(model->index(r, 1), new CenterWidget(checkBoxes[r], false));
        nameLabels[r] = new ShowExcListNameLabel(listFont);
        table->setIndexWidget(model->index(r, 3), nameLabels[r]);
        chapterLabels[r] = new ShowExcListNameLabel(listFont);
        table->setIndexWidget(model->index(r, 5), chapterLabels[r]);
        for (int i = 0; i < 4; ++i) {
            // The button is told the column of its own cell, and the cases in rowButtonClicked use
            // the same numbers: 8 for the first text, 9 for the second, 11 for the fourth. fillRow
            // keeps the one in column 10 disabled.
            actionButtons[r][i] = new ShowExcListButton(actionTexts[i], this, r, 8 + i);
            actionButtons[r][i]->setStyleSheet(buttonCss);
            table->setIndexWidget(model->index(r, 8 + i), actionButtons[r][i]);
        }
    }

    if (touch) {
        ui->butMoreColumns->setStyleSheet(QStringLiteral("font-size: %1px").arg(toolsSize / 2));
        header->setRowHeight(0, int(toolsSize * 0.7));
        header->setRowHeight(1, int(toolsSize * 0.7));
        header->setFixedHeight(int(toolsSize * 1.4));
    }
    // There are no entries yet, so this hides all display rows, disables the paging buttons and
    // clears the page label.
    showPage();
}

ShowExcList::~ShowExcList()
{
    MainWindow::listDialogs.removeAll(this);
    clearRows();
    // The table is a child widget and outlives this body, so it is detached from the model and the
    // delegate before they are deleted.
    table->setModel(nullptr);
    table->setItemDelegateForColumn(4, nullptr);
    delete delegate;
    delete model;
    // Frees only the form's structure of pointers; the widgets themselves are children of the
    // dialog.
    delete ui;
    delete chapterFilter;
}

void ShowExcList::clearRows()
{
    // sortedRows borrows the pointers that rows owns, so it is emptied before they are deleted.
    sortedRows.clear();
    qDeleteAll(rows);
    rows.clear();
}

bool ShowExcList::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void ShowExcList::showEvent(QShowEvent *event)
{
    // The list is shown again when a question takes its stay-on-top hint
    // away and gives it back: that is no new opening, and the rows and
    // filters stay.
    if (event->spontaneous() || prompts::isSwitchingStaysOnTopHints()) {
        QDialog::showEvent(event);
        return;
    }
    MainWindow::closeOtherContentLists(this);
    nameFilter->clear();
    // Without the flag, resetting the type filter would start a reload of its own. The rows are
    // loaded once, further down, when the filters have been reset.
    suppressReload = true;
    typeFilter->setCurrentIndex(0);
    suppressReload = false;
    chapterFilter->resetPageFilter();
    modeChanged();
    QDialog::showEvent(event);
    loadRows(true);
    nameFilter->setFocus();
    // Until the first opening gets here, resizeEvent leaves the columns alone.
    shown = true;
    resizeColumns();
}

void ShowExcList::closeEvent(QCloseEvent *event)
{
    // A mark that the list has put on an item is taken off when the list is closed, and -1 records
    // that none is left.
    unmarkItem(markedItemId, markedFlag);
    markedItemId = -1;
    QDialog::closeEvent(event);
}

ShowExcListData *ShowExcList::rowData(int displayRow) const
{
    // Were first 100, display row 2 would stand for entry 102. On a short last page the rows past
    // the end give null, so callers have to test the result.
    const int at = first + displayRow;
    if (displayRow < 0 || at < 0 || at >= sortedRows.size())
        return nullptr;
    return sortedRows.at(at);
}

void ShowExcList::sortAndShow(bool selectActive)
{
    first = 0;
    sortedRows.resize(rows.size());
    if (!rows.isEmpty()) {
        // A row's chapter is looked up once per sort, not at every comparison.
        for (ShowExcListData *row : qAsConst(rows))
            row->chapterForSort = row->chapterId();
        QVector<BalancedSortTree::Node> nodes(rows.size());
        // Node 0 is the root, and the others are inserted below it. The vector has its full size
        // before an address is taken, so no node moves while others link to it.
        BalancedSortTree::initNode(&nodes[0], rows.first(), header->sortKey);
        for (int i = rows.size() - 1; i >= 1; --i) {
            BalancedSortTree::initNode(&nodes[i], rows.at(i), header->sortKey);
            BalancedSortTree::insert(&nodes[0], &nodes[i]);
        }
        // Sized in advance, because collect writes the entries through a bare pointer into this
        // storage.
        QVector<BalancedSortTreeData *> order(rows.size());
        BalancedSortTreeData **cursor = order.data();
        BalancedSortTree::collect(&nodes[0], cursor);
        for (int i = 0; i < order.size(); ++i)
            sortedRows[i] = static_cast<ShowExcListData *>(order.at(i));
        // The stored chapters hold for this one sort only; a chapter may change before the next.
        for (ShowExcListData *row : qAsConst(rows))
            row->chapterForSort = -2;
    }
    if (selectActive && openTitle) {
        // Opens the list at the first visible entry that lies on the active page. When there is
        // none, the loop ends and the first page of the list is shown.
        const int active = openTitle->activePageId();
        for (int i = 0; i < sortedRows.size(); ++i) {
            const ShowExcListData *row = sortedRows.at(i);
            if (row->pgId != active || !row->isShown())
                continue;
            // The division rounds down to the start of a page: were pageRows 50, entry 120 would
            // give first = 100 and display row 20.
            first = (i / pageRows) * pageRows;
            showPage();
            // showPage has moved the scroll bar to the top, so scrolling to the entry has to come
            // after it.
            if (i % pageRows != 0)
                table->scrollTo(model->index(i % pageRows, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    showPage();
}

void ShowExcList::showPage()
{
    fillRows();
    // The anchor is a display row, which may now stand for another entry, so a Shift click must
    // not use one set before the page was filled.
    anchorRow = -1;
    table->verticalScrollBar()->setValue(0);
    const int n = sortedRows.size();
    ui->pgLL->setEnabled(first != 0);
    ui->pgL->setEnabled(first != 0);
    ui->pgR->setEnabled(first + pageRows < n);
    ui->pgRR->setEnabled(first + pageRows < n);
    if (n == 0) {
        ui->pgLabel->clear();
        return;
    }
    // Were pageRows 50, 120 entries with first = 100 would read 101-120. The preposition before
    // the total depends on how that number is spoken in Czech.
    const int last = first + pageRows < n ? first + pageRows : n;
    ui->pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(first + 1).arg(last)
                         + (czechZeBeforeNumber(n) ? tr(" ze ") : tr(" z ")) + QString::number(n));
}

void ShowExcList::on_pgLL_clicked()
{
    first = 0;
    showPage();
}

void ShowExcList::on_pgL_clicked()
{
    first = qMax(0, first - pageRows);
    showPage();
}

void ShowExcList::on_pgR_clicked()
{
    if (first + pageRows < sortedRows.size())
        first += pageRows;
    showPage();
}

void ShowExcList::on_pgRR_clicked()
{
    const int n = sortedRows.size();
    // The 1 is subtracted so that a full last page is not followed by an empty one: were pageRows
    // 50, 100 entries would give first = 50, not 100.
    first = n > 0 ? ((n - 1) / pageRows) * pageRows : 0;
    showPage();
}

void ShowExcList::fillRows()
{
    // k is the number of entries from first to the end. It can be zero or less, and then qMax
    // makes the loop hide the rows from 0 on.
    int k = sortedRows.size() - first;
    if (k < pageRows) {
        for (int r = qMax(0, k); r < pageRows; ++r)
            table->setRowHidden(r, true);
    } else {
        k = pageRows;
    }
    for (int r = k - 1; r >= 0; --r) {
        ShowExcListData *row = sortedRows.at(first + r);
        // An entry that is not shown keeps its place on the page, so fewer rows can be visible
        // than the page label counts.
        if (!row->isShown())
            table->setRowHidden(r, true);
        else
            fillRow(row, r);
    }
    model->announceAllChanged();
}

void ShowExcList::fillRow(ShowExcListData *row, int r)
{
    table->setRowHidden(r, false);
    deleteButtons[r]->setEnabled(excListOwnedOrFree(row->itemCreatedBy));
    // Escaped, so that a "<" or "&" in a name is not taken for markup.
    nameLabels[r]->setText(row->displayName().toHtmlEscaped());
    model->showRowChapter(chapterLabels[r], r);
    checkBoxes[r]->setChecked(row->visible);
    actionButtons[r][2]->setEnabled(false);
    // Editing goes by the creator of the exercise, while the delete button above goes by the
    // creator of the listed item; the two can differ.
    actionButtons[r][3]->setEnabled(row->excItemId != -1 && excListOwnedOrFree(row->excCreatedBy));
}

void ShowExcList::focusTable()
{
    table->setFocus(Qt::OtherFocusReason);
}

void ShowExcList::slot_tableView_clicked(const QModelIndex &index)
{
    // A click on the name does the same as the button in column 8; clicks on other cells do
    // nothing here.
    if (index.column() != 3)
        return;
    if (ShowExcListData *row = rowData(index.row()))
        runRow(row);
}

void ShowExcList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

void ShowExcList::rowButtonClicked(int displayRow, int column)
{
    ShowExcListData *row = rowData(displayRow);
    if (!row)
        return;
    switch (column) {
    case 0: {
        // The question runs an event loop in which the rows may be loaded
        // anew: only the id is used after it.
        const int itemId = row->itemId;
        if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // The title refuses another user's item with its own message; the
        // list then stays as it is.
        if (!openTitle || !openTitle->deleteItem(itemId))
            return;
        if (QGraphicsItem *item = excListSceneItem(itemId)) {
            // Deleted from the event loop, as a script's hide does: the item
            // may be busy further up the stack.
            MainWindow *window = MainWindow::instance();
            item->scene()->removeItem(item);
            window->scheduleGraphicsItemDeletion(item);
            QMetaObject::invokeMethod(window, "slot_deleteScheduledGraphicsItems", Qt::QueuedConnection);
        }
        return;
    }
    case 8:
        runRow(row);
        return;
    case 9: {
        QString html;
        // markedItemId and markedFlag are the pair that closeEvent later hands to unmarkItem.
        gotoAndMarkItem(row->itemId, VarnelFile::itemHome(row->itemId), row->pgId, html, nullptr, false, this,
                        markedItemId, markedFlag);
        return;
    }
    case 11: {
        const FileItem record = VarnelFile::getItem(row->excItemId);
        // A negative id means that no such item was found, for instance because it was deleted
        // after the rows were loaded.
        if (record.id < 0) {
            prompts::critical(this, tr("Editace"), tr("Položka id=%1 nenalezena.").arg(row->excItemId));
            return;
        }
        // Null when the exercise is not on the page in view. The casts below then give null as
        // well, and so they do for an item of another class.
        QGraphicsItem *onPage = excListSceneItem(record.id);
        if (record.type == itemkind::link)
            LinkItem::editExercise(record, dynamic_cast<LinkItem *>(onPage));
        else
            WebItem::editExerciseById(record.id, dynamic_cast<GraphicsFileItem *>(onPage), -1);
        return;
    }
    default:
        return;
    }
}

// An exercise that is a page of its own is shown directly, and one held by an item other than a
// link is shown by going to that item's page; both close the list. A link is opened from the list,
// which then closes only with the tablet setting and otherwise stays for the next choice.
void ShowExcList::runRow(ShowExcListData *row)
{
    if (row->excPageId != -1) {
        if (MainWindow::exists())
            MainWindow::instance()->gotoPage(row->excPageId);
        accept();
        return;
    }
    const FileItem record = VarnelFile::getItem(row->excItemId);
    if (record.id < 0) {
        prompts::critical(this, tr("Spuštění"), tr("Položka id=%1 nenalezena.").arg(row->excItemId));
        return;
    }
    if (record.type != itemkind::link) {
        if (MainWindow::exists())
            MainWindow::instance()->gotoPage(record.pgId);
        accept();
        return;
    }
    if (!LinkItem::isExerciseLink(record.src))
        return;
    // The link opens only a page inside the title folder or its home copy.
    if (LinkItem::openExercise(record.home, record.src, record.createdBy, this, -1) && touch)
        accept();
}

void ShowExcList::rowCheckBoxClicked(int displayRow, bool checked)
{
    applyVisible(displayRow, checked);
    // Only a plain click moves the anchor. After a Shift click it stays, so another range can
    // start from the same row.
    if (!(checkBoxes[displayRow]->clickModifiers() & Qt::ShiftModifier)) {
        anchorRow = displayRow;
        return;
    }
    // A range is set only when the anchor box has the state the clicked box has just got.
    if (anchorRow < 0 || checkBoxes[anchorRow]->isChecked() != checked)
        return;
    // With the anchor at row 2 and a click on row 6 the loop covers rows 3 to 5. The two ends are
    // left out, as they already have the wanted state.
    const int from = qMin(anchorRow, displayRow) + 1;
    const int to = qMax(anchorRow, displayRow);
    for (int r = from; r < to; ++r) {
        if (checkBoxes[r]->isChecked() == checked)
            continue;
        checkBoxes[r]->setChecked(checked);
        applyVisible(r, checked);
    }
}

void ShowExcList::applyVisible(int displayRow, bool visible)
{
    ShowExcListData *row = rowData(displayRow);
    if (!row || !openTitle)
        return;
    row->visible = visible;
    // The write may ask the user (another user's item), and the rows may be
    // loaded anew meanwhile: only copies are used after it.
    const int itemId = row->itemId;
    const int pageId = row->pgId;
    // Raised just for the length of the write, to mark the change as the list's own.
    selfUpdating = true;
    openTitle->setItemHidden(itemId, visible);
    selfUpdating = false;
    // openTitle is tested again because the title may have been closed while the user was asked.
    // The scene holds only the active page, so entries of other pages need no script call.
    if (openTitle && pageId == openTitle->activePageId()) {
        ScriptFunc script(0);
        if (visible)
            script.show(itemId);
        else
            script.hide(itemId);
    }
}

void ShowExcList::slot_typeFilter_currentIndexChanged(int index)
{
    // An index other than 0 is marked yellow. The style is set even while reloads are suppressed,
    // so that a reset also takes the colour away.
    typeFilter->setStyleSheet(index != 0 ? fontCss + QStringLiteral("; background: yellow") : fontCss);
    if (!suppressReload)
        butApplyFilter_clicked();
}

void ShowExcList::slot_createdByFilter_currentIndexChanged(int index)
{
    authorFilter->setStyleSheet(index != 0 ? fontCss + QStringLiteral("; background: yellow") : fontCss);
    if (!suppressReload)
        butApplyFilter_clicked();
}

void ShowExcList::butApplyFilter_clicked()
{
    loadRows(false);
}

void ShowExcList::on_butMoreColumns_clicked()
{
    const int details[] = {0, 1, 2, 9, 10, 11};
    detailsHidden = !detailsHidden;
    // The text names what the next press will do, not the present state.
    ui->butMoreColumns->setText(detailsHidden ? tr("Podrobnosti") : tr("Skrýt podrobnosti"));
    for (int column : details)
        table->setColumnHidden(column, detailsHidden);
    // Widths set by hand belong to the former set of columns, so the mark for them is dropped
    // before the columns are fitted.
    table->columnsExplicitlyResized = false;
    resizeColumns();
}

void ShowExcList::modeChanged()
{
    ui->butMoreColumns->setVisible(true);
    // The handler called next flips the flag, so false here means that the details end up hidden.
    detailsHidden = false;
    on_butMoreColumns_clicked();
}

void ShowExcList::slot_tableView_columnExplicitlyResized()
{
    for (int k = ShowExcListModel::columns - 1; k >= 0; --k) {
        const bool hidden = table->isColumnHidden(k);
        // Data column 4 drives strip columns 9 and 10. At a width of 70 its title cell gets 69
        // pixels.
        header->setColumnHidden(2 * k + 1, hidden);
        header->setColumnHidden(2 * k + 2, hidden);
        if (!hidden)
            header->setColumnWidth(2 * k + 1, table->columnWidth(k) - 1);
    }
}

void ShowExcList::startColumnResize(int dataColumn)
{
    // An invalid column is stored as -1, which makes the drag calls that follow do nothing.
    dragColumn = dataColumn >= 0 && dataColumn < ShowExcListModel::columns ? dataColumn : -1;
    dragStartWidth = dragColumn >= 0 ? table->columnWidth(dragColumn) : 0;
}

void ShowExcList::dragColumnResize(int dx)
{
    if (dragColumn < 0)
        return;
    // dx is added to the width at the start of the drag, not to the present one: from 70, moves of
    // 10 and then 15 give 80 and 85, not 95.
    const int width = qMax(dragStartWidth + dx, ShowMediaListTV::minimumColumnWidth);
    if (width == table->columnWidth(dragColumn))
        return;
    table->columnsExplicitlyResized = true;
    table->setColumnWidth(dragColumn, width);
    header->setColumnWidth(2 * dragColumn + 1, width - 1);
}

void ShowExcList::resizeEvent(QResizeEvent *event)
{
    const int oldWidth = event->oldSize().width();
    QDialog::resizeEvent(event);
    if (firstResize) {
        // Cleared before the resize below, which can bring another resize event and must not
        // adjust the height again.
        firstResize = false;
        // There is no window handle until the native window exists; the primary screen stands in
        // for it.
        const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The difference can be negative: with 1040 pixels available and a frame of 1100 the
            // window shrinks by 60.
            const int difference = screen->availableGeometry().height() - frameGeometry().height();
            if (difference != 0)
                resize(width(), height() + difference);
        }
    }
    if (!shown)
        return;
    // A new width makes widths set by hand obsolete, while a change of height alone keeps them.
    if (event->size().width() != oldWidth)
        table->columnsExplicitlyResized = false;
    resizeColumns();
}

} // namespace vq

#include "moc_ShowExcList.cpp"
