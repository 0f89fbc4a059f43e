// The question table of the quiz configurator: one live widget in every
// cell, rows rebuilt whole when their content, number or place changes.
#include "templates/tmpl11/Tmpl11Dialog.h"

#include "app/Prompts.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/CenterWidget.h"
#include "templates/common/CheckBoxVal.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/common/StringComboBox.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl11/Tmpl11ColumnFit.h"
#include "templates/tmpl11/Tmpl11DialogModel.h"
#include "templates/tmpl11/Tmpl11Question.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace vq {

namespace {

// Row buttons carry their row number under this name and senderRow() reads it back. A row that
// changes place must therefore be rebuilt, or its buttons would act on another question.
const char quizRowProperty[] = "r";

QPushButton *quizCellButton(int row)
{
    auto *button = new QPushButton;
    button->setMinimumHeight(26);
    button->setMaximumWidth(26);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(quizRowProperty, row);
    return button;
}

// The box is given the address of the question's own flag, so the question must outlive the cell.
CenterWidget *quizCheckCell(bool *value)
{
    auto *box = new CheckBoxVal(value);
    box->setChecked(*value);
    return new CenterWidget(box, false);
}

// Used to notice when the row numbers grow or shrink by a digit: 9 gives 1, 10 gives 2.
int quizDigits(int n)
{
    return QString::number(n).size();
}

// Must agree with the model's columnCount() and with the widths below, which are looked up by
// column number.
constexpr int quizColumns = 14;
constexpr int quizTextColumn = 3;
// The widths a new configurator starts with; no column is narrower.
constexpr int quizLeastWidths[quizColumns] = {24, 42, 100, 0, 0, 0, 0, 0, 41, 70, 70, 74, 18, 18};
// Room for a question of a few words, and for the name of a chosen file.
constexpr Tmpl11TextRoom quizTextRoom{12, 60};
constexpr Tmpl11TextRoom quizFileRoom{2, 16};

} // namespace

// Gives -1 when no signal is being handled. A sender without the property would read as row 0, so
// each button connected to a row slot needs it set.
int Tmpl11Dialog::senderRow() const
{
    const QObject *s = sender();
    return s ? s->property(quizRowProperty).toInt() : -1;
}

// Makes new widgets for the whole row; setIndexWidget() disposes of the ones they replace. The
// model must already count the row, since it gives an invalid index beyond its last one and no
// widget can be placed there.
void Tmpl11Dialog::buildRow(int i)
{
    if (i < 0 || i >= questions.size())
        return;
    Tmpl11QuestionData *q = questions.at(i);
    const bool c = ui->cbTitlePage->isChecked();

    auto *del = new QToolButton;
    // The number shown is one above the index: row 2 reads "× 3.". Its digits are why column 0 may
    // need refitting.
    del->setText(QString(QChar(0x00D7)) + QLatin1Char(' ') + QString::number(i + 1) + QLatin1Char('.'));
    del->setProperty(quizRowProperty, i);
    connect(del, &QToolButton::clicked, this, &Tmpl11Dialog::rowButDel);
    table->setIndexWidget(model->index(i, 0), del);

    // The two point scales exclude each other, so switching the title page on means rebuilding
    // each row.
    table->setIndexWidget(model->index(i, 1), c ? new Tmpl11AnswerValueComboBox(&q->points, 100, 500, 100)
                                                : new Tmpl11AnswerValueComboBox(&q->points, 0, 20, 1));
    if (c) {
        // The names are gathered anew for each row in list order, because the question stores the
        // position of its category, not the name.
        QStringList names;
        for (const Tmpl11Category &category : qAsConst(categories))
            names << category.name;
        table->setIndexWidget(model->index(i, 2), new StringComboBox(&q->category, names));
    } else {
        // A null widget takes away a category box left from an earlier build.
        table->setIndexWidget(model->index(i, 2), nullptr);
    }

    auto *textCell = new QWidget;
    auto *layout = new QHBoxLayout(textCell);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new LineEditVal(&q->text);
    // Set before textChanged is connected below, so building a row does not start a refit for its
    // own text.
    edit->setText(q->text);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPushButton *font = quizCellButton(i);
    font->setIcon(QIcon(*iconText()));
    font->setIconSize(QSize(22, 22));
    QPushButton *color = quizCellButton(i);
    setBackgroundStyle(color, q->color);
    connect(font, &QPushButton::clicked, this, &Tmpl11Dialog::rowButSelFont);
    connect(color, &QPushButton::clicked, this, &Tmpl11Dialog::rowButSelCol);
    // A longer question widens its column as it is typed.
    connect(edit, &QLineEdit::textChanged, this, &Tmpl11Dialog::slot_vsbRangeChanged);
    layout->addWidget(edit);
    layout->addWidget(font);
    layout->addWidget(color);
    table->setIndexWidget(model->index(i, 3), textCell);

    table->setIndexWidget(model->index(i, 4),
                          new FileSelect(&q->image, imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                         exerciseDir, QStringLiteral("images"), QSize(1600, 1200)));
    table->setIndexWidget(model->index(i, 5),
                          new FileSelect(&q->image2, imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                         exerciseDir, QStringLiteral("images"), QSize(1600, 1200)));
    table->setIndexWidget(model->index(i, 6),
                          new FileSelect(&q->audio, audioCaption, &prompts::soundFileDialogPath(), audioFilter,
                                         exerciseDir, QStringLiteral("audio"), QSize(-1, -1)));
    table->setIndexWidget(model->index(i, 7),
                          new FileSelect(&q->video, videoCaption, &prompts::videoFileDialogPath(), videoFilter,
                                         exerciseDir, QStringLiteral("video"), QSize(-1, -1)));
    table->setIndexWidget(model->index(i, 8), quizCheckCell(&q->multiple));
    table->setIndexWidget(model->index(i, 9), quizCheckCell(&q->questionVertical));
    table->setIndexWidget(model->index(i, 10), quizCheckCell(&q->answersVertical));

    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    auto *up = new QToolButton;
    auto *down = new QToolButton;
    // The end rows get a grey, disabled arrow, and a single row gets two. Adding, moving or
    // deleting must therefore also rebuild a neighbour that becomes, or stops being, the first or
    // last row.
    const bool first = i == 0;
    const bool last = i == questions.size() - 1;
    up->setEnabled(!first);
    up->setIcon(QIcon(first ? upGreyPixmap : upPixmap));
    down->setEnabled(!last);
    down->setIcon(QIcon(last ? downGreyPixmap : downPixmap));
    // The arrows at their own size: the buttons need no wider column.
    up->setIconSize(upPixmap.size());
    down->setIconSize(downPixmap.size());
    for (QToolButton *b : {answers, up, down})
        b->setProperty(quizRowProperty, i);
    connect(answers, &QToolButton::clicked, this, &Tmpl11Dialog::rowButAnswers);
    connect(up, &QToolButton::clicked, this, &Tmpl11Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl11Dialog::rowButDw);
    table->setIndexWidget(model->index(i, 11), answers);
    table->setIndexWidget(model->index(i, 12), up);
    table->setIndexWidget(model->index(i, 13), down);
}

