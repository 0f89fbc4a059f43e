/*
 * Builds the path dialog in code, fills it from the given speed and end role, and keeps the
 * choices for the caller. setupUi must come first, since the slot connections and the preselection
 * need the named widgets. OK copies the controls into speed and isEnd before it accepts;
 * cancelling leaves both at 0, so they mean something only after an accepted run.
 */
#include "templates/tmpl10/Tmpl10PathOpts.h"

#include "templates/tmpl10/Tmpl10Path.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vq {

void Tmpl10PathOpts::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl10PathOpts"));
    dialog->resize(244, 173);
    dialog->setWindowTitle(Tmpl10PathOpts::tr("Vlastnosti cesty"));

    layoutWidget1 = new QWidget(dialog);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    layoutWidget1->setGeometry(20, 30, 219, 78);
    formLayout = new QFormLayout(layoutWidget1);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(Tmpl10PathOpts::tr("Rychlost pohybu:"), layoutWidget1);
    label->setObjectName(QStringLiteral("label"));
    comboBoxSpeed = new QComboBox(layoutWidget1);
    comboBoxSpeed->setObjectName(QStringLiteral("comboBoxSpeed"));
    // The items in this order; their data is the speed they name.
    comboBoxSpeed->addItem(Tmpl10PathOpts::tr("Rychlá"), int(Tmpl10SpeedFast));
    comboBoxSpeed->addItem(Tmpl10PathOpts::tr("Normální"), int(Tmpl10SpeedNormal));
    comboBoxSpeed->addItem(Tmpl10PathOpts::tr("Pomalá"), int(Tmpl10SpeedSlow));
    formLayout->addRow(label, comboBoxSpeed);
    rbStart = new QRadioButton(Tmpl10PathOpts::tr("Bod je začátkem cesty"), layoutWidget1);
    rbStart->setObjectName(QStringLiteral("rbStart"));
    // Both radio buttons start disabled; the constructor enables them for a point at an end of the
    // path.
    rbStart->setEnabled(false);
    formLayout->addRow(rbStart);
    rbEnd = new QRadioButton(Tmpl10PathOpts::tr("Bod je koncem cesty"), layoutWidget1);
    rbEnd->setObjectName(QStringLiteral("rbEnd"));
    rbEnd->setEnabled(false);
    formLayout->addRow(rbEnd);

    layoutWidget = new QWidget(dialog);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(110, 130, 120, 28);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    butCancel = new QPushButton(Tmpl10PathOpts::tr("Zrušit"), layoutWidget);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(Tmpl10PathOpts::tr("OK"), layoutWidget);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butCancel);
    horizontalLayout->addWidget(butOK);
}

Tmpl10PathOpts::Tmpl10PathOpts(int speed, int endRole, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl10cfg.html#path"))
{
    ui = new Ui;
    ui->setupUi(this);
    // Joins signals to slots by name: clicked of the object butOK goes to on_butOK_clicked, so
    // renaming an object or a slot breaks the link without a build error.
    QMetaObject::connectSlotsByName(this);

    // A speed that no item carries gives -1 here and falls back to the normal speed.
    const int index = ui->comboBoxSpeed->findData(speed);
    ui->comboBoxSpeed->setCurrentIndex(index >= 0 ? index : ui->comboBoxSpeed->findData(int(Tmpl10SpeedNormal)));

    // With another role, such as -1, neither button is checked, and on_butOK_clicked then sets
    // isEnd to 1.
    if (endRole == 0 || endRole == 1) {
        ui->rbStart->setEnabled(true);
        ui->rbEnd->setEnabled(true);
        (endRole == 0 ? ui->rbStart : ui->rbEnd)->setChecked(true);
    }
}

Tmpl10PathOpts::~Tmpl10PathOpts()
{
    // Frees just the struct of pointers; the widgets belong to the dialog through their parents.
    delete ui;
}

bool Tmpl10PathOpts::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl10PathOpts::on_butOK_clicked()
{
    speed = ui->comboBoxSpeed->currentData().toInt();
    isEnd = ui->rbStart->isChecked() ? 0 : 1;
    accept();
}

void Tmpl10PathOpts::on_butCancel_clicked()
{
    // Closing a visible QDialog rejects it, so the caller sees no acceptance.
    close();
}

} // namespace vq

#include "moc_Tmpl10PathOpts.cpp"
