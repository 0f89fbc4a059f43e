// The teacher library window: form, construction, show and resize, search,
// sort, the title-list reloads and the step timer.
#include "titles/ShowDocIndex.h"
#include "ui_ShowDocIndex.h"

#include "app/FloatKeyboard.h"
#include "app/InstallOptions.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "interchange/TitleUpgrade.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexData.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/GetTitleListThread.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/ShowDocIndexSID1.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexSID3.h"
#include "titles/ShowDocIndexSID4.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/TitleIcon.h"
#include "titles/TitleUpdateDownload.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vq {

// The static calls at the end of the file reach the window through this pointer. It is set once
// the table is built, and the destructor clears it if it still names this window.
ShowDocIndex *ShowDocIndex::current = nullptr;

ShowDocIndex::ShowDocIndex(bool startFlag_, QDialog *host_, const QString &titleListText,
                           const QString &pendingDownloadCode_)
    : CommonDocIndex(startFlag_, host_)
    , ui(new Ui::ShowDocIndex)
    , listText(titleListText)
    , pendingDownloadCode(pendingDownloadCode_)
{
    // The open title, its page, the documents folder and the home mode are noted before anything
    // in the window can change them.
    if (openTitle) {
        rememberedFile = openTitle->fileName();
        rememberedPageId = openTitle->activePageId();
    }
    rememberedFolder = titlecontext::docFolder();
    rememberedHomeMode = titlecontext::homeMode;
    statusCellButton.clear();

    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, true);
    // The focus goes to the search field so that typed keys land there.
    connect(ui->keybButton, &QToolButton::clicked, ui->searchFilter, [this](bool) { ui->searchFilter->setFocus(); });
    // Queued, so the host's slot runs after the click has been handled.
    if (host)
        connect(ui->butTitleCatalog, SIGNAL(clicked(bool)), host, SLOT(slot_execTitleCatalog()),
                Qt::QueuedConnection);
    ui->labelFAQ1->installEventFilter(this);
    ui->labelFAQ2->installEventFilter(this);
    ui->butActAll->hide();
    setUpTouchSizes();

    // Group 0 holds the installed titles. slot_step takes it without a check, so it must exist
    // before the first step.
    threadData->groups.append(new QList<CommonDocIndexData *>);
    scanDocuments();

    setUpTable();
    relist();
    current = this;

    // The first load passes on the list text given to the constructor; reloads pass an empty one.
    threadData->addTitleListThread(new GetTitleListThread(threadData, this, false, false, listText));
    view->setItemDelegateForColumn(6, deleteDelegate);
    setWindowTitle(tr("Moje tituly"));
    ui->label->setText(tr("Moje tituly"));
    if (MainWindow::isDemoAccount())
        ui->butTitleCatalog->hide();
    else if (!mainWindow->programIsCurrent() && !MainWindow::newestBuild().isEmpty())
        ui->butTitleCatalog->setToolTip(
            tr("Katalog je přístupný pro VQ build %1 a novější").arg(MainWindow::newestBuild()));
    // Starts the chain of background steps; each job then arms the next one.
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

// The order matters: the stop flags go up first, the engines go next, then the locks are passed,
// and only then do the table and the records go.
ShowDocIndex::~ShowDocIndex()
{
    iconStop = 1;
    threadData->closing = true;
    if (current == this)
        current = nullptr;
    // An upgrade cut short leaves the title as it was saved before it.
    if (upgradeEngine) {
        delete upgradeEngine;
        upgradeEngine = nullptr;
        if (openTitle)
            openTitle->discardChanges();
    }
    delete upgradeDownload;
    upgradeDownload = nullptr;
    // A worker inside either critical section finishes it before anything
    // it reads goes.
    threadData->groupsMutex.lock();
    threadData->groupsMutex.unlock();
    threadData->listMutex.lock();
    threadData->listMutex.unlock();
    // The view lets go of the model before the model is deleted.
    view->setModel(nullptr);
    delete downloadDelegate;
    delete model;
    model = nullptr;
    delete view;
    view = nullptr;
    // The row list is emptied without deleting anything; the objects go with their groups and the
    // workbook list in the next call.
    records.clear();
    removeRecordsAndWorkbooks();
    delete ui;
}

