// The teacher library's titles on disk: the scan of the documents folder,
// the workbooks linked to their titles, titles that appear later, and the
// lookups of records.
#include "titles/ShowDocIndex.h"

#include "mainwindow/MainWindow.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/ShowDocIndexData.h"
#include "util/FileFacts.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace vq {

namespace {

// Records with this updateState may still be in the lists; linking workbooks and looking up
// records pass over them.
const int removedRecordState = 0x100000;

bool isWorkbookFileName(const QString &fileName)
{
    // Compares the last six characters in any case: "algebra_ps.vq" is a workbook,
    // "algebra_PS2.vq" is not.
    const QString end = fileName.right(6).toUpper();
    return end == QLatin1String("_PS.VQ") || end == QLatin1String("_PL.VQ");
}

void appendPathOnce(QStringList &list, const QString &path)
{
    if (!list.contains(path))
        list.append(path);
}

} // namespace

void ShowDocIndex::scanDocuments()
{
    const QStringList folders =
        QDir(documentsPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &folderName : folders)
        scanTitleFolder(folderName, false);
    // Workbook records went to workbookList, so the numbering covers titles alone. It runs after
    // the loop, when the group is complete.
    const QList<CommonDocIndexData *> &installed = *threadData->groups.at(0);
    for (int i = 0; i < installed.size(); ++i)
        static_cast<ShowDocIndexData *>(installed.at(i))->scanIndex = i;
}

// Returns the textbook's record, else the first workbook's, else null. Normally the records are
// also entered in group 0 and workbookList; a detached record is entered nowhere and belongs to
// the caller. A detached scan of a folder with workbooks alone gives null.
ShowDocIndexData *ShowDocIndex::scanTitleFolder(const QString &folderName, bool detached)
{
    if (!isPlainFileName(folderName))
        return nullptr;
    QStringList filters;
    if (MainWindow::isDemoAccount()) {
        // A demo login lists one title at most.
        if (!threadData->groups.at(0)->isEmpty())
            return nullptr;
        filters << QStringLiteral("DEMO_*.vq");
    } else {
        filters << QStringLiteral("*.vq");
    }
    filters << QStringLiteral("index.*");
    const QString folderPath = documentsPath + folderName;
    const QDir folder(folderPath);
    const QStringList names = folder.entryList(filters, QDir::Files, QDir::Unsorted);
    QString titleFile;
    QStringList workbookFiles;
    QStringList iconCandidates;
    for (const QString &name : names) {
        const QFileInfo info(folder.filePath(name));
        // The name filters ignore case, so the ending is compared in lower case. A file "index.vq"
        // matches both filters and counts as a book, not as an icon.
        if (name.right(3).toLower() != QLatin1String(".vq")) {
            if (name.left(6).toLower() == QLatin1String("index.") && info.isReadable())
                iconCandidates.append(name);
            continue;
        }
        if (name.startsWith(QLatin1String("~tmp_upgrade_src")))
            continue;
        // A workbook usually lies beside its textbook ("algebra/algebra_PS.VQ")
        // and is a record of its own: it never takes the textbook's place.
        if (isWorkbookFileName(name)) {
            workbookFiles.append(name);
            continue;
        }
        // Of several textbook files the last readable one wins; an
        // unreadable one only until a readable one comes.
        if (!info.isReadable() && !titleFile.isEmpty())
            continue;
        // The listing is unsorted, so which of several readable files comes last is up to the file
        // system.
        titleFile = name;
    }
    // A record counts as linked when either its file or the whole folder is a symbolic link.
    const bool folderLinked = QFileInfo(folderPath).isSymLink();
    auto makeRecord = [&](const QString &fileName) {
        const QFileInfo info(folder.filePath(fileName));
        const bool writable = info.isWritable() && canWriteFile(info.filePath());
        auto *record = new ShowDocIndexData(folder, folderName, fileName, writable ? 1 : 0, iconCandidates, QString());
        record->linked = info.isSymLink() || folderLinked;
        return record;
    };
    // A title handed in later is listed alone (nothing links workbooks to
    // it), so its workbooks get no records then.
    ShowDocIndexData *firstWorkbook = nullptr;
    if (!detached) {
        for (const QString &name : qAsConst(workbookFiles)) {
            ShowDocIndexData *workbook = makeRecord(name);
            workbookList.append(workbook);
            if (!firstWorkbook)
                firstWorkbook = workbook;
        }
    }
    if (titleFile.isEmpty())
        return firstWorkbook;
    ShowDocIndexData *record = makeRecord(titleFile);
    if (detached) {
        record->updateState = 0x100;
        // The numbering in scanDocuments does not reach a detached record, so its index is set
        // here.
        record->scanIndex = 0;
        return record;
    }
    record->groupIndex = 0;
    threadData->groups.at(0)->append(record);
    return record;
}

