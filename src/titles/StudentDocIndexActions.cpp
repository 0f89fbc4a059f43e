// The student library's work: the server title list, the new-version
// check, the background step and the actions of a row.
#include "titles/StudentDocIndex.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "dialogs/MessageBoxWithSB.h"
#include "interchange/ApplyTitleUpdate.h"
#include "mainwindow/MainWindow.h"
#include "net/ChkTitleUpdateThread.h"
#include "net/DocumentServers.h"
#include "net/NetErrMsg.h"
#include "titledb/TitleMediaList.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DownloadTitle2.h"
#include "titles/ModalTitleDownload.h"
#include "titles/NetErrorInfo.h"
#include "titles/ShownRowWatch.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleDatabasePart.h"
#include "titles/TitleFileList.h"
#include "titles/TitleFolderRules.h"
#include "titles/TitleIcon.h"
#include "titles/TitleInfo.h"
#include "titles/TitleUpdateDownload.h"
#include "net/BrowserWindows.h"
#include "util/FileNames.h"
#include "util/FileFacts.h"
#include "util/Folders.h"
#include "util/MadeFolders.h"
#include "util/PathConfinement.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace vq {

namespace {

// The text goes into the markup as it stands, so a tag inside it would take effect. The callers
// here pass translated messages and a colour name, and the result becomes a record's status text.
QString studentColoured(const char *colour, const QString &text)
{
    return QStringLiteral("<font color=\"") + QLatin1String(colour) + QStringLiteral("\">") + text
           + QStringLiteral("</font>");
}

} // namespace

// The host comes from the settings, with a default when none is stored. The path is
// percent-encoded as one query value, so its slash is encoded too: "Mat/A b.vq" becomes
// "Mat%2FA%20b.vq".
QString StudentDocIndex::onlineTitleUrl(const QString &relativePath)
{
    QString base = settingsStore()
                       ->value(QStringLiteral("onlineTitleHost"), QStringLiteral("https://www.folvex.cz"))
                       .toString()
                       .trimmed();
    // The path added below starts with its own slash. Dropping each trailing slash of the setting,
    // even several, leaves exactly one between host and path.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/vq/?opentitle=") + QString::fromLatin1(QUrl::toPercentEncoding(relativePath));
}

// Takes one waiting server list per run and queues itself again until takeTitleListResult has no
// more to give. Before the rows are ready, or while the window closes, it returns without taking
// anything.
void StudentDocIndex::slot_addTitles()
{
    if (!rowsReady || isClosing())
        return;
    bool ok = false;
    bool extraFlag = false;
    QString text;
    if (!threadData->takeTitleListResult(ok, text, extraFlag, false))
        return;
    if (ok) {
        // The raw text is kept as well as the records, because a recreated window gets its rows
        // from titleListText.
        titleListText = text;
        const QList<CommonDocIndexData *> added = parseTitleList(text);
        if (!added.isEmpty()) {
            // parseTitleList compares new entries with records but does not add them. Only this
            // append puts them in, and the order matters: sort first, then announce the layout,
            // rebuild the rows and let the background step read the new titles.
            records.append(added);
            sortRecords();
            if (model)
                StudentDocIndexModel::announceLayoutChange(model);
            resetRows();
            scheduleStep();
        }
    } else if (!text.isEmpty()) {
        NetErrMsg::showText(text, prompts::dialogParent(), false);
    }
    // Only the first list can be the one given up on.
    listGivenUp = false;
    // A queued call instead of a loop lets other events run between two results, and the closing
    // test at the top is made again each time.
    QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
}

