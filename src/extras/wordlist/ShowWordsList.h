#ifndef VQ_SHOWWORDSLIST_H
#define VQ_SHOWWORDSLIST_H

#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListFilter.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QCheckBox;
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
    // Only the empty path (no file) is taken so far; false for any other.
    bool loadPagesFile(const QString &path);
    bool loadEliminatedFile(const QString &path);
    // The three lines of "Zdroj dat".
    static QString sourceNoteText();

    int resultCount() const { return results.size(); }
    int currentPageStart() const { return pageStart; }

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

public slots:
    void butApplyFilter_clicked();
    void resizeColumns();
    void slot_tableView_columnExplicitlyResized();
    void on_butSource_clicked();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int letterOptions() const;
    void showShareColumns(int ticked);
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