// Deletes the records but keeps the list objects in groups, so group 0 can be filled again.
void ShowDocIndex::removeRecordsAndWorkbooks()
{
    for (QList<CommonDocIndexData *> *group : qAsConst(threadData->groups)) {
        qDeleteAll(*group);
        group->clear();
    }
    qDeleteAll(workbookList);
    workbookList.clear();
}

// Sizes follow the tablet tools size when that option is on. A size of 44 gives half 22, button
// font 20px, search field height 27, help font 18px and an info icon of 22; without the option
// only the icon is scaled, to 21.
void ShowDocIndex::setUpTouchSizes()
{
    int iconSize = 21;
    if (prefs.flag(PrefFlag::tabletOpt)) {
        const int tools = prefs.tabletToolsSize;
        const int half = tools / 2;
        buttonStyle = QStringLiteral("font-size:%1px;").arg(tools / 2.2, 0, 'g', 6);
        const QString style = QStringLiteral("font-size:") + QString::number(half) + QStringLiteral("px");
        ui->butTitleCatalog->setStyleSheet(style);
        ui->butSearch->setStyleSheet(style);
        ui->searchFilter->setFixedHeight(int(half * 1.25));
        QFont font = ui->labelFAQ2->font();
        font.setPixelSize(int(std::lround(half * 0.8)));
        ui->labelFAQ2->setFont(font);
        iconSize = half;
    }
    ui->labelFAQ1->setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/info.png"))
                                 .scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ShowDocIndex::setUpTable()
{
    // The view, the model and the download delegate all hold the address of records, so that list
    // must outlive them.
    view = new ShowDocIndexTV(&records, &threadData->closing, this);
    columns[0].setColumn(QString(), false, true);
    columns[1].setColumn(tr("Název"), true, true);
    columns[2].setColumn(tr("Roč."), true, true);
    columns[3].setColumn(tr("Předmět"), true, true);
    columns[4].setColumn(tr("Stav"), true, true);
    columns[5].setColumn(tr("Stahování"), false, true);
    columns[6].setColumn(QString(), false, true);
    header = new CommonDocIndexHeader(view, columns, 7, 0x1324);
    ui->centralLayout->addWidget(header);
    ui->centralLayout->addWidget(view);
    connect(header, &CommonDocIndexHeader::compareOrdChanged, this, &ShowDocIndex::sort);
    connect(view, &QTableView::clicked, this, &ShowDocIndex::slot_tableView_clicked);
    connect(view, &QTableView::doubleClicked, this, &ShowDocIndex::slot_tableView_doubleClicked);
    // The header is a separate widget, so it has to be repainted when the table scrolls sideways.
    // The cast picks the update overload without arguments.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, header,
            static_cast<void (QWidget::*)()>(&QWidget::update));
    model = new ShowDocIndexModel(&records);
    downloadDelegate = new ShowDocIndexSID3(&records);
    statusDelegate->setView(view, this);
    view->setModel(model);
    view->setItemDelegateForColumn(0, iconDelegate);
    view->setItemDelegateForColumn(1, infoDelegate);
    view->setItemDelegateForColumn(4, statusDelegate);
    view->setItemDelegateForColumn(5, downloadDelegate);
    // The model's eighth column belongs to the student table.
    view->setColumnHidden(7, true);
}

// A column is never narrower than its title; before the header exists, the given minimum alone
// counts.
int ShowDocIndex::columnMinimum(int column, int minimum) const
{
    return qMax(minimum, header ? header->titleLabelWidth(column) : 0);
}

