/*
 * Runs a title download or a manifest fetch behind a modal progress dialog. Showing the dialog
 * starts the work: without a valid file list it first requests the manifest, slot_netObj collects
 * and checks the reply, and startDownload hands the list and the temporary file to an engine whose
 * change signal drives slot_chng. The dialog closes itself when the engine ends or an error is
 * recorded. After that takeDownload yields either the engine or the reason there is none, and
 * runTitleDownloadModal turns the engine's state into a result and a message.
 */
#include "titles/ModalTitleDownload.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/QuitDuringWait.h"
#include "titledb/TitleContext.h"
#include "net/DocumentServers.h"
#include "net/http/NetObjAlter.h"
#include "titles/DownloadTitle2.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleDatabasePart.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

QString modalText(const char *text)
{
    return QCoreApplication::translate("ModalTitleDownload", text);
}

} // namespace

// The dialog owns tempFile until startDownload passes it to the engine.
ModalTitleDownload::ModalTitleDownload(const QString &titlePath, QFile *tempFile, bool baseOnly,
                                       bool keepOnlyTitleFile)
    : QDialog(prompts::dialogParent())
    , name(titlePath)
    , tempFile(tempFile)
    , baseOnly(baseOnly)
    , keepOnlyTitleFile(keepOnlyTitleFile)
{
    setupForm();
}

// A valid list makes showEvent skip the manifest request and start the download directly. An empty
// folderKey is derived from the name there.
ModalTitleDownload::ModalTitleDownload(const TitleFileList &fileList, QFile *tempFile, bool baseOnly,
                                       bool keepOnlyTitleFile, const QString &folderKey)
    : QDialog(prompts::dialogParent())
    , name(QString::fromLatin1(fileList.name))
    , fileList(fileList)
    , tempFile(tempFile)
    , baseOnly(baseOnly)
    , keepOnlyTitleFile(keepOnlyTitleFile)
    , folderKey(folderKey)
{
    setupForm();
}

// With manifestOnly set the dialog ends by accept() as soon as a valid manifest is in, and no
// engine is made.
ModalTitleDownload::ModalTitleDownload(const QString &titlePath)
    : QDialog(prompts::dialogParent())
    , name(titlePath)
    , manifestOnly(true)
{
    setupForm();
}

ModalTitleDownload::~ModalTitleDownload()
{
    delete manifestRequest;
    // Still set only when no engine took the file over; it is then closed, removed from disk and
    // freed here.
    if (tempFile) {
        tempFile->close();
        forceRemove(*tempFile);
        delete tempFile;
    }
}

void ModalTitleDownload::setupForm()
{
    setObjectName(QStringLiteral("ModalTitleDownload"));
    resize(400, 130);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *progressRow = new QHBoxLayout;
    progressRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setValue(0);
    progressBar->setAlignment(Qt::AlignCenter);
    progressRow->addWidget(progressBar);
    labelFraction = new QLabel(this);
    labelFraction->setObjectName(QStringLiteral("labelFraction"));
    progressRow->addWidget(labelFraction);
    layout->addLayout(progressRow);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butEnd = new QPushButton(modalText("Ukončit"), this);
    butEnd->setObjectName(QStringLiteral("butEnd"));
    buttonRow->addWidget(butEnd);
    layout->addLayout(buttonRow);
    // Finds on_butEnd_clicked through the button's object name, so it must run after the children
    // are named, and a renamed button would lose its handler.
    QMetaObject::connectSlotsByName(this);
    // The quit ends the waiting as "Ukončit" does; what came stays for the
    // next try.
    QuitDuringWait::whileShown(this, [this] {
        if (engine)
            engine->keepForNextTry();
        close();
    });
}

