/*
 * Searches a word table with letter classes and patterns and shows the hits in pages of 100 rows,
 * from which words can be copied, eliminated or exported. applyFilter() reads the input fields,
 * collectResults() fills results, sortList() copies them into sortedResults and showPage()
 * displays the part from pageStart on. Both lists hold the same record pointers, so a removal from
 * one has to be made in the other. The pages file supplies text for the input fields, and the
 * eliminated-words file fills eliminatedWords for the search. Both paths are kept in the settings
 * and loaded by the constructor.
 */
#include "extras/wordlist/ShowWordsList.h"

#include "app/PrefStore.h"
#include "extras/wordlist/ShowWordsListButton.h"
#include "extras/wordlist/ShowWordsListCondition.h"
#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListModel.h"
#include "extras/wordlist/ShowWordsListNode.h"
#include "extras/wordlist/ShowWordsListPagesFile.h"
#include "extras/wordlist/ShowWordsListPatternElement.h"
#include "extras/wordlist/ShowWordsListSrc.h"
#include "extras/wordlist/ShowWordsListTVH.h"
#include "util/BalancedSortTree.h"
#include "lists/ShowMediaListTV.h"
#include "app/VarnelSettings.h"
#include "editors/HtmlEdit.h"
#include "app/Prompts.h"
#include "util/PathConfinement.h"
#include "titles/ProgressDialogDownload.h"
#include "util/FontFunctions.h"
#include "util/TextFunctions.h"
#include "util/TitleLimits.h"

#include "ui_ShowWordsList.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace vq {

const char ShowWordsList::sourceAddress[] = "https://www.korpus.cz/";
QString ShowWordsList::lastExportFolder;

namespace {

const char wordsEliminatedFileKey[] = "wordsEliminatedFile";
const char wordsPagesFileKey[] = "wordsPagesFile";

// A path the user chose, kept inside its own folder; empty when refused.
QString wordListConfinedPath(const QString &path)
{
    const QFileInfo info(path);
    // A path ending in a slash has no file name and is refused in the same way as an empty one.
    if (path.isEmpty() || info.fileName().isEmpty())
        return QString();
    return resolveInside(info.absolutePath(), info.fileName());
}

// Quotes the cell and doubles the quotes inside it, so a"b becomes "a""b" and a semicolon in the
// text does not split the cell.
QString wordListCsvCell(const QString &text)
{
    QString cell = text;
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

} // namespace

ShowWordsList::ShowWordsList(QWidget *parent)
    : QDialog(parent), corpusTable(ShowWordsListSrc::data16), ui(new Ui::ShowWordsList),
      recordPool(new ShowWordsListRecordPool), nodePool(new ShowWordsListNodePool),
      conditionPool(new ShowWordsListConditionPool)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    touchMode = prefs.flag(PrefFlag::tabletOpt);
    const int tools = prefs.tabletToolsSize;
    if (touchMode) {
        rowHeight = 38;
        for (QPushButton *button : {ui->pgLL, ui->pgL, ui->pgR, ui->pgRR})
            button->setMaximumSize(tools, int(tools * 0.5));
    }

    tableView = new ShowMediaListTV;
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    ui->layoutData->addWidget(tableView);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    QFont dataFont = tableView->font();
    fixFontFamily(dataFont);
    model = new ShowWordsListModel(this, dataFont);
    tableView->setModel(model);

    headerView = new ShowWordsListTVH(this);
    headerView->setSpan(0, 0, 1, 3);
    headerView->setSpan(0, 3, 1, 9);
    headerView->setSpan(0, 14, 1, 2);
    headerView->setSpan(1, 0, 1, 2);
    ui->layoutHead->addWidget(headerView);
    // Header column 0 only makes up for the table's frame; table column k lies under header
    // columns 2k+1 and 2k+2. Table column 6, for instance, has 13 and 14.
    headerView->setColumnWidth(0, tableView->frameWidth());