void ShowDocIndex::showEvent(QShowEvent *event)
{
    CommonDocIndex::showEvent(event);
    view->setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));
    const int h = ui->butSearch->height();
    const QSize icon = ui->keybButton->iconSize();
    // Grows the icon by the difference between the two buttons. With h 40, a 32 by 32 button and a
    // 24 by 24 icon, the new icon is 44 wide (24 + 8 + 12) and 32 high.
    ui->keybButton->setIconSize(QSize(icon.width() + h - ui->keybButton->width() + 2 * int(std::lround(h * 0.15)),
                                      icon.height() + h - ui->keybButton->height()));
    // Indexed by column number; the loop starts at 2, so the first two entries are not read.
    const int minimum[7] = {0, 0, 40, 100, 70, 140, deleteDelegate->trashWidth() + 4};
    for (int c = 2; c <= 6; ++c) {
        if (!view->isColumnHidden(c))
            view->setColumnWidth(c, columnMinimum(c, minimum[c]));
    }
    // infoState 1 marks a record whose info is still to be read.
    auto unread = [](const CommonDocIndexData *record) { return record->infoState == 1 && !record->infoLabel; };
    if (std::any_of(records.cbegin(), records.cend(), unread)) {
        parseTitleList(true);
        bool anyRead = false;
        for (CommonDocIndexData *record : qAsConst(records)) {
            if (!unread(record))
                continue;
            record->infoState = record->refreshInfo();
            record->publishedText.clear();
            if (record->infoState == 0) {
                anyRead = true;
                bool recordsChanged = false;
                bool rowsChanged = false;
                attachWorkbooks(static_cast<ShowDocIndexData *>(record), recordsChanged, rowsChanged);
            }
        }
        // Names may have changed with the info just read, so the order is renewed before the rows
        // are built.
        if (anyRead)
            sortRecords();
    }
    // Runs on the first show only. Until rowsReady is set, sort and the step jobs leave the
    // table's rows alone.
    if (!rowsReady) {
        rowsReady = true;
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowDocIndex::slot_vsbRangeChanged,
                Qt::UniqueConnection);
        rebuildRows();
        // Titles read before the window was shown are checked now.
        checkUpdates(false);
    }
    // A pending download waits until the title list has been parsed, and is queued so that the
    // show event finishes first.
    if (!pendingDownloadCode.isEmpty() && listParsed)
        QMetaObject::invokeMethod(this, "slot_downloadClicked", Qt::QueuedConnection);
}

void ShowDocIndex::slot_vsbRangeChanged()
{
    // Adds up every visible column but the title column, which is fitted to what remains.
    int other = view->columnWidth(0);
    for (int c = 2; c <= 6; ++c) {
        if (!view->isColumnHidden(c))
            other += view->columnWidth(c);
    }
    fitTitleColumn(view, other);
}

bool ShowDocIndex::eventFilter(QObject *watched, QEvent *event)
{
    // A press on either help label opens the support page, and the event still goes on to the base
    // class.
    if (event->type() == QEvent::MouseButtonPress && (watched == ui->labelFAQ1 || watched == ui->labelFAQ2))
        openSupportPage();
    return CommonDocIndex::eventFilter(watched, event);
}

void ShowDocIndex::on_butSearch_clicked()
{
    if (isClosing())
        return;
    searchText = ui->searchFilter->text().trimmed();
    applyFilter();
}

// Record i sits in row 2 * i, and the row before it belongs to it as well: record 3 uses rows 6
// and 5, record 0 only row 0. Both are shown or hidden together.
void ShowDocIndex::applyFilter()
{
    bool anyShown = false;
    for (int i = records.size() - 1; i >= 0; --i) {
        const bool pass = records.at(i)->matches(searchText);
        const int row = 2 * i;
        if (pass) {
            if (view->isRowHidden(row)) {
                view->setRowHidden(row, false);
                anyShown = true;
            }
            if (i > 0 && view->isRowHidden(row - 1)) {
                view->setRowHidden(row - 1, false);
                anyShown = true;
            }
        } else {
            view->setRowHidden(row, true);
            if (i > 0)
                view->setRowHidden(row - 1, true);
        }
    }
    // Icons are fetched only for records that match the search, so rows that have just appeared
    // may still need one.
    if (anyShown)
        scheduleStep();
}

void ShowDocIndex::sort()
{
    sortRecords();
    // Before the rows exist, ordering the records is enough; the first show builds the rows from
    // them.
    if (!rowsReady)
        return;
    CommonDocIndexModel::allChanged(model);
    rebuildRows();
}

