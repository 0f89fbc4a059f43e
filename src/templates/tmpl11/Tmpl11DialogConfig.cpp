// The quiz file of the configurator: its settings gathered from the
// widgets, the checks, the whole-file write and the reading into widgets.
#include "templates/tmpl11/Tmpl11Dialog.h"

#include "app/Prompts.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11ConfigReader.h"
#include "templates/tmpl11/Tmpl11ConfigXml.h"
#include "titledb/TitleFileWriter.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace vq {

// Colours, fonts and the card's look come from members, because no widget here gives them back;
// the rest is read from the widgets at the moment of the call, so unsaved edits are included.
Tmpl11Settings Tmpl11Dialog::settings() const
{
    Tmpl11Settings s;
    s.template24 = template24;
    s.configurator = true;
    s.background = ui->bgImg->text();
    s.bgColor = bgColor;
    s.hdrText = ui->hdrText->text();
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.todoText = ui->todoText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.twoPlayers = ui->cbTwoPlayers->isChecked();
    s.titlePage = ui->cbTitlePage->isChecked();
    s.cardBg = cardBg;
    s.cardTextColor = cardTextColor;
    s.modeEs5 = ui->modeES5SpinBox->text();
    s.randomQuestions = ui->cbRandQuest->isChecked();
    s.randomAnswers = ui->cbRandAnsw->isChecked();
    s.allot = ui->cbAllot->isChecked();
    // Taken even when the box is off; the allot flag beside it tells whether the count applies.
    s.allotCount = ui->cbAllotCnt->currentText();
    s.numerate = ui->cbNumerate->isChecked();
    s.symbols = ui->cbSymbols->isChecked();
    // A partly checked box counts as off here, while isChecked() would report it as on.
    s.timer = ui->cbTime->checkState() == Qt::Checked;
    s.score = ui->cbScore->checkState() == Qt::Checked;
    s.pointsEval = ui->cbPointsEval->isChecked();
    s.textEval = ui->cbTextEval->isChecked();
    return s;
}

QString Tmpl11Dialog::configXml() const
{
    return tmpl11ConfigXml(settings(), questions, categories);
}

// The category checks run only with a title page, and before the file is opened, so a refused quiz
// never reaches the disk.
bool Tmpl11Dialog::saveConfig()
{
    if (ui->cbTitlePage->isChecked()) {
        const Tmpl11CheckResult check = tmpl11CheckQuestions(categories, questions);
        if (!check.passed()) {
            prompts::critical(this, check.title, check.text, QMessageBox::Ok);
            return false;
        }
    }
    // Written whole: a failed write leaves the former file as it was and
    // keeps the configurator open.
    TitleFileWriter file(cfgFile);
    bool written = false;
    if (file.open()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray bytes = configXml().toUtf8();
        // A short write or an error gives a count other than the full size, and then commit() is
        // not called at all. The size is that of the UTF-8 bytes, not of the text, which differs
        // as soon as a letter has an accent.
        written = file.file().write(bytes) == bytes.size() && file.commit();
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        prompts::critical(this, tr("Zápis konf. souboru"),
                          fileWriteFailure(tr("Nelze zapsat soubor %1.").arg(cfgFile), file.errorString(),
                                           tr("Nemohu zapsat soubor %1:\n").arg(cfgFile) + file.errorString(),
                                           cfgFile),
                          QMessageBox::Ok);
    }
    return written;
}

// Fills the widgets and members but builds no rows; the constructor does that once the model
// stands on the questions read here.
void Tmpl11Dialog::loadConfig()
{
    Tmpl11Settings s;
    s.template24 = template24;
    // The reader starts from the present fonts, so a font it does not set keeps its default when
    // copied back below.
    s.hdrFont = hdrFont;
    s.todoFont = todoFont;
    tmpl11ReadConfig(cfgFile, s, questions, categories);

    ui->bgImg->setText(s.background);
    // Text that is not a number becomes 0, and the spin box pulls any value into its own range.
    ui->modeES5SpinBox->setValue(s.modeEs5.toInt());
    ui->cbRandQuest->setChecked(s.randomQuestions);
    ui->cbRandAnsw->setChecked(s.randomAnswers);
    setBgColor(s.bgColor);
    if (s.titlePage) {
        // Checking by program runs no click handler: the reader switches
        // the title page on itself, for good.
        ui->cbTitlePage->setChecked(true);
        ui->cbTitlePage->setEnabled(false);
        ui->cbTwoPlayers->setEnabled(true);
        ui->butConfig->setEnabled(true);
        // Players and card look are taken over only with a title page; otherwise the members keep
        // their defaults.
        ui->cbTwoPlayers->setChecked(s.twoPlayers);
        cardBg = s.cardBg;
        cardTextColor = s.cardTextColor;
    }
    setHdrColor(s.hdrColor);
    hdrFont = s.hdrFont;
    ui->hdrText->setText(s.hdrText);
    setTodoColor(s.todoColor);
    todoFont = s.todoFont;
    ui->todoText->setText(s.todoText);
    ui->cbNumerate->setChecked(s.numerate);
    ui->cbSymbols->setChecked(s.symbols);
    // The list must be filled before an entry can be chosen. Entry n sits at index n - 1: with 10
    // questions a count of 4 selects index 3, and a count of 12 is cut to 10 and selects index 9.
    // Without questions the single entry at index 0 is used.
    if (s.readCount > 0) {
        ui->cbAllot->setChecked(true);
        fillAllotCount();
        ui->cbAllotCnt->setCurrentIndex(questions.isEmpty() ? 0 : qMin(s.readCount, questions.size()) - 1);
    }
    ui->cbTime->setChecked(s.timer);
    ui->cbScore->setChecked(s.score);
    ui->cbPointsEval->setChecked(s.pointsEval);
    ui->cbTextEval->setChecked(s.textEval);
}

} // namespace vq
