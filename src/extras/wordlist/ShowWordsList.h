#ifndef VQ_SHOWWORDSLIST_H
#define VQ_SHOWWORDSLIST_H

#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListFilter.h"
#include "extras/wordlist/ShowWordsListPageRule.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class ShowWordsList;
}

namespace vq {

class BalancedSortTreeData;
class ShowMediaListTV;
class ShowWordsListLetterClass;
class ShowWordsListModel;
class ShowWordsListPatternElement;
class ShowWordsListTVH;

// "Korpus": the words of the built-in corpus table that pass the ticked
// corpora, the options, the letter classes X and O and the filter line, 100
// to a page, sortable by the header's labels, each word with its frequency
// and the corpora's shares.
class ShowWordsList : public QDialog
{
    Q_OBJECT

public:
    // The institute's web address in the data-source note.
    static const char sourceAddress[];

    explicit ShowWordsList(QWidget *parent = nullptr);
    ~ShowWordsList() override;

    // The record in list row `row` of the shown page, or null.
    ShowWordsListData *item(int row) const;
    void startColumnResize(int column);
    void resizeColumnBy(int delta);
    void sortList();
    void showPage();
    void focusList();
    void applyFilter();
    void rowButtonClicked(int row, int column);
    // Each true when the file was read (and parsed) without error; an empty
    // path unloads and gives false without a message.
    bool loadPagesFile(const QString &path);
    bool loadEliminatedFile(const QString &path);
    // The three lines of "Zdroj dat".
    static QString sourceNoteText();

    // Files above this size (the setting "wordsFileReadLimit", at most and
    // unless set the size of a title's text files, maxTitleTextBytes) are
    // not read: the read message names the limit instead.
    static qint64 fileReadLimit();
    // The file's bytes before the first zero byte; false with the message
    // text of a missing, unopenable, unreadable or too large file.
    static bool readWordsFile(const QString &path, QByteArray &content, QString &error);
    // "vyrazena_slova.txt", "vyrazena_slova_1.txt", ...: the first name not
    // yet in the folder, as a path inside it; empty when it cannot be made.
    static QString newEliminatedFilePath(const QString &folder);
    // The eliminated-words file's new content with the word added.
    static QByteArray contentWithWord(const QByteArray &content, const QString &word);
    // The CSV text of the list as it is sorted, with the shown share columns.
    QByteArray exportText() const;
    // Writes the bytes through a save file: the old file stays whole when
    // anything fails.
    static bool writeWholeFile(const QString &path, const QByteArray &bytes);

    // The folder the next export starts in, for the whole run.
    static QString lastExportFolder;

    int resultCount() const { return results.size(); }
    int currentPageStart() const { return pageStart; }
    // Record blocks made so far; computations reuse them.
    int recordBlocks() const { return recordPool->allocatedBlocks(); }

    // The corpus table the computation walks; the built-in one unless a
    // caller hands another before the dialog is shown.
    const ushort *corpusTable;

    Ui::ShowWordsList *ui;
    ShowMediaListTV *tableView = nullptr;
    ShowWordsListTVH *headerView = nullptr;
    ShowWordsListModel *model = nullptr;
    QLineEdit *filterEdit = nullptr;
    QCheckBox *allOtherCheck = nullptr;
    QPushButton *applyButton = nullptr;
    QSet<QString> eliminatedWords;
    QVector<ShowWordsListPageRule> pageRules;

public slots:
    void butApplyFilter_clicked();
    void resizeColumns();
    void slot_tableView_columnExplicitlyResized();
    void on_butSource_clicked();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void on_butSelectEliminatedFile_clicked();
    void on_butResetEliminatedFile_clicked();
    void on_butEditEliminatedFile_clicked();
    void on_butExport_clicked();
    void on_butSelectPagesFile_clicked();
    void on_butResetPagesFile_clicked();
    void on_cbFromTitle_currentIndexChanged(int index);
    void on_cbToTitle_currentIndexChanged(int index);
    void slot_pagesSelectionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int letterOptions() const;
    void showShareColumns(int ticked);
    void fillPages(QComboBox *pages, int titleIndex);
    void eliminate(ShowWordsListData *record);
    QString eliminatedFileForWriting();
    void removeResult(ShowWordsListData *record);
    void collectResults(const ShowWordsListLetterClass &x, const ShowWordsListLetterClass &o, int options);

    bool touchMode = false;
    int rowHeight = 22;
    bool firstResize = true;
    bool shown = false;
    int resizedColumn = -1;
    int resizedStartWidth = 0;

    QVector<ShowWordsListData *> results;
    std::vector<BalancedSortTreeData *> sortedResults;
    int pageStart = 0;

    std::unique_ptr<ShowWordsListRecordPool> recordPool;
    std::unique_ptr<ShowWordsListNodePool> nodePool;
    std::unique_ptr<ShowWordsListConditionPool> conditionPool;
    QVector<ShowWordsListPatternElement> scratch;
};

} // namespace vq

#endif
