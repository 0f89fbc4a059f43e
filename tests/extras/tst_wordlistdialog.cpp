// The word list dialog "Korpus" over a corpus table the test builds itself:
// paging, sorting through the header strip, the header's hit tests, the
// computation with its letter classes and the share columns.
#include "app/PrefStore.h"
#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListData.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListModel.h"
#include "extras/wordlist/ShowWordsListModelH.h"
#include "extras/wordlist/ShowWordsListTVH.h"
#include "lists/ShowMediaListTV.h"
#include "HtmlEditPage.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "editors/HtmlEdit.h"
#include "ui_ShowWordsList.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/VarnelSettings.h"

#include <vector>

#include <sys/stat.h>

namespace {

// One word of the artificial corpus with its counts in the three subcorpora. A word's frequency in
// the dialog is the sum over the ticked subcorpora, so {"pes", 4, 2, 2} shows 8 with all three
// ticked and 6 without the special one.
struct CorpusWord {
    QString word;
    int fiction;
    int special;
    int journal;
};

// Counts below 0x8000 take one unit each.
std::vector<ushort> corpusTableOf(const QList<CorpusWord> &words)
{
    // Layout of a record: three counts, the word in UTF-16 units, then a zero unit. {"pes", 4, 2,
    // 2} becomes 4, 2, 2, 'p', 'e', 's', 0. A count of 0 is fine, because the counts are told from
    // the word by position and not by value.
    std::vector<ushort> table;
    for (const CorpusWord &entry : words) {
        // The cast to 16 bits checks nothing. A count of 0x8000 or more would look like the end
        // mark or break the one-unit form, so test data has to stay below it; the largest list
        // here, 12000 words, reaches 12000.
        table.push_back(ushort(entry.fiction));
        table.push_back(ushort(entry.special));
        table.push_back(ushort(entry.journal));
        for (QChar c : entry.word)
            table.push_back(c.unicode());
        table.push_back(0);
    }
    // The end mark stands where the counts of a next record would be, and no count may reach
    // 0x8000, so the two can't be confused. An empty word list still yields these two units, which
    // lets pager() open a dialog with no words.
    table.push_back(0x8000);
    table.push_back(0x8000);
    return table;
}

// count words of two syllables, consonant then vowel each; word i has the
// frequency 3 * (i + 1), so the most frequent is the last made.
QList<CorpusWord> syllableWords(int count)
{
    // Both strings are in alphabetical order, so the first 2500 words come out already sorted.
    // Neither c nor h is among the consonants, which keeps the Czech letter "ch" out of any
    // comparison of sort orders.
    const QString consonants = QStringLiteral("bdklmnprst");
    const QString vowels = QStringLiteral("aeiou");
    QList<CorpusWord> words;
    for (int i = 0; i < count; ++i) {
        // The index splits into two syllable numbers of 0 to 49, each made of a consonant (tens of
        // 5) and a vowel (the rest). For i = 299 first is 5 and second is 49, giving "da" and
        // "tu", so "datu" with the counts 300, 300, 300 and the frequency 900.
        const int first = i / 50;
        const int second = i % 50;
        QString word;
        // The remainder by 10 matters from i = 2500 on, where first / 5 reaches 10 and would run
        // past the ten consonants. From there the syllables repeat, and the index appended below
        // keeps the words distinct: i = 2500 gives "baba2500" beside "baba" for i = 0.
        word += consonants.at(first / 5 % 10);
        word += vowels.at(first % 5);
        word += consonants.at(second / 5);
        word += vowels.at(second % 5);
        if (i >= 2500)
            word += QString::number(i);
        // No count is 0, so each word is found in whichever single subcorpus is ticked.
        // shareColumnsFollowCorpora() needs this to get 20 results with one box ticked.
        words.append({word, i + 1, i + 1, i + 1});
    }
    return words;
}

// A shown dialog together with the table it reads. The dialog is given a bare pointer into the
// vector, so table has to be declared before dialog: members are destroyed in reverse order and
// the table then outlives its reader. For the same reason the vector must not be changed after
// construction.
struct OpenDialog {
    std::vector<ushort> table;
    vq::ShowWordsList dialog;

