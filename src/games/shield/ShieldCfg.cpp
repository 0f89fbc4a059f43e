/*
 * Edits the look and motion of a shield together with a list of words, and generates a script from
 * them. The script carries the settings twice: as a "$"-separated comment, which this dialog reads
 * back when editing, and as code that shows the words one after another. The word rows are held by
 * pointer in a vector that the table model looks at directly, while the visible cells are widgets
 * tied to the strings inside a row. After rows are added, removed or swapped, the affected cells
 * must therefore be rebuilt, with the model told first when their number changed. Saving either
 * inserts a new script item or replaces the source of the edited one.
 */
#include "games/shield/ShieldCfg.h"

#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/ScriptQuote.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// First line of the generated script, ahead of the settings comment.
const char *const shieldCfgMarker = "/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */";
// The settings comment begins with this; the script head follows it.
const char *const shieldCfgHead = "/*cfg$";
// settingsComment() searches for this whole text to find where the settings end, so script() must
// go on writing it unchanged right after the last field.
const char *const shieldCfgScriptHead = "*/\n\nvar buttonShown = true;\n";

// A settings field inside the script's comment: "$" separates the fields and
// "*/" would end the comment, so neither may appear as typed.
QString shieldCfgEncodeField(const QString &text)
{
    QString out = text;
    // The ampersand goes first; done later, it would also change the ampersands that the next two
    // replacements put in.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('$'), QLatin1String("&#36;"));
    out.replace(QLatin1Char('*'), QLatin1String("&#42;"));
    return out;
}

QString shieldCfgDecodeField(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("&#36;"), QLatin1String("$"));
    out.replace(QLatin1String("&#42;"), QLatin1String("*"));
    // The ampersand comes last here, the reverse of encoding. A user's own "&#36;" is stored as
    // "&amp;#36;" and comes back as typed, not as "$".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

// Text that is no whole decimal number, empty text included, gives 0, so a damaged field cannot
// stop the reading.
int shieldCfgInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QSpinBox *shieldCfgSpin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range must come before the value, because a new spin box allows only 0 to 99 and would
    // cut a start value such as 1600.
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

} // namespace

// The model keeps a pointer to the dialog's vector and not a copy, so row counts are always
// current, but the vector has to live as long as the model is used.
ShieldCfgModel::ShieldCfgModel(const Rows *rows, QObject *parent)
    : QAbstractTableModel(parent), rows(rows)
{
}

// Builds an index without checking it against the row count. rowButDel() relies on that to reach
// the cells of a row that has already left the vector.
QModelIndex ShieldCfgModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShieldCfgModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShieldCfgModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(rows->size());
}

int ShieldCfgModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

// There is nothing to return for any role, because the cells are covered by the widgets that
// setRowWidgets() puts there.
QVariant ShieldCfgModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant ShieldCfgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Only the word and the duration have a heading; columns 0, 3 and 4 hold the delete and arrow
    // buttons.
    if (section == 1)
        return tr("Slovo");
    if (section == 2)
        return tr("Doba trvání pohybu clony v milisekundách");
    return QVariant();
}

