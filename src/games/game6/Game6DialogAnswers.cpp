/*
 * Edits the answers of one gap, either as a list of checkable rows or as a single line of text.
 * The constructor only fills the list; setMode then decides which widgets are shown and, through
 * the word it stores, how answers() reads them back. OK passes the result through the storage
 * check and then through missingAnswer, and accepts the dialog only when both are satisfied.
 */
#include "games/game6/Game6DialogAnswers.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game6DialogAnswers.h"

#include "app/Prompts.h"

#include <QListWidgetItem>

Game6DialogAnswers::Game6DialogAnswers(const QList<vq::Game6Answer> &answers, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game6DialogAnswers)
{
    ui->setupUi(this);
    // Rows are filled whatever the mode will be, because setMode later takes the text of "fix"
    // from the first one.
    for (const vq::Game6Answer &answer : answers)
        appendRow(answer.text, answer.correct);
}

Game6DialogAnswers::~Game6DialogAnswers()
{
    delete ui;
}

void Game6DialogAnswers::appendRow(const QString &text, bool correct)
{
    auto *row = new QListWidgetItem(text, ui->listWidget);
    // An item view draws a checkbox only for an item that has check state data, so the state is
    // set for wrong answers too.
    row->setData(Qt::CheckStateRole, correct ? Qt::Checked : Qt::Unchecked);
    row->setFlags(row->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

void Game6DialogAnswers::setMode(const QString &word)
{
    mode = word;
    const bool select = word == QLatin1String("select");
    const bool fix = word == QLatin1String("fix");
    ui->listWidget->setVisible(select);
    ui->btnAdd->setVisible(select);
    ui->lbCorrect->setVisible(fix);
    // Must run after the rows exist. With no stored answer the line stays as it is.
    if (fix && ui->listWidget->count() > 0)
        ui->lineEdit->setText(ui->listWidget->item(0)->text());
    if (select)
        resize(width(), 300);
    else if (fix)
        resize(width(), 64);
}

QList<vq::Game6Answer> Game6DialogAnswers::answers() const
{
    QList<vq::Game6Answer> list;
    if (mode == QLatin1String("select")) {
        for (int i = 0; i < ui->listWidget->count(); ++i) {
            const QListWidgetItem *row = ui->listWidget->item(i);
            list.append({row->text(), row->data(Qt::CheckStateRole).toInt() == Qt::Checked});
        }
    } else {
        // Outside "select" the result is one answer, marked correct, so further rows of the list
        // are dropped.
        list.append({ui->lineEdit->text(), true});
    }
    return list;
}

bool Game6DialogAnswers::isStorableAnswer(const QString &text)
{
    return !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('|'));
}

void Game6DialogAnswers::on_btnOk_clicked()
{
    for (const vq::Game6Answer &answer : answers()) {
        if (!isStorableAnswer(answer.text)) {
            vq::prompts::warning(this, tr("Odpovědi"),
                                 tr("Odpověď \"%1\" obsahuje znak \";\" nebo \"|\", který hra neumí uložit. "
                                    "Opravte ji prosím.")
                                     .arg(answer.text));
            return;
        }
    }
    const QString missing = missingAnswer();
    if (!missing.isEmpty()) {
        vq::refuseContent(this, missing);
        return;
    }
    accept();
}

QString Game6DialogAnswers::missingAnswer() const
{
    const QList<vq::Game6Answer> list = answers();
    if (mode != QLatin1String("select")) {
        // The pupil's correction is compared with this text.
        if (!list.isEmpty() && list.first().text.trimmed().isEmpty())
            return tr("Zadejte, prosím, správný text.");
        return QString();
    }
    if (list.isEmpty())
        return tr("Zadejte, prosím, alespoň jednu odpověď a zaškrtněte ji jako správnou.");
    for (const vq::Game6Answer &answer : list)
        if (answer.correct)
            return QString();
    // The pupil's choice counts only when it is ticked here.
    return tr("Žádná odpověď není zaškrtnutá jako správná. Zaškrtněte, prosím, správnou odpověď.");
}

void Game6DialogAnswers::on_btnAdd_clicked()
{
    const QString text = ui->lineEdit->text();
    // A blank line adds nothing, but other text is stored with its outer spaces kept.
    if (text.simplified().isEmpty())
        return;
    appendRow(text, false);
    ui->lineEdit->clear();
    ui->lineEdit->setFocus(Qt::OtherFocusReason);
}

void Game6DialogAnswers::on_btnDelete_clicked()
{
    QListWidgetItem *row = ui->listWidget->currentItem();
    // takeItem removes the row from the list and hands over its ownership, hence the delete.
    if (row)
        delete ui->listWidget->takeItem(ui->listWidget->row(row));
}

#include "moc_Game6DialogAnswers.cpp"
