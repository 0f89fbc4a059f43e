// The student library window: form, table, rows, buttons, search and the
// hand-over of the title being opened.
#include "titles/StudentDocIndex.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/GetTitleListThread.h"
#include "titles/LibraryHostDialog.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/ShowDocIndexSID1.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexSID4.h"
#include "titles/ShownRowWatch.h"
#include "titles/StudentDiskTitles.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleCatalogIconDownload.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vq {

// The window that refreshDownloadStates works on; null while there is none. The constructor sets
// it and the destructor clears it.
StudentDocIndex *StudentDocIndex::current = nullptr;

StudentDocIndex::StudentDocIndex(bool startFlag_, QDialog *host_, const QString &titleListText_,
                                 const QString &pendingTitleKey_, bool pendingOpen_, int pendingPage_)
    : CommonDocIndex(startFlag_, host_)
    , titleListText(titleListText_)
    , pendingTitleKey(pendingTitleKey_)
    , pendingOpen(pendingOpen_)
    , pendingPage(pendingPage_)
{
    current = this;
    setupForm();
    floatkeyboard::setupButton(keybButton, true);
    // A click on the keyboard button takes the focus from the search field; it is given back so
    // that what is typed lands there.
    connect(keybButton, &QToolButton::clicked, searchFilter, [this](bool) { searchFilter->setFocus(); });
    // The host is known here only as a QDialog, so its slot is looked up by name at run time. The
    // queued call lets the click finish before the catalogue is started.
    if (host)
        connect(butTitleCatalog, SIGNAL(clicked(bool)), host, SLOT(slot_execTitleCatalog()), Qt::QueuedConnection);
    butDetails->hide();
    // The list is asked for before the window is shown; showEvent waits for this first answer.
    threadData->addTitleListThread(new GetTitleListThread(threadData, this, true, false, titleListText));

    // The table gets the addresses of the record list and of the closing flag, not copies, so both
    // must outlive it. The destructor therefore deletes the table itself.
    tableView = new CommonDocIndexTV(&records, &threadData->closing);
    shownRows = new ShownRowWatch(tableView, [this](int row) { rowShown(row); });
    columns[0].setColumn(QString(), false, true);
    columns[1].setColumn(tr("Název"), true, true);
    columns[2].setColumn(tr("Roč."), true, true);
    columns[3].setColumn(tr("Předmět"), true, true);
    columns[4].setColumn(tr("Stav"), true, true);
    columns[5].setColumn(tr("Stahování"), false, true);
    columns[6].setColumn(QString(), false, true);
    columns[7].setColumn(QString(), false, true);
    header = new CommonDocIndexHeader(tableView, columns, 8, 0x1324);
    tvLayout->addWidget(header);
    tvLayout->addWidget(tableView);
    connect(header, &CommonDocIndexHeader::compareOrdChanged, this, &StudentDocIndex::sort);
    connect(tableView, &QTableView::clicked, this, &StudentDocIndex::slot_tableView_clicked);
    connect(tableView, &QTableView::doubleClicked, this, &StudentDocIndex::slot_tableView_clicked);
    // The header is a separate widget above the table and has to be repainted whenever the table
    // scrolls sideways.
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, header,
            static_cast<void (QWidget::*)()>(&QWidget::update));
    if (!mainWindow->programIsCurrent() && !MainWindow::newestBuild().isEmpty())
        butTitleCatalog->setToolTip(
            tr("Katalog je přístupný pro VQ build %1 a novější").arg(MainWindow::newestBuild()));
}

StudentDocIndex::~StudentDocIndex()
{
    // Icon downloads hold the addresses of iconStop and of the records' serverIcon, so the stop is
    // raised and the handshake done before any record is deleted.
    iconStop = 1;
    closingHandshake();
    // A newer window may have registered itself already; its entry must stay.
    if (current == this)
        current = nullptr;
    for (CommonDocIndexData *record : qAsConst(records))
        delete record;
    // The model reads this list by address. It is emptied before the view lets go of the model, so
    // that nothing reaches a deleted record in between. The model may still be null if the window
    // was never filled, which delete accepts.
    records.clear();
    tableView->setModel(nullptr);
    delete model;
    delete tableView;
}

