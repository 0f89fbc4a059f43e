/*
 * Draws random arithmetic tasks and puts them into the text editor. ok() checks the form and
 * copies it into the public members; generateTasks() then picks an enabled operation for each
 * task, lets the matching helper draw the numbers, and returns HTML whose links point at the
 * places it appends. insertTasks() puts that HTML at the cursor. Before an accepted ok() the
 * operation flags are at their defaults, all off, and generateTasks() returns an empty string.
 */
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "ui_Tmpl2GenMath.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"

#include <QIntValidator>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>

namespace vq {

namespace {

// 30 random bits from two draws of 15.
int tmpl2Random()
{
    // RAND_MAX is at least 32767, so 15 bits are all that every library's rand() is sure to
    // deliver.
    const int high = std::rand() & 0x7fff;
    const int low = std::rand() & 0x7fff;
    return (high << 15) | low;
}

// An even draw from 0 to n - 1, for n up to 2^30: a draw from the top part
// of the 30 bits that would fold onto the lowest numbers is drawn again.
int tmpl2Below(int n)
{
    if (n <= 1)
        return 0;
    const int range = 1 << 30;
    // For n = 1000 the remainder is 824 and the limit 1073741000; the 824 values from there up
    // would favour the results 0 to 823. An n above 2^30 would make the limit 0 and the loop
    // endless. The form's validator stops at 999999999, so even a limit plus one stays below that.
    const int limit = range - range % n;
    int value = tmpl2Random();
    while (value >= limit)
        value = tmpl2Random();
    return value % n;
}

int tmpl2Coin()
{
    return std::rand() & 1;
}

struct Tmpl2Task
{
    int first = 0;
    int second = 0;
    int result = 0;
};

Tmpl2Task tmpl2Sum(const Tmpl2GenMath &g)
{
    Tmpl2Task t;
    const int m = g.maxSum;
    if (m <= 0)
        return t;
    // The sum is drawn from a tenth of the limit upwards: a limit of 100 gives 10 to 100, which is
    // 91 values. The second number is what the first leaves of the sum. Limits below 10 start at
    // 1.
    const int lo = qMax(m / 10, 1);
    const int sum = lo + tmpl2Below(m - lo + 1);
    t.first = g.useZero ? tmpl2Below(sum + 1) : tmpl2Below(sum) + 1;
    t.second = sum - t.first;
    t.result = sum;
    return t;
}

Tmpl2Task tmpl2Difference(const Tmpl2GenMath &g)
{
    Tmpl2Task t;
    const int m = g.maxMinuend;
    if (m <= 0)
        return t;
    const int lo = qMax(m / 10, 1);
    const int minuend = lo + tmpl2Below(m - lo + 1);
    const int subtrahend = g.useZero ? tmpl2Below(minuend + 1) : tmpl2Below(minuend) + 1;
    t.first = minuend;
    t.second = subtrahend;
    // The subtrahend never exceeds the minuend, so a negative result comes only from this swap: 12
    // and 5 give 12 - 5 = 7 or 5 - 12 = -7.
    if (g.negResults && tmpl2Coin() == 1)
        std::swap(t.first, t.second);
    t.result = t.first - t.second;
    return t;
}

Tmpl2Task tmpl2Product(const Tmpl2GenMath &g)
{
    Tmpl2Task t;
    // The first factor drawn is at most maxProduct, so p / a below is at least 1 and a valid range
    // remains for the second.
    const int f = qMin(g.maxProduct, g.maxFactors);
    const int p = g.maxProduct;
    if (f <= 0)
        return t;
    const int a = g.useZero ? tmpl2Below(f + 1) : tmpl2Below(f) + 1;
    int b;
    // A zero factor must not reach the division by a. Otherwise b is at most p / a, which keeps
    // the product within the limit and within an int: for p = 100 and a = 7, b is at most 14 and
    // the product at most 98.
    if (a == 0)
        b = tmpl2Below(f + 1);
    else
        b = g.useZero ? tmpl2Below(p / a + 1) : tmpl2Below(p / a) + 1;
    if (tmpl2Coin() == 0) {
        t.first = a;
        t.second = b;
    } else {
        t.first = b;
        t.second = a;
    }
    t.result = a * b;
    return t;
}

// Works backwards from divisor and quotient, so the division leaves no remainder. With a dividend
// limit of 50 and divisor 7, the quotient is at most 7 and the dividend at most 49.
Tmpl2Task tmpl2Quotient(const Tmpl2GenMath &g)
{
    Tmpl2Task t;
    const int dividendMax = g.maxDividend;
    const int divisorMax = g.maxDivisor;
    int divisor;
    int quotient;
    if (g.useZero) {
        // The divisor starts at 1 even when zeros are wanted; only the quotient, and with it the
        // dividend, can be 0.
        divisor = tmpl2Below(qMax(divisorMax, 1)) + 1;
        quotient = divisor > dividendMax ? 0 : tmpl2Below(dividendMax / divisor + 1);
    } else if (dividendMax <= 0) {
        // No positive dividend fits a limit of 0, so the task becomes 1 : 1.
        divisor = 1;
        quotient = 1;
    } else {
        // Keeping the divisor within the dividend limit leaves room for a quotient of at least 1.
        const int bound = divisorMax > dividendMax ? dividendMax : qMax(divisorMax, 1);
        divisor = tmpl2Below(bound) + 1;
        quotient = tmpl2Below(dividendMax / divisor) + 1;
    }
    t.first = quotient * divisor;
    t.second = divisor;
    t.result = quotient;
    return t;
}

// An empty field reads as 0, which the drawing functions handle as a case of its own.
int tmpl2LimitOf(const QLineEdit *edit)
{
    return edit->text().toInt();
}

} // namespace

Tmpl2GenMath::Tmpl2GenMath(QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl2GenMath), help(QStringLiteral("pages/instmpl2cfg.html#gen"))
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    // Line edits do not own their validator; the dialog does, as its parent, and the fields share
    // it.
    validator = new QIntValidator(0, 999999999, this);
    for (QLineEdit *edit : {ui->cntOfPieces, ui->maxSum, ui->maxMinuend, ui->maxProduct,
                            ui->maxFactors, ui->maxDividend, ui->maxDivisor})
        edit->setValidator(validator);
    // The button leads to ok() and not straight to accept(), so a failed check leaves the dialog
    // open.
    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &Tmpl2GenMath::ok);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