    explicit OpenDialog(const QList<CorpusWord> &words) : table(corpusTableOf(words))
    {
        // The table is handed over before the dialog is shown, because the tests read the results
        // right after construction without calling applyFilter() or running the event loop first.
        dialog.corpusTable = table.data();
        dialog.show();
    }
    // The words of the current page from top to bottom. The view has 100 fixed rows and hides
    // those without a record, so the number of visible rows is also the size of the page. Longer
    // lists need paging to be seen whole.
    QStringList shownWords() const
    {
        QStringList words;
        for (int row = 0; row < 100; ++row) {
            if (!dialog.tableView->isRowHidden(row))
                words << dialog.model->index(row, 1).data().toString();
        }
        return words;
    }
    // A point in header viewport coordinates, dx pixels right of the column's left edge and 5
    // pixels below the top of the row. Row 1 is the default because it holds the labels; hitTest()
    // uses row 0 to show that nothing reacts there.
    QPoint headerPoint(int column, int dx, int row = 1) const
    {
        const vq::ShowWordsListTVH *header = dialog.headerView;
        return QPoint(header->columnViewportPosition(column) + dx, header->rowViewportPosition(row) + 5);
    }
    // Clicks the middle of a label column, away from the edges, where hitTest() would report a
    // border to drag instead of a label. The columns are 3 for Slovo, 5 for Frekvence, then 7, 9
    // and 11 for the three shares; label k sits in header column 2k + 3.
    void clickLabel(int column)
    {
        const vq::ShowWordsListTVH *header = dialog.headerView;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          headerPoint(column, header->columnWidth(column) / 2));
    }
};

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row and reads its values with QFETCH.
class TestWordListDialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row.
    void init();
    void percentText_data();
    void percentText();
    void promoteSortKey_data();
    void promoteSortKey();
    void pager_data();
    void pager();
    void headerSortsTheList();
    void hitTest_data();
    void hitTest();
    void shareColumnsFollowCorpora_data();
    void shareColumnsFollowCorpora();
    void filterLineSelects();
    void invalidLetterClassesKeepTheList();
    void rowButtons();
    void sourceNote_data();
    void sourceNote();
    void contentWithWord_data();
    void contentWithWord();
    void loadEliminatedFile_data();
    void loadEliminatedFile();
    void eliminateIntoNewFile_data();
    void eliminateIntoNewFile();
    void eliminateKeepsPaging_data();
    void eliminateKeepsPaging();
    void exportWritesTheList_data();
    void exportWritesTheList();
    void editEliminatedFile_data();
    void editEliminatedFile();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void repeatedComputationsReuseBlocks();
};

void TestWordListDialog::init()
{
    // The flag and the two settings live outside the dialog and would carry over from one row to
    // the next. A leftover touch flag would widen the grab zones in hitTest(), a leftover file
    // path would keep eliminateIntoNewFile() from asking for a folder, and a leftover limit would
    // make other loads fail.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    vq::settingsStore()->remove(QStringLiteral("wordsEliminatedFile"));
    vq::settingsStore()->remove(QStringLiteral("wordsFileReadLimit"));
}

void TestWordListDialog::percentText_data()
{
    // Shares are integers in billionths of the whole, so 1000000000 is 100 % and one step of the
    // second decimal is 100000. Half a step, 50000, rounds up to 0.01%, while 49999 still gives
    // 0.00%. 12345678 is 1.2345678 % and shows as 1.23%.
    QTest::addColumn<qint64>("share");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00%";
    QTest::newRow("below half") << qint64(49999) << "0.00%";
    QTest::newRow("half rounds up") << qint64(50000) << "0.01%";
    QTest::newRow("two decimals") << qint64(12345678) << "1.23%";
    QTest::newRow("whole") << qint64(1000000000) << "100.00%";
}

void TestWordListDialog::percentText()
{
    QFETCH(qint64, share);
    QFETCH(QString, text);
    QCOMPARE(vq::ShowWordsListModel::percentText(share), text);
}

void TestWordListDialog::promoteSortKey_data()
{
    // The sort order is packed into hex digits with the first key in the lowest one. The low three
    // bits of a digit name the label (0 Slovo, 1 Frekvence, 2 to 4 the shares) and bit 8 means
    // descending. 0xCBA09 reads from the right: frequency descending, word ascending, then the
    // three shares descending.
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("promoted");
    QTest::addColumn<QString>("italic");
    // Promoting the key that is already first flips its bit 8, so 9 becomes 1. Any other key keeps
    // its direction and moves to the lowest digit, while the keys that stood before it move up by
    // one: in 0xCBA09 label 2 is the digit A, and 0 and 9 shift left to give 0xCB09A.
    QTest::newRow("first key reverses") << 0xCBA09 << 1 << 0xCBA01 << "-+++";
    QTest::newRow("word becomes first") << 0xCBA01 << 0 << 0xCBA10 << "-+++";
    QTest::newRow("third key, lower two move up") << 0xCBA09 << 2 << 0xCB09A << "++++";
    QTest::newRow("last key") << 0xCBA09 << 4 << 0xBA09C << "++++";
    QTest::newRow("word reverses") << 0xCBA10 << 0 << 0xCBA18 << "-+++";
}

void TestWordListDialog::promoteSortKey()
{
    QFETCH(int, order);
    QFETCH(int, label);
    QFETCH(int, promoted);
    QFETCH(QString, italic);
    // promoteSortKey() changes its first argument in place, so it works on a copy and the fetched
    // value stays as given.
    int word = order;
    vq::ShowWordsListTVH::promoteSortKey(word, label);
    // Compared as hex text so that a failure prints the digits, each of which is one key; as
    // decimal numbers the two orders would be hard to tell apart.
    QCOMPARE(QString::number(word, 16), QString::number(promoted, 16));
    // The labels Slovo .. Publicistika: italic exactly for descending keys;
    // the "italic" column names labels 1 to 4 after promotion, Slovo apart.
    QString got;
    for (int j = 1; j < 5; ++j)
        got += vq::ShowWordsListModelH::isDescending(word, j) ? QLatin1Char('+') : QLatin1Char('-');
    QCOMPARE(got, italic);
    // Slovo is checked apart against the raw digits. In these rows the word is descending just
    // where it is also the first key, in 0xCBA18; in the others its digit is 0, so the expression
    // gives false as it should.
    QCOMPARE(vq::ShowWordsListModelH::isDescending(word, 0), bool(word & 8) && (word & 7) == 0);
}

