// The teacher library's rows: their widgets, the icons from the server, the
// catalogue entries, the guards before an uninstall, the update download's
// start and its pause button, and the rebuild of the record list.
#include "titles/ShowDocIndex.h"

#include "app/Prompts.h"
#include "templates/common/CenterWidget.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexDataV.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexSID3.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/TitleCatalogIconDownload.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleUpdateDownload.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>

namespace vq {

namespace {

const int uninstalledRowState = 0x100000;

QPushButton *rowButtonOf(QAbstractItemView *view, const QModelIndex &cell)
{
    auto *holder = qobject_cast<CenterWidget *>(view->indexWidget(cell));
    return holder ? qobject_cast<QPushButton *>(holder->widget()) : nullptr;
}

// Fixes the button to its text's width; the column's width grows to hold it.
void fitRowButton(QPushButton *button, int &columnWidth)
{
    const int width = button->sizeHint().width();
    button->setMinimumWidth(width);
    button->setMaximumWidth(width);
    columnWidth = qMax(columnWidth, width + 8);
}

} // namespace

int ShowDocIndex::iconColumnWidth(int iconWidth)
{
    return iconWidth == 0 ? 0 : iconWidth + 6;
}

void ShowDocIndex::rebuildRows()
{
    const int scrollValue = view->verticalScrollBar()->value();
    const int n = records.size();
    int widestIcon = 0;
    if (n > 0) {
        int actionWidth = view->columnWidth(5);
        for (int i = 0; i < n; ++i) {
            auto *record = static_cast<ShowDocIndexData *>(records.at(i));
            view->setRowHeight(2 * i, 65);
            view->setRowHeight(2 * i + 1, 5);
            view->setRowHidden(2 * i, true);
            view->setRowHidden(2 * i + 1, true);
            view->setIndexWidget(model->index(2 * i, 4), nullptr);
            if (!record->icon.isNull())
                widestIcon = qMax(widestIcon, record->icon.width());
            QString text;
            QString toolTip;
            if (record->updateState != uninstalledRowState && record->scanIndex >= 0) {
                if (const TitleCatalogTitleDownload *download =
                        TitleCatalogTitleDownload::find(record->folder.toLower())) {
                    const int state = download->downloadState(&toolTip);
                    if (state & TitleCatalogTitleDownload::Failed)
                        text = tr("Chyba stahování, zkusit znovu");
                    else if (state == 0)
                        text = QStringLiteral("   ") + tr("Volby") + QStringLiteral("   ");
                } else if (record->catalogueEntry) {
                    text = QStringLiteral("   ") + (record->isOnline() ? tr("Otevřít") : tr("Stáhnout"))
                           + QStringLiteral("   ");
                } else {
                    text = QStringLiteral("   ") + tr("Volby") + QStringLiteral("   ");
                }
            }
            const QModelIndex cell = model->index(2 * i, 5);
            if (text.isEmpty()) {
                if (view->indexWidget(cell))
                    view->setIndexWidget(cell, nullptr);
                continue;
            }
            QPushButton *button = rowButtonOf(view, cell);
            if (button) {
                button->setStyleSheet(buttonStyle);
            } else {
                button = new QPushButton;
                button->setStyleSheet(buttonStyle);
                // Read at once: the button may go with a rebuild of the
                // rows before a queued call would run.
                connect(button, SIGNAL(clicked()), this, SLOT(slot_rowButDownload_clicked()));
                view->setIndexWidget(cell, new CenterWidget(button, false));
            }
            button->setProperty("i", record->groupIndex);
            button->setProperty("k", record->scanIndex);
            button->setToolTip(toolTip);
            button->setText(text);
            fitRowButton(button, actionWidth);
        }
        view->setColumnWidth(5, actionWidth);
        int updateWidth = view->columnWidth(4);
        for (CommonDocIndexData *title : qAsConst(*threadData->groups.at(0))) {
            if (title->rows.isEmpty() || !title->findByState(0x200, nullptr))
                continue;
            const QString text = title->updateState == 0x200
                                     ? QStringLiteral("   ") + tr("Aktualizovat") + QStringLiteral("   ")
                                     : QStringLiteral("  ") + tr("Aktualizovat PS") + QStringLiteral("  ");
            auto *button = new QPushButton(text);
            button->setProperty("i", static_cast<ShowDocIndexData *>(title)->scanIndex);
            connect(button, SIGNAL(clicked()), this, SLOT(slot_rowButAct_clicked()), Qt::QueuedConnection);
            view->setIndexWidget(model->index(2 * title->rows.first(), 4), new CenterWidget(button, false));
            fitRowButton(button, updateWidth);
        }
        view->setColumnWidth(4, updateWidth);
        applyFilter();
        view->setCurrentIndex(model->index(2 * n - 1, 0));
        CommonDocIndexModel::columnChanged(model, 5);
    }
    view->setColumnWidth(0, iconColumnWidth(widestIcon));
    slot_vsbRangeChanged();
    view->verticalScrollBar()->setValue(scrollValue);
}

void ShowDocIndex::iconDownloaded(int group)
{
    if (isClosing() || !rowsReady)
        return;
    QList<ShowDocIndexData *> arrived;
    if (group != 0) {
        if (ShowDocIndexData *entry = groupRecord(group, 0))
            arrived << entry;
    } else {
        // The call names no download: every installed title whose server
        // icon came is looked at, which is the same for those seen before.
        for (CommonDocIndexData *record : qAsConst(*threadData->groups.at(0))) {
            auto *title = static_cast<ShowDocIndexData *>(record);
            if (title->iconDownload && !title->iconDownload->isRunning())
                arrived << title;
        }
    }
    for (ShowDocIndexData *record : qAsConst(arrived)) {
        if (record->icon.isNull() || record->rows.isEmpty())
            continue;
        const int width = iconColumnWidth(record->icon.width());
        if (view->columnWidth(0) >= width) {
            CommonDocIndexModel::cellsChanged(model, record->rows, 0);
        } else {
            view->setColumnWidth(0, width);
            slot_vsbRangeChanged();
            CommonDocIndexModel::columnChanged(model, 0);
        }
    }
}

void ShowDocIndex::startIconDownload(ShowDocIndexData *record, int group)
{
    delete record->iconDownload;
    record->iconDownload = new TitleCatalogIconDownload(this, &record->icon, record->folder + QStringLiteral("/index.png"),
                                                        QSize(128, 64), group, &iconStop);
}

void ShowDocIndex::addCatalogueTitle(const QStringList &serverFields, const QString &fallbackName)
{
    const int group = threadData->groups.size();
    auto *entry = new ShowDocIndexDataV(serverFields, fallbackName, group);
    startIconDownload(entry, group);
    auto *list = new QList<CommonDocIndexData *>{entry};
    QMutexLocker lock(&threadData->groupsMutex);
    threadData->groups.append(list);
}

bool ShowDocIndex::canDeleteTitle(ShowDocIndexData *record)
{
    QString title;
    QString text;
    const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
    const int downloadState = download ? download->downloadState() : 0;
    auto updating = [](const CommonDocIndexData *r) { return (r->updateState & 0x1400) != 0; };
    if (download && downloadState != 0 && !(downloadState & TitleCatalogTitleDownload::Failed)) {
        title = tr("Probíhá stahování");
        text = tr("Titul nelze smazat, protože probíhá stahování jeho pracovního sešitu.");
    } else if (updating(record)) {
        title = tr("Probíhá aktualizace");
        text = tr("Titul nelze smazat, protože probíhá jeho aktualizace.");
    } else if (std::any_of(record->workbooks.cbegin(), record->workbooks.cend(), updating)) {
        title = tr("Probíhá aktualizace");
        text = tr("Titul nelze smazat, protože probíhá aktualizace jeho pracovního sešitu.");
    } else {
        return true;
    }
    prompts::warning(prompts::dialogParent(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

void ShowDocIndex::markRemoved(ShowDocIndexData *record)
{
    // The update checks read the record and its workbooks in their threads.
    QMutexLocker lock(&threadData->groupsMutex);
    record->updateState = uninstalledRowState;
    if (record->infoState == 1)
        record->infoState = -1;
    record->workbooks.clear();
}

bool ShowDocIndex::startUpdateDownload(ShowDocIndexData *record)
{
    // An update whose upgrade failed earlier in this run is applied again
    // without a new download.
    if (TitleUpdateDownload *kept = TitleUpdateDownload::takeKept(record->relativePath())) {
        delete record->updateDownload;
        record->updateDownload = kept;
        record->updateState = 0x1000;
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 4);
        return false;
    }
    auto *download = new TitleUpdateDownload(record->relativePath());
    bool started = download->state() != TitleUpdateDownload::Failed;
    if (started) {
        record->updateDownload = download;
        updateDownloadTitle = record;
        if (!record->progressBar) {
            record->progressBar = new QProgressBar;
            record->progressBar->setAlignment(Qt::AlignCenter);
        }
        record->progressBar->setMaximum(2147483647);
        record->progressBar->setValue(0);
        CommonDocIndexData::setDownloadFormat(record->progressBar, 0);
        connect(download, SIGNAL(chng()), this, SLOT(slot_titleUpdateDownload_chng()));
    } else {
        record->updateState = 0x800;
        record->setStatusText(QStringLiteral("<font color=\"red\">") + download->errorText()
                              + QStringLiteral("</font>"));
        delete download;
    }
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    return started;
}

bool ShowDocIndex::pressInStatusCell(CommonDocIndexData *record, const QPoint &position)
{
    if (!record || record != updateDownloadTitle || !record->updateDownload
        || !statusCellButton.contains(view, position))
        return false;
    record->updateDownload->togglePause();
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    return true;
}

void ShowDocIndex::paintProgressButton(QPainter *painter, QRect &rect, CommonDocIndexData *record)
{
    if (!record || record != updateDownloadTitle || !record->updateDownload)
        return;
    QPixmap icon = (record->updateDownload->state() & TitleUpdateDownload::Paused) ? ShowDocIndexSID3::playIcon()
                                                                                   : ShowDocIndexSID3::pauseIcon();
    const int left = statusCellButton.draw(painter, rect, rect.left(), rect.width(), icon);
    rect.setRight(rect.left() + left - 1);
}

void ShowDocIndex::buildCheckRequests(QHash<QString, QString> &query, const QList<CommonDocIndexData *> &list,
                                      bool &allAsked, const QList<ChkTitleUpdateThread *> &runningChecks)
{
    for (const CommonDocIndexData *record : list) {
        record->addUpdateQuery(query, allAsked, runningChecks);
        buildCheckRequests(query, record->workbooks, allAsked, runningChecks);
    }
}

void ShowDocIndex::applyCheckResults(const QHash<QString, QString> &answer, const QList<CommonDocIndexData *> &list)
{
    for (CommonDocIndexData *record : list) {
        record->applyUpdateAnswer(answer);
        applyCheckResults(answer, record->workbooks);
    }
}

void ShowDocIndex::relist()
{
    for (CommonDocIndexData *record : qAsConst(records))
        record->rows.clear();
    records.clear();
    auto listed = [](const CommonDocIndexData *record) {
        return record->updateState != uninstalledRowState || record->deleteSteps > 0;
    };
    for (const QList<CommonDocIndexData *> *group : qAsConst(threadData->groups)) {
        for (CommonDocIndexData *record : *group) {
            if (listed(record))
                records.append(record);
            for (CommonDocIndexData *workbook : qAsConst(record->workbooks)) {
                if (workbook->updateState >= 1024 && listed(workbook))
                    records.append(workbook);
            }
        }
    }
    int widths[8];
    bool hidden[8];
    for (int c = 0; c < 8; ++c) {
        widths[c] = view->columnWidth(c);
        hidden[c] = view->isColumnHidden(c);
    }
    QScrollBar *bar = view->verticalScrollBar();
    const int maximum = bar->maximum();
    const int value = bar->value();
    QItemSelectionModel *oldSelection = view->selectionModel();
    view->setModel(nullptr);
    QItemSelectionModel *emptySelection = view->selectionModel();
    view->setModel(model);
    // The view made a selection model for each model and keeps none of the
    // old ones.
    if (oldSelection && oldSelection != view->selectionModel())
        delete oldSelection;
    if (emptySelection && emptySelection != oldSelection && emptySelection != view->selectionModel())
        delete emptySelection;
    bar->setMaximum(maximum);
    bar->setValue(value);
    for (int c = 0; c < 8; ++c) {
        view->setColumnWidth(c, widths[c]);
        if (hidden[c])
            view->setColumnHidden(c, true);
    }
    emit model->layoutChanged();
    scheduleStep();
    sort();
}

} // namespace vq