    connect(tableView, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowWordsList::slot_tableView_columnExplicitlyResized);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowWordsList::resizeColumns);
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, headerView->horizontalScrollBar(),
            &QScrollBar::setValue);

    filterEdit = new QLineEdit;
    filterEdit->setObjectName(QStringLiteral("filterEdit"));
    headerView->setIndexWidget(headerView->model()->index(0, 3), filterEdit);
    allOtherCheck = new QCheckBox(tr("všechno\nostatní"));
    allOtherCheck->setObjectName(QStringLiteral("allOtherCheck"));
    headerView->setIndexWidget(headerView->model()->index(0, 1), allOtherCheck);
    applyButton = new QPushButton(tr("Hledat"));
    applyButton->setObjectName(QStringLiteral("butApplyFilter"));
    QFont bold = applyButton->font();
    bold.setWeight(75);
    applyButton->setFont(bold);
    if (touchMode)
        applyButton->setStyleSheet(QStringLiteral("font-size: %1px").arg(tools / 2));
    headerView->setIndexWidget(headerView->model()->index(0, 13), applyButton);
    // Queued: the click ends before the computation starts.
    connect(applyButton, &QPushButton::clicked, this, &ShowWordsList::butApplyFilter_clicked, Qt::QueuedConnection);

    tableView->setColumnWidth(0, 70);
    for (int column = 2; column <= 5; ++column)
        tableView->setColumnWidth(column, 80);
    tableView->setColumnWidth(6, 70);
    // The 100 rows and their two buttons are made once and stay for every page; item() works out
    // which record a row stands for at the moment.
    for (int row = 99; row >= 0; --row) {
        tableView->setRowHeight(row, rowHeight);
        auto *copy = new ShowWordsListButton(tr("Kopírovat"), this, row, 0);
        auto *eliminate = new ShowWordsListButton(tr("Vyřadit"), this, row, 6);
        for (ShowWordsListButton *button : {copy, eliminate}) {
            if (touchMode)
                button->setStyleSheet(QStringLiteral("font-size:%1px").arg(tools / 2));
            connect(button, &QPushButton::clicked, button, &ShowWordsListButton::ccc);
            tableView->setIndexWidget(model->index(row, button->column), button);
        }
    }
    if (touchMode) {
        headerView->setRowHeight(0, int(tools * 0.7));
        headerView->setRowHeight(1, int(tools * 0.7));
        headerView->setFixedHeight(int(tools * 1.4));
    }

    // A setting that is missing gives an empty path, which both loaders take as no file and report
    // no error. The page boxes are connected afterwards, so loading does not set off their slot
    // through signals here; loadPagesFile() calls it itself.
    loadPagesFile(settingsStore()->value(QLatin1String(wordsPagesFileKey)).toString());
    loadEliminatedFile(settingsStore()->value(QLatin1String(wordsEliminatedFileKey)).toString());
    connect(ui->cbFromPgNum, &QComboBox::currentTextChanged, this, &ShowWordsList::slot_pagesSelectionChanged);
    connect(ui->cbToPgNum, &QComboBox::currentTextChanged, this, &ShowWordsList::slot_pagesSelectionChanged);
}

ShowWordsList::~ShowWordsList()
{
    // The views go with the widgets; the model outlives them.
    delete tableView;
    tableView = nullptr;
    delete headerView;
    headerView = nullptr;
    delete model;
    delete ui;
}

// Translates a row of the current page into a record. With pageStart 200 and 230 results, row 5 is
// the record at index 205 and row 30 gives null.
ShowWordsListData *ShowWordsList::item(int row) const
{
    const int index = pageStart + row;
    if (index < 0 || index >= int(sortedResults.size()) || index >= results.size())
        return nullptr;
    return static_cast<ShowWordsListData *>(sortedResults[size_t(index)]);
}

// Remembers the width at the start of a drag, from which resizeColumnBy() measures. A column
// outside 0 to 6 leaves the earlier values in place.
void ShowWordsList::startColumnResize(int column)
{
    if (column < 0 || column > 6)
        return;
    resizedColumn = column;
    resizedStartWidth = tableView->columnWidth(column);
}

// The delta counts from the start of the drag, not from the last call: from width 80, deltas 5 and
// then 12 lead to 85 and then 92, subject to the minimum width. A negative resizedColumn means
// that no column is being resized.
void ShowWordsList::resizeColumnBy(int delta)
{
    if (resizedColumn < 0)
        return;
    const int width = std::max(resizedStartWidth + delta, ShowMediaListTV::minimumColumnWidth);
    // Returning here for an unchanged width also leaves columnsExplicitlyResized alone, so a drag
    // that moves nothing does not stop the automatic fitting.
    if (width == tableView->columnWidth(resizedColumn))
        return;
    tableView->columnsExplicitlyResized = true;
    tableView->setColumnWidth(resizedColumn, width);
    headerView->setColumnWidth(2 * resizedColumn + 1, width - 1);
}