void StudentDocIndex::setupForm()
{
    setObjectName(QStringLiteral("StudentDocIndex"));
    resize(1000, 450);
    setWindowTitle(tr("Moje tituly"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 0, 1, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    label = new QLabel(tr("Moje tituly"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setWeight(75);
    label->setFont(font);
    horizontalLayout->addWidget(label);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butDetails = new QPushButton(tr(" Podrobnosti "), this);
    butDetails->setObjectName(QStringLiteral("butDetails"));
    horizontalLayout->addWidget(butDetails);
    butTitleCatalog = new QPushButton(tr(" Katalog "), this);
    butTitleCatalog->setObjectName(QStringLiteral("butTitleCatalog"));
    horizontalLayout->addWidget(butTitleCatalog);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    searchFilter = new QLineEdit(this);
    searchFilter->setObjectName(QStringLiteral("searchFilter"));
    horizontalLayout_2->addWidget(searchFilter);
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout_2->addWidget(keybButton);
    butSearch = new QPushButton(tr("Vyhledat"), this);
    butSearch->setObjectName(QStringLiteral("butSearch"));
    horizontalLayout_2->addWidget(butSearch);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);
    tvLayout = new QVBoxLayout;
    tvLayout->setObjectName(QStringLiteral("tvLayout"));
    tvLayout->setSpacing(0);
    verticalLayout->addLayout(tvLayout);
    // Binds on_butDetails_clicked and on_butSearch_clicked through the object names set above;
    // renaming a button without its slot would silently cut the connection.
    QMetaObject::connectSlotsByName(this);
}

// Takes a position in records, not a table row, and gives null outside the list. The cast relies
// on this window putting only student records into it.
StudentDocIndexData *StudentDocIndex::recordAt(int position) const
{
    if (position < 0 || position >= records.size())
        return nullptr;
    return static_cast<StudentDocIndexData *>(records.at(position));
}

// The width a column needs for its title plus 3 pixels, but at least the given minimum: a title 50
// wide with a minimum of 40 gives 53, one 30 wide gives 40. It measures with the header's font, so
// the header must exist.
int StudentDocIndex::columnMinimum(int column, int minimum) const
{
    const QString &text = columns[column].title;
    if (text.isEmpty())
        return minimum;
    return qMax(minimum, QFontMetrics(header->font()).horizontalAdvance(text) + 3);
}

// The first show fills the table: it awaits the list, sorts the records, attaches the model and
// sets up the columns. Later shows only fit the keyboard button and return.
void StudentDocIndex::showEvent(QShowEvent *event)
{
    CommonDocIndex::showEvent(event);
    const int h = butSearch->height();
    const QSize icon = keybButton->iconSize();
    // Makes the keyboard button as high as the search button and 15 percent of that height wider
    // on each side. With h 20, an icon of 16x16 and a button of 22x22 the icon becomes 20x14, and
    // with its frame of 6 the button is 26x20. Repeating this at that size changes nothing.
    keybButton->setIconSize(QSize(h + 2 * int(std::lround(0.15 * h)) + icon.width() - keybButton->width(),
                                  icon.height() + h - keybButton->height()));
    // Events run during the wait below, so a second show can arrive before the first is done;
    // listWaiting keeps it from waiting and filling the table again.
    if (rowsReady || listWaiting)
        return;
    butSearch->setDefault(true);
    // The list is awaited with the window running; a user who gives up
    // gets the rows without it, and the list joins them when it comes
    // (slot_addTitles takes it then), or, when it does not come, nothing
    // more is said of it.
    QPointer<StudentDocIndex> self(this);
    listWaiting = true;
    const bool gaveUp = ServiceWait::waitUntil(this, [this] { return threadData->firstTitleListFinished(); })
                        == ServiceWait::Cancelled;
    // The window may have been deleted while the wait ran events, so no member may be touched
    // before this check.
    if (!self)
        return;
    listWaiting = false;
    rowsReady = true;
    if (!gaveUp) {
        bool ok = false;
        bool extraFlag = false;
        QString text;
        const bool taken = threadData->takeTitleListResult(ok, text, extraFlag, true);
        if (taken)
            records.append(rowsOfAnswer(ok, text));
        // Without the list the pupil is told once why; the library closes
        // only when there is nothing on disk to open.
        if (!taken || !ok) {
            // If no answer could be taken, text holds nothing to show and an internal error is
            // reported instead. Only a text that came with an answer is shown as a network error.
            closeMessage = taken ? text : tr("Interní chyba!");
            closeMessageIsNetError = taken;
            closeAfterMessage = records.isEmpty();
            QMetaObject::invokeMethod(this, "slot_messageClose", Qt::QueuedConnection);
            if (closeAfterMessage)
                return;
        }
    } else {
        // The table is built from what is there now. slot_addTitles is queued, so it runs only
        // after this method has attached the model.
        threadData->silenceFirstTitleList();
        listGivenUp = true;
        QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
    }
    // Sorting comes before the model exists, so no view has to be told of the new order.
    sortRecords();
    model = new StudentDocIndexModel(&records);
    tableView->setModel(model);
    tableView->setItemDelegateForColumn(0, iconDelegate);
    tableView->setItemDelegateForColumn(1, infoDelegate);
    tableView->setItemDelegateForColumn(4, statusDelegate);
    tableView->setItemDelegateForColumn(6, deleteDelegate);
    tableView->setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));
    // The icon column starts closed and is opened by setTitleIcon when the first icon arrives.
    tableView->setColumnWidth(0, 0);
    tableView->setColumnWidth(2, columnMinimum(2, 40));
    tableView->setColumnWidth(3, columnMinimum(3, 100));
    // The short states are read whole, not cut at the button beside them.
    int statusWidth = columnMinimum(4, 60);
    const QFontMetrics tableFont(tableView->font());
    QStringList states{tr("Nestaženo"), tr("Online"), tr("Aktuální"), tr("Smazáno"), tr("Maže se")};
    // The longer text is measured only if a row uses it, so the column is not widened for nothing.
    if (StudentDiskTitles::anyUnassigned(records))
        states << StudentDiskTitles::unassignedText();
    for (const QString &state : qAsConst(states))
        statusWidth = qMax(statusWidth, tableFont.horizontalAdvance(state) + 10);
    tableView->setColumnWidth(4, statusWidth);
    tableView->setColumnWidth(5, columnMinimum(5, 60));
    tableView->setColumnWidth(6, qMax(columnMinimum(6, 0), deleteDelegate->trashWidth() + 4));
    tableView->setColumnWidth(7, columnMinimum(7, 90));
    resetRows();
    tableView->scrollToTop();
    // The range changes when rows are hidden or shown and the scroll bar may come or go, which
    // alters the width left for the title column.
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &StudentDocIndex::slot_vsbRangeChanged);
    slot_vsbRangeChanged();
    QTimer::singleShot(50, this, &StudentDocIndex::slot_step);
    // Queued so that the requested title is handled after the show event has returned.
    if (!pendingTitleKey.isEmpty())
        QMetaObject::invokeMethod(this, "slot_doTitle", Qt::QueuedConnection);
}

