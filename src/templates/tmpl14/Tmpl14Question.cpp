/*
 * Edits the answers of one question in a modal table. The constructor copies the answers into row
 * objects, the cell widgets change those copies, and on_saveButton_clicked writes them back, so
 * cancelling needs no undo. At most one answer is marked right, a rule slot_radioButton_toggled
 * keeps across the rows. Widgets carry the row index they were built with, so moving or deleting a
 * row is followed by building widgets anew.
 */
#include "templates/tmpl14/Tmpl14Question.h"

#include "app/FloatKeyboard.h"
#include "templates/common/CenterWidget.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl14/Tmpl14QuestionModel.h"
#include "templates/tmpl14/Tmpl14TableRows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const char quizAnswerRowProperty[] = "r";

} // namespace

Tmpl14Question::Tmpl14Question(Tmpl14QuestionRec *question, const QPixmap *up, const QPixmap *down,
                               const QPixmap *upGrey, const QPixmap *downGrey, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl14cfg.html#answer")), question(question), upPixmap(up),
      downPixmap(down), upGreyPixmap(upGrey), downGreyPixmap(downGrey)
{
    buildForm();
    // Rows are separate heap objects because the edits hold addresses of their fields, which must
    // survive growth and reordering of the list.
    for (const Tmpl14AnswerRec &answer : question->answers) {
        auto *row = new Tmpl14AnswerRow;
        row->right = answer.right;
        row->letter = answer.letter;
        row->text = answer.text;
        rows.append(row);
    }
    model = new Tmpl14QuestionModel(&rows);
    tableView->setModel(model);
    tmpl14SetUpTable(tableView, 17, {17, 25, 40, 172, 17, 17});
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl14Question::slot_vsbRangeChanged);
    // If the stored question marks two answers as right, the first one wins: checking its radio
    // button clears the flag of the later row before that row gets its widgets.
    for (int row = 0; row < rows.size(); ++row)
        setRowWidgets(row);
    // Connects the on_..._clicked slots by object name, so it has to follow buildForm, where the
    // buttons are created and named.
    QMetaObject::connectSlotsByName(this);
}

Tmpl14Question::~Tmpl14Question()
{
    // The cell widgets go with the view before the rows they are bound to.
    tableView->setModel(nullptr);
    qDeleteAll(rows);
    delete model;
}

