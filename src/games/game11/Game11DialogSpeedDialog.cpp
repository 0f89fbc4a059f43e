/*
 * Lets the user edit up to five speed steps, converting between the milliseconds of Game11Speed
 * and the seconds shown in the boxes. setSpeeds fills the rows, speeds() builds a new list from
 * them, and both reach the boxes through rowBoxes. The buttons only close the dialog with a
 * result, so the caller has to fetch the list itself.
 */
#include "games/game11/Game11DialogSpeedDialog.h"
#include "ui_Game11DialogSpeedDialog.h"

namespace vq {

namespace {

// Must match the cases of rowBoxes, whose empty list for other rows would break the at() calls.
constexpr int game11SpeedRows = 5;

int game11Milliseconds(double seconds)
{
    return int(seconds * 1000.0);
}

} // namespace

Game11DialogSpeedDialog::Game11DialogSpeedDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::Game11DialogSpeedDialog)
{
    ui->setupUi(this);
}

Game11DialogSpeedDialog::~Game11DialogSpeedDialog()
{
    delete ui;
}

QList<QDoubleSpinBox *> Game11DialogSpeedDialog::rowBoxes(int row) const
{
    switch (row) {
    case 0: return {ui->sbSpeed1Show, ui->sbSpeed1Desc, ui->sbSpeed1Return};
    case 1: return {ui->sbSpeed2Show, ui->sbSpeed2Desc, ui->sbSpeed2Return};
    case 2: return {ui->sbSpeed3Show, ui->sbSpeed3Desc, ui->sbSpeed3Return};
    case 3: return {ui->sbSpeed4Show, ui->sbSpeed4Desc, ui->sbSpeed4Return};
    case 4: return {ui->sbSpeed5Show, ui->sbSpeed5Desc, ui->sbSpeed5Return};
    default: return {};
    }
}

void Game11DialogSpeedDialog::setSpeeds(const QList<Game11Speed> &list)
{
    // Rows past the end of the list keep their values, and entries past the fifth are not shown.
    for (int i = 0; i < game11SpeedRows && i < list.size(); ++i) {
        const QList<QDoubleSpinBox *> boxes = rowBoxes(i);
        boxes.at(0)->setValue(list.at(i).show / 1000.0);
        boxes.at(1)->setValue(list.at(i).description / 1000.0);
        boxes.at(2)->setValue(list.at(i).returned / 1000.0);
    }
}

QList<Game11Speed> Game11DialogSpeedDialog::speeds() const
{
    QList<Game11Speed> list;
    for (int i = 0; i < game11SpeedRows; ++i) {
        const QList<QDoubleSpinBox *> boxes = rowBoxes(i);
        // Skipped rows close up: with only rows 0 and 2 filled the list has two entries, which
        // setSpeeds would put into rows 0 and 1.
        if (boxes.at(0)->value() <= 0.0 && boxes.at(1)->value() <= 0.0 && boxes.at(2)->value() <= 0.0)
            continue;
        Game11Speed speed;
        speed.show = game11Milliseconds(boxes.at(0)->value());
        speed.description = game11Milliseconds(boxes.at(1)->value());
        speed.returned = game11Milliseconds(boxes.at(2)->value());
        list.append(speed);
    }
    return list;
}

void Game11DialogSpeedDialog::on_btnOk_clicked()
{
    accept();
}

void Game11DialogSpeedDialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Game11DialogSpeedDialog.cpp"