void TestWordListDialog::pager_data()
{
    // The columns hold the label and row count of the first page, the same for the last page, and
    // the state of the two forward buttons as "++" or "--". Where everything fits on one page,
    // first and last are equal and both buttons are off.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<int>("lastRows");
    QTest::addColumn<QString>("forward");
    // An empty list has an empty label, not "1-0 ze 0".
    QTest::newRow("none") << 0 << "" << 0 << "" << 0 << "--";
    QTest::newRow("one page") << 100 << "Zobrazeno 1-100 ze 100" << 100 << "Zobrazeno 1-100 ze 100" << 100 << "--";
    QTest::newRow("one more") << 101 << "Zobrazeno 1-100 ze 101" << 100 << "Zobrazeno 101-101 ze 101" << 1 << "++";
    QTest::newRow("three pages") << 300 << "Zobrazeno 1-100 ze 300" << 100 << "Zobrazeno 201-300 ze 300" << 100
                                 << "++";
    // The Czech preposition follows the spoken number: "ze" before 250 (dvě stě), "z" before 520
    // (pět set). These rows fix both forms at counts whose last page is only partly filled.
    QTest::newRow("ze before 250") << 250 << "Zobrazeno 1-100 ze 250" << 100 << "Zobrazeno 201-250 ze 250" << 50
                                   << "++";
    QTest::newRow("z before 520") << 520 << "Zobrazeno 1-100 z 520" << 100 << "Zobrazeno 501-520 z 520" << 20 << "++";
}