// Works on a copy, so results keeps the order of the search and can be sorted again in another
// order. pageStart goes back to 0 because the old position means nothing in the new order.
void ShowWordsList::sortList()
{
    pageStart = 0;
    sortedResults.assign(results.cbegin(), results.cend());
    BalancedSortTree::sort(sortedResults.data(), int(sortedResults.size()), headerView->sortOrder);
    showPage();
}

// Rows past the end are hidden rather than removed. With 250 results and pageStart 200, rows 50 to
// 99 are hidden, pgR and pgRR are disabled and the label shows 201-250. The paging slots keep
// pageStart a multiple of 100.
void ShowWordsList::showPage()
{
    const int count = results.size();
    const int n = count - pageStart;
    for (int row = 0; row < 100; ++row)
        tableView->setRowHidden(row, row >= n);
    model->refreshAll();
    tableView->verticalScrollBar()->setValue(0);
    ui->pgLL->setEnabled(pageStart != 0);
    ui->pgL->setEnabled(pageStart != 0);
    ui->pgR->setEnabled(pageStart + 100 < count);
    ui->pgRR->setEnabled(pageStart + 100 < count);
    if (count == 0) {
        ui->pgLabel->clear();
        return;
    }
    const int last = pageStart + 100 < count ? pageStart + 100 : count;
    ui->pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(pageStart + 1).arg(last)
                         + (czechZeBeforeNumber(count) ? tr(" ze ") : tr(" z ")) + QString::number(count));
}

void ShowWordsList::focusList()
{
    tableView->setFocus(Qt::OtherFocusReason);
}

int ShowWordsList::letterOptions() const
{
    int options = 0;
    if (ui->cbBigLetter->isChecked())
        options |= ShowWordsListData::BigLetter;
    if (ui->cbDash->isChecked())
        options |= ShowWordsListData::Dash;
    if (ui->cbDot->isChecked())
        options |= ShowWordsListData::Dot;
    if (ui->cbFiction->isChecked())
        options |= ShowWordsListData::Fiction;
    if (ui->cbSpecial->isChecked())
        options |= ShowWordsListData::Special;
    if (ui->cbJournal->isChecked())
        options |= ShowWordsListData::Journal;
    return options;
}

// exportText() later reads these hidden flags to decide which shares to write. With no corpus
// ticked all three columns are hidden.
void ShowWordsList::showShareColumns(int ticked)
{
    tableView->setColumnHidden(3, !ui->cbFiction->isChecked());
    tableView->setColumnHidden(4, !ui->cbSpecial->isChecked());
    tableView->setColumnHidden(5, !ui->cbJournal->isChecked());
    // With a single corpus every share is 100 %.
    if (ticked == 1) {
        for (int column = 3; column <= 5; ++column)
            tableView->setColumnHidden(column, true);
    }
}

// Turns each piece of the filter line into a ShowWordsListFilter, chains them and lets
// selectCorpusWords() fill results. The caller must have emptied results, since an early return
// leaves it untouched.
void ShowWordsList::collectResults(const ShowWordsListLetterClass &x, const ShowWordsListLetterClass &o, int options)
{
    nodePool->reset();
    conditionPool->reset();
    ShowWordsListCondition *sharedConditions = nullptr;
    // The filter records live for this computation only; their automata stay
    // in the pools until the next reset.
    std::vector<std::unique_ptr<ShowWordsListFilter>> filters;
    ShowWordsListFilter *head = nullptr;
    ShowWordsListFilter **tail = &head;
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    const QStringList pieces = filterEdit->text().split(whitespace, Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // The scratch array must have at least one element more than the piece has characters; it
        // grows when needed and is kept for later pieces.
        if (piece.length() >= scratch.size())
            scratch = QVector<ShowWordsListPatternElement>(piece.length() + 1);
        auto filter = std::make_unique<ShowWordsListFilter>();
        ShowWordsListFilter::compile(*filter, piece, x, o, sharedConditions, scratch, *nodePool, *conditionPool);
        // Without a first node the pattern fits no word. When the piece is negated that excludes
        // nothing, so it is simply left out of the chain.
        if (filter->first) {
            *tail = filter.get();
            tail = &filter->next;
            // Moving the unique_ptr leaves the filter at its address, so the pointers in the chain
            // stay valid while the vector grows.
            filters.push_back(std::move(filter));
        } else if (!filter->negated) {
            // Matches no word: nothing passes all filters.
            return;
        }
    }
    ShowWordsListWalkInput input;
    input.options = options;
    input.eliminatedWords = eliminatedWords;
    input.filters = head;
    input.allOtherCheck = allOtherCheck->isChecked();
    selectCorpusWords(corpusTable, input, *recordPool, results);
}

