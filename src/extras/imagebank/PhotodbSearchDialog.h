#ifndef VQ_PHOTODBSEARCHDIALOG_H
#define VQ_PHOTODBSEARCHDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vq {

class NetObjAll;
class PhotodbSearchDialogData;

// Searches the image bank (an HTTP service under a base address) and puts
// the chosen pictures on the active page.
class PhotodbSearchDialog : public QDialog
{
    Q_OBJECT

public:
    // baseUrl carries no trailing "/"; requests append "/photodb/...".
    PhotodbSearchDialog(const QString &baseUrl, QWidget *parent);
    ~PhotodbSearchDialog() override;

    // Reads the n cells of a row whose "<tr>" is consumed, and its "</tr>";
    // pos moves past the row.
    static bool readRowCells(QList<QByteArray> &cells, int n, int &pos, const QByteArray &reply);
    // A cell of digits (an optional "-" first) that fits an int.
    static bool readDecimalId(const QByteArray &cell, int &id);
    // The ids a thumbnail address asks for: its "i=" and "v=" lists.
    static void requestedThumbIds(const QString &urlText, QList<int> &imageIds, QList<int> &videoIds);
    bool parseTopDirsReply(const QByteArray &reply);
    bool parseFilterReply(const QByteArray &reply);
    // Stores the thumbnails of a reply in the cache and links them with
    // the records; received gets "I7", "V3", ... of every row read.
    void readThumbnailReply(const QByteArray &reply, QStringList &received);
    // The search query from the checked folders, types and words:
    // "?d=...&t=...[&p=...]"; empty when no folder or no type is checked.
    QString searchQuery() const;
    // The address of a found file.
    QString fileUrl(const PhotodbSearchDialogData *record) const;
    // One thumbnail request for those of the records not asked for yet.
    void requestThumbnails(const QList<PhotodbSearchDialogData *> &list);
    void clearRecords();
    // Lists the records and asks for the thumbnails they lack.
    void showRecords();

    QString baseUrl;
    QStringList imageTopDirs;
    QStringList videoTopDirs;
    bool topDirsLoaded = false;
    // Every record of the last search sent to the server; owned.
    QList<PhotodbSearchDialogData *> records;
    // The running thumbnail requests; owned.
    QList<NetObjAll *> pendingThumbRequests;

    QListWidget *folders = nullptr;
    QCheckBox *cbImages = nullptr;
    QCheckBox *cbIllustrations = nullptr;
    QCheckBox *cbVideos = nullptr;
    QLineEdit *filter = nullptr;
    QPushButton *butSearch = nullptr;
    QListWidget *results = nullptr;
    QPushButton *butInsert = nullptr;
    QPushButton *butClose = nullptr;

public slots:
    void slot_afterShow();
    void search();
    // Downloads the selected pictures into the title and inserts them.
    void insertSelected();
    void slot_netObjAll();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool loadingTopDirs = false;
    // The body of a GET request through the download dialog; false when it
    // was cancelled or failed (the download dialog has told the user).
    bool download(const QString &address, QByteArray &body);
    bool parseTables(const QByteArray &reply, int cells);
    bool readTableRow(const QList<QByteArray> &cells, int table);
    void fillFolders();
    void showThumbnailOf(int row);
    // Decodes one thumbnail (size checked first) into the cache, or marks
    // its record as having none.
    void storeThumbnail(char type, int id, const QByteArray &png);
};

} // namespace vq

#endif