ShieldCfg::ShieldCfg(QWidget *parent, bool editing, const QString &script, int itemId, bool home)
    : QDialog(parent), editing(editing), itemId(itemId), home(home)
{
    setObjectName(QStringLiteral("ShieldCfg"));
    // The two images are allocated by the call and owned here, so they are deleted once the
    // pixmaps have been made from them.
    QImage *upImage = nullptr;
    QImage *downImage = nullptr;
    createUpDownArrowImages(upImage, downImage);
    upArrow = QPixmap::fromImage(*upImage);
    downArrow = QPixmap::fromImage(*downImage);
    delete upImage;
    delete downImage;
    setWindowTitle(tr("Konfigurátor Clony"));
    resize(714, 500);

    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;

    auto *look = new QGroupBox(tr("Vzhled"), this);
    look->setMaximumWidth(200);
    auto *lookForm = new QFormLayout(look);
    selBgCol = new QPushButton(look);
    selBgCol->setObjectName(QStringLiteral("selBgCol"));
    selBgCol->setFixedSize(26, 26);
    selBgCol->setStyleSheet(QStringLiteral("background: #000000"));
    lookForm->addRow(tr("Barva:"), selBgCol);
    pushButton = new QPushButton(tr("Písmo"), look);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    lookForm->addRow(pushButton);
    spinBoxTransparency = shieldCfgSpin(look, "spinBoxTransparency", 0, 100, 0);
    auto *transparencyRow = new QHBoxLayout;
    transparencyRow->addWidget(spinBoxTransparency);
    transparencyRow->addWidget(new QLabel(QStringLiteral("%"), look));
    lookForm->addRow(tr("Průhlednost:"), transparencyRow);
    groups->addWidget(look);

    auto *start = new QGroupBox(tr("Počáteční pozice"), this);
    start->setMaximumWidth(200);
    auto *startForm = new QFormLayout(start);
    spinBoxX = shieldCfgSpin(start, "spinBoxX", -2000, 2000, 0);
    spinBoxY = shieldCfgSpin(start, "spinBoxY", -2000, 2000, 0);
    startForm->addRow(tr("X:"), spinBoxX);
    startForm->addRow(tr("Y:"), spinBoxY);
    groups->addWidget(start);

    auto *size = new QGroupBox(tr("Rozměry"), this);
    auto *sizeForm = new QFormLayout(size);
    spinBoxWidth = shieldCfgSpin(size, "spinBoxWidth", 0, 2000, 1600);
    spinBoxHeight = shieldCfgSpin(size, "spinBoxHeight", 0, 2000, 1200);
    sizeForm->addRow(tr("Šířka:"), spinBoxWidth);
    sizeForm->addRow(tr("Výška:"), spinBoxHeight);
    groups->addWidget(size);
    layout->addLayout(groups);

    auto *motion = new QGroupBox(tr("Pohyb a mizení"), this);
    auto *motionLayout = new QVBoxLayout(motion);
    auto *moveRow = new QHBoxLayout;
    spinBoxDX = shieldCfgSpin(motion, "spinBoxDX", -2000, 2000, 1600);
    spinBoxDY = shieldCfgSpin(motion, "spinBoxDY", -2000, 2000, 0);
    comboBoxMoveType = new QComboBox(motion);
    comboBoxMoveType->setObjectName(QStringLiteral("comboBoxMoveType"));
    comboBoxMoveType->addItems({tr("Lineární"), tr("Zrychlující"), tr("Sinus")});
    moveRow->addWidget(new QLabel(tr("Odjezd o "), motion));
    moveRow->addWidget(spinBoxDX);
    moveRow->addWidget(new QLabel(tr("px vodorovně a "), motion));
    moveRow->addWidget(spinBoxDY);
    moveRow->addWidget(new QLabel(tr("px svisle"), motion));
    moveRow->addStretch();
    moveRow->addWidget(new QLabel(tr("Typ pohybu:"), motion));
    moveRow->addWidget(comboBoxMoveType);
    motionLayout->addLayout(moveRow);
    auto *disappearRow = new QHBoxLayout;
    comboBoxDisappearType = new QComboBox(motion);
    comboBoxDisappearType->setObjectName(QStringLiteral("comboBoxDisappearType"));
    comboBoxDisappearType->addItems({tr("okamžitě zmizí"), tr("zmizí postupně"), tr("zůstane zobrazena")});
    spinBoxDisappearSpeed = shieldCfgSpin(motion, "spinBoxDisappearSpeed", 0, 10000, 0);
    // Matches the first entry of the list, for which a fading time has no meaning; the slot of the
    // list enables the box for entry 1.
    spinBoxDisappearSpeed->setEnabled(false);
    disappearRow->addWidget(new QLabel(tr("Po ukončení pohybu clona"), motion));
    disappearRow->addWidget(comboBoxDisappearType);
    disappearRow->addStretch();
    disappearRow->addWidget(new QLabel(tr("Rychlost mizení:"), motion));
    disappearRow->addWidget(spinBoxDisappearSpeed);
    disappearRow->addWidget(new QLabel(tr("ms"), motion));
    motionLayout->addLayout(disappearRow);
    layout->addWidget(motion);

    model = new ShieldCfgModel(&wordRows, this);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setModel(model);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setShowGrid(false);
    tableView->verticalHeader()->hide();
    // Starting widths only; columns 1 and 2 are shared out again whenever the dialog is resized or
    // the scroll range changes.
    const int widths[5] = {18, 400, 280, 18, 18};
    for (int column = 0; column < 5; ++column)
        tableView->setColumnWidth(column, widths[column]);
    layout->addWidget(tableView);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShieldCfg::slot_vsbRangeChanged);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addWordButton = new QPushButton(tr("Přidat"), this);
    addWordButton->setObjectName(QStringLiteral("addWordButton"));
    saveButton = new QPushButton(tr("OK"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    buttons->addWidget(addWordButton);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);

    // Connects the on_..._... slots by object name, so it must follow the creation and naming of
    // the widgets. It also has to precede readSettings(), where setting the disappear type relies
    // on its slot to enable the speed box.
    QMetaObject::connectSlotsByName(this);
    if (editing)
        readSettings(script);
    // The cells are made after the settings are read, since they are tied to rows that must
    // already exist. A new shield starts with no rows.
    for (int row = 0; row < wordCount(); ++row)
        setRowWidgets(row);
}

