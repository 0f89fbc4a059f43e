/*
 * Edits a working copy of a question's answers in a table of live widgets and hands the result
 * back on OK. The constructor copies the caller's list into heap rows, the model is given that row
 * list, and buildRow fills the cells with widgets that get pointers to the row's fields. Row
 * buttons carry their row number as a property, so whenever rows move, the cells concerned are
 * built again. Column widths are measured from the cells and fitted again when the dialog, the
 * scroll bar range or a text changes, which may also widen the dialog.
 */
#include "templates/tmpl11/Tmpl11Question.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/CenterWidget.h"
#include "templates/common/CheckBoxVal.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl11/Tmpl11ColumnFit.h"
#include "templates/tmpl11/Tmpl11QuestionModel.h"
#include "templates/tmpl11/Tmpl11QuestionRow.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Bounds the loops over the columns and sizes the width table. buildRow fills the indexes 0 to 7,
// so a new column needs a change in all of these places.
constexpr int tmpl11AnswerColumns = 8;
// Delete, right answer, text, picture, sound, video, up, down.
constexpr int tmpl11AnswerLeastWidths[tmpl11AnswerColumns] = {17, 25, 172, 0, 0, 0, 17, 17};
// The column that receives the width the others leave over.
constexpr int tmpl11AnswerTextColumn = 2;
// Room for an answer of a few words, and for the name of a chosen file.
constexpr Tmpl11TextRoom tmpl11AnswerTextRoom{12, 60};
constexpr Tmpl11TextRoom tmpl11AnswerFileRoom{2, 16};

} // namespace

namespace {

// Key under which a button stores its row number. senderRow reads it back, so writer and reader
// must use this one name.
const char answersRowProperty[] = "r";

// Without focus, a click leaves the cursor in the answer's text and Tab passes the button by. The
// row number is fixed at creation. The button has no parent until buildRow puts it in a layout.
QPushButton *answersCellButton(int row)
{
    auto *button = new QPushButton;
    button->setMinimumHeight(26);
    button->setMaximumWidth(26);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(answersRowProperty, row);
    return button;
}

} // namespace

