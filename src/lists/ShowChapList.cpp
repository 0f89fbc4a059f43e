/*
 * Builds the chapter window and keeps its table in step with the open title. refresh rebuilds the
 * row list, drops the rows the filter rejects and places a name label and a button over each row
 * that is left; it runs when the window is shown and when the search button is pressed. The model
 * reads the same row list through a pointer, so a change to the list has to be followed by a
 * layout signal. adjustColumns gives the name column the width the other two leave, and runs after
 * a refresh, a resize or a change of the scroll range.
 */
#include "lists/ShowChapList.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "lists/ShowChapListButton.h"
#include "lists/ShowChapListModel.h"
#include "lists/ShowExcListNameLabel.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>

namespace vq {

namespace {

// The texts of the window's own form are translated in the form's context,
// as those of every generated form are.
QString chapListFormText(const char *text)
{
    return QCoreApplication::translate("ShowChapList", text);
}

} // namespace

ShowChapList::ShowChapList(QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/mainpanel.html#chaplist")), touch(prefs.flag(PrefFlag::tabletOpt))
{
    setObjectName(QStringLiteral("ShowChapList"));
    resize(592, 443);
    setWindowTitle(chapListFormText("Kapitoly"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(chapListFormText("Kapitoly"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont labelFont = label->font();
    labelFont.setPointSize(16);
    labelFont.setWeight(75);
    label->setFont(labelFont);
    verticalLayout->addWidget(label);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    nameFilter = new QLineEdit(this);
    nameFilter->setObjectName(QStringLiteral("nameFilter"));
    horizontalLayout->addWidget(nameFilter);
    applyFilter = new QPushButton(chapListFormText("Hledat"), this);
    applyFilter->setObjectName(QStringLiteral("applyFilter"));
    QFont buttonFont = applyFilter->font();
    buttonFont.setWeight(75);
    applyFilter->setFont(buttonFont);
    horizontalLayout->addWidget(applyFilter);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->verticalHeader()->hide();
    // The style's minimum sections would otherwise override the row heights
    // and the narrowest name column below.
    tableView->verticalHeader()->setMinimumSectionSize(1);
    tableView->horizontalHeader()->setMinimumSectionSize(20);
    verticalLayout->addWidget(tableView);
    // Finds the on_tableView_ slots by object name, so it has to come after the table view has its
    // name and its parent.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    listFont = tableView->font();
    fixFontFamily(listFont);
    // The model keeps the address of rows, not a copy. refresh assigns into the same member, and
    // the model sees the new content at once.
    model = new ShowChapListModel(&rows, listFont, this);
    tableView->setModel(model);
    // The destructor takes the entry out again, so that the shared list keeps no pointer to a
    // deleted dialog.
    MainWindow::listDialogs.append(this);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowChapList::vsbRangeChanged);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller.attachTo(tableView);
    connect(applyFilter, &QPushButton::clicked, this, [this](bool) { refresh(); });
}

ShowChapList::~ShowChapList()
{
    MainWindow::listDialogs.removeAll(this);
}

bool ShowChapList::event(QEvent *event)
{
    // The help context sees the event first, but its result is not used: the dialog handles the
    // event in either case.
    help.helpEvent(event);
    return QDialog::event(event);
}

void ShowChapList::showEvent(QShowEvent *event)
{
    MainWindow::closeOtherContentLists(this);
    QDialog::showEvent(event);
    // Cleared before refresh reads it, so that the window opens with the full chapter list.
    nameFilter->clear();
    if (prompts::isTouchInterface()) {
        const int t = prefs.tabletToolsSize;
        QFont filterFont = nameFilter->font();
        // A tools size of 140 gives 20 points (140 / 7), and so does 100 (100 / 5). The lower
        // bound of 1 is there because Qt refuses point sizes of zero or less.
        filterFont.setPointSize(qMax(1, t > 127 ? t / 7 : t / 5));
        nameFilter->setFont(filterFont);
        nameFilter->setFixedHeight(int(t / 1.6));
        applyFilter->setStyleSheet(QStringLiteral("font-size: %1px").arg(t / 2));
    }
    refresh();
}

void ShowChapList::refresh()
{
    const int before = rows.size();
    rows = chapterTree(openTitle);
    const QString filter = nameFilter->text();
    // Runs from the end, so that a removal does not shift the rows still to be tested. Each row is
    // tested alone: a matching subchapter stays, with its depth, even when its parent is dropped.
    // An empty filter keeps every row of an open title.
    for (int row = rows.size() - 1; row >= 0; --row)
        if (!openTitle || !openTitle->getChapterDesc(rows.at(row).chapterId).contains(filter, Qt::CaseInsensitive))
            rows.removeAt(row);
    // The cell widgets of rows that are gone would otherwise stay with the
    // view.
    for (int row = rows.size(); row < before; ++row) {
        tableView->setIndexWidget(model->index(row, 0), nullptr);
        tableView->setIndexWidget(model->index(row, 2), nullptr);
    }
    // The view has to know the new rows before widgets are attached to them.
    model->emitLayoutChanged();
    const int rowHeight = touch ? 38 : 22;
    for (int row = rows.size() - 1; row >= 0; --row) {
        auto *name = new ShowExcListNameLabel(listFont);
        // The view owns the widgets set here and deletes the one it replaces, so repeated
        // refreshes do not pile up labels and buttons.
        tableView->setIndexWidget(model->index(row, 0), name);
        model->showRowChapter(name, row);
        const int pageId = openTitle ? openTitle->getChapterPage(rows.at(row).chapterId) : -1;
        auto *show = new ShowChapListButton(this, pageId);
        tableView->setIndexWidget(model->index(row, 2), show);
        // A chapter whose page the title does not have (none stored, or one
        // since deleted) cannot be shown.
        if (pageId == -1 || !openTitle->cachedPage(pageId))
            show->setEnabled(false);
        else
            connect(show, &QPushButton::clicked, show, &ShowChapListButton::ccc);
        tableView->setRowHeight(row, rowHeight);
    }
    adjustColumns();
}

void ShowChapList::adjustColumns()
{
    const int t = prefs.tabletToolsSize;
    const int side = prompts::isTouchInterface() ? int(t * 1.5) : 70;
    tableView->setColumnWidth(1, side);
    tableView->setColumnWidth(2, side);
    if (touch) {
        // The button column is measured only when some row is visible; otherwise it keeps the
        // width set above.
        bool anyShown = false;
        for (int row = 0; row < rows.size() && !anyShown; ++row)
            anyShown = !tableView->isRowHidden(row);
        if (anyShown)
            tableView->resizeColumnToContents(2);
        if (t > 127) {
            // The height is rounded up to an even number: a tools size of 145 gives 101, which
            // becomes 102.
            int height = int(t * 0.7);
            height += height & 1;
            for (int row = 0; row < rows.size(); ++row)
                tableView->setRowHeight(row, height);
        }
    }
    int rest = tableView->contentsRect().width();
    const QScrollBar *bar = tableView->verticalScrollBar();
    // A maximum of 0 means that all rows fit and no scroll bar takes width from the columns.
    if (bar->maximum() != 0)
        rest -= bar->sizeHint().width();
    rest -= tableView->columnWidth(1) + tableView->columnWidth(2);
    tableView->setColumnWidth(0, qMax(20, rest));
}

// A new range can make the scroll bar appear or vanish, which changes the width left for the name
// column.
void ShowChapList::vsbRangeChanged(int min, int max)
{
    Q_UNUSED(min)
    Q_UNUSED(max)
    adjustColumns();
}

void ShowChapList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!firstResize) {
        adjustColumns();
        return;
    }
    // Cleared before the resize below, whose own resize event must take the branch above instead
    // of stretching the window again.
    firstResize = false;
    // The list opens as tall as the screen lets it.
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const int available = shownOn->availableGeometry().height();
    const int frame = frameGeometry().height();
    if (available != frame) {
        // With 1040 pixels available and a frame of 480 the height grows by 560. Measuring the
        // frame counts the title bar and borders in.
        resize(width(), height() + available - frame);
        tableView->updateGeometry();
    }
}

void ShowChapList::on_tableView_clicked(const QModelIndex &index)
{
    // Only the name column acts as a link, and a row beyond the current list is ignored.
    if (!index.isValid() || index.column() != 0 || index.row() >= rows.size())
        return;
    const int pageId = openTitle ? openTitle->getChapterPage(rows.at(index.row()).chapterId) : -1;
    if (MainWindow::exists())
        MainWindow::instance()->gotoPage(pageId);
    close();
}

void ShowChapList::on_tableView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

} // namespace vq

#include "moc_ShowChapList.cpp"