ShieldCfg::~ShieldCfg() = default;

// The pointers are borrowed from the dialog and become invalid when their row is deleted.
QList<const ShieldCfgRow *> ShieldCfg::rows() const
{
    QList<const ShieldCfgRow *> list;
    for (const auto &row : wordRows)
        list.append(row.get());
    return list;
}

// The settings comment of a shield script: from "/*cfg" up to the "*/" that
// opens the script head, so that the marker line before it and any "$" in the
// code after it are never read as fields. Empty when the script has no
// settings comment.
QString ShieldCfg::settingsComment(const QString &script)
{
    const int start = script.indexOf(QLatin1String(shieldCfgHead));
    if (start < 0)
        return QString();
    // The full script head is tried first. If the code after the settings begins differently, the
    // first comment end is taken, and an unclosed comment runs to the end of the text.
    int end = script.indexOf(QLatin1String(shieldCfgScriptHead), start);
    if (end < 0)
        end = script.indexOf(QLatin1String("*/"), start);
    if (end < 0)
        end = script.size();
    return script.mid(start, end - start);
}

// Reads the fields by position, so their order must match what script() writes. A missing field
// reads as empty text and so as 0 for a number, and the spin boxes clamp values outside their
// range.
void ShieldCfg::readSettings(const QString &text)
{
    const QString comment = settingsComment(text);
    if (comment.isEmpty())
        return;
    // Field 0 is "/*cfg", the fields keep their places after it.
    const QStringList parts = comment.split(QLatin1Char('$'), Qt::KeepEmptyParts);
    auto field = [&parts](int i) { return i < parts.size() ? shieldCfgDecodeField(parts.at(i)) : QString(); };
    setColor(QColor(field(1)));
    spinBoxTransparency->setValue(shieldCfgInt(field(2)));
    spinBoxX->setValue(shieldCfgInt(field(3)));
    spinBoxY->setValue(shieldCfgInt(field(4)));
    spinBoxWidth->setValue(shieldCfgInt(field(5)));
    spinBoxHeight->setValue(shieldCfgInt(field(6)));
    spinBoxDX->setValue(shieldCfgInt(field(7)));
    spinBoxDY->setValue(shieldCfgInt(field(8)));
    comboBoxMoveType->setCurrentIndex(shieldCfgInt(field(9)));
    // The type is set before the speed, because its slot resets the speed to 0 for types other
    // than 1.
    comboBoxDisappearType->setCurrentIndex(shieldCfgInt(field(10)));
    spinBoxDisappearSpeed->setValue(shieldCfgInt(field(11)));
    // Field 12 is passed over: it holds only the line feed that script() puts between the look
    // settings and the font family.
    font.setFamily(field(13));
    const int count = shieldCfgInt(field(14));
    // Stops at the stored count or at the last complete pair, whichever comes first. With two
    // stored rows the pairs are fields 15 and 16, then 17 and 18, so a count of 1000 still yields
    // two rows.
    for (int k = 0; k < count && 16 + 2 * k < parts.size(); ++k) {
        auto row = std::make_unique<ShieldCfgRow>();
        row->word = field(15 + 2 * k);
        row->duration = field(16 + 2 * k);
        wordRows.push_back(std::move(row));
    }
    model->layoutChangedNow();
}