// Both letter classes are parsed before anything is cleared, so a wrong entry reports its error
// (or both, on two lines) and leaves the previous list on screen.
void ShowWordsList::applyFilter()
{
    ShowWordsListLetterClass x;
    ShowWordsListLetterClass o;
    const QString errorX = ShowWordsListLetterClass::parse(ui->leX->text(), x);
    const QString errorO = ShowWordsListLetterClass::parse(ui->leO->text(), o);
    if (!errorX.isEmpty() || !errorO.isEmpty()) {
        QString message = errorX.isEmpty() ? errorO : errorX;
        if (!errorX.isEmpty() && !errorO.isEmpty())
            message = errorX + QLatin1Char('\n') + errorO;
        prompts::critical(prompts::dialogParent(), tr("Neplatný zápis"), message);
        return;
    }
    // The lists hold bare pointers to records from the pool, so both are emptied together with its
    // reset.
    sortedResults.clear();
    recordPool->reset();
    results.clear();

    const int options = letterOptions();
    const int ticked = int(ui->cbFiction->isChecked()) + int(ui->cbSpecial->isChecked())
                       + int(ui->cbJournal->isChecked());
    showShareColumns(ticked);
    if (ticked > 0)
        collectResults(x, o, options);
    sortList();
    resizeColumns();
}

void ShowWordsList::butApplyFilter_clicked()
{
    applyFilter();
}

void ShowWordsList::rowButtonClicked(int row, int column)
{
    ShowWordsListData *record = item(row);
    if (!record || !results.contains(record))
        return;
    if (column == 0)
        QApplication::clipboard()->setText(record->word(), QClipboard::Clipboard);
    else if (column == 6)
        eliminate(record);
}

// Replaces the page rules and refills the boxes; an empty path just resets them. The result is
// true only when the file was read and parsed, which on_butSelectPagesFile_clicked() needs to know
// before it stores the path.
bool ShowWordsList::loadPagesFile(const QString &path)
{
    ui->lePagesFilePath->setText(QDir::toNativeSeparators(path));
    pageRules.clear();
    for (QComboBox *box : {ui->cbFromPgNum, ui->cbToPgNum, ui->cbFromTitle, ui->cbToTitle})
        box->clear();
    bool loaded = false;
    QString error;
    QByteArray content;
    if (!path.isEmpty() && readWordsFile(path, content, error)) {
        QStringList titles;
        const QString parseError = parsePagesFile(titles, pageRules, QString::fromUtf8(content));
        if (!parseError.isEmpty()) {
            // Rules parsed before the error are dropped, so a faulty file is never used in part.
            pageRules.clear();
            error = tr("Chyba v souboru \"%1\":\n").arg(path) + parseError;
        } else {
            loaded = true;
            for (QComboBox *box : {ui->cbFromTitle, ui->cbToTitle}) {
                // Adding the first item makes it current, which would send a change signal while
                // the box is still being filled.
                box->blockSignals(true);
                // The empty entry at index 0 stands for no choice; fillPages() relies on real
                // titles starting at 1.
                box->addItem(QString());
                // Lists each title once: title indexes 0, 0, 1 and -1 give the blank entry, title
                // 0 and title 1.
                QList<int> added;
                for (const ShowWordsListPageRule &rule : qAsConst(pageRules)) {
                    if (rule.titleIndex < 0 || added.contains(rule.titleIndex))
                        continue;
                    added << rule.titleIndex;
                    box->addItem(titles.value(rule.titleIndex), rule.titleIndex);
                }
                box->blockSignals(false);
            }
        }
    }
    for (QComboBox *box : {ui->cbFromTitle, ui->cbFromPgNum, ui->cbToTitle, ui->cbToPgNum})
        box->setEnabled(loaded);
    slot_pagesSelectionChanged();
    if (!error.isEmpty())
        prompts::critical(this, tr("Chyba"), error);
    return loaded;
}