void StudentDocIndex::slot_messageClose()
{
    // The flags were set by showEvent before it queued this slot. The message returns first, then
    // the close is queued, so the host does not go while its child is still in this method.
    if (closeMessageIsNetError)
        NetErrMsg::showText(closeMessage, this, false);
    else
        prompts::critical(this, tr("Chyba"), closeMessage);
    // The host's own window closes, never the main window that parents it.
    if (host && closeAfterMessage)
        QMetaObject::invokeMethod(host->window(), "close", Qt::QueuedConnection);
}

void StudentDocIndex::slot_vsbRangeChanged()
{
    if (!model)
        return;
    // Sums the widths beside column 1, which is the one being fitted and so is left out.
    int other = tableView->columnWidth(0) + tableView->columnWidth(2) + tableView->columnWidth(3);
    // The columns 4 to 7 count while column 4 is shown.
    if (!tableView->isColumnHidden(4))
        other += tableView->columnWidth(4) + tableView->columnWidth(5) + tableView->columnWidth(6)
                 + tableView->columnWidth(7);
    fitTitleColumn(tableView, other);
}

// Escape is kept from the dialog's own handling while the window is in use, because leaving has to
// pass the close guard. Once closing is under way the key goes to the base class.
void StudentDocIndex::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (isClosing()) {
            CommonDocIndex::keyPressEvent(event);
            return;
        }
        event->accept();
        // The host gives up what the library awaits before it asks.
        if (auto *frame = qobject_cast<LibraryHostDialog *>(host)) {
            frame->closeByEscape();
            return;
        }
        // The guard has asked its question: the host closes without asking again.
        if (closeGuard(this) && host)
            host->reject();
        return;
    }
    CommonDocIndex::keyPressEvent(event);
}