// Links to the title the workbooks named in its assocFiles, a list separated by colons. The two
// flags are only ever set to true here, so the caller initialises them and can gather the result
// over several titles.
void ShowDocIndex::attachWorkbooks(ShowDocIndexData *title, bool &recordsChanged, bool &rowsChanged)
{
    const QStringList parts = title->assocFiles.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // "documents" and its separator take 10 characters, so at least 3 must follow. From
        // "documents\algebra\algebra_PS.VQ" the path "algebra/algebra_PS.VQ" remains.
        if (part.size() <= 12 || part.left(9).toLower() != QLatin1String("documents"))
            continue;
        const QChar separator = part.at(9);
        if (separator != QLatin1Char('/') && separator != QLatin1Char('\\'))
            continue;
        // Titles written on other systems separate with "\"; the path is
        // only compared, never opened.
        QString path = part.mid(10);
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Comparing as QDir follows the file system's rules for case, which comparing plain
        // strings would not.
        const QDir wanted(documentsPath + path);
        for (ShowDocIndexData *workbook : qAsConst(workbookList)) {
            if (workbook->updateState == removedRecordState
                || QDir(documentsPath + workbook->relativePath()) != wanted)
                continue;
            // A list may name the same workbook twice; it is linked once. The title holds only a
            // pointer to the record kept in workbookList.
            if (title->workbooks.contains(workbook))
                continue;
            {
                // The update checks read the workbooks.
                QMutexLocker lock(&threadData->groupsMutex);
                title->workbooks.append(workbook);
            }
            // A state below 0x200 changes neither flag. At exactly 0x200 the title's place in the
            // update queue decides: queued, the workbook shows its download start and the records
            // count as changed; otherwise only the rows do. Higher states such as 0x800 mark the
            // records.
            if (workbook->updateState < 0x200)
                continue;
            if (workbook->updateState == 0x200) {
                if (updateQueue.contains(title)) {
                    workbook->showUpdateDownloadStart();
                    recordsChanged = true;
                } else {
                    rowsChanged = true;
                }
            } else {
                recordsChanged = true;
            }
        }
    }
}

// Returns 0 when the library is not live, 1 when nothing was added and -1 when the title was
// listed. A title known only from the catalogue is replaced in its group; an unknown one gets a
// group of its own.
int ShowDocIndex::addFoundTitle(const QString &folderName, bool foundLater)
{
    if (!libraryLive())
        return 0;
    ShowDocIndex *window = current;
    // The name comes from a download or a server's list: one plain folder
    // directly in the documents folder, or nothing.
    if (!isPlainFileName(folderName) || resolveInside(window->documentsPath, folderName).isEmpty())
        return 1;
    int catalogueGroup = -1;
    if (ShowDocIndexData *known = window->findRecordByFolder(folderName, &catalogueGroup)) {
        if (!known->catalogueEntry)
            return 1;
    }
    ShowDocIndexData *record = window->scanTitleFolder(folderName, true);
    if (!record)
        return 1;
    record->infoState = record->refreshInfo();
    record->setStatusText(foundLater ? tr("Dodatečně nalezen") : tr("Čerstvě stažen"));
    record->publishedText.clear();
    CommonDocIndexThreadData *data = window->threadData;
    if (catalogueGroup >= 0) {
        // The shown list can hold the catalogue entry that is deleted below, so it is emptied
        // first; the loop over it has to run before the clear. The call to relist comes after the
        // new record is in its group.
        for (CommonDocIndexData *shown : qAsConst(window->records))
            shown->rows.clear();
        window->records.clear();
        record->groupIndex = catalogueGroup;
        QList<CommonDocIndexData *> &group = *data->groups.at(catalogueGroup);
        auto *entry = static_cast<ShowDocIndexData *>(group.first());
        // After the swap the record carries the catalogue's server fields, and its own go away
        // with the entry.
        if (entry->serverFields != record->serverFields)
            entry->serverFields.swap(record->serverFields);
        bool isNumber = false;
        const int grade = record->serverFields.value(3).toInt(&isNumber, 10);
        // "7" gives 7 and "-1" stays -1, while "-2", a text or a missing field gives 0.
        record->grade = isNumber && grade >= -1 ? grade : 0;
        record->subject = record->serverFields.value(4);
        {
            // The group points to the new record before the old entry is deleted, so a reader that
            // takes the mutex afterwards does not find the deleted one.
            QMutexLocker lock(&data->groupsMutex);
            group[0] = record;
        }
        delete entry;
    } else {
        // The index is taken before the append: with three groups present the new one is number 3.
        record->groupIndex = data->groups.size();
        auto *group = new QList<CommonDocIndexData *>{record};
        QMutexLocker lock(&data->groupsMutex);
        data->groups.append(group);
    }
    window->relist();
    return -1;
}

