/*
 * Collects the group, start and duration of a test to assign and hands them out as an id and as
 * texts. The caller fills the groups with addGroup and reads the getters once the dialog is
 * accepted. The start counts as unchanged while it equals the moment remembered in the
 * constructor.
 */
#include "users/AssignTest.h"

#include "app/AppWindow.h"
#include "app/ComboBoxHook.h"
#include "app/FloatKeyboard.h"

#include "ui_AssignTest.h"

namespace vq {

AssignTest::AssignTest(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AssignTest)
{
    ui->setupUi(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
    adjustComboBox(ui->comboBoxGroup);
    // Whole seconds: the field shows no more, so an untouched start compares
    // equal to it.
    opened = QDateTime::currentDateTime();
    opened.setTime(QTime(opened.time().hour(), opened.time().minute(), opened.time().second()));
    ui->validFrom->setDateTime(opened);
    // Applies the limits to the form's initial hours, for which no change signal has reached the
    // slot.
    on_durationHours_valueChanged(ui->durationHours->value());
}

AssignTest::~AssignTest() = default;

void AssignTest::addGroup(int id, const QString &name)
{
    ui->comboBoxGroup->addItem(QIcon(), QString::number(id) + QStringLiteral(" - ") + name, id);
}

int AssignTest::groupId() const
{
    // Gives 0 when no group is selected, because an empty variant converts to 0.
    return ui->comboBoxGroup->currentData().toInt();
}

QString AssignTest::validFromText() const
{
    const QDateTime chosen = ui->validFrom->dateTime();
    if (chosen == opened)
        return QString();
    return chosen.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString AssignTest::durationText() const
{
    return twoDigits(ui->durationHours->value()) + QLatin1Char(':') + twoDigits(ui->durationMinutes->value())
        + QLatin1Char(':') + twoDigits(ui->durationSeconds->value());
}

QString AssignTest::twoDigits(int number)
{
    return number > 9 ? QString::number(number) : QStringLiteral("0") + QString::number(number);
}

void AssignTest::on_durationHours_valueChanged(int hours)
{
    // Two hours is the longest test.
    const int limit = hours > 1 ? 0 : 59;
    // With 1 hour the limit is 59, with 2 it is 0; lowering the maximum also pulls down a value
    // already entered, so 1:30:00 becomes 2:00:00.
    ui->durationMinutes->setMaximum(limit);
    ui->durationSeconds->setMaximum(limit);
}

void AssignTest::on_butCancel_clicked()
{
    reject();
}

void AssignTest::on_butAssign_clicked()
{
    accept();
}

} // namespace vq

#include "moc_AssignTest.cpp"