void ShowWordsList::on_butSelectPagesFile_clicked()
{
    const QString current = ui->lePagesFilePath->text();
    const QString chosen = prompts::getOpenFileName(this, tr("Zvol soubor"),
                                                    current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                                    tr("Tabulka (*.csv *.CSV)"));
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    // A file that fails to load leaves the stored path as it was, so the next start uses the
    // earlier one.
    if (loadPagesFile(path))
        settingsStore()->setValue(QLatin1String(wordsPagesFileKey), path);
}

void ShowWordsList::on_butResetPagesFile_clicked()
{
    loadPagesFile(QString());
    settingsStore()->remove(QLatin1String(wordsPagesFileKey));
}

// Fills a page box with the pages of the chosen title. The item data is the rule's index in
// pageRules, not the page number: if rules 3 and 4 belong to the title, the box gets a blank entry
// and then two entries with data 3 and 4.
void ShowWordsList::fillPages(QComboBox *pages, int titleIndex)
{
    pages->clear();
    if (titleIndex <= 0)
        return;
    const int title = (pages == ui->cbFromPgNum ? ui->cbFromTitle : ui->cbToTitle)->itemData(titleIndex).toInt();
    pages->addItem(QString());
    for (int i = 0; i < pageRules.size(); ++i) {
        if (pageRules.at(i).titleIndex == title)
            pages->addItem(QString::number(pageRules.at(i).page), i);
    }
}

void ShowWordsList::on_cbFromTitle_currentIndexChanged(int index)
{
    fillPages(ui->cbFromPgNum, index);
}

void ShowWordsList::on_cbToTitle_currentIndexChanged(int index)
{
    fillPages(ui->cbToPgNum, index);
}

// Rewrites the two letter fields and the filter line from the chosen pages, discarding what was
// typed there. It starts no search itself.
void ShowWordsList::slot_pagesSelectionChanged()
{
    filterEdit->clear();
    const int f = ui->cbFromPgNum->currentIndex();
    const int t = ui->cbToPgNum->currentIndex();
    // With five rules, a start at rule 2 alone gives 2 to 4 and an end at rule 3 alone gives 0 to
    // 3. With neither chosen, first is the largest int and lies beyond last, so no rule falls in
    // the range.
    const int first = f >= 1 ? ui->cbFromPgNum->itemData(f).toInt() : t >= 1 ? 0 : 2147483647;
    const int last = t >= 1 ? ui->cbToPgNum->itemData(t).toInt() : pageRules.size() - 1;
    const ShowWordsListPageRule::Range range = ShowWordsListPageRule::derive(pageRules, first, last, f >= 1);
    ui->leX->setText(range.x);
    ui->leO->setText(range.o);
    filterEdit->setText(range.filterLine);
}

// The setting can lower the limit but not raise it above maxTitleTextBytes; a missing, unreadable,
// zero or negative value gives that maximum.
qint64 ShowWordsList::fileReadLimit()
{
    bool ok = false;
    const qint64 limit = settingsStore()->value(QStringLiteral("wordsFileReadLimit")).toLongLong(&ok);
    return ok && limit > 0 ? qMin(limit, maxTitleTextBytes) : maxTitleTextBytes;
}

// On failure error holds a message for the user, which the caller shows; content is to be used
// only when true is returned.
bool ShowWordsList::readWordsFile(const QString &path, QByteArray &content, QString &error)
{
    content.clear();
    const QString confined = wordListConfinedPath(path);
    QFile file(confined);
    if (confined.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        error = QFileInfo::exists(path) ? tr("Nepodařilo se otevřít soubor \"%1\".").arg(path)
                                        : tr("Neexistuje soubor \"%1\".").arg(path);
        return false;
    }
    const qint64 limit = fileReadLimit();
    if (!readLimitedFile(file, limit, &content)) {
        // A file over the limit is not read at all: the limit is the reason.
        error = sentenceWithReason(tr("Nepodařilo se načíst soubor \"%1\".").arg(path),
                                   file.size() > limit ? tr("je větší než %1").arg(sizeText(limit)) : QString());
        return false;
    }
    // The text ends at the first zero byte, so ab, zero, cd is read as ab.
    const int zero = content.indexOf('\0');
    if (zero >= 0)
        content.truncate(zero);
    return true;
}