// The names of the buttons must fit the on_..._clicked slots, because the constructor connects
// them by name at run time.
void Tmpl11Question::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl11Question"));
    dialog->resize(800, 300);
    dialog->setWindowTitle(Tmpl11Question::tr("Odpovědi"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tableView = new QTableView(dialog);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setShowGrid(false);
    verticalLayout->addWidget(tableView);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    newAnswerButton = new QPushButton(Tmpl11Question::tr("Nová odpověď"), dialog);
    newAnswerButton->setObjectName(QStringLiteral("newAnswerButton"));
    selAllFont = new QPushButton(dialog);
    selAllFont->setObjectName(QStringLiteral("selAllFont"));
    selAllFont->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    selAllFont->setIconSize(QSize(22, 22));
    selAllFont->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    selAllFont->setMaximumSize(26, 26);
    // Off while there are no answers: buildRow turns it on, and rowButDel turns it off with the
    // last row.
    selAllFont->setEnabled(false);
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    cancelButton = new QPushButton(Tmpl11Question::tr("Storno"), dialog);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    saveButton = new QPushButton(Tmpl11Question::tr("OK"), dialog);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    horizontalLayout->addWidget(newAnswerButton);
    horizontalLayout->addWidget(selAllFont);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(keybButton);
    horizontalLayout->addWidget(cancelButton);
    horizontalLayout->addWidget(saveButton);
    verticalLayout->addLayout(horizontalLayout);
}

// The answers pointer is read at once and written on OK, so it must not be null and must outlive
// the dialog. The four pixmaps are kept as pointers too and are used each time a row is built.
Tmpl11Question::Tmpl11Question(bool multiple, QList<Tmpl11AnswerData> *answers, const QString &imageCaption,
                               const QString &imageFilter, const QString &audioCaption,
                               const QString &audioFilter, const QString &videoCaption,
                               const QString &videoFilter, const QPixmap *up, const QPixmap *down,
                               const QPixmap *upDisabled, const QPixmap *downDisabled,
                               const QDir &exerciseDir, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl11cfg.html#answer"))
{
    ui = new Ui;
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    this->multiple = multiple;
    target = answers;
    // Rows live on the heap so that the field addresses given to cell widgets stay valid when the
    // list grows or two rows swap places.
    for (const Tmpl11AnswerData &a : *answers)
        rows.append(new Tmpl11QuestionRow(a));
    this->imageCaption = imageCaption;
    this->imageFilter = imageFilter;
    this->audioCaption = audioCaption;
    this->audioFilter = audioFilter;
    this->videoCaption = videoCaption;
    this->videoFilter = videoFilter;
    upIcon = up;
    downIcon = down;
    upDisabledIcon = upDisabled;
    downDisabledIcon = downDisabled;
    this->exerciseDir = exerciseDir;

    table = ui->tableView;
    // The model gets the list's address, not a copy. Adding or removing a row must therefore be
    // followed by announceLayoutChange before cells are built.
    model = new Tmpl11QuestionModel(&rows);
    table->setModel(model);
    table->verticalHeader()->hide();
    // The arrow columns are narrower than the style's least section, which
    // grows with the font.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < tmpl11AnswerColumns; ++c)
        table->setColumnWidth(c, tmpl11AnswerLeastWidths[c]);
    // The range changes when rows are added or the height changes, and with it the question
    // whether the scroll bar takes width from the columns.
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl11Question::slot_vsbRangeChanged);
    // Finds the widgets by object name, so it has to come after setupUi. The rows are built last,
    // since their cells need the model and the final row count.
    QMetaObject::connectSlotsByName(this);
    for (int i = 0; i < rows.size(); ++i)
        buildRow(i);
}

void Tmpl11Question::showEvent(QShowEvent *event)
{
    // Measured once the cells have their style and font.
    widenToColumns();
    QDialog::showEvent(event);
}

// Changes nothing itself. Fitting the columns and widening the dialog both ask here, so they work
// from the same widths.
int Tmpl11Question::neededWidth(int column) const
{
    return tmpl11ColumnWidth(table, column, rows.size(), tmpl11AnswerLeastWidths[column],
                             column == tmpl11AnswerTextColumn ? tmpl11AnswerTextRoom : tmpl11AnswerFileRoom);
}

// The dialog opens wide enough for every column's heading and cells, as
// far as the screen allows.
void Tmpl11Question::widenToColumns()
{
    // The table's share of the dialog is known once the layout has run.
    if (layout())
        layout()->activate();
    // Room for the scroll bar is counted even while it is hidden, so its later appearance does not
    // squeeze the text.
    int needed = table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < tmpl11AnswerColumns; ++c)
        needed += neededWidth(c);
    // If the columns need 900 and the table has 760 inside a dialog of 800, extra is 140 and the
    // dialog goes to 940, or to the screen's width if that is less.
    const int extra = needed - table->contentsRect().width();
    if (extra <= 0)
        return;
    int w = width() + extra;
    if (const QScreen *s = screen())
        w = qMin(w, s->availableGeometry().width());
    // While visible, this leads through resizeEvent back into this method. The chain ends because
    // the table then has enough room, or because the capped width is already set and resizing to
    // the same size does nothing.
    resize(w, height());
}

Tmpl11Question::~Tmpl11Question()
{
    // The cell widgets go with the view before the model they sit on.
    table->setModel(nullptr);
    // Not before the model is detached, since cells hold pointers into these rows.
    qDeleteAll(rows);
    delete model;
    delete ui;
}

// The help object sees each event first. Its result is not used, so normal handling follows in any
// case.
bool Tmpl11Question::event(QEvent *event)
{
    help.helpEvent(event);
    return QWidget::event(event);
}

// Passes the current maximum because the slot takes 0 to mean that no scroll bar is shown.
void Tmpl11Question::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    slot_vsbRangeChanged(0, table->verticalScrollBar()->maximum());
}