// Records are separated by '#', their fields by '|', and at least 13 fields are required. Field 0
// is the relative path: "Mat/Alg.vq" gives folder "Mat", base "Alg" and key "Mat/Alg.zip". The
// caller receives new records that are not yet in the window's list and has to take them over.
QList<CommonDocIndexData *> StudentDocIndex::parseTitleList(const QString &text)
{
    rebuilding = true;
    // Two QDir objects whose paths differ only in case are equal where the file system ignores
    // case. Folder names are then compared in lower case, so "MAT" from the server matches "Mat"
    // on disk.
    const bool ignoresCase = QDir(QStringLiteral("A")) == QDir(QStringLiteral("a"));
    QList<CommonDocIndexData *> result;
    QSet<QString> folders;
    bool foldersRead = false;
    const QStringList entries = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        const QString relative = fields.value(0);
        const QFileInfo info(relative);
        const QString folder = info.path();
        const QString base = info.completeBaseName();
        // Only a plain folder and ".vq" file that stay inside the documents folder make a row.
        if (fields.size() < 13 || folder.isEmpty() || base.isEmpty() || !isPlainTitlePath(relative)
            || resolveInside(documentsPath, relative).isEmpty()) {
            if (!listGivenUp)
                prompts::warning(prompts::dialogParent(), tr("Upozornění"),
                                 tr("Server vrátil nesrozumitelný záznam \"%1\".").arg(entry));
            continue;
        }
        const QString key = folder + QLatin1Char('/') + base + QStringLiteral(".zip");
        // Titles already shown and workbooks are passed over without a message. Receiving the same
        // list twice therefore adds nothing the second time.
        if (findByKey(key) || MainWindow::isWorkbookName(base))
            continue;
        // Entries made earlier in this same call are not in records yet, so a title named twice in
        // one text has to be looked for in result too.
        bool repeated = false;
        for (CommonDocIndexData *made : qAsConst(result))
            repeated = repeated || static_cast<StudentDocIndexData *>(made)->key == key;
        if (repeated)
            continue;
        // The folder names are read once, and not before the first new entry needs them. A list
        // that brings nothing new costs no directory scan.
        if (!foldersRead) {
            foldersRead = true;
            const QStringList names =
                QDir(documentsPath).entryList(QDir::NoDotAndDotDot | QDir::AllDirs | QDir::Readable);
            for (const QString &name : names)
                folders.insert(ignoresCase ? name.toLower() : name);
        }
        bool gradeOk = false;
        // A grade that is no number, or is below -1, becomes 0, while -1 itself is kept: "7" gives
        // 7, "x" gives 0 and "-2" gives 0.
        int grade = fields.at(3).toInt(&gradeOk);
        if (!gradeOk || grade < -1)
            grade = 0;
        const bool present = folders.contains(ignoresCase ? folder.toLower() : folder);
        // An existing folder starts the record at state 1, meaning its title is still to be read.
        // A missing one gives -1, not installed.
        auto *record = new StudentDocIndexData(QDir(documentsPath + folder), folder, info.fileName(), present ? 1 : -1,
                                               grade, fields.at(4), key, fields.at(12));
        if (present)
            record->infoState = record->refreshInfo();
        // A folder alone does not make a title installed: refreshInfo may still answer -1. Then
        // the server's fields describe the row, and an empty name falls back to the folder, "Mat"
        // for the key "Mat/Alg.zip".
        if (record->infoState == -1) {
            record->name = fields.at(6).isEmpty() ? QFileInfo(key).path() : fields.at(6);
            record->setInfoText(fields.at(7));
            record->setStatusText(record->onlineStateText());
        }
        result.append(record);
    }
    rebuilding = false;
    return result;
}

// Moves each record through its update states, then asks the server about the undecided ones
// together. State 0 becomes 1, to be asked; 0x10 and 0x20 are failed answers; 0x100 is settled
// without an update and 0x200 offers one. It is called again after each title read and each
// answer, so it must tolerate records at different stages.
void StudentDocIndex::checkNewVersions()
{
    bool waiting = false;
    bool needAsk = false;
    for (int i = 0; i < records.size(); ++i) {
        StudentDocIndexData *record = recordAt(i);
        // States from 128 up are settled and left alone. Whoever wants a title judged again has to
        // lower its updateState first, as showTitleState does with 0 and the update slot with
        // 0x40.
        if (record->updateState >= 128)
            continue;
        QString status;
        if (record->infoState < 0) {
            record->updateState = 0x100;
        } else if (record->infoState > 0) {
            // One title still unread holds back the server question for all, so that a single
            // question can cover the whole library. The titles already answered are still settled
            // in this pass.
            waiting = true;
        } else if (incompleteDownload(record)) {
            // Files of the title did not all come: no version is current
            // until the download is tried again.
            status = studentColoured("red", tr("Stahování nebylo dokončeno"));
            record->updateState = 0x100;
        } else {
            if (record->updateState == 0)
                record->updateState = 1;
            if (record->updateState == 1) {
                needAsk = true;
            } else if (record->updateState == 0x10) {
                status = studentColoured("red", tr("Ze serveru se nepodařilo získat informaci o nové verzi titulu."));
                record->updateState = 0x100;
            } else if (record->updateState == 0x20) {
                status = studentColoured(
                    "red", tr("Informace o nové verzi titulu přijatá ze serveru má neznámý formát."));
                record->updateState = 0x100;
            } else if (record->serverVersion.isEmpty()) {
                status = tr("Aktuální");
                record->updateState = 0x100;
            } else {
                const QString &local = record->updatedOn;
                // The title counts as older unless its date proves otherwise, so a local value
                // without hyphens at positions 4 and 7 leads to an update offer.
                bool older = true;
                if (local.size() >= 10 && local.at(4) == QLatin1Char('-') && local.at(7) == QLatin1Char('-')) {
                    // Year, month and day are joined without hyphens into eight characters. Plain
                    // string order is then date order, provided serverVersion has the same form;
                    // an equal value counts as current.
                    const QString stamp = local.mid(0, 4) + local.mid(5, 2) + local.mid(8, 2);
                    older = stamp < record->serverVersion;
                }
                if (!older) {
                    status = tr("Aktuální");
                    record->updateState = 0x100;
                } else if (mainWindow->programIsCurrent()) {
                    // The offer is shown by the button, so status stays empty here and the text is
                    // not touched. With an outdated or unknown build the title is settled at 0x100
                    // with an explanation instead.
                    record->updateState = 0x200;
                    refreshUpdateButton(record);
                } else {
                    record->updateState = 0x100;
                    status = studentColoured(
                        "blue", MainWindow::newestBuild().isEmpty()
                                    ? tr("Titul nelze aktualizovat, protože se nepodařilo zjistit číslo aktuálního buildu.")
                                    : tr("Titul nelze aktualizovat, protože tato verze aplikace VQ je stará."));
                }
            }
        }
        if (!status.isEmpty()) {
            record->setStatusText(status);
            if (model)
                CommonDocIndexModel::cellsChanged(model, record->rows, 4);
        }
    }
    if (waiting || !needAsk)
        return;
    // The checks still running are passed along while the question is collected. If allAsked is
    // still true afterwards, no further thread is started.
    QHash<QString, QString> question;
    bool allAsked = true;
    for (CommonDocIndexData *record : qAsConst(records))
        record->addUpdateQuery(question, allAsked, threadData->updateChecks);
    if (allAsked)
        return;
    auto *check = new ChkTitleUpdateThread(threadData->credentials.name, threadData->credentials.password, question,
                                           QString());
    // The check is listed before it starts, because slot_thread2_finished accepts only a thread it
    // finds in this list. That slot also deletes it.
    threadData->updateChecks.append(check);
    connect(check, &QThread::finished, this, &StudentDocIndex::slot_thread2_finished);
    check->start(QThread::InheritPriority);
}