void TestWordListDialog::pager()
{
    QFETCH(int, count);
    QFETCH(QString, firstLabel);
    QFETCH(int, firstRows);
    QFETCH(QString, lastLabel);
    QFETCH(int, lastRows);
    QFETCH(QString, forward);
    OpenDialog open(syllableWords(count));
    vq::ShowWordsList &dialog = open.dialog;
    QCOMPARE(dialog.resultCount(), count);
    QCOMPARE(dialog.ui->pgLabel->text(), firstLabel);
    QCOMPARE(open.shownWords().size(), firstRows);
    QCOMPARE(dialog.ui->pgLL->isEnabled(), false);
    QCOMPARE(dialog.ui->pgL->isEnabled(), false);
    QCOMPARE(QString(dialog.ui->pgR->isEnabled() ? '+' : '-') + (dialog.ui->pgRR->isEnabled() ? '+' : '-'), forward);
    // A disabled button swallows the mouse click, so for lists of one page the slot is also called
    // directly below. It has to leave the page alone by itself and not rely on the button's state.
    QTest::mouseClick(dialog.ui->pgRR, Qt::LeftButton);
    if (forward == QLatin1String("--"))
        dialog.on_pgRR_clicked();
    QCOMPARE(dialog.ui->pgLabel->text(), lastLabel);
    QCOMPARE(open.shownWords().size(), lastRows);
    QVERIFY(!dialog.ui->pgR->isEnabled());
    QVERIFY(!dialog.ui->pgRR->isEnabled());
    QCOMPARE(dialog.ui->pgL->isEnabled(), count > 100);
    // A row below the last record has no text but keeps font and alignment.
    if (lastRows < 100) {
        // lastRows is the index of the first row after the last record, as rows count from 0: with
        // 101 words the last page has its record in row 0, and row 1 is the empty one.
        const QModelIndex empty = dialog.model->index(lastRows, 1);
        QVERIFY(!empty.data().isValid());
        QVERIFY(empty.data(Qt::FontRole).isValid());
        QCOMPARE(empty.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (count > 100) {
        QTest::mouseClick(dialog.ui->pgL, Qt::LeftButton);
        // The last page starts at (count - 1) / 100 * 100, and one step back is 100 less. For 520
        // words that is 500, then 400; for 101 it is 100, then 0. The branch above 100 words keeps
        // the value from going negative.
        QCOMPARE(dialog.currentPageStart(), ((count - 1) / 100 - 1) * 100);
        QTest::mouseClick(dialog.ui->pgLL, Qt::LeftButton);
        QCOMPARE(dialog.ui->pgLabel->text(), firstLabel);
    }
}

void TestWordListDialog::headerSortsTheList()
{
    OpenDialog open(syllableWords(300));
    const QList<CorpusWord> words = syllableWords(300);
    // Most frequent first at the start.
    QCOMPARE(open.shownWords().value(0), words.last().word);
    // The top word is the last one made, i = 299, with 300 in each subcorpus: 3 * 300 = 900.
    QCOMPARE(open.dialog.model->index(0, 2).data().toInt(), 900);
    open.clickLabel(5);   // Frekvence: ascending
    QCOMPARE(open.shownWords().value(0), words.first().word);
    // The lowest digit of sortOrder is now 1: label 1 as the first key, without the descending bit
    // 8.
    QCOMPARE(open.dialog.headerView->sortOrder & 0xF, 1);
    open.clickLabel(5);   // and back
    QCOMPARE(open.shownWords().value(0), words.last().word);
    open.clickLabel(3);   // Slovo
    QStringList sorted;
    for (const CorpusWord &w : words)
        sorted << w.word;
    std::sort(sorted.begin(), sorted.end());
    // Slovo was not the first key before, so this click promotes it with the direction it had,
    // ascending, and doesn't reverse it. Comparing a whole page shows the order throughout and not
    // just at the top.
    QCOMPARE(open.shownWords(), sorted.mid(0, 100));
    QCOMPARE(open.dialog.currentPageStart(), 0);
}

void TestWordListDialog::hitTest_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("dx");    // from the column's left edge; negative: from its right edge
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("hideFiction");
    QTest::addColumn<int>("hit");
    QTest::addColumn<int>("out");
    // The header alternates labels in odd columns with narrow separators in even ones. The
    // separator after label k is column 2k + 4 and carries border k + 1, so column 4 is border 1
    // and column 8 is border 3. For a border, out is its number; for a label, the label's index.
    const int nothing = vq::ShowWordsListTVH::HitNothing;
    const int border = vq::ShowWordsListTVH::HitBorder;
    const int label = vq::ShowWordsListTVH::HitLabel;
    QTest::newRow("row 0") << 5 << 40 << 0 << false << false << nothing << -1;
    QTest::newRow("lead-in") << 0 << 0 << 1 << false << false << nothing << -1;
    QTest::newRow("separator after the word") << 4 << 0 << 1 << false << false << border << 1;
    QTest::newRow("label text") << 5 << 40 << 1 << false << false << label << 1;
    // A click in the word column counts as a label hit just where the text is. 5 pixels from the
    // left edge is beside the text and too far from the border to grab it.
    QTest::newRow("word label beside its text") << 3 << 5 << 1 << false << false << nothing << -1;
    QTest::newRow("left edge grabs the border before") << 5 << 0 << 1 << false << false << border << 1;
    QTest::newRow("right edge") << 5 << -1 << 1 << false << false << border << 2;
    // With column 7 hidden its separator, column 8, is hidden too. The left edge of column 9 then
    // touches column 6, so the border grabbed is 2 and not 3.
    QTest::newRow("skips a hidden column") << 9 << 0 << 1 << false << true << border << 2;
    // Touch mode widens the zone around a border so that a finger can hit it. The same point, 20
    // pixels into the word label, is border 0 with touch and nothing without, as the last two rows
    // show.
    QTest::newRow("touch grabs 30 pixels off") << 5 << 20 << 1 << true << false << border << 1;
    QTest::newRow("touch, right edge") << 7 << -25 << 1 << true << false << border << 3;
    QTest::newRow("touch, 20 pixels into the word label") << 3 << 20 << 1 << true << false << border << 0;
    QTest::newRow("without touch 20 pixels is beside the label") << 3 << 20 << 1 << false << false << nothing << -1;
}

void TestWordListDialog::hitTest()
{
    QFETCH(int, column);
    QFETCH(int, dx);
    QFETCH(int, row);
    QFETCH(bool, touch);
    QFETCH(bool, hideFiction);
    QFETCH(int, hit);
    QFETCH(int, out);
    OpenDialog open(syllableWords(10));
    vq::ShowWordsList &dialog = open.dialog;
    // Ticking the box alone changes nothing in the header; the column is hidden by the
    // computation, hence applyFilter() before the check.
    dialog.ui->cbFiction->setChecked(!hideFiction);
    dialog.applyFilter();
    QCOMPARE(dialog.headerView->isColumnHidden(7), hideFiction);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    const vq::ShowWordsListTVH *header = dialog.headerView;
    // The point is worked out after the column has been hidden, since hiding shifts the columns to
    // its right. A negative dx counts from the right edge: -1 is the last pixel still inside the
    // column.
    const QPoint point = open.headerPoint(column, dx >= 0 ? dx : header->columnWidth(column) + dx, row);
    int got = -1;
    const int result = header->hitTest(point, got);
    QCOMPARE(result, hit);
    // out has a meaning only when something was hit, so the -1 in the rows that hit nothing is not
    // compared.
    if (hit != vq::ShowWordsListTVH::HitNothing)
        QCOMPARE(got, out);
}

void TestWordListDialog::shareColumnsFollowCorpora_data()
{
    QTest::addColumn<bool>("fiction");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("journal");
    // The table columns that stay visible, as digits: 3 Beletrie, 4 Oborová lit., 5 Publicistika.
    // With a single subcorpus its share would be 100 % for each word found, so no share column is
    // shown; with none ticked there are no counts and the list is empty.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("results");
    QTest::newRow("all three") << true << true << true << "345" << 20;
    QTest::newRow("two") << true << false << true << "35" << 20;
    QTest::newRow("one shows none") << false << true << false << "" << 20;
    QTest::newRow("none") << false << false << false << "" << 0;
}

void TestWordListDialog::shareColumnsFollowCorpora()
{
    QFETCH(bool, fiction);
    QFETCH(bool, special);
    QFETCH(bool, journal);
    QFETCH(QString, shown);
    QFETCH(int, results);
    OpenDialog open(syllableWords(20));
    vq::ShowWordsList &dialog = open.dialog;
    dialog.ui->cbFiction->setChecked(fiction);
    dialog.ui->cbSpecial->setChecked(special);
    dialog.ui->cbJournal->setChecked(journal);
    // Nothing changes before the next computation.
    QVERIFY(!dialog.tableView->isColumnHidden(3));
    dialog.applyFilter();
    QString got;
    for (int column = 3; column <= 5; ++column) {
        if (!dialog.tableView->isColumnHidden(column))
            got += QString::number(column);
        // A table column c belongs to two header columns, the label 2c + 1 and its separator 2c +
        // 2. Both must follow the table, or the labels would no longer stand above their data:
        // table column 3 goes with header columns 7 and 8.
        QCOMPARE(dialog.headerView->isColumnHidden(2 * column + 1), dialog.tableView->isColumnHidden(column));
        QCOMPARE(dialog.headerView->isColumnHidden(2 * column + 2), dialog.tableView->isColumnHidden(column));
    }
    QCOMPARE(got, shown);
    QCOMPARE(dialog.resultCount(), results);
}

void TestWordListDialog::filterLineSelects()
{
    QList<CorpusWord> words = syllableWords(60);
    words << CorpusWord{QStringLiteral("abeceda"), 5, 5, 5} << CorpusWord{QStringLiteral("okno"), 7, 7, 7}
          << CorpusWord{QStringLiteral("strom"), 9, 9, 9};
    OpenDialog open(words);
    vq::ShowWordsList &dialog = open.dialog;
    QCOMPARE(dialog.resultCount(), 63);
    // X is made the consonants and O the vowels used by syllableWords(), so "XO*" takes the 60
    // made words, which start with a consonant and a vowel. The three added ones fail: "abeceda"
    // and "okno" start with a vowel, "strom" with two consonants.
    dialog.ui->leX->setText(QStringLiteral("b d k l m n p r s t"));
    dialog.ui->leO->setText(QStringLiteral("a e i o u"));
    dialog.filterEdit->setText(QStringLiteral("XO*"));
    QTest::mouseClick(dialog.applyButton, Qt::LeftButton);
    // Queued: nothing computed until the event loop runs.
    QCOMPARE(dialog.resultCount(), 63);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.resultCount(), 60, 10000);
    // The 60 results fit on one page, so shownWords() covers the whole list here.
    for (const QString &word : open.shownWords())
        QVERIFY2(word != QLatin1String("abeceda") && word != QLatin1String("okno") && word != QLatin1String("strom"),
                 qPrintable(word));
    // A negated filter that matches nothing excludes nothing; a plain one
    // leaves the list empty, "všechno ostatní" or not.
    dialog.filterEdit->setText(QStringLiteral("  "));
    dialog.applyFilter();
    QCOMPARE(dialog.resultCount(), 63);
}