// Gives -1 when called outside a signal, which the callers reject. A sender without the property
// would read as row 0, so each new row button must set it.
int Tmpl11Question::senderRow() const
{
    const QObject *s = sender();
    return s ? s->property(answersRowProperty).toInt() : -1;
}

// Creates all cell widgets of one row; setIndexWidget replaces what was there. Call it again
// whenever a row changes its index or becomes, or stops being, the first or last. An index outside
// the list is ignored.
void Tmpl11Question::buildRow(int i)
{
    if (i < 0 || i >= rows.size())
        return;
    Tmpl11QuestionRow *a = rows.at(i);
    ui->selAllFont->setEnabled(true);

    QWidget *mark = nullptr;
    if (multiple) {
        // Tells slot_radioButton_toggled that this row has no radio button.
        a->radio = nullptr;
        mark = new CheckBoxVal(&a->correct);
        static_cast<CheckBoxVal *>(mark)->setChecked(a->correct);
    } else {
        auto *radio = new QRadioButton;
        radio->setAutoExclusive(false);
        radio->setChecked(a->correct);
        a->radio = radio;
        // Connected after setChecked, so building a chosen row does not run the slot and clear the
        // others.
        connect(radio, &QRadioButton::toggled, this, &Tmpl11Question::slot_radioButton_toggled);
        // The boxes sit in separate cells and cannot be auto-exclusive; a
        // click on the chosen answer keeps it chosen.
        connect(radio, &QRadioButton::clicked, radio, [radio](bool checked) {
            if (!checked) {
                // The click has already sent toggled(false), which the slot ignores, so the row is
                // still marked correct. Only the picture has to be restored, and silently.
                const QSignalBlocker quiet(radio);
                radio->setChecked(true);
            }
        });
        mark = radio;
    }
    table->setIndexWidget(model->index(i, 1), new CenterWidget(mark, false));

    auto *textCell = new QWidget;
    auto *layout = new QHBoxLayout(textCell);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new LineEditVal(&a->text);
    // Set before textChanged is connected below, so filling a cell does not start a refit for each
    // row.
    edit->setText(a->text);
    // The field takes what the buttons leave: of the least width 172, three buttons of at most 26
    // leave about 94.
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPushButton *font = answersCellButton(i);
    font->setIcon(QIcon(*iconText()));
    font->setIconSize(QSize(22, 22));
    QPushButton *color = answersCellButton(i);
    setBackgroundStyle(color, a->color);
    QPushButton *background = answersCellButton(i);
    setBackgroundStyle(background, a->background);
    connect(font, &QPushButton::clicked, this, &Tmpl11Question::rowButSelFont);
    connect(color, &QPushButton::clicked, this, &Tmpl11Question::rowButSelCol);
    connect(background, &QPushButton::clicked, this, &Tmpl11Question::rowButSelBgCol);
    // A longer answer widens its column as it is typed.
    connect(edit, &QLineEdit::textChanged, this,
            [this] { slot_vsbRangeChanged(0, table->verticalScrollBar()->maximum()); });
    layout->addWidget(edit);
    layout->addWidget(font);
    layout->addWidget(color);
    layout->addWidget(background);
    table->setIndexWidget(model->index(i, 2), textCell);

    table->setIndexWidget(model->index(i, 3),
                          new FileSelect(&a->image, imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                         exerciseDir, QStringLiteral("images"), QSize(1600, 1200)));
    table->setIndexWidget(model->index(i, 4),
                          new FileSelect(&a->audio, audioCaption, &prompts::audioFileDialogPath(), audioFilter,
                                         exerciseDir, QStringLiteral("audio"), QSize(-1, -1)));
    table->setIndexWidget(model->index(i, 5),
                          new FileSelect(&a->video, videoCaption, &prompts::videoFileDialogPath(), videoFilter,
                                         exerciseDir, QStringLiteral("video"), QSize(-1, -1)));

    auto *upButton = new QToolButton;
    auto *downButton = new QToolButton;
    auto *deleteButton = new QToolButton;
    // With three rows, row 0 has no way up and row 2 no way down; a single row has both arrows
    // off. This is why a change at either end also rebuilds the neighbour.
    const bool first = i == 0;
    const bool last = i == rows.size() - 1;
    upButton->setEnabled(!first);
    upButton->setIcon(QIcon(*(first ? upDisabledIcon : upIcon)));
    downButton->setEnabled(!last);
    downButton->setIcon(QIcon(*(last ? downDisabledIcon : downIcon)));
    // The arrows at their own size: the buttons need no wider column.
    upButton->setIconSize(upIcon->size());
    downButton->setIconSize(downIcon->size());
    deleteButton->setText(QString(QChar(0x00D7)));
    for (QToolButton *b : {upButton, downButton, deleteButton})
        b->setProperty(answersRowProperty, i);
    connect(upButton, &QToolButton::clicked, this, &Tmpl11Question::rowButUp);
    connect(downButton, &QToolButton::clicked, this, &Tmpl11Question::rowButDw);
    connect(deleteButton, &QToolButton::clicked, this, &Tmpl11Question::rowButDel);
    table->setIndexWidget(model->index(i, 6), upButton);
    table->setIndexWidget(model->index(i, 7), downButton);
    table->setIndexWidget(model->index(i, 0), deleteButton);
}

