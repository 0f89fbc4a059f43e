/*
 * Holds what the title libraries share: the login their workers use, the record list and its sort,
 * the question asked before closing, and the teardown. Workers share threadData, so shutting down
 * means setting its closing flag, passing through its mutexes and then starting the holder as a
 * thread instead of deleting it. The quit path runs from closeGuard() through quitProgram() into
 * the destructor, which ends the process. Sorting reorders the record list in place and gives each
 * record its position as its row.
 */
#include "titles/CommonDocIndex.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "util/BalancedSortTree.h"
#include "mainwindow/MainWindow.h"
#include "titles/CommonDocIndexData.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/ShowDocIndexSID1.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexSID4.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleUpdateDownload.h"
#include "titledb/FileUser.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVector>

namespace vq {

namespace {

QString commonIndexTr(const char *text)
{
    return QCoreApplication::translate("vq::CommonDocIndex", text);
}

} // namespace

// homeMode is declared before documentsPath, so it is already set when the path is chosen. The
// delegates get the address of the record list, not a copy.
CommonDocIndex::CommonDocIndex(bool startFlag_, QDialog *host_)
    : QWidget(nullptr)
    , homeMode(prefs.flag(PrefFlag::createItemInHome))
    , documentsPath(homeMode ? titlecontext::homeDocumentsDir() : titlecontext::documentsDir() + QLatin1Char('/'))
    , mainWindow(MainWindow::instance())
    , startFlag(startFlag_)
    , host(host_)
    , threadData(new CommonDocIndexThreadData)
    , iconDelegate(new ShowDocIndexSID(&records))
    , infoDelegate(new ShowDocIndexSID1(&records))
    , statusDelegate(new ShowDocIndexSID2(&records))
    , deleteDelegate(new ShowDocIndexSID4(&records))
{
    threadData->credentials = currentUser();
    const FileUser user = mainWindow->currentUser();
    QString role = user.role;
    // An anonymous login, in any letter case, drops the role, so the server login below falls back
    // to the stored credentials.
    if (!user.login.isEmpty() && user.login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0)
        role.clear();
    if (role == QLatin1String("teacher") || role == QLatin1String("student")) {
        threadData->serverLogin = user.login;
        threadData->serverPassword = user.passwd;
    } else {
        threadData->serverLogin = threadData->credentials.name;
        threadData->serverPassword = threadData->credentials.password;
    }
}

CommonDocIndex::~CommonDocIndex()
{
    closingHandshake();
    delete iconDelegate;
    delete infoDelegate;
    delete statusDelegate;
    delete deleteDelegate;
    // quitProgram() sets this flag just before it deletes the window.
    if (exitOnDelete)
        mainWindow->exitProcess(0);
    // Deleted ahead of the QWidget base destructor, the header leaves its parent's child list and
    // is not deleted a second time. It may be null.
    delete header;
    // The holder waits for the remaining workers in its own thread and
    // deletes itself afterwards.
    threadData->start(QThread::InheritPriority);
}

void CommonDocIndex::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (rowsReady)
        slot_vsbRangeChanged();
}

void CommonDocIndex::fitTitleColumn(QTableView *view, int otherWidth)
{
    int width = view->contentsRect().width() - otherWidth;
    // A maximum other than 0 means there are rows to scroll to. With contents 800 wide, 300 for
    // the other columns and a bar of 17, the title gets 483, without the bar 500.
    if (view->verticalScrollBar()->maximum() != 0)
        width -= view->verticalScrollBar()->sizeHint().width();
    view->setColumnWidth(1, qMax(10, width));
    // The header takes its column positions from the view while painting, so a changed width shows
    // there only after a repaint. The header must exist by now.
    header->update();
}

void CommonDocIndex::closingHandshake()
{
    // The flag comes first: a worker that takes either mutex after it was given back here finds
    // closing already set.
    threadData->closing = true;
    threadData->groupsMutex.lock();
    threadData->groupsMutex.unlock();
    threadData->listMutex.lock();
    threadData->listMutex.unlock();
}

void CommonDocIndex::requestRecreate()
{
    threadData->closing = true;
    // The queued call runs from the event loop, so this window still exists when the function
    // returns to its caller.
    if (host)
        QMetaObject::invokeMethod(host, "slot_recreateSDI", Qt::QueuedConnection);
}

bool CommonDocIndex::isClosing() const
{
    return threadData->closing;
}

void CommonDocIndex::quitProgram()
{
    mainWindow->quitApplication(1);
    // The destructor reads the flag, so it is set before the delete. The object is gone
    // afterwards, and callers must not touch its members.
    exitOnDelete = true;
    delete this;
}

