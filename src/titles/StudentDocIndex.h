#ifndef VQ_STUDENTDOCINDEX_H
#define VQ_STUDENTDOCINDEX_H

#include "titles/CommonDocIndex.h"
#include "titles/CommonDocIndexHeader.h"

#include <QModelIndex>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vq {

class CommonDocIndexTV;
class ShownRowWatch;
class StudentDocIndexData;
class StudentDocIndexModel;
class TitleCatalogTitleDownload;
class TitleFileList;

// The student's title library "Moje tituly": the titles the server lists
// for the user, one row each, opened, downloaded, updated and uninstalled
// from their row (StudentDocIndexActions.cpp, StudentDocIndexDelete.cpp).
// One window lives at a time (current). Its host dialog replaces it through
// slot_recreateSDI with the values kept in titleListText and the pending
// title.
class StudentDocIndex : public CommonDocIndex
{
    Q_OBJECT

public:
    StudentDocIndex(bool startFlag, QDialog *host, const QString &titleListText, const QString &pendingTitleKey,
                    bool pendingOpen, int pendingPage);
    ~StudentDocIndex() override;

    static StudentDocIndex *current;

    // The records made from a server title list, those not listed yet.
    QList<CommonDocIndexData *> parseTitleList(const QString &text);
    // The rows of the first display: those of the server's list when it was
    // received (listReceived), then the titles on disk that it does not name.
    QList<CommonDocIndexData *> rowsOfAnswer(bool listReceived, const QString &listText);
    // Adds the rows of the titles on disk that no row names yet (one the
    // catalogue has just downloaded), as a first display would show them.
    void addTitlesFromDisk();
    // A row of a title on disk that the list does not name takes the grade
    // and subject the catalogue gives it.
    void describeFromCatalogue(const QString &key, int grade, const QString &subject);
    void checkNewVersions();
    void refreshTitle(StudentDocIndexData *record);
    void reloadTitleIcon(StudentDocIndexData *record);
    // The action on a title: open (openAfter), download, fetch what is missing.
    void doTitle(StudentDocIndexData *record, bool openAfter, int page, QWidget *parent);
    void collectDeletion(StudentDocIndexData *record);
    // Acts on a catalogue title through the live window.
    // A title the pupil's list does not name joins the open library with
    // the catalogue's grade and subject.
    static void downloadFromCatalogue(const QString &key, QWidget *catalogue, int grade, const QString &subject);

    void refreshUpdateButton(StudentDocIndexData *record);
    // True when the button changed.
    bool refreshDownloadButton(StudentDocIndexData *record);
    // The live window's rows follow the title downloads: an installed title
    // whose download ended with files missing offers to try again.
    static void refreshDownloadStates();
    void scheduleStep();
    // Asks the server for the title's icon unless that was done.
    void requestServerIcon(StudentDocIndexData *record);
    void applyFilter();
    void resetRows();
    StudentDocIndexData *findByKey(const QString &key) const;
    void setTitleIcon(StudentDocIndexData *record, const QPixmap &pixmap);
    void resetTitleIcon(StudentDocIndexData *record);
    StudentDocIndexData *recordAt(int position) const;
    // The online title page of a title of kind "DB".
    static QString onlineTitleUrl(const QString &relativePath);

    // Widgets of the form.
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *label;
    QPushButton *butDetails;
    QPushButton *butTitleCatalog;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *searchFilter;
    QToolButton *keybButton;
    QPushButton *butSearch;
    QVBoxLayout *tvLayout;

    QString closeMessage;
    bool closeMessageIsNetError = false;
    // False when the titles on disk keep the library open after the message.
    bool closeAfterMessage = true;
    CommonDocIndexTV *tableView;
    // Names the rows that come into sight: their titles' icons are fetched then.
    ShownRowWatch *shownRows = nullptr;
    StudentDocIndexModel *model = nullptr;
    CommonDocIndexColumn columns[8];
    QString titleListText;
    QString pendingTitleKey;
    bool pendingOpen;
    int pendingPage;
    QString searchText;
    bool rebuilding = false;
    int openPage = -1;
    // The first display waits for the server's list with the window running.
    bool listWaiting = false;
    // The pupil gave up waiting for that list: when it comes after all it
    // joins the rows without a word, also of records it cannot use.
    bool listGivenUp = false;

public slots:
    void sort();
    void iconDownloaded(int index);
    void on_butDetails_clicked();
    void on_butSearch_clicked();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_messageClose();
    void slot_vsbRangeChanged() override;
    void slot_finish1();
    void slot_finish2();
    void slot_step();
    void slot_rowButAct_clicked();
    void slot_rowButDownload_clicked();
    void slot_delStep();
    void slot_thread2_finished();
    void slot_addTitles();
    void slot_doTitle();
    void getTitleListAgain2(bool);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupForm();
    // A row came into sight: a title without an icon asks the server for one
    // (an installed title once its folder had none).
    void rowShown(int row);
    // Column width: at least minimum, and the header text in the label font.
    int columnMinimum(int column, int minimum) const;
    QPushButton *setButtonCell(int row, int column, const QString &label, const char *slot, int position);
    // The registered download of an installed title that ended with files
    // missing; null for none.
    static const TitleCatalogTitleDownload *incompleteDownload(const StudentDocIndexData *record);
    // After a download of the title, or a deletion that left its database:
    // its install state read again and its status decided anew.
    void showTitleState(StudentDocIndexData *record);
    void uninstall(StudentDocIndexData *record);
    // Fetches the title's manifest, then its database into the home
    // documents folder; true when the database matches the manifest and is
    // in place and readable.
    bool fetchHomeDatabase(StudentDocIndexData *record, QWidget *parent);
    bool buildCheckAllowsDownload(QWidget *parent);
    void downloadWorkbook(const QString &name, bool baseOnly, const TitleFileList *list, bool &offerHome,
                          StudentDocIndexData *record, bool openAfter, int page, QWidget *parent, bool &stop);

    // Read by the icon downloads; set once the window goes.
    char iconStop = 0;
};

} // namespace vq

#endif