// Hidden rows and cell buttons belong to table positions, not to records, so after a new order the
// filter has to run again before the view is told that everything changed.
void StudentDocIndex::sort()
{
    sortRecords();
    applyFilter();
    if (model)
        CommonDocIndexModel::allChanged(model);
}

void StudentDocIndex::iconDownloaded(int)
{
    // The download names the position its title had when it was asked for,
    // which a sort may have changed since: every server icon that came and is
    // not shown yet is shown.
    for (int i = 0; i < records.size(); ++i) {
        StudentDocIndexData *record = recordAt(i);
        // An icon already shown is left alone, so a server icon never replaces the title's own one
        // here.
        if (record->icon.isNull() && !record->serverIcon.isNull())
            setTitleIcon(record, record->serverIcon);
    }
}

void StudentDocIndex::rowShown(int row)
{
    // Records sit on even table rows and separators on odd ones: row 6 is record 3, row 7 is none.
    // For a title on disk the server is asked only after the local icon has been looked up without
    // success.
    StudentDocIndexData *record = row % 2 ? nullptr : recordAt(row / 2);
    if (record && record->icon.isNull() && (record->infoState == -1 || record->iconLookedUp))
        requestServerIcon(record);
}

void StudentDocIndex::on_butDetails_clicked()
{
    if (isClosing())
        return;
    butDetails->hide();
    // Columns 4 to 7 are shown together, as slot_vsbRangeChanged judges all four by column 4
    // alone.
    for (int c = 4; c <= 7; ++c)
        tableView->setColumnHidden(c, false);
    slot_vsbRangeChanged();
}

void StudentDocIndex::on_butSearch_clicked()
{
    if (isClosing())
        return;
    searchText = searchFilter->text().trimmed();
    applyFilter();
}

void StudentDocIndex::getTitleListAgain2(bool)
{
    if (isClosing())
        return;
    // The list text handed to the constructor served the first request only; a repeated one passes
    // an empty string.
    threadData->addTitleListThread(new GetTitleListThread(threadData, this, true, false, QString()));
}

void StudentDocIndex::scheduleStep()
{
    // While a step is pending further calls do nothing, so a burst of changes leads to one step
    // after 50 ms.
    if (stepScheduled)
        return;
    stepScheduled = true;
    QTimer::singleShot(50, this, &StudentDocIndex::slot_step);
}

void StudentDocIndex::requestServerIcon(StudentDocIndexData *record)
{
    // Nothing is asked for twice: a download already made or an icon already received ends it
    // here. A record without a position is skipped too, since the download is given one.
    if (record->iconDownload || !record->serverIcon.isNull() || record->rows.isEmpty())
        return;
    // The icon lies beside the title: key x/t.zip gives x/index.png. The download receives the
    // address of serverIcon, so the record has to stay where it is in memory.
    record->iconDownload =
        new TitleCatalogIconDownload(this, &record->serverIcon, QFileInfo(record->key).path() + QStringLiteral("/index.png"),
                                     QSize(128, 64), record->rows.first(), &iconStop);
}

// Record i occupies row 2i, and row 2i-1 above it is the line that parts it from the one before. A
// line is shown only if a visible record precedes it. With records 0 to 2 and record 1 filtered
// out, rows 0, 3 and 4 show; with record 0 out as well, only row 4 does.
void StudentDocIndex::applyFilter()
{
    if (!model)
        return;
    // While this is set refreshDownloadButton does not update the catalogue for each row; one call
    // after the loop does it for all.
    rebuilding = true;
    bool anyVisible = false;
    for (int i = 0; i < records.size(); ++i) {
        StudentDocIndexData *record = recordAt(i);
        if (record->matches(searchText)) {
            tableView->setRowHidden(2 * i, false);
            if (i > 0)
                tableView->setRowHidden(2 * i - 1, !anyVisible);
            anyVisible = true;
            refreshUpdateButton(record);
            refreshDownloadButton(record);
        } else {
            tableView->setRowHidden(2 * i, true);
            if (i > 0)
                tableView->setRowHidden(2 * i - 1, true);
        }
    }
    if (anyVisible) {
        scheduleStep();
        TitleCatalog::updateRows();
    }
    rebuilding = false;
}

