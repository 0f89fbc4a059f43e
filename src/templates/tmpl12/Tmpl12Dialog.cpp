/*
 * Runs the crossword configurator: a table of words, the page settings around it, and the passage
 * of both to and from the crossword file. Each word is a heap record in one list, and the cells of
 * a row are widgets given pointers into that record, so the table model holds no cell values. Row
 * handlers find their record through a row number stored on the sending widget. A record must be
 * in the list before widgets can be placed on its row. Loading and saving move the page settings
 * through a temporary settings object, while the word list is passed directly.
 */
#include "templates/tmpl12/Tmpl12Dialog.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12ConfigReader.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"
#include "templates/tmpl12/Tmpl12DialogModel.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace vq {

namespace {

const char crosswordRowProperty[] = "tmpl12";

// Every CH pre-filled, exactly once.
void crosswordMarkDigraphs(QString &word)
{
    // Adding comes first and collapsing second, because the word may already carry a mark: "CHATA"
    // becomes "+CHATA", while "+CHATA" becomes "++CHATA" and then "+CHATA" again. A word marked
    // once therefore stays the same however often it passes through. The match is case-sensitive,
    // so a lower-case "ch" is left alone.
    word.replace(QLatin1String("CH"), QLatin1String("+CH"));
    word.replace(QLatin1String("++CH"), QLatin1String("+CH"));
}

} // namespace

// Shared by all dialogs of this class for as long as the program runs; -1 means that no size has
// been stored yet, and the constructor then skips its resize.
QSize Tmpl12Dialog::lastSize(-1, -1);
QByteArray Tmpl12Dialog::headerState;

Tmpl12Dialog::Tmpl12Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigDialogFrame(folder, pageFile, tmpl12ConfigFileName(), QStringLiteral("pages/instmpl12cfg.html"), parent)
{
    setObjectName(QStringLiteral("Tmpl12Dialog"));
    setWindowTitle(tr("Konfigurátor křížovky"));

    selHintFont = new QPushButton(tr("Písmo textu"));
    selHintFont->setObjectName(QStringLiteral("selHintFont"));
    label = new QLabel(tr("Prodleva nápovědy:"));
    label->setObjectName(QStringLiteral("label"));
    helpDelayCBox = new QComboBox;
    helpDelayCBox->setObjectName(QStringLiteral("helpDelayCBox"));
    helpDelayCBox->setEnabled(false);
    bgRow->addStretch(1);
    bgRow->addWidget(selHintFont);
    bgRow->addStretch(1);
    bgRow->addWidget(label);
    bgRow->addWidget(helpDelayCBox);
    addWordButton = new QPushButton(tr("Přidat"));
    addWordButton->setObjectName(QStringLiteral("addWordButton"));
    bottomRow->insertWidget(0, addWordButton);

    if (lastSize.width() >= 0 && lastSize.height() >= 0)
        resize(lastSize);

    // readConfig starts from these two values, so they have to be in place before a file is read.
    const Tmpl12Settings defaults;
    hintXml = defaults.hintXml;
    hintFont = defaults.hintFont;

    // The model works on this very list, not on a copy, so its row count follows every append and
    // removal at once.
    model = new Tmpl12DialogModel(&words);
    initWordsTable();
    fillHelpDelays();
    finishConstruction();
}

Tmpl12Dialog::~Tmpl12Dialog()
{
    // The cell widgets go with the view before the records they are bound to.
    tableView->setModel(nullptr);
    // The list owns its records. The model was created without a parent, so it is deleted by hand,
    // once the view has let go of it.
    qDeleteAll(words);
    delete model;
}

void Tmpl12Dialog::initWordsTable()
{
    tableView->setModel(model);
    initTable(tableView, headerState, {18, 160, 60, 60, 240, 160, 18, 18});
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl12Dialog::slot_vsbRangeChanged);
}

void Tmpl12Dialog::fillHelpDelays()
{
    // Delays 1 to 5 sit at indexes 0 to 4, so the preset index 2 shows "3". The index, not the
    // delay, is what the settings hold.
    for (int delay = 1; delay <= 5; ++delay)
        helpDelayCBox->addItem(QString::number(delay));
    setHelpDelayIndex(2);
}

void Tmpl12Dialog::setHelpDelayIndex(int index)
{
    // An index from a file may lie outside the list, and then the preset is used: 4 stays 4, but 5
    // or -1 becomes 2. The limit has to match the number of entries added in fillHelpDelays.
    helpDelayCBox->setCurrentIndex(index >= 0 && index < 5 ? index : 2);
}

