#ifndef VQ_COMMONDOCINDEX_H
#define VQ_COMMONDOCINDEX_H

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QDialog;
class QResizeEvent;
class QTableView;

namespace vq {

class CommonDocIndexData;
class CommonDocIndexHeader;
class CommonDocIndexThreadData;
class MainWindow;
class ShowDocIndexSID;
class ShowDocIndexSID1;
class ShowDocIndexSID2;
class ShowDocIndexSID4;

// The base of the teacher's and the student's title library: the record
// list in display order and its sort, the shared delegates, the thread data
// shared with the worker threads, the close guard and the quit path. The
// host dialog deletes it; the derived windows' destructors first run
// closingHandshake().
class CommonDocIndex : public QWidget
{
public:
    CommonDocIndex(bool startFlag, QDialog *host);
    ~CommonDocIndex() override;

    // Sets closing and asks the host, queued, to replace the window.
    void requestRecreate();
    bool isClosing() const;
    // Shuts the program down: the process ends when the window is deleted,
    // which this does.
    void quitProgram();
    int firstDeletingPosition() const;
    bool hasUpdateDownload() const;
    virtual bool mayClose();
    // Whether the library may close; with no title of the user open the
    // question is whether to quit the program.
    bool closeGuard(QWidget *parent);
    // Lower-cased title folder of every record to 1 when it is installed,
    // else 0.
    QHash<QString, int> titleFolderMap() const;
    void sortRecords();
    // Fits the library's columns to its view; each library knows its own.
    virtual void slot_vsbRangeChanged() {}

    bool homeMode;
    QString documentsPath;
    MainWindow *mainWindow;
    bool startFlag;
    QDialog *host;
    CommonDocIndexData *openingRecord = nullptr;
    bool rowsReady = false;
    CommonDocIndexThreadData *threadData;
    bool opening = false;
    bool stepScheduled = true;
    QList<CommonDocIndexData *> records;
    ShowDocIndexSID *iconDelegate;
    ShowDocIndexSID1 *infoDelegate;
    ShowDocIndexSID2 *statusDelegate;
    ShowDocIndexSID4 *deleteDelegate;
    CommonDocIndexHeader *header = nullptr;
    bool exitOnDelete = false;

protected:
    // Once the rows are in, a new size fits the columns again.
    void resizeEvent(QResizeEvent *event) override;
    // The title column (1) takes what the view leaves after the other
    // columns (otherWidth) and a shown vertical scroll bar, at least 10;
    // the header is repainted.
    void fitTitleColumn(QTableView *view, int otherWidth);
    // Sets closing, then takes and gives back both mutexes once, so that
    // no worker is inside either critical section afterwards.
    void closingHandshake();
};

} // namespace vq

#endif