void StudentDocIndex::resetRows()
{
    if (!model)
        return;
    const int rowCount = model->rowCount();
    if (rowCount > 0)
        tableView->setCurrentIndex(model->index(rowCount - 1, 0));
    for (int row = 0; row < rowCount; ++row) {
        tableView->setRowHeight(row, row % 2 ? 5 : 65);
        tableView->setRowHidden(row, true);
    }
    applyFilter();
}

// Compares the key exactly, case included, and gives null when no record has it.
StudentDocIndexData *StudentDocIndex::findByKey(const QString &key) const
{
    for (CommonDocIndexData *record : records) {
        auto *student = static_cast<StudentDocIndexData *>(record);
        if (student->key == key)
            return student;
    }
    return nullptr;
}

// Shows the given icon, or the server's if it is null. It is scaled to fit 128x64: a 256x256
// picture becomes 64x64 and needs a column of 70. The column only grows; when it does, the whole
// column is announced, otherwise just this record's cells. Before the model exists the icon is
// kept unscaled.
void StudentDocIndex::setTitleIcon(StudentDocIndexData *record, const QPixmap &pixmap)
{
    record->icon = pixmap.isNull() ? record->serverIcon : pixmap;
    if (!model)
        return;
    if (!record->icon.isNull()) {
        record->icon = record->icon.scaled(128, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (tableView->columnWidth(0) < record->icon.width() + 6) {
            tableView->setColumnWidth(0, record->icon.width() + 6);
            slot_vsbRangeChanged();
            CommonDocIndexModel::columnChanged(model, 0);
            return;
        }
    }
    CommonDocIndexModel::cellsChanged(model, record->rows, 0);
}

void StudentDocIndex::resetTitleIcon(StudentDocIndexData *record)
{
    // Clearing the mark lets the title's own icon be looked up anew; until then the server's icon
    // stands in.
    record->iconLookedUp = false;
    setTitleIcon(record, record->serverIcon);
}

// Puts a new button into a cell and returns it; the view owns it and drops the widget that was
// there. The column is widened if the button needs it, and the scroll position is put back because
// these changes can move it.
QPushButton *StudentDocIndex::setButtonCell(int row, int column, const QString &text, const char *slot,
                                            int position)
{
    const int h = tableView->horizontalScrollBar()->value();
    const int v = tableView->verticalScrollBar()->value();
    auto *button = new QPushButton(text);
    // The position the button was made for; refreshDownloadButton compares it to see whether the
    // button still fits.
    button->setProperty("i", position);
    connect(button, SIGNAL(clicked()), this, slot, Qt::QueuedConnection);
    tableView->setIndexWidget(model->index(row, column), new CenterWidget(button, false));
    const int width = button->sizeHint().width();
    if (tableView->columnWidth(column) < width) {
        tableView->setColumnWidth(column, width);
        slot_vsbRangeChanged();
    }
    tableView->horizontalScrollBar()->setValue(h);
    tableView->verticalScrollBar()->setValue(v);
    return button;
}

void StudentDocIndex::refreshUpdateButton(StudentDocIndexData *record)
{
    if (!model || record->rows.isEmpty())
        return;
    const int row = 2 * record->rows.first();
    const QModelIndex cell = model->index(row, 4);
    // The update button exists exactly while the state is 0x200. An existing one is kept, and in
    // any other state it is removed.
    if (record->updateState == 0x200) {
        if (!tableView->indexWidget(cell))
            setButtonCell(row, 4, QStringLiteral("   ") + tr("Aktualizovat") + QStringLiteral("   "),
                          SLOT(slot_rowButAct_clicked()), record->rows.first());
    } else if (tableView->indexWidget(cell)) {
        const int h = tableView->horizontalScrollBar()->value();
        const int v = tableView->verticalScrollBar()->value();
        tableView->setIndexWidget(cell, nullptr);
        tableView->horizontalScrollBar()->setValue(h);
        tableView->verticalScrollBar()->setValue(v);
    }
}

// Gives the download of a title on disk that ended with something missing, otherwise null.
// Downloads are looked up by the folder name in lower case. The caller must not delete the result.
const TitleCatalogTitleDownload *StudentDocIndex::incompleteDownload(const StudentDocIndexData *record)
{
    if (record->infoState == -1)
        return nullptr;
    const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
    return download && download->endedIncomplete() ? download : nullptr;
}

// Returns true only if a new button was set. An unchanged one is kept, and refreshDownloadStates
// uses the result to tell which rows changed.
bool StudentDocIndex::refreshDownloadButton(StudentDocIndexData *record)
{
    if (!model || record->rows.isEmpty())
        return false;
    const int row = 2 * record->rows.first();
    QString text;
    QString toolTip;
    if (record->infoState == -1) {
        text = record->originCode == QLatin1String("DB") ? tr("Otevřít") : tr("Stáhnout");
    } else if (const TitleCatalogTitleDownload *download = incompleteDownload(record)) {
        // What is missing is named on the button; a click tries again.
        text = tr("Chyba stahování, zkusit znovu");
        download->downloadState(&toolTip);
    } else {
        text = tr("Volby");
    }
    text = QStringLiteral("   ") + text + QStringLiteral("   ");
    if (auto *cell = qobject_cast<CenterWidget *>(tableView->indexWidget(model->index(row, 5)))) {
        auto *button = qobject_cast<QPushButton *>(cell->widget());
        if (button && button->text() == text && button->toolTip() == toolTip
            && button->property("i").toInt() == record->rows.first())
            return false;
    }
    setButtonCell(row, 5, text, SLOT(slot_rowButDownload_clicked()), record->rows.first())->setToolTip(toolTip);
    // An open catalogue shows the same install state.
    if (!rebuilding)
        TitleCatalog::updateRows();
    return true;
}

// Usable without a window at hand, and does nothing if there is none, if it is closing or if its
// table is not built yet.
void StudentDocIndex::refreshDownloadStates()
{
    StudentDocIndex *window = current;
    if (!window || window->isClosing() || !window->model)
        return;
    bool changed = false;
    for (int i = 0; i < window->records.size(); ++i) {
        StudentDocIndexData *record = window->recordAt(i);
        // A row whose download state changed has its status decided anew.
        if (window->refreshDownloadButton(record) && record->infoState == 0 && record->updateState >= 0x100) {
            // Back to 0 from any state of 0x100 or more, 0x200 included; the check below then runs
            // once for all rows, not once per row.
            record->updateState = 0;
            changed = true;
        }
    }
    if (changed)
        window->checkNewVersions();
}

// The second queued call lets events already posted be handled before the file is opened.
void StudentDocIndex::slot_finish1()
{
    QMetaObject::invokeMethod(this, "slot_finish2", Qt::QueuedConnection);
}

// Last step of opening a title. On success the closing flag is set before the host is accepted; on
// failure the window stays and the row can be used again.
void StudentDocIndex::slot_finish2()
{
    auto *record = static_cast<StudentDocIndexData *>(openingRecord);
    if (!record)
        return;
    QString path = record->filePath();
    // The title open for writing is only shown again; any other open,
    // that title's read-only one among them, asks the file afresh.
    if (titlecontext::isOpenForWriting(path)) {
        threadData->closing = true;
        openTitle->showActPage();
        if (host)
            host->accept();
        return;
    }
    bool closed = false;
    // A negative openPage means no page was asked for and passes 0 and 0; page 0 passes 0 and 1,
    // page 3 passes 3 and 1, so an explicit first page can be told from none.
    if (mainWindow->openTitleFile(path, &closed, openPage < 0 ? 0 : openPage, openPage < 0 ? 0 : 1)) {
        threadData->closing = true;
        if (host)
            host->accept();
        return;
    }
    opening = false;
    openingRecord = nullptr;
    // The row's text goes back to the title's description, and only column 1 needs repainting for
    // it.
    record->setInfoText(record->description);
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 1);
}

} // namespace vq

#include "moc_StudentDocIndex.cpp"
