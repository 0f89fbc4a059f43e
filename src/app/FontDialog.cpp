#include "app/FontDialog.h"
#include "ui_FontDialog.h"

#include "app/FloatKeyboard.h"
#include "util/FontFunctions.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMap>
#include <QRegExp>

namespace vq {

FontDialog::FontDialog(const QFont &initial, QWidget *parent, bool showBold, bool showItalic,
                       bool showUnderline, bool showStrikeout)
    : QDialog(parent), ui(new Ui::FontDialog), current(initial)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    ui->preview->setFont(initial);
    fillFamilies(initial);
    fillSizes(initial.pointSize());

    ui->bold->setChecked(initial.weight() > 57);
    ui->italic->setChecked(initial.style() != QFont::StyleNormal);
    ui->strikeout->setChecked(initial.strikeOut());
    ui->underline->setChecked(initial.underline());
    ui->bold->setVisible(showBold);
    ui->italic->setVisible(showItalic);
    ui->underline->setVisible(showUnderline);
    ui->strikeout->setVisible(showStrikeout);

    const int formHeight = height();
    adjustSize();
    resize(sizeHint().width(), formHeight);

    ui->family->installEventFilter(this);
    ui->families->installEventFilter(this);
    ui->sizes->installEventFilter(this);
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

FontDialog::~FontDialog()
{
    delete ui;
}

QFont FontDialog::getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title,
                          bool showBold, bool showItalic, bool showUnderline, bool showStrikeout)
{
    FontDialog dialog(initial, parent, showBold, showItalic, showUnderline, showStrikeout);
    dialog.setWindowTitle(title);
    const bool accepted = prompts::runDialog(&dialog) == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.font() : initial;
}

void FontDialog::fillFamilies(const QFont &initial)
{
    // Keyed in small letters, so families that differ only in case appear once
    // and the initial font's spelling wins.
    QMap<QString, QString> byKey;
    const QStringList families = fontFamilyNames();
    for (const QString &name : families)
        byKey.insert(name.toLower(), name);
    byKey.insert(initial.family().toLower(), initial.family());
    for (const QString &name : qAsConst(byKey)) {
        if (!name.isEmpty())
            ui->families->addItem(name);
    }
    for (int row = 0; row < ui->families->count(); ++row) {
        if (ui->families->item(row)->text() == initial.family()) {
            ui->families->setCurrentRow(row);
            break;
        }
    }
}

void FontDialog::fillSizes(int s)
{
    int first = 6;
    int last = 72;
    bool extraRow = false;
    if (s >= 1 && s <= 5) {
        first = s;
    } else if (s >= 73 && s <= 200) {
        last = (s + 9) / 10 * 10;
    } else if (s >= 201 && s <= 999999999) {
        extraRow = true;
    }
    for (int n = first; n <= last; ++n)
        ui->sizes->addItem(QString::number(n));
    if (extraRow)
        ui->sizes->addItem(QString::number(s));
    const QString wanted = QString::number(s);
    for (int row = ui->sizes->count() - 1; row >= 0 && s > 0; --row) {
        if (ui->sizes->item(row)->text() == wanted) {
            ui->sizes->setCurrentRow(row);
            break;
        }
    }
}

void FontDialog::refreshPreview()
{
    ui->preview->setFont(current);
}

void FontDialog::on_size_textChanged(const QString &text)
{
    const int start = text.indexOf(QRegExp(QStringLiteral("[1-9]"), Qt::CaseSensitive));
    if (start < 0) {
        ui->butOK->setEnabled(false);
        ui->size->clear();
        ui->sizes->setCurrentItem(nullptr);
        return;
    }
    ui->butOK->setEnabled(true);
    // The cursor keeps its place among the digits that stay.
    const int cursorInRest = qMax(0, ui->size->cursorPosition() - start);
    int cursor = cursorInRest;
    const QString rest = text.mid(start);
    QString digits;
    for (int i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (i < cursorInRest)
            --cursor;
    }
    current.setPointSize(digits.left(9).toInt());
    refreshPreview();
    const QString clean = QString::number(current.pointSize());
    if (clean == ui->size->text()) {
        selectSizeRow(clean);
    } else {
        ui->size->setText(clean);
        ui->size->setCursorPosition(cursor);
    }
}

void FontDialog::selectSizeRow(const QString &text)
{
    const QSignalBlocker blocker(ui->sizes);
    for (int row = ui->sizes->count() - 1; row >= 0; --row) {
        if (ui->sizes->item(row)->text() == text) {
            ui->sizes->setCurrentRow(row);
            return;
        }
    }
    ui->sizes->setCurrentItem(nullptr);
}

void FontDialog::on_families_currentItemChanged(QListWidgetItem *item)
{
    if (!item)
        return;
    current.setFamily(item->text());
    ui->family->setText(item->text());
    ui->family->selectAll();
    refreshPreview();
}

void FontDialog::on_sizes_currentItemChanged(QListWidgetItem *item)
{
    if (!item)
        return;
    ui->size->setText(item->text());
    ui->size->selectAll();
}

void FontDialog::on_bold_toggled(bool checked)
{
    current.setWeight(checked ? 75 : 50);
    refreshPreview();
}

void FontDialog::on_italic_toggled(bool checked)
{
    current.setStyle(checked ? QFont::StyleItalic : QFont::StyleNormal);
    refreshPreview();
}

void FontDialog::on_strikeout_toggled(bool checked)
{
    current.setStrikeOut(checked);
    refreshPreview();
}

void FontDialog::on_underline_toggled(bool checked)
{
    current.setUnderline(checked);
    refreshPreview();
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QListWidget *list = watched == ui->sizes ? ui->sizes : ui->families;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool paste = (key->key() == Qt::Key_V && modifiers == Qt::ControlModifier)
                       || (key->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier);
    if (paste) {
        if (pasteIntoList(list))
            return true;
    } else if (!(modifiers & Qt::ControlModifier) && key->text().size() == 1 && list->count() > 1) {
        if (typeAhead(list, key->text(), modifiers & Qt::ShiftModifier))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool FontDialog::pasteIntoList(QListWidget *list)
{
    const QString pasted = QApplication::clipboard()->text().toLower();
    if (pasted.isEmpty())
        return false;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().left(pasted.size()).toLower() == pasted) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool FontDialog::typeAhead(QListWidget *list, const QString &typed, bool upwards)
{
    const QString wanted = typed.toLower();
    const int count = list->count();
    const int currentRow = list->currentRow();
    const int step = upwards ? -1 : 1;
    // From the row after the current one, wrapping; without a current row from
    // the first (or last) row, every row once.
    int row = currentRow < 0 ? (upwards ? count - 1 : 0) : (currentRow + step + count) % count;
    const int visits = currentRow < 0 ? count : count - 1;
    for (int i = 0; i < visits; ++i, row = (row + step + count) % count) {
        const QString text = list->item(row)->text();
        if (!text.isEmpty() && text.left(1).toLower() == wanted) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

} // namespace vq