bool ShowWordsList::writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const QString confined = wordListConfinedPath(path);
    if (confined.isEmpty())
        return false;
    return writeFileWhole(confined, bytes);
}

// The old words are dropped before reading, so a file that fails to load leaves no word
// eliminated. The list on screen is not searched again; the new words count from the next
// applyFilter().
bool ShowWordsList::loadEliminatedFile(const QString &path)
{
    ui->leEliminatedFilePath->setText(QDir::toNativeSeparators(path));
    eliminatedWords.clear();
    bool loaded = false;
    QString error;
    if (!path.isEmpty()) {
        QByteArray content;
        loaded = readWordsFile(path, content, error);
        if (loaded) {
            static const QRegularExpression whitespace(QStringLiteral("\\s"));
            const QStringList words = QString::fromUtf8(content).split(whitespace, Qt::SkipEmptyParts);
            for (const QString &word : words)
                eliminatedWords.insert(word);
        }
    }
    ui->butEditEliminatedFile->setEnabled(loaded);
    if (!error.isEmpty())
        prompts::critical(this, tr("Chyba"), error);
    return loaded;
}

void ShowWordsList::on_butSelectEliminatedFile_clicked()
{
    const QString start = QFileInfo(ui->leEliminatedFilePath->text()).absolutePath();
    const QString chosen = prompts::getOpenFileName(this, tr("Zvol soubor"),
                                                    ui->leEliminatedFilePath->text().isEmpty() ? QString() : start,
                                                    tr("Textový soubor (*.txt *.TXT)"));
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    if (loadEliminatedFile(path))
        settingsStore()->setValue(QLatin1String(wordsEliminatedFileKey), path);
}

void ShowWordsList::on_butResetEliminatedFile_clicked()
{
    loadEliminatedFile(QString());
    settingsStore()->remove(QLatin1String(wordsEliminatedFileKey));
}

// Reads the file again instead of using eliminatedWords, so that the editor shows the file's own
// line breaks and order.
void ShowWordsList::on_butEditEliminatedFile_clicked()
{
    const QString path = ui->leEliminatedFilePath->text();
    QByteArray content;
    QString error;
    if (!readWordsFile(path, content, error)) {
        prompts::critical(this, tr("Chyba"), error);
        return;
    }
    const QString text = QString::fromUtf8(content);
    HtmlEdit editor(text, true, this);
    editor.setWindowTitle(path);
    if (prompts::runDialog(&editor) != QDialog::Accepted)
        return;
    const QString edited = editor.plainText();
    if (edited == text)
        return;
    if (!writeWholeFile(path, edited.toUtf8())) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se zapsat do souboru \"%1\".").arg(path));
        return;
    }
    loadEliminatedFile(path);
}

// Tries vyrazena_slova.txt, vyrazena_slova_1.txt, vyrazena_slova_2.txt and so on until a name is
// free, so an existing file is not taken over. The result is empty when resolveInside() gives no
// path.
QString ShowWordsList::newEliminatedFilePath(const QString &folder)
{
    for (int attempt = 0;; ++attempt) {
        const QString name = attempt == 0 ? QStringLiteral("vyrazena_slova.txt")
                                          : QStringLiteral("vyrazena_slova_%1.txt").arg(attempt);
        const QString path = resolveInside(folder, name);
        if (path.isEmpty())
            return QString();
        if (!QFileInfo::exists(path))
            return QDir::toNativeSeparators(path);
    }
}

// Appends the word on a line of its own: ab and cd give ab, line end, cd, whether or not ab
// already ended its line. Content of blanks alone is replaced. No line end follows the word, since
// the next call adds it.
QByteArray ShowWordsList::contentWithWord(const QByteArray &content, const QString &word)
{
    QByteArray bytes = content;
    if (QString::fromUtf8(content).trimmed().isEmpty())
        bytes.clear();
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    return bytes + word.toUtf8();
}

