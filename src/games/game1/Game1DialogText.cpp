#include "games/game1/Game1DialogText.h"
#include "ui_Game1DialogText.h"

namespace vq {

Game1DialogText::Game1DialogText(QWidget *parent) : QDialog(parent), ui(new Ui::Game1DialogText)
{
    ui->setupUi(this);
}

Game1DialogText::~Game1DialogText()
{
    delete ui;
}

QString Game1DialogText::text() const
{
    return ui->text->toPlainText();
}

void Game1DialogText::on_btnCancel_clicked()
{
    reject();
}

void Game1DialogText::on_btnOK_clicked()
{
    accept();
}

} // namespace vq

#include "moc_Game1DialogText.cpp"