// Takes the finished check off the list, copies its answer, deletes it and gives the answer to the
// records. The following checkNewVersions turns the answers into status texts and buttons. A
// closing window leaves the check in the list untouched.
void StudentDocIndex::slot_thread2_finished()
{
    if (isClosing())
        return;
    auto *check = qobject_cast<ChkTitleUpdateThread *>(sender());
    const int at = threadData->updateChecks.lastIndexOf(check);
    if (at < 0)
        return;
    threadData->updateChecks.removeAt(at);
    // finished is emitted from the worker just before it ends, so the thread may still be winding
    // down. Deleting a QThread that is still running crashes the program, hence the wait.
    check->wait();
    const QHash<QString, QString> answer = check->updates;
    delete check;
    for (CommonDocIndexData *record : qAsConst(records))
        record->applyUpdateAnswer(answer);
    checkNewVersions();
}

// Reads the title's state from disk again and brings its row into line. A changed state replaces
// the status: -1 shows the online text, any other drops the old label. The closing
// checkNewVersions matters too, since this may have been the last unread title holding back the
// question.
void StudentDocIndex::refreshTitle(StudentDocIndexData *record)
{
    const int rc = record->refreshInfo();
    if (rc != record->infoState) {
        record->infoState = rc;
        if (rc == -1) {
            record->setStatusText(record->onlineStateText());
        } else {
            delete record->statusLabel;
            record->statusLabel = nullptr;
        }
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    }
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 1);
    refreshDownloadButton(record);
    checkNewVersions();
}

// Does one piece of work per run, an icon or a title's data, and comes back after 50 ms so the
// window stays responsive. An unread title that matches the search takes two runs: first its icon,
// then its data. The chain ends when a full pass finds nothing to do.
void StudentDocIndex::slot_step()
{
    if (isClosing())
        return;
    // While a title is being opened the step just waits and looks again later, without touching
    // any record.
    if (opening) {
        QTimer::singleShot(50, this, &StudentDocIndex::slot_step);
        return;
    }
    for (int i = 0; i < records.size(); ++i) {
        StudentDocIndexData *record = recordAt(i);
        // Titles hidden by the search get no icon yet, but their data is still read by the next
        // branch. Both branches change the field they test, iconLookedUp or infoState, which lets
        // the scan move on.
        if (record->infoState != -1 && !record->iconLookedUp && record->matches(searchText)) {
            reloadTitleIcon(record);
        } else if (record->infoState == 1) {
            refreshTitle(record);
            applyFilter();
        } else {
            continue;
        }
        QTimer::singleShot(50, this, &StudentDocIndex::slot_step);
        return;
    }
    stepScheduled = false;
    // Every title is read: the new-version check may start now.
    checkNewVersions();
}