// Selecting the row makes it current, which scrolls it into view. Selection is allowed just for
// that moment and then cleared, so no row stays highlighted.
void Tmpl11Question::scrollToRow(int i)
{
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->selectRow(i);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->clearSelection();
}

void Tmpl11Question::slot_vsbRangeChanged(int, int max)
{
    // Nothing to fit while the table leaves its model.
    if (table->model() != model || table->horizontalHeader()->model() != model)
        return;
    // Example: of 760, the four narrow columns take 76 and the file columns 100 each, so the text
    // gets 384. If the text needs 400 it gets 400, and the dialog is widened.
    int rest = table->contentsRect().width();
    for (int c : {0, 1, 6, 7}) {
        table->setColumnWidth(c, neededWidth(c));
        // Subtracts the width the header really set, which can differ from the one asked for.
        rest -= table->columnWidth(c);
    }
    // A maximum of 0 means that all rows fit and the bar takes no room.
    if (max != 0)
        rest -= table->verticalScrollBar()->sizeHint().width();
    // The file columns are as wide as their headings and file names need;
    // the answer's text takes the rest.
    for (int c : {3, 4, 5}) {
        table->setColumnWidth(c, neededWidth(c));
        rest -= table->columnWidth(c);
    }
    table->setColumnWidth(tmpl11AnswerTextColumn, qMax(rest, neededWidth(tmpl11AnswerTextColumn)));
    // A new answer or a longer text may need a wider dialog.
    if (isVisible())
        widenToColumns();
}

void Tmpl11Question::on_newAnswerButton_clicked()
{
    const int n = rows.size();
    rows.append(new Tmpl11QuestionRow);
    // Must come before buildRow, which asks the model for an index in the new row.
    model->announceLayoutChange();
    // The former last row had its down arrow off and now needs it on. With three answers, row 2 is
    // rebuilt and row 3 is built; the others stay as they are.
    if (n > 0)
        buildRow(n - 1);
    buildRow(n);
    scrollToRow(n);
    // The new row's cells are measured with the others.
    slot_vsbRangeChanged(0, table->verticalScrollBar()->maximum());
}

void Tmpl11Question::rowButDel()
{
    const int i = senderRow();
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Checked after the question, against the list as it is then.
    if (i < 0 || i >= rows.size())
        return;
    Tmpl11QuestionRow *removed = rows.takeAt(i);
    model->announceLayoutChange();
    if (rows.isEmpty()) {
        ui->selAllFont->setEnabled(false);
    } else if (i == rows.size()) {
        // The last row went, so the numbers of the others still hold; only the new last row must
        // lose its down arrow.
        buildRow(i - 1);
    } else {
        // The rows behind the gap moved up by one and their buttons still carry the old numbers.
        // Deleting row 1 of four rebuilds rows 1 and 2.
        for (int r = i; r < rows.size(); ++r)
            buildRow(r);
    }
    delete removed;
}