// Shares the width left by the fixed columns among word, text and picture at about 2:3:2. With 705
// pixels free, q is 100, so text gets 300, picture 200 and word 205. The word column takes the
// rounding remainder, so the three always add up to the free width.
void Tmpl12Dialog::slot_vsbRangeChanged(int, int max)
{
    int free = tableView->contentsRect().width();
    for (int column : {0, 2, 3, 6, 7})
        free -= tableView->columnWidth(column);
    // A maximum of 0 means there is nothing to scroll; otherwise the vertical scroll bar needs its
    // share of the width too.
    if (max != 0)
        free -= tableView->verticalScrollBar()->sizeHint().width();
    const int q = free / 7;
    tableView->setColumnWidth(1, free - 5 * q);
    tableView->setColumnWidth(4, 3 * q);
    tableView->setColumnWidth(5, 2 * q);
}

void Tmpl12Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigDialogFrame::resizeEvent(event);
    lastSize = size();
}

void Tmpl12Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    adjustComboBox(helpDelayCBox);
    model->announceLayoutChange();
}

int Tmpl12Dialog::rowCount() const
{
    return words.size();
}

void Tmpl12Dialog::swapRows(int first, int second)
{
    // Only the pointers change places. The records stay where they are in memory, so pointers to
    // their fields remain valid.
    words.swapItemsAt(first, second);
}

void Tmpl12Dialog::removeRowItem(int row)
{
    Tmpl12WordRec *word = words.takeAt(row);
    // The last row's widgets would outlive the record they are bound to.
    for (int column = 0; column < 8; ++column)
        tableView->setIndexWidget(model->index(words.size(), column), nullptr);
    delete word;
}

void Tmpl12Dialog::announceLayoutChange()
{
    model->announceLayoutChange();
}

const char *Tmpl12Dialog::rowProperty() const
{
    return crosswordRowProperty;
}

bool Tmpl12Dialog::confirmSave()
{
    QString missing;
    if (words.isEmpty())
        missing = tr("Křížovka nemá žádné slovo: přidejte slovo tlačítkem \"%1\".").arg(addWordButton->text());
    // Stops at the first word with something missing and scrolls to it, so one problem is reported
    // at a time. Words are numbered from 1 for the message. With an empty list the message is
    // already set and the loop does not run.
    for (int i = 0; i < words.size() && missing.isEmpty(); ++i) {
        missing = tmpl12WordMissing(*words.at(i), i + 1);
        if (!missing.isEmpty())
            tableView->scrollTo(model->index(i, 0));
    }
    if (missing.isEmpty())
        return true;
    refuseContent(nullptr, missing);
    return false;
}

// Builds the eight cells of one row. They are created without a parent because setIndexWidget
// hands them to the view. The editing cells receive addresses of fields in the record, so the
// record has to outlive them.
void Tmpl12Dialog::setRowWidgets(int row)
{
    Tmpl12WordRec *rec = words.at(row);
    auto *del = new QToolButton;
    del->setText(QStringLiteral("\u00D7"));
    auto *wordCell = new Tmpl12LineEditVal(&rec->word, nullptr, true);
    auto *order = new Tmpl12CharacterOrderComboBox(&rec->letterIndex, rec->word, nullptr);
    auto *lettersButton = new QPushButton(tr("Nastav"));
    auto *textCell = new Tmpl12LineEditVal(&rec->text, nullptr, false);
    auto *pictureCell = new Tmpl12FileSelect(&rec->picked, &rec->picture, pictureDialogTitle,
                                             &prompts::imageFileDialogPath(), pictureFilter, exerciseDir, tableView,
                                             QStringLiteral("images"), QSize(1600, 1200));
    auto *up = new QToolButton;
    up->setIcon(QIcon(arrowUpPixmap));
    auto *down = new QToolButton;
    down->setIcon(QIcon(arrowDownPixmap));
    // These are the widgets whose signals lead to a row handler, so they carry the row number
    // under the key that rowProperty returns.
    for (QObject *o : std::initializer_list<QObject *>{del, wordCell, lettersButton, up, down})
        o->setProperty(crosswordRowProperty, row);
    // Lets wordChanged reach the letter choice of this row when the word is edited.
    rec->orderBox = order;
    connect(del, &QToolButton::clicked, this, &Tmpl12Dialog::rowButDel);
    connect(up, &QToolButton::clicked, this, &Tmpl12Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl12Dialog::rowButDw);
    connect(lettersButton, &QPushButton::clicked, this, &Tmpl12Dialog::rowButLetters);
    // editingFinished comes on Enter or when the focus leaves, so the plus signs are not inserted
    // in the middle of typing.
    connect(wordCell, &QLineEdit::editingFinished, this, &Tmpl12Dialog::wordChanged);
    const QList<QWidget *> cells{del, wordCell, order, lettersButton, textCell, pictureCell, up, down};
    for (int column = 0; column < cells.size(); ++column)
        tableView->setIndexWidget(model->index(row, column), cells.at(column));
}