void StudentDocIndex::reloadTitleIcon(StudentDocIndexData *record)
{
    // Set even when no icon is found; otherwise slot_step would pick the same title again on every
    // run.
    record->iconLookedUp = true;
    QImage image;
    QString name;
    loadTitleIcon(image, name, record->dir);
    setTitleIcon(record, QPixmap::fromImage(image));
    // Without an icon of its own the title asks the server when its row is
    // in sight, now or once it comes into it.
    if (record->icon.isNull() && !record->rows.isEmpty() && shownRows->isShown(2 * record->rows.first()))
        requestServerIcon(record);
}

// Each title takes two view rows, and clicks count only on the even one: view row 6 is record 3,
// row 7 is ignored. Column 6 uninstalls an installed title unless its deletion is already running;
// the other columns open the title.
void StudentDocIndex::slot_tableView_clicked(const QModelIndex &index)
{
    if (isClosing() || !index.isValid() || index.row() % 2)
        return;
    StudentDocIndexData *record = recordAt(index.row() / 2);
    if (!record)
        return;
    if (index.column() != 6) {
        doTitle(record, true, -1, this);
        return;
    }
    if (record->infoState != -1 && record->deleteSteps == 0)
        uninstall(record);
}

void StudentDocIndex::slot_rowButDownload_clicked()
{
    if (isClosing() || !sender())
        return;
    if (StudentDocIndexData *record = recordAt(sender()->property("i").toInt()))
        doTitle(record, false, -1, this);
}

// The key is copied and cleared before the action starts. doTitle may store a new pending key when
// the window has to be recreated once more, and clearing afterwards would lose it.
void StudentDocIndex::slot_doTitle()
{
    const QString key = pendingTitleKey;
    pendingTitleKey.clear();
    if (StudentDocIndexData *record = findByKey(key))
        doTitle(record, pendingOpen, pendingPage, this);
}

// Gets the update, opens the record's title, applies the update, returns to the title open before
// and judges the version anew. The unique_ptr owns the download on all paths except a failed
// upgrade, where keepForRetry takes it over for the next click.
void StudentDocIndex::slot_rowButAct_clicked()
{
    if (isClosing() || !sender())
        return;
    StudentDocIndexData *record = recordAt(sender()->property("i").toInt());
    if (!record)
        return;
    // An update whose upgrade failed earlier in this run is tried again.
    std::unique_ptr<TitleUpdateDownload> download(TitleUpdateDownload::takeKept(record->relativePath()));
    if (!download) {
        download.reset(new TitleUpdateDownload(record->relativePath()));
        // A download that fails on construction is reported without showing a progress dialog. The
        // same test further down catches failures during the download.
        if (download->state() & TitleUpdateDownload::Failed) {
            showNetErrorMessage(download->errorInfo(), prompts::dialogParent(), tr("Chyba"));
            return;
        }
        TitleUpdateDownloadPD dialog(download.get(), prompts::dialogParent());
        prompts::runProgressDialog(&dialog);
    }
    if (download->state() & TitleUpdateDownload::Failed) {
        showNetErrorMessage(download->errorInfo(), prompts::dialogParent(), tr("Chyba"));
        return;
    }
    // Neither failed nor finished means the download was ended early, so nothing is applied and no
    // message appears.
    if (!(download->state() & TitleUpdateDownload::Finished))
        return;
    // The update works on the open title: the record's title is opened for
    // it, and the title open before comes back afterwards.
    const QString previousFile = openTitle && openTitle->hasConnection() ? openTitle->fileName() : QString();
    // A switch is also needed when no title was open. In that case there is nothing to return to,
    // and the updated title stays open.
    const bool switched = previousFile.isEmpty() || QDir(previousFile) != QDir(record->filePath());
    // Folder, home mode and page have to be noted before switchTitle, because afterwards they
    // describe the record's title.
    const QString previousFolder = titlecontext::docFolder();
    const int previousHomeMode = titlecontext::homeMode;
    const int previousPage = openTitle ? openTitle->activePageId() : 0;
    if (switched) {
        // In home mode the database opened is the one in the record's folder, while the folder
        // passed beside it is the title's place under the shared documents. Outside home mode both
        // are the record's own folder.
        const QString shared = QFileInfo(titlecontext::documentsDir() + QLatin1Char('/') + record->relativePath())
                                   .absolutePath();
        if (homeMode)
            MainWindow::switchTitle(mainWindow, record->filePath(), shared,
                                    MainWindow::checkTitleFile(shared + QLatin1Char('/') + record->fileName,
                                                               record->updatedOn),
                                    0, 0, QByteArray(), true, false);
        else
            MainWindow::switchTitle(mainWindow, record->filePath(), record->dir.absolutePath(), 0, 0, 0,
                                    QByteArray(), true, false);
    }
    // This concerns the title open now, so it has to be asked after the switch.
    const bool writable = titlecontext::titleWritable();
    if (writable) {
        TitleFileList fileList = download->info();
        // release empties the pointer, so the reset below does not delete a download kept for
        // retry. After any other result the reset deletes it.
        if (applyTitleUpdate(download->file(), record->serverVersion, fileList) == TitleUpdateResult::Failed)
            TitleUpdateDownload::keepForRetry(download.release());
    } else {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Aktualizaci nelze provést, protože do souboru %1 nelze zapisovat.\n"
                                "Kontaktujte prosím Vašeho správce IT.")
                                 .arg(QDir::toNativeSeparators(record->filePath())));
    }
    download.reset();
    if (switched && !previousFile.isEmpty())
        MainWindow::switchTitle(mainWindow, previousFile, previousFolder, previousHomeMode, previousPage, 2,
                                QByteArray(), true, true);
    // Nothing was changed on disk, so the row and its update offer stay as they are.
    if (!writable)
        return;
    reloadTitleIcon(record);
    refreshTitle(record);
    if (!CommonDocIndexData::missingWorkbooks(documentsPath, record->assocFiles).isEmpty())
        prompts::information(this, tr("Pracovní sešit(y)"),
                                tr("Pokud si přejete stáhnout pracovní sešit(y),\n"
                                   "klikněte na tlačítko PS ve spodním panelu."));
    // Below 128, so checkNewVersions compares the date just read from disk with the server's
    // version again. A successful update ends as current; one that left the old date is offered
    // once more. Left at 0x200 the record would be skipped.
    record->updateState = 0x40;
    checkNewVersions();
    refreshUpdateButton(record);
}

