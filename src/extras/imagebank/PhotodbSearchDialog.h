#ifndef VQ_PHOTODBSEARCHDIALOG_H
#define VQ_PHOTODBSEARCHDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QImage;
class QModelIndex;
class QPoint;

class QCheckBox;
class QMenu;

namespace Ui {
class PhotodbSearchDialog;
}

namespace vq {

class NetObjAll;
class PhotodbSearchDialogData;
class PhotodbSearchDialogModel;
class PhotodbSearchDialogPosW;
class PhotodbSearchDialogPreviewSID;
class PhotodbSearchDialogTV;
class PhotodbSearchDialogTVH;
class PhotodbSearchDialogThumbnails;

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
    // The address of a found file ("path/name"): each segment
    // percent-encoded; empty for a segment "." or "..", or an empty name.
    QString fileUrl(const QString &file) const;
    QString fileUrl(const PhotodbSearchDialogData *record) const;
    // Whether a search (types, folders, words) can be answered from the
    // records of the last server search (its types, folders and words).
    static bool narrowsSearch(const QString &types, const QStringList &dirs, const QStringList &words,
                              const QString &lastTypes, const QStringList &lastDirs,
                              const QStringList &lastWords);
    // True when every word occurs in the text (case-sensitive).
    static bool containsAllWords(const QString &text, const QStringList &words);
    // The words of a filter line: diacritics removed, lower case.
    static QStringList filterWords(const QString &line);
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

    Ui::PhotodbSearchDialog *ui;
    // The folder check boxes, flowed into rows.
    PhotodbSearchDialogPosW *folderPanel = nullptr;
    // The thumbnails of every shown record, in place of the table while
    // "Jednotlivé řádky" is off.
    PhotodbSearchDialogThumbnails *thumbnails = nullptr;
    // Sort labels and column borders over the result table.
    PhotodbSearchDialogTVH *headerTable = nullptr;
    // 100 rows a page, each with its buttons "Zobrazit", "Vložit" and
    // "Stáhnout" in columns 6 to 8.
    PhotodbSearchDialogTV *tableView = nullptr;
    PhotodbSearchDialogModel *resultModel = nullptr;
    PhotodbSearchDialogPreviewSID *previewDelegate = nullptr;

    // The parameters of the last search sent to the server.
    QString queryTypes;
    QStringList queryDirs;
    QStringList queryWords;
    // The records of records that pass the current search, sorted; not owned.
    QList<PhotodbSearchDialogData *> shownRecords;
    int currentPage = 0;
    // The dialog has been shown; until then nothing fits the columns.
    bool shown = false;
    bool firstResize = true;
    // The result column dragged through the header strip, and its width at the press.
    int resizeColumn = -1;
    int resizeStartWidth = 0;
    // The touch interface at the dialog's start.
    bool touchMode = false;
    // Scroll notifications of the grid are ignored while set.
    bool suppressScroll = false;
    // The check state of every folder shown so far, by its text.
    QMap<QString, bool> folderChecks;
    // The image bank's folder on this machine (service on "localhost").
    QDir localRoot;
    QMenu *contextMenu = nullptr;
    QString menuPath;
    QString menuName;

    // The record of the row button that sent the current signal.
    bool buttonRecord(char &type, QString &file);
    void showFile(char type, const QString &file);
    void insertFile(char type, const QString &file);
    void saveFile(char type, const QString &file);
    void showContextMenu(const QPoint &globalPos, const PhotodbSearchDialogData *record);
    void showRowContextMenu(const QPoint &globalPos, int row);
    void sortRecords();
    void sortList();
    void showPage();
    void focusFilter();
    // The grid's count of laid-out records in the page label.
    void showThumbnailCount(int n);
    // The thumbnail grid is shown rather than the table.
    bool gridMode() const;
    // The folder check boxes, their folders, and the checked ones in order.
    QList<QCheckBox *> folderBoxes() const;
    static QString folderName(const QCheckBox *box);
    QStringList checkedFolders() const;
    // The preview 64, times, type and buttons to their contents, path and
    // name sharing the rest.
    void fitColumns();
    // The widths of the path and name columns from the width left for both
    // and what their contents need.
    static void sharePathAndName(int free, int pathContents, int nameContents, int &path, int &name);
    void startColumnResize(int column);
    void resizeColumnBy(int delta);
    // The last save folder of the program run.
    static QString &lastSaveFolder();

public slots:
    void slot_afterShow();
    void slot_uiTopLevelDirs();
    void on_butApplyFilter_clicked();
    void search();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void on_cbShowModeRows_toggled(bool checked);
    void slot_scrollAreaVerticallyScrolled();
    void slot_vsbRangeChanged(int min, int max);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_columnExplicitlyResized();
    void slot_netObjAll();
    void slot_butShow_clicked();
    void slot_butInsert_clicked();
    void slot_butSave_clicked();
    void slot_contextMenuOpenFolder();
    void slot_contextMenuCopy();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool loadingTopDirs = false;
    void createRowButtons();
    void fitTouchSizes();
    // Downloads the file, decodes it with its size read first (scaled into
    // maxImageSize() when larger); false after a message or a cancel.
    bool downloadPicture(const QString &file, QByteArray &bytes, QImage &image, bool &scaled);
    // The body of a GET request through the download dialog; false when it
    // was cancelled or failed (the download dialog has told the user).
    bool download(const QString &address, QByteArray &body);
    bool parseTables(const QByteArray &reply, int cells);
    // cells holds the five cells of a search row.
    bool readTableRow(const QByteArray *cells, int table);
    void showThumbnailOf(int row);
    // Decodes one thumbnail (size checked first) into the cache, or marks
    // its record as having none.
    void storeThumbnail(char type, int id, const QByteArray &png);
};

} // namespace vq

#endif
