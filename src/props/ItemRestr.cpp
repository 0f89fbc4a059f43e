/*
 * Shows a move direction and four limits, lets the user edit them and hands the result back
 * through getters that read the widgets directly. Every edit rechecks all four fields, and OK
 * stays disabled while one of them is invalid. An empty field and the open value of its side are
 * converted into each other, so both directions must use the same constant per side.
 */
#include "props/ItemRestr.h"
#include "ui_ItemRestr.h"

#include "app/FloatKeyboard.h"

#include <QLineEdit>
#include <QPalette>

#include <climits>

namespace vq {

ItemRestr::ItemRestr(int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit)
    : QDialog(nullptr), ui(new Ui::ItemRestr)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    if (ortogMove == 1)
        ui->ortogVertical->setChecked(true);
    else if (ortogMove == 2)
        ui->ortogHorizontal->setChecked(true);
    else
        ui->ortogFree->setChecked(true);
    showLimit(ui->limitLeft, leftLimit, INT_MIN);
    showLimit(ui->limitRight, rightLimit, INT_MAX);
    showLimit(ui->limitTop, topLimit, INT_MIN);
    showLimit(ui->limitBottom, bottomLimit, INT_MAX);
    // Taken before any field can turn red; markField restores this colour later.
    textColor = ui->limitLeft->palette().color(QPalette::Active, QPalette::Text);
    for (QLineEdit *field : {ui->limitLeft, ui->limitRight, ui->limitTop, ui->limitBottom})
        connect(field, &QLineEdit::textEdited, this, &ItemRestr::slot_textEdited);
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
    ui->butOK->setFocus();
}

ItemRestr::~ItemRestr() { delete ui; }

// With INT_MIN as the open value, INT_MIN shows as "" and 25 as "25".
void ItemRestr::showLimit(QLineEdit *field, int value, int open)
{
    field->setText(value == open ? QString() : QString::number(value));
}

// Bad text and empty text both yield the open value, so errors have to be caught by isValidLimit
// beforehand.
int ItemRestr::limitValue(const QLineEdit *field, int open)
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : open;
}

// Numbers beyond the int range, such as "3000000000", are invalid as well.
bool ItemRestr::isValidLimit(const QString &text)
{
    bool ok = true;
    if (!text.isEmpty())
        text.toInt(&ok, 10);
    return ok;
}

void ItemRestr::markField(QLineEdit *field, bool valid)
{
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Active, QPalette::Text, QBrush(valid ? textColor : QColor(Qt::red)));
    field->setPalette(palette);
}

void ItemRestr::slot_textEdited()
{
    bool allValid = true;
    // The loop does not stop at the first bad field, because each one needs its colour refreshed.
    for (QLineEdit *field : {ui->limitLeft, ui->limitRight, ui->limitTop, ui->limitBottom}) {
        const bool valid = isValidLimit(field->text());
        markField(field, valid);
        allValid = allValid && valid;
    }
    ui->butOK->setEnabled(allValid);
}

int ItemRestr::ortogMove() const
{
    if (ui->ortogVertical->isChecked())
        return 1;
    if (ui->ortogHorizontal->isChecked())
        return 2;
    return 0;
}

int ItemRestr::leftLimit() const { return limitValue(ui->limitLeft, INT_MIN); }
int ItemRestr::rightLimit() const { return limitValue(ui->limitRight, INT_MAX); }
int ItemRestr::topLimit() const { return limitValue(ui->limitTop, INT_MIN); }
int ItemRestr::bottomLimit() const { return limitValue(ui->limitBottom, INT_MAX); }

} // namespace vq

#include "moc_ItemRestr.cpp"