Tmpl2GenMath::~Tmpl2GenMath() = default;

// setupUi() connects this slot and the three below by their names, so renaming a button or a slot
// breaks the link without a compile error.
void Tmpl2GenMath::on_butPlus_clicked(bool checked)
{
    ui->maxSum->setEnabled(checked);
}

void Tmpl2GenMath::on_butMinus_clicked(bool checked)
{
    ui->maxMinuend->setEnabled(checked);
}

void Tmpl2GenMath::on_butMul_clicked(bool checked)
{
    ui->maxProduct->setEnabled(checked);
    ui->maxFactors->setEnabled(checked);
}

void Tmpl2GenMath::on_butDiv_clicked(bool checked)
{
    ui->maxDividend->setEnabled(checked);
    ui->maxDivisor->setEnabled(checked);
}

void Tmpl2GenMath::ok()
{
    const int pieces = ui->cntOfPieces->text().toInt();
    if (pieces < 1) {
        prompts::critical(this, tr("Chyba"), tr("Zadejte, prosím, nenulový počet příkladů."));
        return;
    }
    if (pieces > maxCount) {
        prompts::critical(this, tr("Chyba"),
                             tr("Zadejte, prosím, nejvýše %1 příkladů.").arg(maxCount));
        return;
    }
    if (!ui->butPlus->isChecked() && !ui->butMinus->isChecked() && !ui->butMul->isChecked()
        && !ui->butDiv->isChecked()) {
        prompts::critical(this, tr("Chyba"),
                             tr("Vyberte, prosím, alespoň jednu početní operaci."));
        return;
    }
    // Members are set only after all checks have passed; a refused form leaves the earlier
    // settings in place.
    count = pieces;
    opPlus = ui->butPlus->isChecked();
    opMinus = ui->butMinus->isChecked();
    opMul = ui->butMul->isChecked();
    opDiv = ui->butDiv->isChecked();
    useZero = ui->useZero->currentIndex() == 0;
    negResults = ui->negResults->currentIndex() == 0;
    maxSum = tmpl2LimitOf(ui->maxSum);
    maxMinuend = tmpl2LimitOf(ui->maxMinuend);
    maxProduct = tmpl2LimitOf(ui->maxProduct);
    maxFactors = tmpl2LimitOf(ui->maxFactors);
    maxDividend = tmpl2LimitOf(ui->maxDividend);
    maxDivisor = tmpl2LimitOf(ui->maxDivisor);
    accept();
}