// Can run more than once for one dialog; the tests for an error, an engine and a pending request
// keep a repeated show from starting the work again.
void ModalTitleDownload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!error.message.isEmpty())
        return;
    const int slash = name.indexOf(QLatin1Char('/'));
    // Exactly one slash is allowed, and not in first place: "ab/cd.ef" passes, while "abcd", "/cd"
    // and "ab/cd/ef" are refused.
    if (slash <= 0 || name.indexOf(QLatin1Char('/'), slash + 1) >= 0) {
        error.message = modalText("Interní chyba - neplatná data.");
    } else if (folderKey.isEmpty()) {
        // The key is the folder part in lower case, "ab" for "Ab/cd.ef". Whether that folder is
        // already being fetched is checked only here, thus not for a key the caller supplied.
        folderKey = name.left(slash).toLower();
        if (TitleCatalogTitleDownload::isFolderPending(folderKey))
            error.message = modalText("Dokument %1 se už stahuje.").arg(name.left(slash));
    }
    if (error.message.isEmpty()) {
        if (fileList.isValid()) {
            if (!engine && !manifestOnly)
                startDownload();
            return;
        }
        if (manifestRequest)
            return;
        // Cuts the extension, so "ab/cd.ef" asks for "ab/cd.files". A dot in the folder part does
        // not count. The shortened name later serves slot_netObj as the expected title.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > slash)
            name.truncate(dot);
        QList<QNetworkRequest> requests;
        for (const QString &url : DocumentServers::fileUrls(name + QStringLiteral(".files")))
            requests.append(QNetworkRequest(QUrl(url)));
        QString failure;
        manifestRequest = requests.isEmpty() ? nullptr : NetObjAlter::create(failure, requests);
        if (manifestRequest) {
            // The manifest is held in memory: no larger than any title text.
            manifestRequest->setSizeCap(maxTitleTextBytes);
            connect(manifestRequest, &NetObjAlter::notif, this, &ModalTitleDownload::slot_netObj,
                    Qt::DirectConnection);
            return;
        }
        error.message = failure.isEmpty() ? modalText("Interní chyba - neplatná data.") : failure;
    }
    // The close is queued because the dialog is still in the middle of being shown.
    QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
}

void ModalTitleDownload::slot_netObj(int n)
{
    // Once the engine exists the manifest is settled, and further notifications are ignored.
    if (!manifestRequest || engine)
        return;
    // A positive n is the number of bytes ready in data(). While start() returns true the slot
    // waits for the next notification; otherwise the request's state is evaluated with the bytes
    // gathered so far.
    if (n > 0) {
        replyBytes.append(manifestRequest->data(), n);
        if (manifestRequest->start())
            return;
    }
    fileList = DownloadTitle2::readManifestReply(&error, manifestRequest, replyBytes, name);
    if (!fileList.isValid()) {
        close();
        return;
    }
    if (manifestOnly) {
        // This slot runs directly inside the request's own signal, so the request must outlive the
        // call and is deleted later from the event loop.
        manifestRequest->deleteLater();
        manifestRequest = nullptr;
        accept();
        return;
    }
    // Must precede startDownload, which passes the list on to the engine.
    if (tempFile && isInsideDir(tempFile->fileName(), QDir(titlecontext::homeDocumentsDir())))
        fileList.location = TitleFileList::Home;
    startDownload();
}

void ModalTitleDownload::startDownload()
{
    // With a temporary file only the title itself is fetched, so workbooks are dropped; baseOnly
    // also drops the kinds ranked below the base files.
    if (tempFile) {
        fileList.workbooks.clear();
        if (baseOnly)
            fileList.removeKindsBelow(int(TitleFileKind::Base));
    }
    engine = new TitleCatalogTitleDownload(folderKey, tempFile, fileList, false, baseOnly, keepOnlyTitleFile, true,
                                           partFolderOfCaller);
    engine->showIn(this);
    if (downloadTypeOpen)
        engine->leaveDownloadTypeOpen();
    // The engine has the file now; clearing the pointer keeps the destructor from closing and
    // removing it.
    tempFile = nullptr;
    progressBar->setMaximum(2147483647);
    connect(engine, &TitleCatalogTitleDownload::changed, this, &ModalTitleDownload::slot_chng,
            Qt::QueuedConnection);
    // The engine may have ended while it was being made.
    QMetaObject::invokeMethod(this, "slot_chng", Qt::QueuedConnection);
}

