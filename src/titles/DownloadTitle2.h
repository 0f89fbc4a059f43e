#ifndef VQ_DOWNLOADTITLE2_H
#define VQ_DOWNLOADTITLE2_H

#include "titles/NetErrorInfo.h"
#include "titles/TitleFileList.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace vq {

class NetObjAlter;
class TitleMediaList;

// The choice of what of one title is downloaded: the textbook, its
// workbooks, the base or the full version with or without videos, with the
// sizes and what is still missing locally.
class DownloadTitle2 : public QDialog
{
    Q_OBJECT

public:
    // titlePath: folder, "/", file name, relative to a documents folder. The
    // manifest request starts at once.
    DownloadTitle2(const QString &titlePath, bool databasePresent);
    ~DownloadTitle2() override;

    bool isBaseOnly() const;

    // After acceptance: exactly what is to be downloaded.
    TitleFileList fileList;

    QCheckBox *cbTitle = nullptr;
    QLabel *labelTitle = nullptr;
    QCheckBox *cbAssoc = nullptr;
    QLabel *labelAssoc = nullptr;
    QRadioButton *downloadBase = nullptr;
    QRadioButton *downloadAll = nullptr;
    QCheckBox *cbVideo = nullptr;
    QPushButton *butDownload = nullptr;

    // The inventory of a title file without its home rows; null when it
    // cannot be read.
    static TitleMediaList *loadMediaList(const QString &path);
    // Both files are titles of the same update date.
    static bool sameTitleVersion(const QString &first, const QString &second);
    static void scanFolder(TitleLocalFileMap &map, const QString &folder);
    // Keeps the files of the kind level and above; drops empty workbooks.
    static void keepKind(TitleFileList &list, int level);
    static quint8 locationsOf(const TitleFileList &list);
    static qint64 freeBytes(const QString &folder);

    // The kind level (2 base, 1 full without videos, 0 full) that the free
    // bytes hold, 3 when none does.
    int fittingKind(int level, quint8 mask, qint64 free) const;
    qint64 remainingSize(int level, quint8 mask) const;

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    void slot_netObj(int n);
    void slot_afterShowEvent();
    void slot_chng();
    void on_butDownload_clicked();

private:
    void setupForm();
    void processManifest();
    static void markDownloaded(QLabel *label, bool complete);

    QString titlePath;
    bool databasePresent = false;
    bool homePreferred = false;
    qint64 startTime = 0;
    QString manifestBase;
    quint8 localLocation = TitleFileList::Unset;
    TitleMediaList *localInventory = nullptr;
    TitleLocalFileMap localFiles;
    TitleLocalFileMap homeFiles;
    quint8 pendingWork = 0;
    QString savedWindowTitle;
    QString baseOptionText;
    QString fullOptionText;
    NetObjAlter *request = nullptr;
    QByteArray replyBytes;
    qint64 titleTotals[3] = {0, 0, 0};
    qint64 workbookTotals[3] = {0, 0, 0};
    int savedVideoChoice = -1;
    QString requestError;

public:
    // The manifest a finished request brought, checked to be that of the
    // expected title (its path without the extension); on failure an
    // invalid list and the reason in the record.
    static TitleFileList readManifestReply(NetErrorInfo *error, const NetObjAlter *request,
                                           const QByteArray &reply, const QString &expectedName);
    // "2 MB", "2000 KB", "1999 B": decimal units, rounded.
    static QString byteCountText(qint64 bytes);
    // Two blanks and the total, then what remains ("  (zbývá stáhnout 3 MB)",
    // "  (staženo kompletně)"), nothing for a negative remainder.
    static QString sizeCaption(qint64 total, qint64 remaining);
};

} // namespace vq

#endif