void Tmpl14Question::buildForm()
{
    setObjectName(QStringLiteral("Tmpl14Question"));
    setWindowTitle(tr("Odpovědi"));
    resize(800, 300);
    auto *layout = new QVBoxLayout(this);
    tableView = new QTableView;
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setShowGrid(false);
    layout->addWidget(tableView);
    auto *bottom = new QHBoxLayout;
    newAnswerButton = new QPushButton(tr("Nová odpověď"));
    newAnswerButton->setObjectName(QStringLiteral("newAnswerButton"));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    cancelButton = new QPushButton(tr("Storno"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    saveButton = new QPushButton(tr("OK"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    bottom->addWidget(newAnswerButton);
    bottom->addStretch(1);
    bottom->addWidget(keybButton);
    bottom->addWidget(cancelButton);
    bottom->addWidget(saveButton);
    layout->addLayout(bottom);
    floatkeyboard::setupButton(keybButton, false);
}

// The help context sees the event first; the normal handling follows in any case.
bool Tmpl14Question::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl14Question::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

// Reads the row from the property stamped on the clicked button. Gives -1 without a sender,
// without a usable number or for a row outside the list, and the callers treat that as nothing to
// do.
int Tmpl14Question::senderRow() const
{
    const QObject *source = sender();
    if (!source)
        return -1;
    bool ok = false;
    const int row = source->property(quizAnswerRowProperty).toInt(&ok);
    return ok && row >= 0 && row < rows.size() ? row : -1;
}

// Builds the cell widgets of one row and binds them to the row object now at that index, replacing
// widgets set there before.
void Tmpl14Question::setRowWidgets(int i)
{
    Tmpl14AnswerRow *row = rows.at(i);
    auto *radio = new QRadioButton;
    // Stored before the button can be checked, because the toggled slot finds its row by comparing
    // this pointer with the sender.
    row->radio = radio;
    connect(radio, &QRadioButton::toggled, this, &Tmpl14Question::slot_radioButton_toggled);
    // Done after connecting, so that the slot runs and clears the mark of the other rows.
    if (row->right)
        radio->setChecked(true);
    tableView->setIndexWidget(model->index(i, 1), new CenterWidget(radio, false));

    auto *letter = new LineEditVal(&row->letter);
    // Two characters leave room for the letter "ch"; other pairs are turned into "_" by
    // tmpl14EffectiveLetter.
    letter->setMaxLength(2);
    letter->setAlignment(Qt::AlignCenter);
    // Queued so that the selection is made after the line edit has finished with the focus or
    // mouse event, which could otherwise undo it.
    connect(letter, &LineEditVal::signal_focusIn, letter, &QLineEdit::selectAll, Qt::QueuedConnection);
    connect(letter, &LineEditVal::signal_mouseReleased, letter, &QLineEdit::selectAll, Qt::QueuedConnection);
    tableView->setIndexWidget(model->index(i, 2), letter);
    tableView->setIndexWidget(model->index(i, 3), new LineEditVal(&row->text));

    const Tmpl14RowButtons buttons = tmpl14RowButtons(i, rows.size(), quizAnswerRowProperty, *upPixmap, *upGreyPixmap,
                                                      *downPixmap, *downGreyPixmap);
    connect(buttons.up, &QToolButton::clicked, this, &Tmpl14Question::rowButUp);
    connect(buttons.down, &QToolButton::clicked, this, &Tmpl14Question::rowButDw);
    connect(buttons.del, &QToolButton::clicked, this, &Tmpl14Question::rowButDel);
    tableView->setIndexWidget(model->index(i, 4), buttons.up);
    tableView->setIndexWidget(model->index(i, 5), buttons.down);
    tableView->setIndexWidget(model->index(i, 0), buttons.del);
}

void Tmpl14Question::on_newAnswerButton_clicked()
{
    rows.append(new Tmpl14AnswerRow);
    model->announceLayoutChange();
    // The helper receives the new row count and calls back to have widgets built.
    tmpl14ShowAppendedRow(tableView, rows.size(), [this](int row) { setRowWidgets(row); });
}

void Tmpl14Question::rowButUp()
{
    const int r = senderRow();
    // Covers both -1 and the first row, which has nothing above it.
    if (r <= 0)
        return;
    rows.swapItemsAt(r - 1, r);
    // Both rows need new widgets: the old ones are bound to the row objects that were there before
    // the swap. The row count is the same, so the model has nothing to announce.
    setRowWidgets(r - 1);
    setRowWidgets(r);
}

void Tmpl14Question::rowButDw()
{
    const int r = senderRow();
    // Covers -1 and the last row, which has nothing below it.
    if (r < 0 || r + 1 >= rows.size())
        return;
    rows.swapItemsAt(r, r + 1);
    setRowWidgets(r + 1);
    setRowWidgets(r);
}

void Tmpl14Question::rowButDel()
{
    if (!tmpl14ConfirmRowDeletion(this))
        return;
    const int r = senderRow();
    if (r < 0)
        return;
    // Taken out of the list but kept alive until the rebuild is over, since its old edits still
    // hold addresses inside it.
    Tmpl14AnswerRow *removed = rows.takeAt(r);
    tmpl14RebuildAfterRemoval(
        tableView, r, rows.size(), [this]() { model->announceLayoutChange(); },
        [this](int row) { setRowWidgets(row); });
    delete removed;
}

// Keeps one right answer across the table. The radio buttons sit in separate CenterWidgets, so the
// exclusion is done here by hand: the sender's row is marked and the others are cleared.
void Tmpl14Question::slot_radioButton_toggled(bool checked)
{
    const QObject *source = sender();
    if (checked) {
        for (Tmpl14AnswerRow *row : rows) {
            if (row->radio == source) {
                row->right = true;
            } else {
                row->right = false;
                // Sends toggled(false) and so enters this slot again; that nested call finds the
                // flag already cleared. A row that has no button yet just loses its flag.
                if (row->radio)
                    row->radio->setChecked(false);
            }
        }
        return;
    }
    for (Tmpl14AnswerRow *row : rows) {
        if (row->radio == source) {
            row->right = false;
            return;
        }
    }
}

// Column 3 holds the answer text and takes the remaining width.
void Tmpl14Question::slot_vsbRangeChanged(int, int max)
{
    tmpl14FitStretchColumn(tableView, 3, max);
}

// Replaces the question's answers with the rows in their displayed order. Nothing is checked here:
// a missing right answer or unusable letter is reported when the quiz is saved.
void Tmpl14Question::on_saveButton_clicked()
{
    question->answers.clear();
    for (const Tmpl14AnswerRow *row : rows) {
        Tmpl14AnswerRec answer;
        answer.right = row->right;
        answer.letter = row->letter;
        answer.text = row->text;
        question->answers.append(answer);
    }
    accept();
}

void Tmpl14Question::on_cancelButton_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Tmpl14Question.cpp"