void ShieldCfg::setColor(const QColor &value)
{
    // An invalid colour, such as one made from an empty field, leaves the current colour and the
    // button as they are.
    if (!value.isValid())
        return;
    color = value;
    selBgCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void ShieldCfg::on_selBgCol_clicked()
{
    setColor(prompts::getColor(color, this, tr("Zvol barvu pozadí")));
}

// Of the chosen font only the family reaches the script; the size of the printed words is derived
// from the page height.
void ShieldCfg::on_pushButton_clicked()
{
    chooseFont(font, this, false, false, false, false);
}

// Gives the word and duration columns the width left over by the button columns, split 60 to 40.
// With 700 pixels and three columns of 18, 646 remain and become 387 and 258.
void ShieldCfg::slot_vsbRangeChanged(int, int maximum)
{
    int free = tableView->contentsRect().width() - tableView->columnWidth(0) - tableView->columnWidth(3)
        - tableView->columnWidth(4);
    // A maximum other than 0 means the rows do not all fit, so the vertical scroll bar takes part
    // of the width.
    if (maximum != 0)
        free -= tableView->verticalScrollBar()->sizeHint().width();
    tableView->setColumnWidth(1, int(free * 0.6));
    tableView->setColumnWidth(2, int(free * 0.4));
}

void ShieldCfg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A wider dialog may leave the scroll range unchanged, in which case the signal does not come,
    // so the columns are adjusted from here.
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

void ShieldCfg::on_comboBoxDisappearType_currentIndexChanged(int index)
{
    spinBoxDisappearSpeed->setEnabled(index == 1);
    // Clearing the speed matters beyond the form, because script() adds it to the waiting time
    // after the motion whatever the type is.
    if (index != 1)
        spinBoxDisappearSpeed->setValue(0);
}

// Builds new cells for one row; the view takes ownership of them and gets rid of the ones they
// replace. The buttons store the row number and the line edits point into the row's record, so the
// cells are only right as long as that record stays at that position.
void ShieldCfg::setRowWidgets(int row)
{
    if (row < 0 || row >= wordCount())
        return;
    ShieldCfgRow *record = wordRow(row);
    auto *del = new QToolButton;
    del->setText(QString(QChar(0x00D7)));
    del->setProperty("shield", row);
    connect(del, &QToolButton::clicked, this, &ShieldCfg::rowButDel);
    auto *word = new Tmpl12LineEditVal(&record->word, nullptr, false);
    word->setProperty("shield", row);
    auto *duration = new Tmpl12LineEditVal(&record->duration, nullptr, false);
    auto *up = new QToolButton;
    up->setIcon(QIcon(upArrow));
    up->setProperty("shield", row);
    connect(up, &QToolButton::clicked, this, &ShieldCfg::rowButUp);
    auto *down = new QToolButton;
    down->setIcon(QIcon(downArrow));
    down->setProperty("shield", row);
    connect(down, &QToolButton::clicked, this, &ShieldCfg::rowButDw);
    QWidget *cells[5] = {del, word, duration, up, down};
    for (int column = 0; column < 5; ++column)
        tableView->setIndexWidget(model->index(row, column), cells[column]);
}

void ShieldCfg::makeRowCurrent(int row)
{
    // Without a selection mode selectRow() has no effect, so single selection is switched on for a
    // moment. At the end no row is selected, but the row is current and scrolled into view.
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->selectRow(row);
    tableView->clearSelection();
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setCurrentIndex(model->index(row, 1));
    tableView->scrollTo(model->index(row, 1));
}

void ShieldCfg::on_addWordButton_clicked()
{
    wordRows.push_back(std::make_unique<ShieldCfgRow>());
    // The view has to learn of the new row before widgets can be placed in it and before it can be
    // made current.
    model->layoutChangedNow();
    setRowWidgets(wordCount() - 1);
    makeRowCurrent(wordCount() - 1);
}

// Works only inside a slot called by a button's signal; with no sender it gives -1, which the
// callers turn away by their range checks.
int ShieldCfg::senderRow() const
{
    const QObject *button = sender();
    return button ? button->property("shield").toInt() : -1;
}

void ShieldCfg::rowButUp()
{
    const int i = senderRow();
    if (i < 1 || i >= wordCount())
        return;
    // Only the pointers change places; the records stay where they are in memory, so the old line
    // edits remain valid until the new cells replace them.
    std::swap(wordRows[size_t(i - 1)], wordRows[size_t(i)]);
    setRowWidgets(i - 1);
    setRowWidgets(i);
}

void ShieldCfg::rowButDw()
{
    const int i = senderRow();
    // The last row has nothing below it to change places with.
    if (i < 0 || i + 1 >= wordCount())
        return;
    std::swap(wordRows[size_t(i)], wordRows[size_t(i + 1)]);
    setRowWidgets(i + 1);
    setRowWidgets(i);
}

void ShieldCfg::rowButDel()
{
    const int i = senderRow();
    if (i < 0 || i >= wordCount())
        return;
    if (prompts::warning(this, tr("Smazání") + QChar(0x00AD), tr("Opravdu smazat?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    // Keeps the record alive past the erase, so its strings still exist while the cells tied to
    // them are being replaced.
    std::unique_ptr<ShieldCfgRow> gone = std::move(wordRows[size_t(i)]);
    wordRows.erase(wordRows.begin() + i);
    // The cells of the old last row go with the row: their line edits are
    // bound to a row's strings and must not outlive it.
    const int lastRow = wordCount();
    for (int column = 0; column < 5; ++column)
        tableView->setIndexWidget(model->index(lastRow, column), nullptr);
    model->layoutChangedNow();
    // The rows from i on have moved up by one and their buttons still carry the old numbers.
    // Deleting row 1 of four clears the cells of row 3 and rebuilds rows 1 and 2, while row 0 is
    // untouched.
    for (int row = i; row < wordCount(); ++row)
        setRowWidgets(row);
    gone.reset();
    // The row that moved into the gap becomes current, or the new last row if the last one was
    // deleted. An empty table gets no current cell.
    if (!wordRows.empty())
        makeRowCurrent(qMin(i, wordCount() - 1));
    else
        tableView->setCurrentIndex(QModelIndex());
}

void ShieldCfg::showEvent(QShowEvent *event)
{
    model->layoutChangedNow();
    QDialog::showEvent(event);
}

// Writes the settings comment first and then the code that plays the words. The comment keeps each
// word and duration as typed, so the dialog can show them again, while the code gets quoted
// strings and plain numbers.
QString ShieldCfg::script(int pageHeight) const
{
    const int h = pageHeight;
    // Turns a percentage of transparency into an opacity byte: 50 gives t = 127 and alpha 128,
    // written "80". 0 gives "ff" and 100 gives "00", always two digits so that the colour has
    // eight.
    const int t = spinBoxTransparency->value() * 255 / 100;
    const QString alpha = QStringLiteral("%1").arg(255 - t, 2, 16, QLatin1Char('0'));
    const QString colorName = color.isValid() ? color.name() : QStringLiteral("#000000");
    const QString family = font.family();
    const int speed = spinBoxDisappearSpeed->value();
    const int disappear = comboBoxDisappearType->currentIndex();
    const int moveType = comboBoxMoveType->currentIndex();
    const QString n = QString::number(wordCount());

    QString out = QLatin1String(shieldCfgMarker) + QLatin1Char('\n');
    const QStringList head = {
        colorName, QString::number(spinBoxTransparency->value()), QString::number(spinBoxX->value()),
        QString::number(spinBoxY->value()), QString::number(spinBoxWidth->value()),
        QString::number(spinBoxHeight->value()), QString::number(spinBoxDX->value()),
        QString::number(spinBoxDY->value()), QString::number(moveType), QString::number(disappear),
        QString::number(speed)};
    // The places of these fields are fixed by readSettings(): the eleven values are 1 to 11, the
    // line feed is 12, the family 13 and the count 14. A value added in between would shift all
    // those after it.
    out += QLatin1String(shieldCfgHead) + head.join(QLatin1Char('$')) + QLatin1String("$\n$")
        + shieldCfgEncodeField(family) + QLatin1Char('$') + n + QLatin1Char('$');
    for (const auto &row : wordRows)
        out += shieldCfgEncodeField(row->word) + QLatin1Char('$') + shieldCfgEncodeField(row->duration)
            + QLatin1Char('$');

    out += QLatin1String(shieldCfgScriptHead) + QLatin1String("q.hidePrintedText();\nvar sceneSetted = true;\n");
    out += QStringLiteral("var reps = %1;\nvar rep = -1;\nvar int2;\n").arg(n);
    out += QStringLiteral("var cbid = q.showCustomButton(16,%1,128,128,\":/general/resources/images/play_big.png\");\n")
               .arg(h - 144);
    // The generated code polls every 100 ms. A button press raises rep and clears sceneSetted, and
    // the next tick then runs the branch of that word and sets sceneSetted again, so a branch runs
    // once per press.
    out += QLatin1String("var int = setInterval(function() {\n    if (sceneSetted == false) {\n");
    for (int i = 0; i < wordCount(); ++i) {
        const ShieldCfgRow *row = wordRow(i);
        // The duration goes into the script as a number, whatever was typed.
        const int duration = shieldCfgInt(row->duration.trimmed());
        out += QLatin1String("//item\n");
        // Chains the branches so that one tick can run no more than one of them.
        if (i > 0)
            out += QLatin1String("else ");
        out += QStringLiteral("if (rep == %1) {\n").arg(i);
        // Plain concatenation: a "%1" in a word or font family stays text, and
        // both reach the script only as string literals.
        out += QLatin1String("q.printText(0,") + QString::number(h / 2 - h / 8) + QLatin1Char(',')
            + QString::number(h) + QLatin1Char(',') + jsQuote(row->word + QLatin1Char('\n'))
            + QLatin1String(",\"#ff000000\",") + QString::number(h / 8) + QLatin1Char(',') + jsQuote(family)
            + QLatin1String(",false, false)\n");
        out += QStringLiteral("q.showShield(%1,%2,%3,%4,\"#%5%6\");\n")
                   .arg(QString::number(spinBoxX->value()), QString::number(spinBoxY->value()),
                        QString::number(spinBoxWidth->value()), QString::number(spinBoxHeight->value()), alpha,
                        colorName.right(6));
        out += QStringLiteral("q.moveShield(%1,%2,%3,%4,%5,%6);\n")
                   .arg(QString::number(spinBoxDX->value()), QString::number(spinBoxDY->value()),
                        QString::number(moveType), QString::number(duration), QString::number(disappear),
                        QString::number(speed));
        out += QLatin1String("sceneSetted = true;\nint2 = setInterval(function(){\n");
        // After the last word rep is raised without a press, so it reaches reps and the polling
        // ends. After the other words the button returns and waits for the next press.
        if (i == wordCount() - 1)
            out += QLatin1String("rep = rep + 1;\n");
        else
            out += QLatin1String("q.showCustomButton(cbid);\nbuttonShown = true;\n");
        // The inner interval clears itself on its first run and so works as a single delay. It
        // waits for the motion and the fading together: 1500 and 500 give 2000 ms.
        out += QStringLiteral("clearInterval(int2);\n},%1)\n}").arg(duration + speed);
    }
    // The press is looked for only while the button is shown and no scene is waiting to be built.
    // With no words reps is 0, so the first press takes rep from -1 to 0 and the script ends in
    // the same tick.
    out += QLatin1String("}\nif (sceneSetted == true) {\n"
                         "   if (buttonShown && q.custButPressed(cbid)) {\n"
                         "    rep = rep + 1;    q.hideCustomButton(cbid);\n"
                         "    buttonShown = false;\n"
                         "    q.hidePrintedText();\n"
                         "    sceneSetted = false;\n"
                         "}\n}\nif (rep == reps) {\nq.deleteCustomButton(cbid);\nclearInterval(int);\n}\n},100);");
    return out;
}

void ShieldCfg::on_saveButton_clicked()
{
    // Without an open title the height is 0, and the positions and sizes derived from it in the
    // script follow from that.
    const int h = openTitle ? openTitle->activePageHeight() : 0;
    QString text = script(h);
    MainWindow *window = MainWindow::existing();
    if (!editing) {
        if (window)
            window->insertScriptItem(text, true);
    } else if (openTitle) {
        GraphicsFileItem *item = window && window->pageScene() ? window->pageScene()->getFileItemById(itemId)
                                                                : nullptr;
        // The title gets the new source whether or not the item is found in the current scene. If
        // it is there, its own copy is updated as well, so that both hold the same script.
        openTitle->setItemSrc(itemId, home, text);
        if (item)
            item->src = text;
    }
    accept();
}

} // namespace vq

#include "moc_ShieldCfg.cpp"