void Tmpl12Dialog::on_addWordButton_clicked()
{
    // The order matters: model->index gives a valid index only for a row the list already has, and
    // setIndexWidget ignores an invalid one. Without the append first, the new row would stay
    // without widgets.
    words.append(new Tmpl12WordRec);
    model->announceLayoutChange();
    setRowWidgets(words.size() - 1);
    showNewRow(words.size() - 1);
}

void Tmpl12Dialog::on_selHintFont_clicked()
{
    chooseFont(hintFont, this);
}

void Tmpl12Dialog::wordChanged()
{
    const int row = senderRow();
    // A sender without a usable row is ignored, which keeps words.at within its range.
    if (row < 0 || row >= words.size())
        return;
    Tmpl12WordRec *rec = words.at(row);
    // The marks go in before the word is passed on, so the letter choice is given the same text
    // that the record holds.
    crosswordMarkDigraphs(rec->word);
    if (rec->orderBox)
        rec->orderBox->setWord(rec->word);
}

void Tmpl12Dialog::rowButLetters()
{
    const int row = senderRow();
    if (row < 0 || row >= words.size())
        return;
    Tmpl12WordRec *rec = words.at(row);
    // The letters dialog locks the box of a CH, so the user cannot tick it there; its tick has to
    // come from the plus sign added here. This change stays in the record even if the dialog is
    // cancelled.
    crosswordMarkDigraphs(rec->word);
    Tmpl12LettersDialog dialog(rec->word, this);
    // Through the dialog stack, so that it is answered like every other modal run.
    if (prompts::runOnDialogStack(&dialog) == QDialog::Accepted)
        rec->word = dialog.letters();
}

bool Tmpl12Dialog::toXml(QString &xml)
{
    Tmpl12Settings s;
    s.bgImg = bgImg->text();
    s.bgColor = bgColor;
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.hdrText = hdrText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.todoText = todoText->text();
    s.hintXml = hintXml;
    s.hintFont = hintFont;
    s.hintDelayIndex = helpDelayCBox->currentIndex();
    s.soundSrcOk = soundSrcOk->text();
    s.soundSrcErr = soundSrcErr->text();
    return tmpl12ConfigXml(s, words, xml);
}

bool Tmpl12Dialog::readConfig()
{
    // Seeded with the dialog's present values, so a setting the reader leaves alone comes back as
    // it was. The two sounds start empty instead, and the header and task texts start from the
    // defaults of the settings object.
    Tmpl12Settings s;
    s.bgImg = bgImg->text();
    s.bgColor = bgColor;
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.hintXml = hintXml;
    s.hintFont = hintFont;
    s.hintDelayIndex = helpDelayCBox->currentIndex();
    s.soundSrcOk.clear();
    s.soundSrcErr.clear();
    const bool complete = tmpl12ReadConfig(configPath, s, words);
    // The values are taken over even when the reader reports an incomplete result; the caller
    // learns of that from the return value alone.
    bgImg->setText(s.bgImg);
    setBgColor(s.bgColor);
    hdrFont = s.hdrFont;
    setHdrColor(s.hdrColor);
    hdrText->setText(s.hdrText);
    todoFont = s.todoFont;
    setTodoColor(s.todoColor);
    todoText->setText(s.todoText);
    hintXml = s.hintXml;
    hintFont = s.hintFont;
    setHelpDelayIndex(s.hintDelayIndex);
    soundSrcOk->setText(s.soundSrcOk);
    soundSrcErr->setText(s.soundSrcErr);
    // The row count may have changed with the list. Cell widgets are not created here, that is the
    // work of setRowWidgets.
    model->announceLayoutChange();
    return complete;
}

} // namespace vq

#include "moc_Tmpl12Dialog.cpp"