QString Tmpl2GenMath::generateTasks(Tmpl2PlaceList &places) const
{
    QList<QChar> signs;
    if (opPlus)
        signs << QLatin1Char('+');
    if (opMinus)
        signs << QLatin1Char('-');
    if (opMul)
        signs << QLatin1Char('.');
    if (opDiv)
        signs << QLatin1Char(':');
    QString html;
    if (signs.isEmpty())
        return html;
    for (int i = 0; i < count; ++i) {
        const QChar sign = signs.at(tmpl2Below(signs.size()));
        Tmpl2Task task;
        if (sign == QLatin1Char('+'))
            task = tmpl2Sum(*this);
        else if (sign == QLatin1Char('-'))
            task = tmpl2Difference(*this);
        else if (sign == QLatin1Char('.'))
            task = tmpl2Product(*this);
        else
            task = tmpl2Quotient(*this);
        // Taken before the place is appended, so it equals the new place's index. With three
        // places in the list, the first task links to 3.
        const int number = int(places.size());
        // The result is the place's right option: the file then holds it
        // and the player can check the answer.
        auto place = std::make_unique<Tmpl2Place>();
        auto option = std::make_unique<Tmpl2Option>();
        option->text = QString::number(task.result);
        option->correct = true;
        place->push_back(std::move(option));
        places.push_back(std::move(place));
        html += QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px;"
                               " margin-right:0px; -qt-block-indent:0; text-indent:0px;\">");
        html += QStringLiteral("%1 %2 %3 = <a href=\"%4\">%5</a>")
                    .arg(task.first)
                    .arg(sign)
                    .arg(task.second)
                    .arg(number)
                    .arg(task.result);
        html += QStringLiteral("</p>\n");
    }
    return html;
}

void Tmpl2GenMath::insertTasks(QTextEdit *editor, const QString &html)
{
    // The line break after the last paragraph would stand as a blank at the
    // end of its line.
    int end = html.size();
    while (end > 0 && html.at(end - 1).isSpace())
        --end;
    // Returns before the selection is removed, so an empty result costs the user no text.
    if (end == 0)
        return;
    QTextCursor cursor = editor->textCursor();
    // The edit block makes the whole insertion one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Pasted HTML runs its first paragraph into the line at the cursor and
    // its last into what follows: an empty line of its own takes them.
    if (!cursor.atBlockStart())
        cursor.insertBlock();
    // With the cursor between "ab" and "cd", the block above splits the line and this one adds an
    // empty line before "cd"; stepping back puts the cursor on it.
    if (!cursor.atBlockEnd()) {
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::PreviousBlock);
    }
    cursor.insertHtml(html.left(end));
    cursor.endEditBlock();
    // textCursor() returned a copy, so the editor's own cursor must be set.
    editor->setTextCursor(cursor);
    // Text typed next would otherwise continue the link of the last result.
    editor->setCurrentCharFormat(QTextCharFormat());
}

bool Tmpl2GenMath::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_Tmpl2GenMath.cpp"