int CommonDocIndex::firstDeletingPosition() const
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i)->deleteSteps != 0)
            return i;
    }
    return -1;
}

bool CommonDocIndex::hasUpdateDownload() const
{
    for (const CommonDocIndexData *record : records) {
        if (record->updateDownload)
            return true;
    }
    return false;
}

bool CommonDocIndex::mayClose()
{
    return !hasUpdateDownload();
}

bool CommonDocIndex::closeGuard(QWidget *parent)
{
    if (MainWindow::isInWorkFolder()) {
        // Downloads stand still while the question is open; any answer but Yes resumes them.
        TitleCatalogTitleDownload::pauseAllForQuit();
        const int activity = TitleCatalogTitleDownload::activityFlags();
        const bool databases = activity & 0x200;
        // The 0x100 and 0x1000 bits only choose the plural wording and count only together with
        // 0x200 and 0x2000.
        const bool severalDatabases = activity & 0x100;
        const bool files = activity & 0x2000;
        const bool severalFiles = activity & 0x1000;
        const bool update = hasUpdateDownload();
        QString text = commonIndexTr("Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?");
        if (databases) {
            text += QStringLiteral("\n\n");
            // A title download and an update share one sentence here; an update alone gets its own
            // below.
            if (update)
                text += severalDatabases
                            ? commonIndexTr("Pokud zavřete aplikaci, bude zrušeno stahování titulů i stahování aktualizace titulu.")
                            : commonIndexTr("Pokud zavřete aplikaci, bude zrušeno stahování titulu i stahování aktualizace titulu.");
            else
                text += severalDatabases ? commonIndexTr("Pokud zavřete aplikaci, stahování titulů bude zrušeno.")
                                         : commonIndexTr("Pokud zavřete aplikaci, stahování titulu bude zrušeno.");
        } else if (update) {
            text += QStringLiteral("\n\n")
                    + commonIndexTr("Pokud zavřete aplikaci, stahování aktualizace titulu bude zrušeno.");
        }
        if (firstDeletingPosition() >= 0)
            text += QStringLiteral("\n\n")
                    + commonIndexTr("Pokud zavřete aplikaci dřív, než doběhne mazání souborů, zůstanou na disku nesmazané soubory.");
        if (files) {
            text += QStringLiteral("\n\n");
            text += severalFiles
                        ? commonIndexTr("Stahování souborů titulů bude ukončeno. Chybějící soubory budou dotahovány během práce s tituly.")
                        : commonIndexTr("Stahování souborů titulu bude ukončeno. Chybějící soubory budou dotahovány během práce s titulem.");
        }
        const int answer = prompts::warning(parent, commonIndexTr("Ukončit?"), text,
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            // Set before quitProgram(), so workers can see it before the destructor's handshake.
            threadData->closing = true;
            quitProgram();
        } else {
            TitleCatalogTitleDownload::resumeAfterQuit();
        }
        // After a Yes the window is already deleted, so a constant is returned and no member is
        // read.
        return false;
    }
    if (hasUpdateDownload()) {
        const int answer = prompts::warning(
            parent, commonIndexTr("Uzavřít?"),
            commonIndexTr("Pokud zavřete seznam dokumentů, stahování aktualizace titulu bude zrušeno."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
        return answer == QMessageBox::Ok;
    }
    return true;
}

QHash<QString, int> CommonDocIndex::titleFolderMap() const
{
    QHash<QString, int> map;
    // When folders differ only in letter case, the later record replaces the earlier one's value.
    for (const CommonDocIndexData *record : records)
        map.insert(record->folder.toLower(), record->isNotInstalled() ? 0 : 1);
    return map;
}

void CommonDocIndex::sortRecords()
{
    for (int i = records.size() - 1; i >= 0; --i)
        records.at(i)->rows.clear();
    const int n = records.size();
    if (n == 0)
        return;
    // The order is read from its lowest hex digit up: 0x1324 puts installed titles first, then
    // compares grade, subject and name.
    const int order = header ? header->sortOrder() : 0x1324;
    // The sort works on base class pointers, so the list is copied into an array of them and cast
    // back afterwards; the cast holds because only records went in.
    QVector<BalancedSortTreeData *> sorted(n);
    for (int i = 0; i < n; ++i)
        sorted[i] = records.at(i);
    BalancedSortTree::sort(sorted.data(), n, order);
    for (int i = 0; i < n; ++i) {
        auto *record = static_cast<CommonDocIndexData *>(sorted.at(i));
        records[i] = record;
        // The rows were emptied above, so each record ends up with one entry, equal to its index
        // in the list.
        record->rows.append(i);
    }
}

} // namespace vq