void ModalTitleDownload::slot_chng()
{
    if (!engine)
        return;
    const int state = engine->downloadState();
    // State 0 means done. The engine pointer stays set on failure too, so that takeDownload can
    // hand it over and the caller can read the error.
    if (state == 0 || (state & TitleCatalogTitleDownload::Failed)) {
        close();
        return;
    }
    engine->updateProgressBar(progressBar);
    const QString counter = engine->itemCounterText();
    labelFraction->setText(counter);
    labelFraction->setVisible(!counter.isEmpty());
    // Workbook is tested as a bit and may come with others, whereas Files must be the whole state;
    // any other combination leaves the label empty.
    if (state & TitleCatalogTitleDownload::Workbook)
        label->setText(engine->statusTitle());
    else if (state == TitleCatalogTitleDownload::Files)
        label->setText(modalText("Dotahují se soubory..."));
    else
        label->clear();
}

void ModalTitleDownload::on_butEnd_clicked()
{
    close();
}

// Returns the engine whenever one was started, even if it failed or was interrupted, and leaves
// the record untouched then. The caller has to judge the state. Without an engine the record gets
// the stored error, or the text for a cancelled download.
TitleCatalogTitleDownload *ModalTitleDownload::takeDownload(NetErrorInfo *record)
{
    if (engine)
        return engine;
    if (!error.message.isEmpty()) {
        record->message = error.message;
        record->page = error.page;
    } else {
        record->message = modalText("Stahování bylo zrušeno.");
        record->page.clear();
    }
    return nullptr;
}

TitleFileList fetchTitleManifestModal(NetErrorInfo *error, const QString &titlePath, const QString &windowTitle)
{
    error->message.clear();
    error->page.clear();
    ModalTitleDownload dialog(titlePath);
    dialog.setWindowTitle(windowTitle);
    prompts::runProgressDialog(&dialog);
    if (dialog.result() == QDialog::Accepted && dialog.manifest().isValid())
        return dialog.manifest();
    // No engine exists in a manifest-only dialog, so this call always fills in the error.
    dialog.takeDownload(error);
    return TitleFileList();
}

