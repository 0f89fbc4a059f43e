#ifndef VQ_MODALTITLEDOWNLOAD_H
#define VQ_MODALTITLEDOWNLOAD_H

#include "titles/NetErrorInfo.h"
#include "titles/TitleFileList.h"

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QString>

class QFile;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vq {

class NetObjAlter;
class TitleCatalogTitleDownload;

// Runs one title download engine while the user waits: a progress bar, the
// item counter, the phase and "Ukončit". The first form fetches the title's
// manifest itself and downloads the database into the given temporary file
// with the title's files; the second is handed a ready file list; the third
// only fetches the manifest and is accepted once it has it.
class ModalTitleDownload : public QDialog
{
    Q_OBJECT

public:
    // titlePath: folder, "/", file name, relative to a documents folder.
    // The dialog owns tempFile until the engine takes it.
    ModalTitleDownload(const QString &titlePath, QFile *tempFile, bool baseOnly, bool keepOnlyTitleFile);
    ModalTitleDownload(const TitleFileList &fileList, QFile *tempFile, bool baseOnly, bool keepOnlyTitleFile,
                       const QString &folderKey);
    explicit ModalTitleDownload(const QString &titlePath);
    ~ModalTitleDownload() override;

    // The engine, or null after the record got why there is none. Called
    // once after exec returns.
    TitleCatalogTitleDownload *takeDownload(NetErrorInfo *error);
    // The manifest of the third form: valid once it came and names the title.
    const TitleFileList &manifest() const { return fileList; }
    // The database that comes gets no download type: its files are chosen
    // once it is in place. Called before exec.
    void leaveDownloadTypeOpen() { downloadTypeOpen = true; }
    // The folder of the part stays when the part goes: the caller made it
    // and takes it back. Called before exec.
    void leavePartFolderToCaller() { partFolderOfCaller = true; }

    QProgressBar *progressBar = nullptr;
    QLabel *labelFraction = nullptr;
    QLabel *label = nullptr;
    QPushButton *butEnd = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    void slot_netObj(int n);
    void slot_chng();
    void on_butEnd_clicked();

private:
    void setupForm();
    void startDownload();

    QString name;
    TitleFileList fileList;
    QFile *tempFile = nullptr;
    bool baseOnly = false;
    bool keepOnlyTitleFile = false;
    bool downloadTypeOpen = false;
    bool partFolderOfCaller = false;
    NetErrorInfo error;
    QString folderKey;
    bool manifestOnly = false;
    NetObjAlter *manifestRequest = nullptr;
    QByteArray replyBytes;
    TitleCatalogTitleDownload *engine = nullptr;
};

// Fetches the manifest of a title (titlePath: folder, "/", file name)
// behind a ModalTitleDownload with the window title. An invalid list, with
// the reason in error, when it did not come, was cancelled or names another
// title.
TitleFileList fetchTitleManifestModal(NetErrorInfo *error, const QString &titlePath, const QString &windowTitle);

// Downloads a title database (titlePath: folder, "/", file name, relative
// to the documents folder) into targetFolder behind a ModalTitleDownload
// with the window title. True when it is in place (the missing media may
// still follow while the title is used). False with a message when it did
// not happen, false with an empty message when the user was asked to switch
// the home documents folder on and may try again there. A download whose
// files did not all arrive whole is false and incomplete, with the database
// in place; its engine stays registered under its folder key.
bool downloadTitleModal(NetErrorInfo *error, const QString &titlePath, bool baseOnly, const QDir &targetFolder,
                        const QString &windowTitle, const TitleFileList *fileList, bool offerHomeFolder);
// Downloads only the database that the manifest vouches for (titlePath as
// above) into targetFolder behind a ModalTitleDownload, as
// downloadTitleModal does: a part an earlier try kept is resumed, and the
// whole file is checked against the manifest before it goes into place.
// Its files and its download type are left to be chosen after, and the
// folder stays when the part goes: the caller takes back what it made.
// True when it is in place; false with the reason in error otherwise.
bool downloadTitleDatabaseModal(NetErrorInfo *error, const QString &titlePath, const TitleFileList &manifest,
                                const QDir &targetFolder, const QString &windowTitle);

} // namespace vq

#endif