void TestWordListDialog::invalidLetterClassesKeepTheList()
{
    // Answers the modal dialogs and records them. It has to exist before anything opens one, as a
    // modal dialog waiting for a user would stop the test.
    vqtest::ModalAnswerer answerer;
    OpenDialog open(syllableWords(150));
    vq::ShowWordsList &dialog = open.dialog;
    // Page 2 is opened first, so that the checks below can tell a kept page from a reset to the
    // start: currentPageStart() must still be 100, with the same 50 words.
    open.dialog.on_pgR_clicked();
    const QStringList before = open.shownWords();
    dialog.ui->leX->setText(QStringLiteral("a(ch"));
    dialog.ui->leO->setText(QStringLiteral("(oux)"));
    dialog.applyFilter();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Neplatný zápis"));
    // parse() returns its error text, empty on success, and writes the class to its second
    // argument, which isn't used here. Taking the texts from parse() ties the message box to it
    // without repeating the wording; the errors must differ, or their order in the box couldn't be
    // checked.
    vq::ShowWordsListLetterClass scratch;
    const QString errorX = vq::ShowWordsListLetterClass::parse(QStringLiteral("a(ch"), scratch);
    const QString errorO = vq::ShowWordsListLetterClass::parse(QStringLiteral("(oux)"), scratch);
    QVERIFY(!errorX.isEmpty() && !errorO.isEmpty() && errorX != errorO);
    // Both fields are checked before anything is reported: one box, the error for X first, then
    // the one for O.
    QCOMPARE(answerer.last().text, errorX + QLatin1Char('\n') + errorO);
    QCOMPARE(dialog.resultCount(), 150);
    QCOMPARE(dialog.currentPageStart(), 100);
    QCOMPARE(open.shownWords(), before);
    // Only O wrong: its message alone.
    dialog.ui->leX->clear();
    dialog.applyFilter();
    QCOMPARE(answerer.last().text, errorO);
}

void TestWordListDialog::rowButtons()
{
    OpenDialog open(syllableWords(3));
    vq::ShowWordsList &dialog = open.dialog;
    // A known text on the clipboard first, so that the click on the row without a record can be
    // seen to leave it alone.
    QApplication::clipboard()->setText(QStringLiteral("před"));
    // A row without a record does nothing.
    dialog.rowButtonClicked(5, 0);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("před"));
    auto *copy = qobject_cast<QPushButton *>(dialog.tableView->indexWidget(dialog.model->index(1, 0)));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Kopírovat"));
    QTest::mouseClick(copy, Qt::LeftButton);
    // With three words the order is "babi", "babe", "baba", by falling frequency, so row 1 copies
    // "babe". Using the middle row shows that the button goes by its own row and not by the first
    // or last.
    QCOMPARE(QApplication::clipboard()->text(), open.shownWords().value(1));
    auto *eliminate = qobject_cast<QPushButton *>(dialog.tableView->indexWidget(dialog.model->index(1, 6)));
    QVERIFY(eliminate);
    QCOMPARE(eliminate->text(), QStringLiteral("Vyřadit"));
}

void TestWordListDialog::sourceNote_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("corpus") << "Český národní korpus: Srovnávací frekvenční seznamy.";
    QTest::newRow("institute") << "Ústav Českého národního korpusu FF UK, Praha 2016.";
    QTest::newRow("address") << QStringLiteral("Dostupné z WWW: ") + QLatin1String(vq::ShowWordsList::sourceAddress);
}

