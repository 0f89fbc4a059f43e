#ifndef VQ_COMMONDOCINDEXDATA_H
#define VQ_COMMONDOCINDEXDATA_H

#include "util/SortTreeData.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;

namespace vq {

class ChkTitleUpdateThread;
class TitleUpdateDownload;

// One title of a title library: an installed title or workbook, or a title
// the server offers that is not installed. It keeps the title's descriptive
// row, the server's data, the update state and the widgets its table row
// renders (never placed in a layout). Created and deleted by its window, in
// the GUI thread.
class CommonDocIndexData : public BalancedSortTreeData
{
public:
    // updateState values this record sets or tests.
    enum UpdateState {
        UpdateNew = 0,
        UpdateAsk = 0x1,
        UpdateNoInfo = 0x10,
        UpdateUnknownAnswer = 0x20,
        UpdateAnswered = 0x40,
        UpdateQueued = 0x400,
        UpdateDownloaded = 0x1000
    };

    CommonDocIndexData(const QDir &dir, const QString &folder, const QString &fileName, int infoState,
                       const QString &originCode);
    ~CommonDocIndexData() override;
    CommonDocIndexData(const CommonDocIndexData &) = delete;
    CommonDocIndexData &operator=(const CommonDocIndexData &) = delete;

    int compare(const BalancedSortTreeData *other, int order) const override;
    virtual bool isNotInstalled() const;

    QString filePath() const;
    QString relativePath() const;
    void setInfoText(const QString &text);
    void setStatusText(const QString &text);
    void clearInfo();
    // Reads the descriptive row again; the read result (0, -1, -2, -3).
    int refreshInfo();
    bool matches(const QString &text) const;
    // One key of the packed sort order: 1 name, 2 grade, 3 subject, any
    // other installed before not installed.
    int compareBy(const CommonDocIndexData *other, int key) const;
    QString onlineStateText() const;
    bool isOnline() const;

    void addUpdateQuery(QHash<QString, QString> &query, bool &allAsked,
                        const QList<ChkTitleUpdateThread *> &runningChecks) const;
    void applyUpdateAnswer(const QHash<QString, QString> &answer);
    bool anyUpdateDownloading() const;
    bool isSettled() const;
    bool isPending() const;
    CommonDocIndexData *findByState(int state, const CommonDocIndexData *exclude);
    void showUpdateDownloadStart();

    static QLabel *makeCellLabel(const QString &text);
    static QStringList missingWorkbooks(const QString &documentsPath, const QString &assocFiles);
    static void setDownloadFormat(QProgressBar *progressBar, qint64 bytes);
    static void setInstallFormat(QProgressBar *progressBar);

    QPixmap icon;
    QDir dir;
    QString folder;
    QString fileName;
    QList<int> rows;
    int infoState;
    QList<CommonDocIndexData *> workbooks;   // not owned
    QString name;
    QString description;
    QString infoText;
    QString publishedText;
    QString updatedOn;
    QString assocFiles;
    QString originCode;
    int updateState = 0;
    QString serverVersion;
    TitleUpdateDownload *updateDownload = nullptr;
    QLabel *infoLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    int deleteSteps = 0;
    QStringList filesToDelete;
    QStringList foldersToDelete;
    int grade = 0;
    QString subject;
};

} // namespace vq

#endif
