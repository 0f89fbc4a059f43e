#include "games/game4/Game4DialogSettings.h"
#include "ui_Game4DialogSettings.h"

#include <QtMath>

namespace {

// Halves round upward, as the percentages have always been shown.
int game4SettingsRounded(double value)
{
    return static_cast<int>(qFloor(value + 0.5));
}

// Seconds with one decimal back to milliseconds, cut toward zero; the tiny
// lift keeps 1.2 s from coming back as 1199 ms through binary rounding.
int game4SettingsMs(const QDoubleSpinBox *box)
{
    return static_cast<int>(box->value() * 1000.0 + 1e-6);
}

} // namespace

Game4DialogSettings::Game4DialogSettings(QWidget *parent)
    : QDialog(parent), ui(new Ui::Game4DialogSettings)
{
    ui->setupUi(this);
}

Game4DialogSettings::~Game4DialogSettings()
{
    delete ui;
}

void Game4DialogSettings::setSpeeds(int speed1, int speed2, int speed3, int speed4, int speed5)
{
    ui->sbSpeed1->setValue(speed1 * 0.001);
    ui->sbSpeed2->setValue(speed2 * 0.001);
    ui->sbSpeed3->setValue(speed3 * 0.001);
    ui->sbSpeed4->setValue(speed4 * 0.001);
    ui->sbSpeed5->setValue(speed5 * 0.001);
}

void Game4DialogSettings::setAlpha(int alpha)
{
    ui->sbAlpha->setValue(game4SettingsRounded(100.0 - alpha * 100.0 / 255.0));
}

int Game4DialogSettings::speed1() const
{
    return game4SettingsMs(ui->sbSpeed1);
}

int Game4DialogSettings::speed2() const
{
    return game4SettingsMs(ui->sbSpeed2);
}

int Game4DialogSettings::speed3() const
{
    return game4SettingsMs(ui->sbSpeed3);
}

int Game4DialogSettings::speed4() const
{
    return game4SettingsMs(ui->sbSpeed4);
}

int Game4DialogSettings::speed5() const
{
    return game4SettingsMs(ui->sbSpeed5);
}

int Game4DialogSettings::alpha() const
{
    return game4SettingsRounded((100 - ui->sbAlpha->value()) * 255.0 / 100.0);
}

void Game4DialogSettings::on_btnOk_clicked()
{
    accept();
}

void Game4DialogSettings::on_btnCancel_clicked()
{
    reject();
}

#include "moc_Game4DialogSettings.cpp"