void TestWordListDialog::sourceNote()
{
    QFETCH(QString, line);
    vqtest::ModalAnswerer answerer;
    OpenDialog open(syllableWords(1));
    QTest::mouseClick(open.dialog.ui->butSource, Qt::LeftButton);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Zdroj dat"));
    const QStringList lines = answerer.last().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.contains(line), qPrintable(answerer.last().text));
    // With an empty address the third data row would look for the bare prefix and pass, so the
    // address is checked on its own.
    QVERIFY(!QByteArray(vq::ShowWordsList::sourceAddress).isEmpty());
}

void TestWordListDialog::contentWithWord_data()
{
    // The word goes on a line of its own at the end, with a line feed put in between only if the
    // file doesn't end with one, and none after the word. A file of nothing but whitespace counts
    // as empty and its content is dropped; otherwise the old bytes stay as they are.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty file") << QByteArray() << QByteArray("kůň");
    QTest::newRow("only whitespace") << QByteArray(" \n\t\n") << QByteArray("kůň");
    QTest::newRow("last line without line feed") << QByteArray("pes\nkos") << QByteArray("pes\nkos\nkůň");
    QTest::newRow("last line with line feed") << QByteArray("pes\n") << QByteArray("pes\nkůň");
    QTest::newRow("trailing spaces stay") << QByteArray("pes  ") << QByteArray("pes  \nkůň");
}

void TestWordListDialog::contentWithWord()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, written);
    QCOMPARE(vq::ShowWordsList::contentWithWord(content, QStringLiteral("kůň")), written);
}

void TestWordListDialog::loadEliminatedFile_data()
{
    QTest::addColumn<QByteArray>("content");   // null: no file
    QTest::addColumn<int>("readLimit");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("message");
    QTest::newRow("spaces, tabs, blank lines") << QByteArray("pes  kos\t\n\nlev\n") << 0 << "kos lev pes" << "";
    // The length 11 is given because the literal would otherwise end at the zero byte and "lev"
    // would never reach the file.
    QTest::newRow("zero byte ends the text") << QByteArray("pes\nkos\0lev", 11) << 0 << "kos pes" << "";
    // Expected words are listed in the order std::sort gives, by code unit, so capitals come
    // before small letters.
    QTest::newRow("case kept") << QByteArray("Pes pes") << 0 << "Pes pes" << "";
    QTest::newRow("missing") << QByteArray() << 0 << "" << "Neexistuje soubor \"%1\".";
    // The content has 11 bytes and the limit is 5. The file is refused as a whole, not read up to
    // the limit, so no words are expected.
    QTest::newRow("over the read limit") << QByteArray("pes kos lev") << 5 << ""
                                         << "Nepodařilo se načíst soubor \"%1\", protože je větší než 5 B.";
    QTest::newRow("over 1 KB") << QByteArray(2048, 'a') << 1024 << ""
                               << "Nepodařilo se načíst soubor \"%1\", protože je větší než 1 KB.";
}

void TestWordListDialog::loadEliminatedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, readLimit);
    QFETCH(QString, words);
    QFETCH(QString, message);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vyrazena.txt"));
    // The test for null, not for empty, decides whether the file is made, as a null array stands
    // for a missing file.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (readLimit > 0)
        vq::settingsStore()->setValue(QStringLiteral("wordsFileReadLimit"), readLimit);
    OpenDialog open(syllableWords(1));
    const bool loaded = open.dialog.loadEliminatedFile(path);
    // Removed before the checks, because a failing QCOMPARE leaves the function at once and would
    // skip any cleanup below it.
    vq::settingsStore()->remove(QStringLiteral("wordsFileReadLimit"));
    QCOMPARE(loaded, message.isEmpty());
    // The words are kept without a usable order, so they are sorted before the comparison.
    QStringList got = open.dialog.eliminatedWords.values();
    std::sort(got.begin(), got.end());
    QCOMPARE(got.join(QLatin1Char(' ')), words);
    // After a failed load the path is still shown, but the file can't be edited and no words are
    // in force.
    QCOMPARE(open.dialog.ui->butEditEliminatedFile->isEnabled(), loaded);
    QCOMPARE(open.dialog.ui->leEliminatedFilePath->text(), QDir::toNativeSeparators(path));
    if (message.isEmpty()) {
        QVERIFY(answerer.shown().isEmpty());
    } else {
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, message.arg(path));
    }
}

void TestWordListDialog::eliminateIntoNewFile_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("created");
    QTest::newRow("first name") << QStringList() << "vyrazena_slova.txt";
    // The first free name is taken: the plain one, then _1, _2 and so on. With two present the
    // third is made, and the files already there must keep their content, which is checked further
    // down.
    QTest::newRow("after two") << QStringList{"vyrazena_slova.txt", "vyrazena_slova_1.txt"} << "vyrazena_slova_2.txt";
}