// Returns the file in use or, if there is none, creates one in a folder the user picks. An empty
// result means cancelled or already reported, so eliminate() just returns.
QString ShowWordsList::eliminatedFileForWriting()
{
    const QString current = ui->leEliminatedFilePath->text();
    if (!current.isEmpty())
        return current;
    const QString folder = prompts::getExistingDirectory(
        this, tr("Zvolte složku, ve které bude soubor s vyřazenými slovy"), QString());
    if (folder.isEmpty())
        return QString();
    const QString path = newEliminatedFilePath(folder);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite)) {
        prompts::critical(this, tr("Chyba"),
                          tr("Nepodařilo se vytvořit soubor \"%1\".")
                              .arg(path.isEmpty() ? QDir::toNativeSeparators(folder) : path));
        return QString();
    }
    file.close();
    if (!loadEliminatedFile(path))
        return QString();
    settingsStore()->setValue(QLatin1String(wordsEliminatedFileKey), path);
    return path;
}

// The file is written first, and eliminatedWords and the list follow only after that succeeded, so
// a failed write leaves the word on screen to be tried again.
void ShowWordsList::eliminate(ShowWordsListData *record)
{
    const QString path = eliminatedFileForWriting();
    if (path.isEmpty())
        return;
    QByteArray content;
    QString error;
    if (!readWordsFile(path, content, error)) {
        prompts::critical(this, tr("Chyba"), error);
        return;
    }
    const QString word = record->word();
    if (!writeWholeFile(path, contentWithWord(content, word))) {
        prompts::critical(this, tr("Chyba"), tr("Nepodařilo se zapsat do souboru \"%1\".").arg(path));
        return;
    }
    eliminatedWords.insert(word);
    removeResult(record);
}

// Taking the record out of both lists keeps their order, so no new sort is needed. When the last
// row of the last page goes, the page before is shown: 101 results at pageStart 100 become 100
// results at pageStart 0.
void ShowWordsList::removeResult(ShowWordsListData *record)
{
    results.removeOne(record);
    const auto found = std::find(sortedResults.begin(), sortedResults.end(), record);
    if (found != sortedResults.end())
        sortedResults.erase(found);
    if (pageStart >= results.size() && pageStart > 99)
        pageStart -= 100;
    showPage();
}

// Writes every sorted result, not just the current page, with semicolons between the cells. Share
// columns hidden in the table are left out of the header and of each line alike.
QByteArray ShowWordsList::exportText() const
{
    const QStringList titles{tr("Slovo"), tr("Frekvence"), tr("Beletrie"), tr("Oborová lit."), tr("Publicistika")};
    QList<int> shares;
    for (int column = 3; column <= 5; ++column) {
        if (!tableView->isColumnHidden(column))
            shares << column;
    }
    QStringList header{wordListCsvCell(titles.at(0)), wordListCsvCell(titles.at(1))};
    for (int column : shares)
        header << wordListCsvCell(titles.at(column - 1));
    QByteArray text = header.join(QLatin1Char(';')).toUtf8() + '\n';
    for (const BalancedSortTreeData *data : sortedResults) {
        const auto *record = static_cast<const ShowWordsListData *>(data);
        QStringList cells{wordListCsvCell(record->word()), wordListCsvCell(QString::number(record->frequency))};
        for (int column : shares) {
            const qint64 share = column == 3 ? record->fictionShare
                                 : column == 4 ? record->specialShare : record->journalShare;
            cells << wordListCsvCell(ShowWordsListModel::percentText(share));
        }
        text += cells.join(QLatin1Char(';')).toUtf8() + '\n';
    }
    return text;
}

void ShowWordsList::on_butExport_clicked()
{
    if (lastExportFolder.isEmpty() && !ui->lePagesFilePath->text().isEmpty())
        lastExportFolder = QFileInfo(ui->lePagesFilePath->text()).absolutePath();
    const QString chosen =
        prompts::getSaveFileName(this, tr("Export"), lastExportFolder, tr("Tabulka (*.csv *.CSV)"));
    if (chosen.isEmpty())
        return;
    const QString shownName = QDir::toNativeSeparators(chosen);
    const QString confined = wordListConfinedPath(chosen);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile file(confined);
    if (confined.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        prompts::critical(this, tr("Chyba"), tr("Soubor \"%1\" nejde otevřít pro zápis.").arg(shownName));
        return;
    }
    lastExportFolder = QFileInfo(confined).absolutePath();
    const QByteArray text = exportText();
    if (file.write(text) != text.size() || !commitWhole(file)) {
        file.cancelWriting();
        prompts::critical(this, tr("Chyba"), tr("Zápis do souboru \"%1\" skončil chybou.").arg(shownName));
    }
}