// Selecting the row brings it into view. Selection is allowed just for that moment and then
// cleared, so no highlight stays behind.
void Tmpl11Dialog::scrollToRow(int i)
{
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->selectRow(i);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->clearSelection();
}

// Takes the row count from before the change. Going from 10 rows to 9 refits the columns, going
// from 9 to 8 does not.
void Tmpl11Dialog::refitWhenDigitsChanged(int before)
{
    if (quizDigits(before) != quizDigits(questions.size()))
        slot_vsbRangeChanged();
}

void Tmpl11Dialog::on_newQuestButton_clicked()
{
    const int n = questions.size();
    auto *q = new Tmpl11QuestionData;
    questions.append(q);
    // The view must learn of the row before buildRow() can place widgets in it.
    model->announceLayoutChange();
    // The row that was last until now gets its down arrow enabled.
    if (n > 0)
        buildRow(n - 1);
    buildRow(n);
    scrollToRow(n);
    fillAllotCount();
    // The new row's cells are measured with the others.
    slot_vsbRangeChanged();
}

void Tmpl11Dialog::rowButDel()
{
    // The row comes from the clicked button, so it is read before the prompt opens and checked
    // against the list after the answer.
    const int i = senderRow();
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (i < 0 || i >= questions.size())
        return;
    const int before = questions.size();
    Tmpl11QuestionData *removed = questions.takeAt(i);
    model->announceLayoutChange();
    // Rows from the gap on hold other questions and numbers now. Deleting index 2 of 5 rebuilds 2
    // and 3; deleting index 4 leaves this loop idle, and the new last row 3 is rebuilt below to
    // grey its down arrow.
    for (int r = i; r < questions.size(); ++r)
        buildRow(r);
    if (i == questions.size() && !questions.isEmpty())
        buildRow(i - 1);
    // Freed after the rebuilding, because the cells made for this question were given pointers to
    // its fields.
    delete removed;
    fillAllotCount();
    refitWhenDigitsChanged(before);
}

// Only the pointers trade places. Both rows are rebuilt, since their cells are tied to a question
// and their buttons to a row number. Row 0 has nothing above it and is left alone.
void Tmpl11Dialog::rowButUp()
{
    const int i = senderRow();
    if (i <= 0 || i >= questions.size())
        return;
    questions.swapItemsAt(i - 1, i);
    buildRow(i - 1);
    buildRow(i);
}

void Tmpl11Dialog::rowButDw()
{
    const int i = senderRow();
    // The last row has no follower to swap with: of 5 rows, index 4 stops here.
    if (i < 0 || i + 1 >= questions.size())
        return;
    questions.swapItemsAt(i, i + 1);
    buildRow(i + 1);
    buildRow(i);
}