void TestWordListDialog::eliminateIntoNewFile()
{
    QFETCH(QStringList, present);
    QFETCH(QString, created);
    vqtest::ModalAnswerer answerer;
    vq::settingsStore()->remove(QStringLiteral("wordsEliminatedFile"));
    QTemporaryDir folder;
    for (const QString &name : present) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("cizi\n");
    }
    OpenDialog open(syllableWords(5));
    vq::ShowWordsList &dialog = open.dialog;
    const QString word = open.shownWords().value(2);
    // No file is set yet, so the first click on Vyřadit asks for a folder; this is the answer. The
    // chosen file is then stored in the settings, and the second word below goes into it without
    // another question.
    answerer.pushValue(folder.path());
    auto *eliminate = qobject_cast<QPushButton *>(dialog.tableView->indexWidget(dialog.model->index(2, 6)));
    QVERIFY(eliminate);
    QTest::mouseClick(eliminate, Qt::LeftButton);
    const QString path = QDir::toNativeSeparators(folder.filePath(created));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(QString::fromUtf8(file.readAll()), word);
    // The word leaves the list at once, without a new computation: 4 of 5 remain and the label
    // follows.
    QCOMPARE(dialog.resultCount(), 4);
    QVERIFY(!open.shownWords().contains(word));
    QCOMPARE(dialog.ui->pgLabel->text(), QStringLiteral("Zobrazeno 1-4 ze 4"));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("wordsEliminatedFile")).toString(), path);
    for (const QString &name : present) {
        QFile old(folder.filePath(name));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("cizi\n"));
    }
    // Takes effect at the next computation too; a second word goes on a new line.
    const QString second = open.shownWords().value(0);
    dialog.rowButtonClicked(0, 6);
    // Closed and opened again to read the file as it now is. The old handle stands at the end of
    // what it read, and would still refer to the former file if the write had put a new one in its
    // place.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), word + QLatin1Char('\n') + second);
    dialog.applyFilter();
    // This time the count comes from a full computation, which has to leave out both eliminated
    // words: 5 - 2 = 3.
    QCOMPARE(dialog.resultCount(), 3);
    vq::settingsStore()->remove(QStringLiteral("wordsEliminatedFile"));
}

void TestWordListDialog::eliminateKeepsPaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lastPage");
    QTest::addColumn<QString>("label");
    // The second page holds a single word. Once it goes, the page would be empty, so the dialog
    // has to fall back to the page before; with 100 words left that is page 1.
    QTest::newRow("only word of the last page") << 101 << true << "Zobrazeno 1-100 ze 100";
    QTest::newRow("from page 1") << 150 << false << "Zobrazeno 1-100 ze 149";
    QTest::newRow("the last word") << 1 << false << "";
}

void TestWordListDialog::eliminateKeepsPaging()
{
    QFETCH(int, count);
    QFETCH(bool, lastPage);
    QFETCH(QString, label);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vyrazena.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file only has to exist. Loading it gives the dialog a place to write to, so Vyřadit asks
    // for no folder and shows no box.
    file.close();
    OpenDialog open(syllableWords(count));
    QVERIFY(open.dialog.loadEliminatedFile(path));
    if (lastPage)
        open.dialog.on_pgRR_clicked();
    open.dialog.rowButtonClicked(0, 6);
    QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    QCOMPARE(open.dialog.resultCount(), count - 1);
    QCOMPARE(open.dialog.ui->pgLabel->text(), label);
    QCOMPARE(open.dialog.currentPageStart(), 0);
}

void TestWordListDialog::exportWritesTheList_data()
{
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<QByteArray>("expected");
    // Frequency and shares count the ticked subcorpora only. "pes" has 4, 2, 2: of 8 that is 50,
    // 25 and 25 %, but without the special one 4 of 6 is 66.67 %. A quote inside a word is
    // doubled, as usual in CSV, and a single subcorpus drops the share columns as in the view.
    QTest::newRow("three corpora")
        << true << true
        << QByteArray("\"Slovo\";\"Frekvence\";\"Beletrie\";\"Oborová lit.\";\"Publicistika\"\n"
                      "\"pes\";\"8\";\"50.00%\";\"25.00%\";\"25.00%\"\n"
                      "\"a\"\"b\";\"3\";\"33.33%\";\"0.00%\";\"66.67%\"\n");
    QTest::newRow("two corpora") << false << true
                                 << QByteArray("\"Slovo\";\"Frekvence\";\"Beletrie\";\"Publicistika\"\n"
                                               "\"pes\";\"6\";\"66.67%\";\"33.33%\"\n"
                                               "\"a\"\"b\";\"3\";\"33.33%\";\"66.67%\"\n");
    QTest::newRow("one corpus") << false << false
                                << QByteArray("\"Slovo\";\"Frekvence\"\n\"pes\";\"4\"\n\"a\"\"b\";\"1\"\n");
}

void TestWordListDialog::exportWritesTheList()
{
    QFETCH(bool, special);
    QFETCH(bool, journal);
    QFETCH(QByteArray, expected);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("seznam.csv"));
    OpenDialog open({CorpusWord{QStringLiteral("pes"), 4, 2, 2}, CorpusWord{QStringLiteral("a\"b"), 1, 0, 2}});
    open.dialog.ui->cbSpecial->setChecked(special);
    open.dialog.ui->cbJournal->setChecked(journal);
    // Needed after the boxes are set, since the columns and frequencies change only with a
    // computation.
    open.dialog.applyFilter();
    answerer.pushValue(path);
    QTest::mouseClick(open.dialog.ui->butExport, Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    // The folder is kept in a static member, so it outlasts the dialog that exported.
    QCOMPARE(vq::ShowWordsList::lastExportFolder, QFileInfo(path).absolutePath());
    // A failed export replaces nothing: the old file stays whole.
    const QString blocked = folder.filePath(QStringLiteral("nic/seznam.csv"));
    answerer.pushValue(blocked);
    QTest::mouseClick(open.dialog.ui->butExport, Qt::LeftButton);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text,
             QStringLiteral("Soubor \"%1\" nejde otevřít pro zápis.").arg(QDir::toNativeSeparators(blocked)));
}