QString ShowWordsList::sourceNoteText()
{
    return tr("Český národní korpus: Srovnávací frekvenční seznamy.") + QLatin1Char('\n')
           + tr("Ústav Českého národního korpusu FF UK, Praha 2016.") + QLatin1Char('\n') + tr("Dostupné z WWW: ")
           + QString::fromLatin1(sourceAddress);
}

void ShowWordsList::on_butSource_clicked()
{
    prompts::information(prompts::dialogParent(), tr("Zdroj dat"), sourceNoteText());
}

void ShowWordsList::on_pgLL_clicked()
{
    pageStart = 0;
    showPage();
}

void ShowWordsList::on_pgL_clicked()
{
    pageStart = std::max(0, pageStart - 100);
    showPage();
}

void ShowWordsList::on_pgR_clicked()
{
    if (pageStart + 100 < results.size())
        pageStart += 100;
    showPage();
}

void ShowWordsList::on_pgRR_clicked()
{
    const int count = results.size();
    // Taking 1 off first keeps an exact multiple from leading to an empty page: 200 results give
    // 100, 201 give 200.
    pageStart = count == 0 ? 0 : ((count - 1) / 100) * 100;
    showPage();
}

// Gives column 1 the width the others leave, at least 10. With 800 inside the frame, a scroll bar
// of 20 and columns of 70, 80, 80, 80, 80 and 70 it gets 320; hidden columns count as 0. Widths
// set by the user are kept until the window's width changes.
void ShowWordsList::resizeColumns()
{
    if (tableView->columnsExplicitlyResized)
        return;
    if (touchMode && !tableView->isRowHidden(0)) {
        tableView->resizeColumnToContents(0);
        tableView->resizeColumnToContents(6);
    }
    int width = tableView->contentsRect().width();
    QScrollBar *bar = tableView->verticalScrollBar();
    if (bar->maximum() != 0)
        width -= bar->sizeHint().width();
    for (int column : {0, 2, 3, 4, 5, 6})
        width -= tableView->columnWidth(column);
    tableView->setColumnWidth(1, std::max(width, 10));
    slot_tableView_columnExplicitlyResized();
    const int tools = prefs.tabletToolsSize;
    if (prefs.flag(PrefFlag::tabletOpt) && tools >= 128) {
        int height = int(tools * 0.7);
        // An odd height is rounded up to an even one: tools of 128 give 89 and then 90.
        if (height % 2)
            ++height;
        for (int row = 0; row < 100; ++row)
            tableView->setRowHeight(row, height);
    }
}

// Carries widths and hidden state over to the header. Each table column has two header columns
// that are hidden with it, 7 and 8 for column 3, and the first of them is one pixel narrower than
// the table's.
void ShowWordsList::slot_tableView_columnExplicitlyResized()
{
    for (int k = 6; k >= 0; --k) {
        const bool hidden = tableView->isColumnHidden(k);
        headerView->setColumnHidden(2 * k + 1, hidden);
        headerView->setColumnHidden(2 * k + 2, hidden);
        if (!hidden)
            headerView->setColumnWidth(2 * k + 1, tableView->columnWidth(k) - 1);
    }
}

void ShowWordsList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (firstResize) {
        // Cleared before resize(), which can bring another resizeEvent() here.
        firstResize = false;
        QScreen *screen = this->screen();
        const int available = screen ? screen->availableGeometry().height() : frameGeometry().height();
        const int frame = frameGeometry().height();
        // Fits the window with its frame to the available height: a height of 600, a frame height
        // of 630 and 1040 available give 1010.
        if (available != frame)
            resize(width(), height() + available - frame);
    }
    if (shown) {
        // A new window width gives up the column widths the user set; a change of height alone
        // keeps them.
        if (event->size().width() != event->oldSize().width())
            tableView->columnsExplicitlyResized = false;
        resizeColumns();
    }
}

void ShowWordsList::showEvent(QShowEvent *event)
{
    // A message box shows the window again with its stay-on-top hint
    // switched; that is no new opening and computes nothing.
    if (prompts::isSwitchingStaysOnTopHints()) {
        QDialog::showEvent(event);
        return;
    }
    filterEdit->clear();
    QDialog::showEvent(event);
    applyFilter();
    filterEdit->setFocus(Qt::OtherFocusReason);
    shown = true;
    resizeColumns();
}

} // namespace vq

#include "moc_ShowWordsList.cpp"