void ShowDocIndex::getTitleListAgain(bool extraFlag)
{
    if (isClosing())
        return;
    // Queued, so the reload starts from the event loop; the slot tests for closing again because
    // that may begin in between.
    QMetaObject::invokeMethod(this, "getTitleListAgain2", Qt::QueuedConnection, Q_ARG(bool, extraFlag));
}

void ShowDocIndex::getTitleListAgain2(bool extraFlag)
{
    if (isClosing())
        return;
    threadData->addTitleListThread(new GetTitleListThread(threadData, this, true, extraFlag, QString()));
}

void ShowDocIndex::scheduleStep()
{
    // The flag stays set while the chain of steps runs, so a further request does not start a
    // second chain beside it.
    if (stepScheduled)
        return;
    stepScheduled = true;
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

// updateHold is 0 when free and 1 when held; releaseUpdateHold reads 2 as held with a step asked
// for meanwhile. A hold already in force is left as it is, so a noted request is not lost.
void ShowDocIndex::holdUpdateSteps()
{
    if (updateHold == 0)
        updateHold = 1;
}

void ShowDocIndex::releaseUpdateHold()
{
    const bool asked = updateHold == 2;
    // Cleared before the postponed step runs, so that step no longer finds the hold.
    updateHold = 0;
    if (asked)
        nextUpdateStep();
}

// A record hidden by the search does not ask for an icon until it matches again.
bool ShowDocIndex::needsIcon(const ShowDocIndexData *record) const
{
    return record->icon.isNull() && !record->iconDownload && record->updateState != 0x100000
           && record->matches(searchText);
}

// Follows the order of records, so icons fill in the order in which the titles are listed.
ShowDocIndexData *ShowDocIndex::nextIconJob() const
{
    for (CommonDocIndexData *record : qAsConst(records)) {
        auto *teacher = static_cast<ShowDocIndexData *>(record);
        if (needsIcon(teacher))
            return teacher;
    }
    return nullptr;
}

// Does at most one job per call, so the window stays responsive. Installed titles come first, info
// before icon for each, then icons of the other listed records, and last the info of workbooks.
// The job arms the next call itself.
void ShowDocIndex::slot_step()
{
    if (isClosing())
        return;
    // While a title is being opened no job runs; the step tries again 50 ms later.
    if (opening) {
        QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
        return;
    }
    const QList<CommonDocIndexData *> &installed = *threadData->groups.at(0);
    for (CommonDocIndexData *record : installed) {
        auto *title = static_cast<ShowDocIndexData *>(record);
        if (title->infoState == 1) {
            runInfoJob(title, false);
            // Leaving at once matters: the job may relist the records, and the loop must not go on
            // over changed lists.
            return;
        }
        if (needsIcon(title)) {
            runIconJob(title);
            return;
        }
    }
    if (ShowDocIndexData *record = nextIconJob()) {
        runIconJob(record);
        return;
    }
    for (CommonDocIndexData *title : installed) {
        for (CommonDocIndexData *workbook : qAsConst(title->workbooks)) {
            if (workbook->infoState == 1) {
                runInfoJob(static_cast<ShowDocIndexData *>(workbook), true);
                return;
            }
        }
    }
    // Reached only when no job is left; from here scheduleStep can start a new chain.
    stepScheduled = false;
}

void ShowDocIndex::makeRoomForIcon(ShowDocIndexData *record, int iconWidth)
{
    const int width = iconColumnWidth(iconWidth);
    // The icon column only grows. When it does, the title column is fitted again and the whole
    // column is redrawn; otherwise the record's own cells are enough.
    if (view->columnWidth(0) < width) {
        view->setColumnWidth(0, width);
        slot_vsbRangeChanged();
        CommonDocIndexModel::columnChanged(model, 0);
    } else {
        CommonDocIndexModel::cellsChanged(model, record->rows, 0);
    }
}

void ShowDocIndex::runIconJob(ShowDocIndexData *record)
{
    // Without local candidates the icon has to be downloaded. No local image work was done, so the
    // next step follows without a pause.
    if (record->iconCandidates.isEmpty()) {
        startIconDownload(record, 0);
        QTimer::singleShot(0, this, &ShowDocIndex::slot_step);
        return;
    }
    QImage image;
    QString name;
    pickTitleIcon(image, name, record->dir, record->iconCandidates);
    // The picture is fitted into 128 by 64 with its proportions kept: 256 by 256 becomes 64 by 64.
    if (!image.isNull())
        record->icon = QPixmap::fromImage(image.scaled(128, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Candidates are tried once; if none gave a picture, the download takes over.
    record->iconCandidates.clear();
    if (record->icon.isNull())
        startIconDownload(record, 0);
    else if (rowsReady)
        makeRoomForIcon(record, record->icon.width());
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

void ShowDocIndex::runInfoJob(ShowDocIndexData *record, bool workbook)
{
    // The old texts are kept to tell whether the order of the titles may have changed.
    const QString oldName = record->name;
    const QString oldInfo = record->infoText;
    const int result = record->refreshInfo();
    record->publishedText.clear();
    // slot_step picks records in state 1, so any other result keeps this one from being read again
    // at the next step.
    record->infoState = result;
    bool relisted = false;
    bool sorted = false;
    bool rowsChanged = false;
    if (result == 0 && !workbook) {
        bool recordsChanged = false;
        attachWorkbooks(record, recordsChanged, rowsChanged);
        // Attached workbooks can change the set of records, which needs a full relist; the
        // separate sort below is then skipped.
        if (recordsChanged) {
            relist();
            relisted = true;
        }
    }
    if (!relisted && (record->name != oldName || record->infoText != oldInfo)) {
        sort();
        sorted = true;
    }
    if (rowsReady) {
        // Neither a relist nor a sort took place, so the changed cells are updated one by one. New
        // workbook rows need a rebuild; otherwise the filter is applied again, as the new info may
        // match the search differently.
        if (!relisted && !sorted) {
            CommonDocIndexModel::cellsChanged(model, record->rows, 1);
            CommonDocIndexModel::cellsChanged(model, record->rows, 5);
            if (rowsChanged)
                rebuildRows();
            else
                applyFilter();
        }
        // Before the first show this is left out, and showEvent makes the check instead.
        checkUpdates(false);
    }
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

void ShowDocIndex::showOutdatedProgram()
{
    // With the newest build known, the update can be offered; otherwise the user is told that the
    // build number could not be found out.
    if (!MainWindow::newestBuild().isEmpty()) {
        mainWindow->offerProgramUpdate(prompts::dialogParent(), 0);
        return;
    }
    prompts::warning(prompts::dialogParent(), tr("Neaktuální Folvex"),
                        tr("Nepodařilo se zjistit číslo aktuálního buildu.\n"
                           "Stahování titulu je možné pouze s aktuálním Folvex."),
                        QMessageBox::Ok, QMessageBox::NoButton);
}

bool ShowDocIndex::mayClose()
{
    // Closing is refused while updates are queued, or while updating all still waits for its check
    // to finish.
    if (!updateQueue.isEmpty() || (updateAll && !checkDone))
        return false;
    return CommonDocIndex::mayClose();
}

// Returns null for a group or index out of range, so a position that has gone stale after a reload
// does not read past a list.
ShowDocIndexData *ShowDocIndex::groupRecord(int group, int index) const
{
    if (group < 0 || group >= threadData->groups.size())
        return nullptr;
    const QList<CommonDocIndexData *> &list = *threadData->groups.at(group);
    if (index < 0 || index >= list.size())
        return nullptr;
    return static_cast<ShowDocIndexData *>(list.at(index));
}

// --- the static calls of the downloads

bool ShowDocIndex::refreshActionColumn()
{
    // Returns false when there is no window or no table to refresh, as the static calls below do
    // for their own conditions.
    if (!current || !current->model)
        return false;
    CommonDocIndexModel::columnChanged(current->model, 5);
    return true;
}

bool ShowDocIndex::rebuildRowsIfReady()
{
    // Also refuses before the first show has built the rows and while the window is closing.
    if (!current || !current->rowsReady || current->isClosing())
        return false;
    current->rebuildRows();
    return true;
}

bool ShowDocIndex::libraryLive()
{
    return current && !current->isClosing();
}

} // namespace vq

#include "moc_ShowDocIndex.cpp"