void TestWordListDialog::editEliminatedFile_data()
{
    QTest::addColumn<QString>("typed");   // null: the text is left as it is
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("words");
    QTest::newRow("edited") << "kos\nlev" << true << QByteArray("kos\nlev") << "kos lev";
    // Accepting the editor without a change must not write. The content alone couldn't show that,
    // which is why the inode is compared as well.
    QTest::newRow("unchanged writes nothing") << QString() << true << QByteArray("pes kos") << "kos pes";
    QTest::newRow("cancelled") << "lev" << false << QByteArray("pes kos") << "kos pes";
}

void TestWordListDialog::editEliminatedFile()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QByteArray, content);
    QFETCH(QString, words);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vyrazena.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pes kos");
    file.close();
    struct stat before {};
    // The inode number tells whether the path still names the same file. It changes when a new
    // file takes the place of the old one, and stays the same when nothing is written.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    OpenDialog open(syllableWords(1));
    QVERIFY(open.dialog.loadEliminatedFile(path));
    QString handed;
    // Runs while the click below is being handled, inside the modal editor, so the captured locals
    // are still alive. The return value ends the dialog: 1 accepts, 0 cancels. If the widget isn't
    // an HtmlEdit, handed stays empty and the comparison after the click fails.
    answerer.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return 0;
        handed = editor->plainText();
        if (!typed.isNull())
            vqtest::setHtmlEditPlainText(editor, typed);
        return accept ? 1 : 0;
    });
    QTest::mouseClick(open.dialog.ui->butEditEliminatedFile, Qt::LeftButton);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(handed, QStringLiteral("pes kos"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // The words in force follow the saved text: "kos lev" after the edit, and still "kos pes" when
    // cancelled or unchanged.
    QStringList got = open.dialog.eliminatedWords.values();
    std::sort(got.begin(), got.end());
    QCOMPARE(got.join(QLatin1Char(' ')), words);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // Only a changed text replaces the file.
    QCOMPARE(after.st_ino != before.st_ino, content != QByteArray("pes kos"));
}

void TestWordListDialog::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QString>("message");
    // Whitespace is the delicate case, since its content is replaced and not extended. Were the
    // file emptied before the write succeeded, the old bytes would be gone.
    QTest::newRow("Vyřadit into an all-whitespace file") << false << QByteArray(" \n\t") << "Nepodařilo se zapsat do souboru \"%1\".";
    QTest::newRow("Vyřadit into a list") << false << QByteArray("pes\nkos") << "Nepodařilo se zapsat do souboru \"%1\".";
    QTest::newRow("export over an old export") << true << QByteArray("\"Slovo\";\"Frekvence\"\n")
                                               << "Soubor \"%1\" nejde otevřít pro zápis.";
}

void TestWordListDialog::failedWriteKeepsTheFile()
{
    QFETCH(bool, exporting);
    QFETCH(QByteArray, old);
    QFETCH(QString, message);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    // The old content is written before the folder is locked, so the failure meets an existing
    // file in both cases.
    const QString path = folder.filePath(exporting ? QStringLiteral("seznam.csv") : QStringLiteral("vyrazena.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    OpenDialog open(syllableWords(3));
    if (!exporting)
        QVERIFY(open.dialog.loadEliminatedFile(path));
    const QString word = open.shownWords().value(0);
    {
        // Locked after loading and only within this block, so the folder is usable again when the
        // file is read back and the temporary folder removed. Where the lock doesn't take hold the
        // write would succeed, and the row is skipped.
        vqtest::LockedFolder lock(folder.path());
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        if (exporting) {
            answerer.pushValue(path);
            QTest::mouseClick(open.dialog.ui->butExport, Qt::LeftButton);
        } else {
            open.dialog.rowButtonClicked(0, 6);
        }
    }
    // The save dialog of the export is answered too.
    QCOMPARE(answerer.shown().size(), exporting ? 2 : 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answerer.last().text, message.arg(QDir::toNativeSeparators(path)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Nothing else changed: the word is still listed and not eliminated.
    QCOMPARE(open.dialog.resultCount(), 3);
    QCOMPARE(open.shownWords().value(0), word);
    QVERIFY(!open.dialog.eliminatedWords.contains(word));
}

void TestWordListDialog::repeatedComputationsReuseBlocks()
{
    // Enough words to need more than one block of records: 12000 take two. If a computation took
    // new blocks and left the old ones in place, the number would grow with each round below.
    OpenDialog open(syllableWords(12000));
    QCOMPARE(open.dialog.resultCount(), 12000);
    const int blocks = open.dialog.recordBlocks();
    QCOMPARE(blocks, 2);
    for (int round = 0; round < 3; ++round) {
        open.dialog.applyFilter();
        QCOMPARE(open.dialog.resultCount(), 12000);
        QCOMPARE(open.dialog.recordBlocks(), blocks);
    }
    // An empty computation in between frees nothing twice.
    open.dialog.filterEdit->setText(QStringLiteral("qqq"));
    open.dialog.applyFilter();
    QCOMPARE(open.dialog.resultCount(), 0);
    QVERIFY(open.dialog.item(0) == nullptr);
    open.dialog.filterEdit->clear();
    open.dialog.applyFilter();
    QCOMPARE(open.dialog.resultCount(), 12000);
    QCOMPARE(open.dialog.recordBlocks(), blocks);
}

// Makes a main() that sets up a QApplication, which the widgets and the clipboard need, and runs
// the slots. The moc output is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestWordListDialog)
#include "tst_wordlistdialog.moc"
