/*
 * Works out a scale from a line's number and the real length typed for it. slot_enable keeps the
 * set button off until both fields parse to positive values; on_butSet_clicked then fetches the
 * line and lets scaleForLine compute the text. The dialog is accepted only with a scale, and stays
 * open after an error message.
 */
#include "props/PagePropSetScale.h"
#include "app/FloatKeyboard.h"
#include "titledb/ItemKinds.h"
#include "ui_PagePropSetScale.h"

#include "props/Fraction.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <cmath>

namespace vq {

namespace {

// How many doublings make the value whole.
int doublingsToWhole(double &value)
{
    // Doubles the caller's value in place: 2.75 becomes 5.5, then 11, with a count of 2. A finite
    // double always gets whole this way; a NaN would loop forever.
    int count = 0;
    while (std::floor(value) != value) {
        value *= 2;
        ++count;
    }
    return count;
}

} // namespace

PagePropSetScale::PagePropSetScale(QWidget *parent)
    : QDialog(parent), ui(new Ui::PagePropSetScale)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    connect(ui->id, &QLineEdit::textChanged, this, &PagePropSetScale::slot_enable);
    connect(ui->length, &QLineEdit::textChanged, this, &PagePropSetScale::slot_enable);
}

PagePropSetScale::~PagePropSetScale()
{
    delete ui;
}

void PagePropSetScale::slot_enable()
{
    bool idOk = false;
    bool lengthOk = false;
    const int id = ui->id->text().toInt(&idOk, 10);
    const double length = ui->length->text().toDouble(&lengthOk);
    // "inf" converts, and would give a scale such as 10:inf.
    ui->butSet->setEnabled(idOk && id > 0 && lengthOk && isPositiveFinite(length));
}

void PagePropSetScale::on_butCancel_clicked()
{
    reject();
}

QString PagePropSetScale::scaleForLine(int width, int height, double length, QString &error)
{
    // An extent of 30 x 40 gives a line of 5. For a length of 2.5, doubled once to 5, the line is
    // doubled too, and 10:5 reduces to 2:1.
    double line = std::sqrt(double(width) * width + double(height) * height) * 0.1;
    if (line == 0) {
        error = tr("Čára %1 má nulovou délku.");
        return QString();
    }
    // Only a finite length makes a scale of two whole numbers.
    if (!isPositiveFinite(length)) {
        error = tr("Zadaná délka je příliš velká.");
        return QString();
    }
    double real = length;
    const int lineDoublings = doublingsToWhole(line);
    const int realDoublings = doublingsToWhole(real);
    // Both sides must be multiplied by the same power of two to keep the ratio, so the one doubled
    // less often catches up. That can overflow to infinity, hence the checks.
    if (lineDoublings > realDoublings) {
        real *= std::ldexp(1.0, lineDoublings - realDoublings);
        if (!isPositiveFinite(real)) {
            error = tr("Zadaná délka je příliš velká.");
            return QString();
        }
    } else if (realDoublings > lineDoublings) {
        line *= std::ldexp(1.0, realDoublings - lineDoublings);
        if (!isPositiveFinite(line)) {
            error = tr("Zadaná délka je příliš malá.");
            return QString();
        }
    }
    reduceFraction(line, real);
    return QString::number(line, 'f', 0) + QLatin1Char(':') + QString::number(real, 'f', 0);
}

void PagePropSetScale::on_butSet_clicked()
{
    const int id = ui->id->text().toInt(nullptr, 10);
    const FileItem row = VarnelFile::getItem(id);
    QString error;
    QString text;
    // An id that belongs to another kind of item is reported like a missing line.
    if (row.type != itemkind::line)
        error = tr("Čára %1 neexistuje.");
    else
        text = scaleForLine(row.width, row.height, ui->length->text().toDouble(), error);
    if (!error.isEmpty()) {
        prompts::critical(this, tr("Chyba"), error.contains(QLatin1String("%1")) ? error.arg(id) : error);
        return;
    }
    scaleText = text;
    accept();
}

} // namespace vq