namespace {

// What downloadTitleModal does; forCaller leaves to the caller what the
// caller does after it: the database gets no download type, as its files
// are chosen once it is in place, and the folder of the part stays for the
// caller to take back.
bool runTitleDownloadModal(NetErrorInfo *error, const QString &titlePath, bool baseOnly, const QDir &targetFolder,
                           const QString &windowTitle, const TitleFileList *fileList, bool offerHomeFolder,
                           bool forCaller)
{
    error->message.clear();
    error->page.clear();
    error->incomplete = false;
    // The part of a folder that another download fetches is its own: not
    // resumed here, nor removed.
    const QString folder = titlePath.section(QLatin1Char('/'), 0, 0);
    if (titlePath.count(QLatin1Char('/')) == 1 && !folder.isEmpty()
        && TitleCatalogTitleDownload::isFolderPending(folder.toLower())) {
        error->message = modalText("Dokument %1 se už stahuje.").arg(folder);
        return false;
    }
    // For "ab/cd.ef" this is "cd.vq.tmp" in the target folder. The fixed name lets a later try
    // find the part again.
    const QString tempPath =
        targetFolder.filePath(QFileInfo(titlePath).completeBaseName() + QStringLiteral(".vq.tmp"));
    QString text;
    QFile *file = nullptr;
    if (!makePath(targetFolder.absolutePath())) {
        text = modalText("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(targetFolder.absolutePath()));
    } else {
        // A part left by an earlier try is resumed.
        file = openTitleDatabasePart(tempPath);
        if (!file)
            text = modalText("Nelze vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(tempPath));
    }
    if (!file) {
        if (!offerHomeFolder || prefs.iniOnlyFlags.test(PrefFlag::createItemInHome) || prefs.flag(PrefFlag::createItemInHome)) {
            error->message = text;
            return false;
        }
        // The question already shows the reason, so false is returned with an empty message. Yes
        // only switches the preference on; nothing is retried here.
        if (prompts::question(prompts::dialogParent(), modalText("Tvorba do domovské složky"),
                              text + modalText("\n\nZapnout tvorbu do domovské složky?"),
                              QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            prefs.setFlag(PrefFlag::createItemInHome, true);
        return false;
    }

    // The dialog takes over the file. The empty folder key makes showEvent derive it and check for
    // a running download.
    auto *dialog = fileList ? new ModalTitleDownload(*fileList, file, baseOnly, true, QString())
                            : new ModalTitleDownload(titlePath, file, baseOnly, true);
    dialog->setWindowTitle(windowTitle);
    // Both settings must be made before the dialog runs, as startDownload reads them when it makes
    // the engine.
    if (forCaller) {
        dialog->leaveDownloadTypeOpen();
        dialog->leavePartFolderToCaller();
    }
    prompts::runProgressDialog(dialog);
    // The engine is fetched before the dialog goes and is used on after it.
    TitleCatalogTitleDownload *engine = dialog->takeDownload(error);
    delete dialog;
    if (!engine)
        return false;

    QString engineError;
    const int state = engine->downloadState(&engineError);
    bool result = false;
    // Tested before Failed below, because the text of an incomplete download is joined from the
    // engine's error list instead of engineError.
    const bool incomplete = engine->endedIncomplete();
    if (state == 0) {
        result = true;
    } else if (incomplete) {
        text = engine->errors().join(QStringLiteral("\n\n"));
    } else if (state & TitleCatalogTitleDownload::Failed) {
        text = engineError;
    } else {
        // Holds when at least one of bits 1 to 3 is set and nothing besides them and bit 8: 0x2
        // and 0x102 pass, 0x100 and 0x3 do not.
        if ((state & 0xE) && !(state & ~0x10E))
            engine->togglePause();
        // An interruption in the Files state counts as success, since the remaining files can come
        // while the title is used; in other states it is a cancelled download.
        if (state & TitleCatalogTitleDownload::Files) {
            prompts::information(prompts::dialogParent(), windowTitle,
                                 modalText("Stahování bylo přerušeno.\nChybějící soubory budou "
                                           "dotahovány\nběhem práce s titulem."),
                                 QMessageBox::Ok);
            result = true;
        } else {
            text = modalText("Stahování bylo zrušeno.");
        }
    }
    // An incomplete download stays registered: the title's row reads it and
    // offers to try again.
    if (!incomplete)
        TitleCatalogTitleDownload::removeNow(engine->registryKey());
    error->message = result ? QString() : text;
    error->page.clear();
    error->incomplete = incomplete;
    return result;
}

} // namespace

bool downloadTitleModal(NetErrorInfo *error, const QString &titlePath, bool baseOnly, const QDir &targetFolder,
                        const QString &windowTitle, const TitleFileList *fileList, bool offerHomeFolder)
{
    return runTitleDownloadModal(error, titlePath, baseOnly, targetFolder, windowTitle, fileList, offerHomeFolder,
                                 false);
}

// Works on a copy of the manifest without files and workbooks, so only the database is fetched and
// the caller's list stays whole. The home folder is not offered, so a file that cannot be created
// is reported through the error message.
bool downloadTitleDatabaseModal(NetErrorInfo *error, const QString &titlePath, const TitleFileList &manifest,
                                const QDir &targetFolder, const QString &windowTitle)
{
    TitleFileList database = manifest;
    database.files.clear();
    database.workbooks.clear();
    return runTitleDownloadModal(error, titlePath, false, targetFolder, windowTitle, &database, false, true);
}

} // namespace vq