// Groups are searched from the last to the first, so a match in a later group wins over one in
// group 0. Workbooks come after them, which lets a textbook win over a workbook in the same
// folder. The group number is written only for a catalogue entry; the caller presets it.
ShowDocIndexData *ShowDocIndex::findRecordByFolder(const QString &folderName, int *group) const
{
    const QString wanted = folderName.toLower();
    for (int g = threadData->groups.size() - 1; g >= 0; --g) {
        for (CommonDocIndexData *record : qAsConst(*threadData->groups.at(g))) {
            auto *teacher = static_cast<ShowDocIndexData *>(record);
            if (teacher->updateState == removedRecordState || teacher->folder.toLower() != wanted)
                continue;
            if (teacher->catalogueEntry && group)
                *group = g;
            return teacher;
        }
    }
    for (ShowDocIndexData *workbook : workbookList) {
        if (workbook->updateState != removedRecordState && workbook->folder.toLower() == wanted)
            return workbook;
    }
    return nullptr;
}

ShowDocIndexData *ShowDocIndex::findRecordByPath(const QString &relativePath) const
{
    const int slash = relativePath.indexOf(QLatin1Char('/'));
    // A path needs a folder before its first slash: "x.vq" and "/x.vq" both give null.
    if (slash < 1)
        return nullptr;
    const QDir wanted(documentsPath + relativePath);
    auto matches = [&](const ShowDocIndexData *record) {
        return record && record->infoState != -1 && QDir(documentsPath + record->relativePath()) == wanted;
    };
    // For "algebra/algebra_PS.VQ" the folder lookup may return the textbook, whose path differs;
    // the loop over the workbooks then finds the right record. A record with infoState -1 never
    // matches.
    ShowDocIndexData *record = findRecordByFolder(relativePath.left(slash), nullptr);
    if (matches(record))
        return record;
    // A workbook beside its textbook shares the textbook's folder.
    for (ShowDocIndexData *workbook : workbookList) {
        if (workbook->updateState != removedRecordState && matches(workbook))
            return workbook;
    }
    return nullptr;
}

// Tests the record itself, then its workbooks depth first. Paths are compared without
// documentsPath, so dir has to be relative in the same way. The workbooks of a removed record are
// still searched.
CommonDocIndexData *ShowDocIndex::findRecordByDir(const QDir &dir, CommonDocIndexData *record)
{
    if (!record)
        return nullptr;
    if (record->updateState != removedRecordState && QDir(record->relativePath()) == dir)
        return record;
    for (CommonDocIndexData *workbook : qAsConst(record->workbooks)) {
        if (CommonDocIndexData *found = findRecordByDir(dir, workbook))
            return found;
    }
    return nullptr;
}

// Appends to the five lists without clearing them, so one call can continue another's result. A
// workbook linked to two titles is visited twice, but its path is entered once. The recursion
// relies on workbook links that form no cycle.
void ShowDocIndex::collectPathsByState(QStringList &notWritable, QStringList &downloadFailed, QStringList &damaged,
                                       QStringList &upgradeFailed, QStringList &updated,
                                       const QList<CommonDocIndexData *> &list)
{
    for (const CommonDocIndexData *record : list) {
        switch (record->updateState) {
        case 0x80:
            appendPathOnce(notWritable, record->relativePath());
            break;
        case 0x800:
            appendPathOnce(downloadFailed, record->relativePath());
            break;
        case 0x2000:
            appendPathOnce(damaged, record->relativePath());
            break;
        case 0x8000:
            appendPathOnce(upgradeFailed, record->relativePath());
            break;
        case 0x10000:
            appendPathOnce(updated, record->relativePath());
            break;
        default:
            break;
        }
        collectPathsByState(notWritable, downloadFailed, damaged, upgradeFailed, updated, record->workbooks);
    }
}

} // namespace vq
