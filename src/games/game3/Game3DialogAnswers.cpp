/*
 * Builds one row per lane, a check box and a line edit, and carries a question's answers into the
 * rows and back out. The lists checks and edits grow together, so index i means the same row in
 * both. btnOk just accepts the dialog; the result is read with question().
 */
#include "games/game3/Game3DialogAnswers.h"
#include "ui_Game3DialogAnswers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace vq {

Game3DialogAnswers::Game3DialogAnswers(int rows, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game3DialogAnswers)
{
    ui->setupUi(this);
    ui->answersLayout->addRow(new QLabel(tr("Ok"), this), new QLabel(tr("Odpověď"), this));
    for (int i = 0; i < rows; ++i) {
        auto *check = new QCheckBox(this);
        auto *edit = new QLineEdit(this);
        checks.append(check);
        edits.append(edit);
        ui->answersLayout->addRow(check, edit);
    }
}

Game3DialogAnswers::~Game3DialogAnswers()
{
    delete ui;
}

void Game3DialogAnswers::setAnswers(const Game3Question &question)
{
    // Stops at the shorter of rows and answers: with 3 rows and 2 answers, the third row keeps
    // what it held.
    for (int i = 0; i < edits.size() && i < question.answers.size(); ++i) {
        edits.at(i)->setText(question.answers.at(i).text);
        checks.at(i)->setChecked(question.answers.at(i).correct);
    }
}

Game3Question Game3DialogAnswers::question()
{
    QList<Game3Answer> answers;
    for (int i = 0; i < edits.size(); ++i) {
        Game3Answer answer;
        answer.text = edits.at(i)->text();
        answer.correct = checks.at(i)->isChecked();
        answers.append(answer);
    }
    record.answers = answers;
    return record;
}

void Game3DialogAnswers::on_btnOk_clicked()
{
    accept();
}

} // namespace vq

#include "moc_Game3DialogAnswers.cpp"