// Only the pointers swap, while the widgets stay with their table position, so both positions are
// rebuilt to show the exchanged rows. Row 0 has nothing above it and is refused.
void Tmpl11Question::rowButUp()
{
    const int i = senderRow();
    if (i <= 0 || i >= rows.size())
        return;
    rows.swapItemsAt(i - 1, i);
    buildRow(i - 1);
    buildRow(i);
}

void Tmpl11Question::rowButDw()
{
    const int i = senderRow();
    // Refuses the last row, which has no neighbour below.
    if (i < 0 || i + 1 >= rows.size())
        return;
    rows.swapItemsAt(i, i + 1);
    buildRow(i + 1);
    buildRow(i);
}

void Tmpl11Question::rowButSelFont()
{
    const int i = senderRow();
    if (i < 0 || i >= rows.size())
        return;
    // The chooser works on a copy, so cancelling leaves the row's font as it was.
    QFont font = rows.at(i)->font;
    if (chooseFont(font, this, false, false, false, false))
        rows.at(i)->font = font;
}

void Tmpl11Question::rowButSelCol()
{
    const int i = senderRow();
    if (i < 0 || i >= rows.size())
        return;
    // The title counts from 1, so row 0 is announced as answer 1.
    const QColor c = prompts::getColor(rows.at(i)->color, this,
                                          tr("Zvol barvu textu odpovědi č. ") + QString::number(i + 1));
    if (!c.isValid())
        return;
    rows.at(i)->color = c;
    // Repainting the clicked button is enough here, as no row has moved.
    if (auto *button = qobject_cast<QWidget *>(sender()))
        setBackgroundStyle(button, c);
}

void Tmpl11Question::rowButSelBgCol()
{
    const int i = senderRow();
    if (i < 0 || i >= rows.size())
        return;
    const QColor c = prompts::getColor(rows.at(i)->background, this,
                                          tr("Zvol barvu pozadí odpovědi č. ") + QString::number(i + 1));
    if (!c.isValid())
        return;
    rows.at(i)->background = c;
    if (auto *button = qobject_cast<QWidget *>(sender()))
        setBackgroundStyle(button, c);
}

// Keeps a single right answer across the rows. When B is clicked while A is chosen, B becomes
// correct, and A is cleared and unchecked with its signals blocked, so the slot does not run
// again. Signals for switching off are ignored, since the switching on does the whole work.
void Tmpl11Question::slot_radioButton_toggled(bool on)
{
    if (!on)
        return;
    for (Tmpl11QuestionRow *row : qAsConst(rows)) {
        if (row->radio && row->radio == sender()) {
            row->correct = true;
        } else {
            row->correct = false;
            if (row->radio) {
                const QSignalBlocker quiet(row->radio);
                row->radio->setChecked(false);
            }
        }
    }
}

void Tmpl11Question::on_selAllFont_clicked()
{
    if (rows.isEmpty())
        return;
    if (prompts::warning(this, tr("Nastavení fontu"), tr("Nastavit font všech odpovědí?"),
                            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The chooser opens with the font the answers share. If one differs from the first, it opens
    // with the application's default font instead.
    QFont font = rows.first()->font;
    for (const Tmpl11QuestionRow *row : qAsConst(rows)) {
        if (!(row->font == font)) {
            font = QFont();
            break;
        }
    }
    if (!chooseFont(font, this, false, false, false, false))
        return;
    for (Tmpl11QuestionRow *row : qAsConst(rows))
        row->font = font;
}

// The one place that writes to the caller's list, in the order now shown. The cast copies only the
// answer data and leaves row extras such as the radio pointer behind. Without rows the list ends
// up empty.
void Tmpl11Question::on_saveButton_clicked()
{
    target->clear();
    for (const Tmpl11QuestionRow *row : qAsConst(rows))
        target->append(static_cast<const Tmpl11AnswerData &>(*row));
    accept();
}

// Leaves target untouched; the edited rows are dropped with the dialog.
void Tmpl11Question::on_cancelButton_clicked()
{
    close();
}

} // namespace vq

#include "moc_Tmpl11Question.cpp"