// The editor works on the question's own answer list through its address, so its result is not
// looked at here. The row stays yellow while the editor runs and loses the mark when it closes.
void Tmpl11Dialog::rowButAnswers()
{
    const int i = senderRow();
    if (i < 0 || i >= questions.size())
        return;
    Tmpl11QuestionData *q = questions.at(i);
    model->setMarkedRow(i);
    Tmpl11Question editor(q->multiple, &q->answers, imageCaption, imageFilter, audioCaption, audioFilter,
                          videoCaption, videoFilter, &upPixmap, &downPixmap, &upGreyPixmap, &downGreyPixmap,
                          exerciseDir, this);
    prompts::runOnDialogStack(&editor);
    model->setMarkedRow(-1);
}

void Tmpl11Dialog::rowButSelFont()
{
    const int i = senderRow();
    if (i < 0 || i >= questions.size())
        return;
    // Changed in place; the row shows no question font, so nothing is rebuilt.
    chooseFont(questions.at(i)->font, this);
}

void Tmpl11Dialog::rowButSelCol()
{
    const int i = senderRow();
    if (i < 0 || i >= questions.size())
        return;
    const QColor c = prompts::getColor(questions.at(i)->color, this,
                                       tr("Zvol barvu textu otázky č. ") + QString::number(i + 1));
    // Without a valid colour both the question and its button stay as they are. Otherwise the
    // clicked button alone is repainted, which spares rebuilding the row.
    if (!c.isValid())
        return;
    questions.at(i)->color = c;
    if (auto *button = qobject_cast<QWidget *>(sender()))
        setBackgroundStyle(button, c);
}

// The column must be 0 to 13, as it indexes the least widths. The question text gets its own room;
// the other columns share the smaller one.
int Tmpl11Dialog::neededWidth(int column) const
{
    return tmpl11ColumnWidth(table, column, questions.size(), quizLeastWidths[column],
                             column == quizTextColumn ? quizTextRoom : quizFileRoom);
}

void Tmpl11Dialog::widenToColumns()
{
    // The table's share of the dialog is known once the layout has run.
    if (layout())
        layout()->activate();
    // The scroll bar is counted even while hidden, so its later appearance does not squeeze the
    // columns.
    int needed = table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < quizColumns; ++c)
        needed += table->isColumnHidden(c) ? 0 : neededWidth(c);
    // What the table lacks is added to the whole dialog. If the columns need 1300, the table has
    // 900 and the dialog is 1000 wide, 400 is missing and 1400 is asked for, cut to the screen's
    // available width.
    const int extra = needed - table->contentsRect().width();
    if (extra <= 0)
        return;
    int w = width() + extra;
    if (const QScreen *s = screen())
        w = qMin(w, s->availableGeometry().width());
    resize(w, height());
}

// Shares out the table's width in order: narrow columns, file columns, then the question text.
// Besides scroll bar changes it is called after resizing, typing and row changes, so it must bear
// being run at any time.
void Tmpl11Dialog::slot_vsbRangeChanged()
{
    // Nothing to fit while the table is given its model or leaves it.
    if (!table || !model || table->model() != model || table->horizontalHeader()->model() != model)
        return;
    QHeaderView *header = table->horizontalHeader();
    // The row numbers and categories as their cells need; the other narrow
    // columns keep what the author gave them, never less than they need.
    table->setColumnWidth(0, neededWidth(0));
    if (!header->isSectionHidden(2))
        table->setColumnWidth(2, neededWidth(2));
    for (int c : {1, 8, 9, 10, 11, 12, 13})
        table->setColumnWidth(c, qMax(table->columnWidth(c), neededWidth(c)));
    int rest = table->contentsRect().width();
    for (int c : {0, 1, 2, 8, 9, 10, 11, 12, 13})
        rest -= header->isSectionHidden(c) ? 0 : table->columnWidth(c);
    // A maximum of 0 means that all rows fit and no bar takes up room.
    if (table->verticalScrollBar()->maximum() != 0)
        rest -= table->verticalScrollBar()->sizeHint().width();
    // The file columns are as wide as their headings and file names need;
    // the question's text takes the rest.
    for (int c : {4, 5, 6, 7}) {
        table->setColumnWidth(c, neededWidth(c));
        rest -= table->columnWidth(c);
    }
    // With 1200 in all, 500 in narrow columns, 16 for the bar and 400 in file columns, the text
    // gets 284, or its own need if that is more.
    table->setColumnWidth(quizTextColumn, qMax(rest, neededWidth(quizTextColumn)));
    // A new question or a longer text may need a wider dialog.
    if (isVisible())
        widenToColumns();
}

// Runs for widths set by the code as well as by dragging, so the shared state follows the latest
// fit and the next configurator starts from it.
void Tmpl11Dialog::slot_hsbSectionResized()
{
    headerState = table->horizontalHeader()->saveState();
}

} // namespace vq
