/*
 * Asks for a test's name and chapter and joins them into one page name.
 */
#include "users/tests/TestPageDialog.h"

#include "users/tests/ChapterCombo.h"

#include "ui_TestPageDialog.h"

namespace vq {

TestPageDialog::TestPageDialog(const QString &pageName, const QString &chapter, const VarnelFile *title,
                               QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TestPageDialog)
{
    ui->setupUi(this);
    // setupUi has already connected the slot by its name, so a "#" in the given name is replaced
    // here too.
    ui->leName->setText(pageName);
    fillChapterCombo(ui->cbChap, chapter, title);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

TestPageDialog::~TestPageDialog() = default;

void TestPageDialog::on_leName_textChanged(const QString &text)
{
    // "#" parts the page name into the test name and its chapter.
    if (!text.contains(QLatin1Char('#')))
        return;
    // setText moves the cursor to the end, so its place is put back; one character replaces one,
    // so the position still fits. The nested textChanged finds no "#" and returns at once.
    const int position = ui->leName->cursorPosition();
    ui->leName->setText(QString(text).replace(QLatin1Char('#'), QLatin1Char('_')));
    ui->leName->setCursorPosition(position);
}

QString TestPageDialog::testPageName() const
{
    const QString chapter = ui->cbChap->currentText();
    // "Zlomky" with chapter "Matematika" gives "Zlomky#Matematika"; without a chapter no "#" is
    // added.
    if (chapter.isEmpty())
        return ui->leName->text();
    return ui->leName->text() + QLatin1Char('#') + chapter;
}

} // namespace vq

#include "moc_TestPageDialog.cpp"