// The old label goes before the new check, because checkNewVersions may write a new status at
// once. Resetting updateState to 0 makes the server be asked again. A title that turns out not to
// be installed keeps the online text set by refreshTitle.
void StudentDocIndex::showTitleState(StudentDocIndexData *record)
{
    reloadTitleIcon(record);
    refreshTitle(record);
    if (record->infoState == -1)
        return;
    delete record->statusLabel;
    record->statusLabel = nullptr;
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    record->updateState = 0;
    refreshDownloadButton(record);
    checkNewVersions();
}

// Answers false whenever the build is not known to be current, even if the user accepts the
// offered program update. The caller just ends its action, as the message has already been shown.
bool StudentDocIndex::buildCheckAllowsDownload(QWidget *parent)
{
    if (mainWindow->programIsCurrent())
        return true;
    // The important form: it says why nothing is downloaded, and a build the
    // user once declined does not silence it.
    if (!MainWindow::newestBuild().isEmpty())
        mainWindow->offerProgramUpdate(parent, 0);
    else
        prompts::warning(parent, tr("Neaktuální Folvex"),
                            tr("Nepodařilo se zjistit číslo aktuálního buildu.\n"
                               "Stahování titulu je možné pouze s aktuálním Folvex."));
    return false;
}

// Leaves record->infoState at 0 on success, which doTitle relies on to go past its full-title
// download. Failures are reported here, so the caller only has to return.
bool StudentDocIndex::fetchHomeDatabase(StudentDocIndexData *record, QWidget *parent)
{
    // The manifest vouches for the database with its size and checksum, so
    // it comes first: a database it does not vouch for never goes into place.
    NetErrorInfo manifestError;
    const TitleFileList manifest =
        fetchTitleManifestModal(&manifestError, record->relativePath(), tr("Stahování titulu"));
    if (!manifest.isValid()) {
        showNetErrorMessage(manifestError, parent, tr("Chyba"));
        return false;
    }
    // A first download that ends without the title leaves nothing behind:
    // the folders made for it go again while nothing else came into them.
    const QString folder = record->dir.absolutePath();
    MadeFolders madeFolders;
    const auto failed = [&madeFolders]() {
        madeFolders.removeEmpty();
        return false;
    };
    if (!madeFolders.make(folder)) {
        prompts::critical(parent, tr("Chyba"), tr("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folder)));
        return failed();
    }
    // The same download as into the shared folder: a part an earlier try
    // kept goes on from its end, and the whole file passes the manifest's
    // size and checksum before it takes the title's name.
    TitleFileList database = manifest;
    database.location = TitleFileList::Home;
    NetErrorInfo error;
    if (!downloadTitleDatabaseModal(&error, record->relativePath(), database, record->dir, tr("Stahování titulu"))) {
        showNetErrorMessage(error, parent, tr("Chyba"));
        return failed();
    }
    const QString target = record->filePath();
    refreshTitle(record);
    // Only state 0 proves the database usable; -3 means damaged. The message is chosen before the
    // second refreshTitle, which changes infoState. The file has to go before failed() runs, as a
    // folder still holding it would not be empty.
    if (record->infoState != 0) {
        prompts::critical(parent, tr("Chyba"),
                             record->infoState == -3 ? tr("Stažená databáze je poškozená.")
                                                     : tr("Staženou databázi se nepodařilo otevřít."));
        removeFile(target);
        refreshTitle(record);
        return failed();
    }
    // Other contents of the folder are cleared only now, after the new database has been read
    // successfully. An earlier failure leaves them in place.
    clearFolderExcept(folder, record->fileName);
    return true;
}

// Fetches one workbook into its own folder under the documents; a name leading outside is skipped
// silently. Ordinary failures are shown and the caller goes on with the next workbook. stop is set
// when the window is to be recreated, and the caller must then return at once.
void StudentDocIndex::downloadWorkbook(const QString &name, bool baseOnly, const TitleFileList *list, bool &offerHome,
                                       StudentDocIndexData *record, bool openAfter, int page, QWidget *parent,
                                       bool &stop)
{
    const QString folder = resolveInside(documentsPath, QFileInfo(name).path());
    if (folder.isEmpty())
        return;
    NetErrorInfo error;
    // The home offer is made at most once per action: its value is remembered here and offerHome
    // is cleared after the first download, for the workbooks that follow too.
    const bool offered = offerHome;
    const bool ok = downloadTitleModal(&error, name, baseOnly, QDir(folder), tr("Stahování pracovního sešitu"), list,
                                       offerHome);
    offerHome = false;
    if (ok)
        return;
    if (offered && prefs.flag(PrefFlag::createItemInHome)) {
        // The interrupted action is stored before the recreation is requested, so that
        // slot_doTitle can run it again from the start.
        pendingTitleKey = record->key;
        pendingOpen = openAfter;
        pendingPage = page;
        requestRecreate();
        stop = true;
        return;
    }
    showNetErrorMessage(error, parent, tr("Chyba"));
}

// Runs in stages: find out what is on disk, fetch the title if it is missing, fetch workbooks,
// fetch remaining files, then open. Modal dialogs run in between, and several failures end the
// action early. Both the database state and the list of files still to fetch are carried from
// stage to stage.
void StudentDocIndex::doTitle(StudentDocIndexData *record, bool openAfter, int page, QWidget *parent)
{
    if (opening || isClosing())
        return;
    pendingTitleKey.clear();
    bool refreshed = false;
    if (record->infoState == 1) {
        refreshTitle(record);
        refreshed = true;
    }
    if (record->originCode == QLatin1String("DB")) {
        openUrl(onlineTitleUrl(record->relativePath()));
        return;
    }
    if (record->deleteSteps != 0) {
        prompts::warning(parent, tr("Probíhá mazání"), tr("Akci nelze nyní provést, protože probíhá mazání."));
        return;
    }
    // s0 and wasIncomplete hold the state before anything is fetched. Later stages compare with
    // them to see whether the title is newly installed or a retry has now completed it.
    const int s0 = record->infoState;
    const bool wasIncomplete = incompleteDownload(record) != nullptr;
    if (!refreshed) {
        // Opening needs only the file's existence, which is cheap to test; a full read follows
        // only if the file is there but the record says not installed. Without opening, the title
        // is read again in full.
        if (openAfter) {
            if (!QFileInfo::exists(record->filePath())) {
                record->infoState = -1;
                record->setStatusText(record->onlineStateText());
                if (model)
                    CommonDocIndexModel::cellsChanged(model, record->rows, 4);
            } else if (s0 == -1) {
                refreshTitle(record);
            }
        } else {
            refreshTitle(record);
        }
    }
    bool wasInstalled = false;
    int homeStage = 0;
    if (record->infoState != -1) {
        if (s0 == -1)
            reloadTitleIcon(record);
        wasInstalled = true;
        // The database is in place: a part an earlier download kept beside
        // it is never asked after again.
        removeTitleDatabasePart(record->filePath() + QStringLiteral(".tmp"));
    } else {
        if (s0 != -1)
            resetTitleIcon(record);
        if (!buildCheckAllowsDownload(parent))
            return;
        if (homeMode) {
            if (!fetchHomeDatabase(record, parent))
                return;
            QString name, description, published, updated, assoc;
            const QString shared = resolveInside(titlecontext::documentsDir(), record->relativePath());
            // homeStage is -1 when the shared folder holds a readable title with the same update
            // date, so its files can serve. It is 1 when files must come into the home folder, and
            // stays 0 when no home download took place.
            homeStage = !shared.isEmpty() && readTitleInfo(name, description, published, updated, assoc, shared) == 0
                                && updated == record->updatedOn
                            ? -1
                            : 1;
        }
    }

    TitleFileList list;
    bool baseOnly = false;
    // Offering the home folder may end in recreating this window, so it is offered only when the
    // window may close.
    bool offerHome = !homeMode && mayClose();
    bool dialogWorkbooks = false;
    if (homeStage == -1) {
        // The shared documents folder holds the same version: nothing to choose.
    } else if (record->infoState == -1) {
        // Reached only outside home mode, because fetchHomeDatabase would have left the state at
        // 0.
        DownloadTitle2 dialog(record->relativePath(), false);
        if (prompts::runDialog(&dialog) != 1)
            return;
        baseOnly = dialog.isBaseOnly();
        list = dialog.fileList;
        NetErrorInfo error;
        const bool offered = offerHome;
        if (!downloadTitleModal(&error, record->relativePath(), baseOnly, record->dir, tr("Stahování titulu"), &list,
                                offerHome)) {
            if (offered && prefs.flag(PrefFlag::createItemInHome)) {
                pendingTitleKey = record->key;
                pendingOpen = openAfter;
                pendingPage = page;
                requestRecreate();
            } else {
                // The database is in place, some files are not: the row
                // offers to try again before the message names them.
                if (error.incomplete)
                    showTitleState(record);
                showNetErrorMessage(error, parent, tr("Chyba"));
            }
            return;
        }
        reloadTitleIcon(record);
        refreshTitle(record);
        if (record->infoState == -1) {
            prompts::critical(parent, tr("Chyba"),
                                 tr("Nenalezen soubor \"%1\".").arg(QDir::toNativeSeparators(record->filePath())));
            return;
        }
        // The title's own files have just been fetched. Emptying them leaves the chosen workbooks
        // in the list and keeps the last stage from fetching the files twice.
        if (list.isValid()) {
            list.size = 0;
            list.files.clear();
        }
        dialogWorkbooks = true;
        offerHome = false;
    } else if (homeStage == 0 && openAfter) {
        // An installed title opens at once.
    } else {
        DownloadTitle2 dialog(record->relativePath(), true);
        if (prompts::runDialog(&dialog) == 1) {
            list = dialog.fileList;
            baseOnly = dialog.isBaseOnly();
            // A workbook with a size is fetched whole by downloadWorkbook. One with size 0 stays
            // in the list and goes through the file download at the end.
            for (const TitleFileList &workbook : qAsConst(list.workbooks))
                dialogWorkbooks = dialogWorkbooks || workbook.size != 0;
            if (dialogWorkbooks && !buildCheckAllowsDownload(parent))
                return;
        } else {
            // The dialog was declined, but a home title still needs its basic files. They come
            // from the manifest without workbooks and without kinds below 2, or, lacking a
            // manifest, from the media list in the title's own database.
            if (homeStage == 1) {
                if (dialog.fileList.isValid()) {
                    list = dialog.fileList;
                    list.workbooks.clear();
                    list.removeKindsBelow(2);
                    list.location = TitleFileList::Home;
                } else if (TitleMediaList *media = DownloadTitle2::loadMediaList(record->filePath())) {
                    list = TitleFileList(record->relativePath().toUtf8(), 0);
                    list.location = TitleFileList::Home;
                    list.setDefaultBaseFiles(*media);
                    delete media;
                }
            }
            baseOnly = false;
        }
    }
    if (s0 == -1) {
        delete record->statusLabel;
        record->statusLabel = nullptr;
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 4);
        record->updateState = 0;
        checkNewVersions();
    }

    bool stop = false;
    if (dialogWorkbooks) {
        if (list.isValid()) {
            for (const TitleFileList &workbook : qAsConst(list.workbooks)) {
                if (workbook.size == 0)
                    continue;
                downloadWorkbook(QString::fromUtf8(workbook.name), baseOnly, &workbook, offerHome, record, openAfter,
                                 page, parent, stop);
                if (stop)
                    return;
            }
        }
    } else {
        const QStringList missing = CommonDocIndexData::missingWorkbooks(documentsPath, record->assocFiles);
        if (!missing.isEmpty()) {
            // An already installed title asks before fetching workbooks, and refusing ends the
            // whole action, opening included. After a fresh download they are fetched without a
            // question.
            if (wasInstalled) {
                QString text = tr("Budou staženy následující pracovní sešity:");
                for (const QString &workbook : missing)
                    text += QLatin1Char('\n') + QFileInfo(workbook).path();
                if (MessageBoxWithSB::information(parent, tr("Pracovní sešity"), text,
                                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
                    != QMessageBox::Ok)
                    return;
            }
            for (const QString &workbook : missing) {
                downloadWorkbook(workbook, baseOnly, nullptr, offerHome, record, openAfter, page, parent, stop);
                if (stop)
                    return;
            }
        }
    }

    if (list.isValid()) {
        // Workbooks with a size were handled above. Going backwards keeps the remaining indices
        // valid while entries are removed.
        for (int i = list.workbooks.size() - 1; i >= 0; --i)
            if (list.workbooks.at(i).size != 0)
                list.workbooks.removeAt(i);
    }
    if (!list.files.isEmpty() || !list.workbooks.isEmpty()) {
        ModalTitleDownload dialog(list, nullptr, false, false, QString());
        dialog.setWindowTitle(tr("Stahování souborů"));
        StudentDocIndexModel::runModal(&dialog);
        NetErrorInfo error;
        TitleCatalogTitleDownload *engine = dialog.takeDownload(&error);
        if (!engine) {
            // Neither this failure nor an incomplete download ends the action: the database is in
            // place, so the title is still opened if that was asked for.
            showNetErrorMessage(error, prompts::dialogParent(), tr("Chyba"));
        } else if (engine->endedIncomplete()) {
            // It stays registered: the row reads it and offers to try again.
            error.message = engine->errors().join(QStringLiteral("\n\n"));
            error.incomplete = true;
            showTitleState(record);
            showNetErrorMessage(error, parent, tr("Chyba"));
        } else {
            // The files go on in the file download service; the engine is done.
            TitleCatalogTitleDownload::remove(engine->registryKey());
            if (wasIncomplete)
                showTitleState(record);
        }
    }

    if (!openAfter)
        return;
    if (firstDeletingPosition() == -1) {
        // The flag blocks further title actions and makes slot_step wait. The opening itself is
        // queued, so that this call and the slot that made it have returned before it begins.
        opening = true;
        openingRecord = record;
        openPage = page;
        record->setInfoText(tr("Otevírám..."));
        if (model)
            CommonDocIndexModel::cellsChanged(model, record->rows, 1);
        if (startFlag)
            mainWindow->on_actionShowPagePreviews_triggered();
        QMetaObject::invokeMethod(this, "slot_finish1", Qt::QueuedConnection);
    } else {
        prompts::warning(parent, tr("Probíhá mazání"),
                            tr("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."));
    }
}

// A title in the library goes through its own record; one unknown to it gets a temporary record
// with the same path checks as parseTitleList. The QPointer is needed because doTitle runs
// dialogs, during which the window may be destroyed.
void StudentDocIndex::downloadFromCatalogue(const QString &key, QWidget *catalogue, int grade,
                                            const QString &subject)
{
    StudentDocIndex *window = current;
    if (!window || window->isClosing())
        return;
    if (StudentDocIndexData *record = window->findByKey(key)) {
        const QPointer<StudentDocIndex> live(window);
        window->doTitle(record, false, -1, catalogue);
        if (live)
            live->describeFromCatalogue(key, grade, subject);
        return;
    }
    const QFileInfo info(key);
    const QString folder = info.path();
    const QString base = info.completeBaseName();
    const QString relative = folder + QLatin1Char('/') + base + QStringLiteral(".vq");
    if (folder.isEmpty() || base.isEmpty() || !isPlainTitlePath(relative)
        || resolveInside(window->documentsPath, relative).isEmpty())
        return;
    // State 1 makes doTitle read the disk first. The record lives on the stack, which works
    // because openAfter is false: doTitle then returns before storing it in openingRecord.
    StudentDocIndexData temporary(QDir(window->documentsPath + folder), folder, base + QStringLiteral(".vq"), 1, 0,
                                  QString(), key, QString());
    temporary.updateState = 0x100;
    const QPointer<StudentDocIndex> live(window);
    window->doTitle(&temporary, false, -1, catalogue);
    // The title that came is the pupil's now: the open library lists it.
    if (live && QFileInfo::exists(temporary.filePath())) {
        live->addTitlesFromDisk();
        live->describeFromCatalogue(key, grade, subject);
    }
}

// Does nothing for an unknown key, for a row that is not marked unassigned, or before the model
// exists.
void StudentDocIndex::describeFromCatalogue(const QString &key, int grade, const QString &subject)
{
    StudentDocIndexData *record = findByKey(key);
    // The server's word, where the list gave it, stands.
    if (!record || !record->unassigned || !model)
        return;
    record->grade = grade;
    record->subject = subject;
    // Grade and subject are sort keys: the row takes its place among them.
    sort();
}

} // namespace vq
