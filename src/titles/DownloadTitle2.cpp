#include "titles/DownloadTitle2.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/DocumentServers.h"
#include "net/NetUtils.h"
#include "net/http/NetObjAlter.h"
#include "titledb/TitleMediaList.h"
#include "titles/TitleInfo.h"
#include "titles/TitleMediaListFile.h"
#include "util/Folders.h"
#include "util/TitleLimits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStorageInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

const quint8 manifestPending = 1;
const quint8 scanPending = 2;

QString dialogText(const char *text)
{
    return QCoreApplication::translate("DownloadTitle2", text);
}

QFrame *horizontalLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

qint64 partSize(const TitleFileList &list, int level)
{
    return addByteCounts(list.size, list.filesSize(level));
}

} // namespace

DownloadTitle2::DownloadTitle2(const QString &titlePath, bool databasePresent)
    : QDialog(prompts::dialogParent())
    , titlePath(titlePath)
    , databasePresent(databasePresent)
{
    setupForm();
    homePreferred = prefs.flag(PrefFlag::createItemInHome);
    startTime = QDateTime::currentMSecsSinceEpoch();
    if (databasePresent) {
        pendingWork = manifestPending | scanPending;
        markDownloaded(labelTitle, false);
    } else {
        pendingWork = manifestPending;
    }
    cbVideo->setChecked(false);
    downloadBase->setChecked(true);
    baseOptionText = downloadBase->text();
    fullOptionText = downloadAll->text();

    manifestBase = QString(titlePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int dot = manifestBase.lastIndexOf(QLatin1Char('.'));
    if (dot > manifestBase.lastIndexOf(QLatin1Char('/')))
        manifestBase.truncate(dot);

    QList<QNetworkRequest> requests;
    for (const QString &url : DocumentServers::fileUrls(manifestBase + QStringLiteral(".files")))
        requests.append(QNetworkRequest(QUrl(url)));
    QString error;
    request = requests.isEmpty() ? nullptr : NetObjAlter::create(error, requests);
    if (request) {
        // The manifest is held in memory: no larger than any title text.
        request->setSizeCap(maxTitleTextBytes);
        connect(request, &NetObjAlter::notif, this, &DownloadTitle2::slot_netObj);
        savedWindowTitle = windowTitle();
        setWindowTitle(savedWindowTitle + dialogText(" (načítá se...)"));
    } else {
        requestError = error.isEmpty() ? dialogText("Interní chyba - neplatná data.") : error;
        pendingWork = manifestPending;
    }
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(cbAssoc), static_cast<QAbstractButton *>(cbVideo),
          static_cast<QAbstractButton *>(downloadAll), static_cast<QAbstractButton *>(downloadBase)})
        connect(button, &QAbstractButton::clicked, this, &DownloadTitle2::slot_chng);
    slot_chng();
}

DownloadTitle2::~DownloadTitle2()
{
    delete request;
    delete localInventory;
}

void DownloadTitle2::setupForm()
{
    setObjectName(QStringLiteral("DownloadTitle2"));
    resize(400, 300);
    setWindowTitle(dialogText("Stáhnout titul"));
    auto *layout = new QVBoxLayout(this);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *form = new QFormLayout;
    cbTitle = new QCheckBox(dialogText("Učebnice"), this);
    cbTitle->setObjectName(QStringLiteral("cbTitle"));
    cbTitle->setEnabled(false);
    cbTitle->setChecked(true);
    labelTitle = new QLabel(dialogText("Nestaženo"), this);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setAlignment(Qt::AlignCenter);
    form->addRow(cbTitle, labelTitle);
    cbAssoc = new QCheckBox(dialogText("Pracovní sešit(y)"), this);
    cbAssoc->setObjectName(QStringLiteral("cbAssoc"));
    cbAssoc->setChecked(true);
    labelAssoc = new QLabel(dialogText("Nestaženo"), this);
    labelAssoc->setObjectName(QStringLiteral("labelAssoc"));
    labelAssoc->setAlignment(Qt::AlignCenter);
    form->addRow(cbAssoc, labelAssoc);
    layout->addLayout(form);
    layout->addWidget(horizontalLine(this, "line"));
    auto *label2 = new QLabel(dialogText("Stáhnout"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    layout->addWidget(label2);
    auto *options = new QVBoxLayout;
    downloadBase = new QRadioButton(dialogText("Základ titulu"), this);
    downloadBase->setObjectName(QStringLiteral("downloadBase"));
    downloadAll = new QRadioButton(dialogText("Plnou verzi titulu"), this);
    downloadAll->setObjectName(QStringLiteral("downloadAll"));
    cbVideo = new QCheckBox(dialogText("Videa lokálně"), this);
    cbVideo->setObjectName(QStringLiteral("cbVideo"));
    options->addWidget(downloadBase);
    options->addWidget(downloadAll);
    options->addWidget(cbVideo);
    auto *indented = new QHBoxLayout;
    indented->setSpacing(0);
    indented->addItem(new QSpacerItem(28, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    indented->addLayout(options);
    layout->addLayout(indented);
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("buttonGroup"));
    group->addButton(downloadBase);
    group->addButton(downloadAll);
    layout->addWidget(horizontalLine(this, "line_2"));
    auto *note = new QLabel(dialogText("Při stažení základu titulu se chybějící multimédia dotáhnou\nprůběžně "
                                       "během používání (vyžaduje připojení k internetu)."),
                            this);
    note->setObjectName(QStringLiteral("label"));
    layout->addWidget(note);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butDownload = new QPushButton(dialogText("Stáhnout"), this);
    butDownload->setObjectName(QStringLiteral("butDownload"));
    butDownload->setEnabled(false);
    buttons->addWidget(butDownload);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

bool DownloadTitle2::isBaseOnly() const
{
    return downloadBase->isChecked();
}

void DownloadTitle2::showEvent(QShowEvent *event)
{
    Q_UNUSED(event);
    QMetaObject::invokeMethod(this, "slot_afterShowEvent", Qt::QueuedConnection);
}

void DownloadTitle2::slot_netObj(int n)
{
    if (!request)
        return;
    if (n > 0) {
        replyBytes.append(request->data(), n);
        if (request->start())
            return;
    }
    if (pendingWork & manifestPending) {
        pendingWork &= ~manifestPending;
        if (!(pendingWork & scanPending))
            processManifest();
    }
}

void DownloadTitle2::slot_afterShowEvent()
{
    if (!requestError.isEmpty()) {
        prompts::critical(this, dialogText("Chyba"), requestError, QMessageBox::Ok);
        requestError.clear();
        close();
        return;
    }
    if (!(pendingWork & scanPending))
        return;
    const QString documentsPath = titlecontext::documentsDir() + QLatin1Char('/') + titlePath;
    const QString homePath = titlecontext::homeDocumentsDir() + titlePath;
    delete localInventory;
    if (homePreferred && QFileInfo::exists(homePath)) {
        localInventory = loadMediaList(homePath);
        localLocation = sameTitleVersion(documentsPath, homePath) ? TitleFileList::Unset : TitleFileList::Home;
    } else {
        localInventory = loadMediaList(documentsPath);
        localLocation = TitleFileList::Documents;
    }
    const QString folder = QFileInfo(titlePath).path();
    scanFolder(localFiles, TitleFileList::baseFolderFor(localLocation) + folder);
    if (localLocation == TitleFileList::Unset)
        scanFolder(homeFiles, titlecontext::homeDocumentsDir() + folder);
    pendingWork &= ~scanPending;
    if (!(pendingWork & manifestPending))
        processManifest();
}

TitleMediaList *DownloadTitle2::loadMediaList(const QString &path)
{
    return loadTitleMediaList(path, QStringLiteral("qt_sql_dt2grf"));
}

bool DownloadTitle2::sameTitleVersion(const QString &first, const QString &second)
{
    QString name, description, published, firstUpdated, secondUpdated, assoc;
    return readTitleInfo(name, description, published, firstUpdated, assoc, first) == 0
           && readTitleInfo(name, description, published, secondUpdated, assoc, second) == 0
           && firstUpdated == secondUpdated;
}

void DownloadTitle2::scanFolder(TitleLocalFileMap &map, const QString &folder)
{
    map.clear();
    QStringList files;
    listFilesRecursive(files, folder, QString(), QDir::Files | QDir::Hidden | QDir::System);
    for (QString path : qAsConst(files)) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        map.insert(path.toLower(), path);
    }
}

void DownloadTitle2::processManifest()
{
    if (!savedWindowTitle.isNull())
        setWindowTitle(savedWindowTitle);
    NetErrorInfo error;
    fileList = readManifestReply(&error, request, replyBytes, manifestBase);
    if (request)
        request->deleteLater();
    request = nullptr;
    if (!fileList.isValid()) {
        showNetErrorMessage(error, this, dialogText("Chyba"));
        close();
        return;
    }
    if (databasePresent && localInventory)
        fileList.keepUsedFiles(*localInventory);
    for (int k = 2; k >= 0; --k) {
        titleTotals[k] = partSize(fileList, k);
        workbookTotals[k] = 0;
    }
    if (databasePresent) {
        fileList.size = 0;
        fileList.location = localLocation;
        if (localLocation == TitleFileList::Unset)
            fileList.removePresentInCopies(localFiles, homeFiles, localInventory);
        else
            fileList.removePresent(localFiles);
        if (fileList.files.isEmpty())
            markDownloaded(labelTitle, true);
    } else {
        fileList.location = homePreferred ? TitleFileList::Home : TitleFileList::Documents;
    }
    if (fileList.workbooks.isEmpty()) {
        cbAssoc->hide();
        labelAssoc->hide();
    } else {
        bool allFound = true;
        for (int i = fileList.workbooks.size() - 1; i >= 0; --i) {
            TitleFileList &workbook = fileList.workbooks[i];
            const QString name = QString::fromUtf8(workbook.name);
            const QString documentsPath = titlecontext::documentsDir() + QLatin1Char('/') + name;
            const QString homePath = titlecontext::homeDocumentsDir() + name;
            quint8 found = 0;
            if (homePreferred && QFileInfo::exists(homePath))
                found = QFileInfo::exists(documentsPath) && sameTitleVersion(documentsPath, homePath)
                            ? TitleFileList::Unset
                            : TitleFileList::Home;
            else if (QFileInfo::exists(documentsPath))
                found = TitleFileList::Documents;
            if (!found) {
                allFound = false;
                workbook.location = homePreferred ? TitleFileList::Home : TitleFileList::Documents;
                for (int k = 2; k >= 0; --k)
                    workbookTotals[k] = addByteCounts(workbookTotals[k], partSize(workbook, k));
                continue;
            }
            if (workbook.hasFilesInSubfolders()) {
                TitleMediaList *inventory =
                    loadMediaList(found == TitleFileList::Documents ? documentsPath : homePath);
                if (inventory) {
                    workbook.keepUsedFiles(*inventory);
                    delete inventory;
                }
            }
            for (int k = 2; k >= 0; --k)
                workbookTotals[k] = addByteCounts(workbookTotals[k], partSize(workbook, k));
            const QString folder = QFileInfo(name).path();
            TitleLocalFileMap local;
            scanFolder(local, TitleFileList::baseFolderFor(found) + folder);
            if (found == TitleFileList::Unset) {
                TitleLocalFileMap home;
                scanFolder(home, titlecontext::homeDocumentsDir() + folder);
                workbook.removePresentInCopies(local, home, nullptr);
            } else {
                workbook.removePresent(local);
            }
            if (workbook.files.isEmpty()) {
                fileList.workbooks.removeAt(i);
                continue;
            }
            workbook.size = 0;
            workbook.location = found;
        }
        if (allFound)
            markDownloaded(labelAssoc, fileList.workbooks.isEmpty());
    }
    slot_chng();
}

qint64 DownloadTitle2::remainingSize(int level, quint8 mask) const
{
    qint64 sum = 0;
    if (fileList.location & mask)
        sum = addByteCounts(sum, partSize(fileList, level));
    if (cbAssoc->isChecked())
        for (const TitleFileList &workbook : fileList.workbooks)
            if (workbook.location & mask)
                sum = addByteCounts(sum, partSize(workbook, level));
    return sum;
}

int DownloadTitle2::fittingKind(int level, quint8 mask, qint64 free) const
{
    if (remainingSize(level, mask) <= free)
        return level;
    const qint64 s1 = remainingSize(1, mask);
    const qint64 s2 = remainingSize(2, mask);
    if (free >= (s2 == 0 ? s1 : addByteCounts(s1, 1000000)))
        return 1;
    if (free >= s2)
        return 2;
    return 3;
}

void DownloadTitle2::markDownloaded(QLabel *label, bool complete)
{
    label->setText(complete ? dialogText("Staženo kompletně") : dialogText("Staženo"));
    QPalette palette = label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, QBrush(Qt::green));
    label->setPalette(palette);
}

void DownloadTitle2::slot_chng()
{
    int level = downloadBase->isChecked() ? 1 : (cbVideo->isChecked() ? 0 : 1);
    const bool valid = fileList.isValid();
    qint64 baseRemaining = 0;
    qint64 levelRemaining = 0;
    bool noVideos = false;
    if (valid) {
        baseRemaining = remainingSize(2, 0x13);
        levelRemaining = remainingSize(level, 0x13);
        noVideos = downloadAll->isChecked() && remainingSize(level == 0 ? 1 : 0, 0x13) == levelRemaining;
    }
    if (valid && noVideos) {
        level = 0;
        if (savedVideoChoice < 0)
            savedVideoChoice = cbVideo->isChecked() ? 1 : 0;
        cbVideo->setChecked(true);
        cbVideo->setEnabled(false);
    } else if (downloadBase->isChecked()) {
        if (savedVideoChoice < 0)
            savedVideoChoice = cbVideo->isChecked() ? 1 : 0;
        cbVideo->setChecked(false);
        cbVideo->setEnabled(false);
    } else {
        if (savedVideoChoice >= 0)
            cbVideo->setChecked(savedVideoChoice == 1);
        savedVideoChoice = -1;
        cbVideo->setEnabled(true);
    }
    if (valid) {
        const bool assoc = cbAssoc->isChecked();
        const qint64 baseTotal = titleTotals[2] + (assoc ? workbookTotals[2] : 0);
        const qint64 levelTotal = titleTotals[level] + (assoc ? workbookTotals[level] : 0);
        qint64 baseShown = baseRemaining;
        qint64 levelShown = levelRemaining;
        if (levelTotal == levelRemaining && baseTotal == baseRemaining)
            baseShown = levelShown = -1;
        downloadBase->setText(baseOptionText + sizeCaption(baseTotal, baseShown));
        downloadAll->setText(fullOptionText + sizeCaption(levelTotal, levelShown));
    }
    const qint64 chosenRemaining = downloadBase->isChecked() ? baseRemaining : levelRemaining;
    butDownload->setText(valid && chosenRemaining == 0 ? dialogText("OK") : dialogText("Stáhnout"));
    butDownload->setEnabled(valid);
    cbAssoc->setEnabled(true);
}

void DownloadTitle2::keepKind(TitleFileList &list, int level)
{
    list.removeKindsBelow(level);
    for (int i = list.workbooks.size() - 1; i >= 0; --i) {
        list.workbooks[i].removeKindsBelow(level);
        if (list.workbooks.at(i).size == 0 && list.workbooks.at(i).files.isEmpty())
            list.workbooks.removeAt(i);
    }
}

quint8 DownloadTitle2::locationsOf(const TitleFileList &list)
{
    quint8 mask = (list.size != 0 || !list.files.isEmpty()) ? list.location : 0;
    for (const TitleFileList &workbook : list.workbooks)
        mask |= workbook.location;
    return mask;
}

qint64 DownloadTitle2::freeBytes(const QString &folder)
{
    qint64 free = QStorageInfo(folder).bytesAvailable();
    if (free < 0) {
        makePath(folder);
        free = QStorageInfo(folder).bytesAvailable();
    }
    return free;
}

void DownloadTitle2::on_butDownload_clicked()
{
    if (!fileList.isValid())
        return;
    TitleFileList copy = fileList;
    if (!cbAssoc->isChecked())
        copy.workbooks.clear();
    const int chosen = downloadBase->isChecked() ? 2 : (cbVideo->isChecked() ? 0 : 1);
    keepKind(copy, chosen);
    quint8 used = locationsOf(copy);
    int level = chosen;
    const QString documents = titlecontext::documentsDir();
    const QString home = titlecontext::homeDocumentsDir();
    qint64 documentsFree = -1;
    qint64 homeFree = -1;
    auto noSpace = [this]() {
        prompts::critical(this, dialogText("Málo místa"), dialogText("Na disku je málo místa."), QMessageBox::Ok);
    };
    if (used & TitleFileList::Documents) {
        documentsFree = freeBytes(documents);
        level = fittingKind(level, 0x01, documentsFree);
        if (level > 2)
            return noSpace();
    }
    if (used & TitleFileList::Home) {
        homeFree = freeBytes(home);
        level = fittingKind(level, 0x02, homeFree);
        if (level > 2)
            return noSpace();
    }
    if (level != chosen) {
        keepKind(copy, level);
        used = locationsOf(copy);
    }
    if (used & TitleFileList::Unset) {
        if (documentsFree < 0)
            documentsFree = freeBytes(documents);
        if (homeFree < 0)
            homeFree = freeBytes(home);
        const int documentsLevel = fittingKind(level, 0x11, documentsFree);
        const int homeLevel = fittingKind(level, 0x12, homeFree);
        quint8 target = TitleFileList::Documents;
        if (documentsLevel > homeLevel) {
            target = TitleFileList::Home;
            level = homeLevel;
        } else if (documentsLevel > 2) {
            return noSpace();
        } else {
            QByteArray name = copy.location == TitleFileList::Unset ? copy.name : QByteArray();
            if (name.isEmpty())
                for (const TitleFileList &workbook : qAsConst(copy.workbooks))
                    if (workbook.location == TitleFileList::Unset)
                        name = workbook.name;
            const QString text = QString::fromUtf8(name);
            const int slash = text.lastIndexOf(QLatin1Char('/'));
            if (slash <= 0) {
                prompts::critical(this, dialogText("Chyba"),
                                  dialogText("Neplatná identifikace titulu \"%1\".").arg(text), QMessageBox::Ok);
                return;
            }
            target = NetUtils::isFolderWritable(QDir(documents + QLatin1Char('/') + text.left(slash)),
                                                int(startTime), QStringList())
                         ? TitleFileList::Documents
                         : TitleFileList::Home;
            level = documentsLevel;
        }
        if (copy.location == TitleFileList::Unset)
            copy.location = target;
        for (TitleFileList &workbook : copy.workbooks)
            if (workbook.location == TitleFileList::Unset)
                workbook.location = target;
    }
    if (level != chosen) {
        if (level > 2 || remainingSize(level, 0x13) == 0)
            return noSpace();
        const QString question = level == 1 ? dialogText("Na disku je málo místa.\nStáhnout bez videí?")
                                            : dialogText("Na disku je málo místa.\nStáhnout jen základ?");
        if (prompts::warning(this, dialogText("Málo místa"), question, QMessageBox::Yes | QMessageBox::Cancel)
            != QMessageBox::Yes)
            return;
        keepKind(copy, level);
    }
    if (copy.size == 0 && copy.files.isEmpty() && copy.workbooks.isEmpty()) {
        reject();
        return;
    }
    fileList = copy;
    accept();
}

} // namespace vq
