/*
 * Asks for a rotation centre as two numbers and offers the clicked position as a replacement. The
 * constructor builds the widgets, connects the slots by object name and fills the edits. From then
 * on each text change updates a validity flag, and the flags with the check box decide whether OK
 * is enabled. The caller reads the widgets after acceptance, while the dialog still exists.
 */
#include "templates/tmpl10/Tmpl10ImgOpts.h"

#include "app/FloatKeyboard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <cmath>

namespace vq {

namespace {

QString tmpl10ImgOptsNumberText(double value)
{
    return QVariant(value).toString();
}

bool tmpl10ImgOptsIsNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

// The object names are part of the wiring: a slot such as on_butOK_clicked finds its widget by the
// name "butOK".
void Tmpl10ImgOpts::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl10ImgOpts"));
    dialog->resize(213, 156);
    dialog->setWindowTitle(Tmpl10ImgOpts::tr("Nastavení rotace"));
    auto *verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    checkBox = new QCheckBox(Tmpl10ImgOpts::tr("Umožnit rotaci kolem tohoto středu:"), dialog);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setChecked(true);
    verticalLayout->addWidget(checkBox);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(Tmpl10ImgOpts::tr("   Souřadnice X:"), dialog);
    label->setObjectName(QStringLiteral("label"));
    rot_dx = new QLineEdit(dialog);
    rot_dx->setObjectName(QStringLiteral("rot_dx"));
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(rot_dx);
    verticalLayout->addLayout(horizontalLayout);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label_2 = new QLabel(Tmpl10ImgOpts::tr("   Souřadnice Y:"), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    rot_dy = new QLineEdit(dialog);
    rot_dy->setObjectName(QStringLiteral("rot_dy"));
    horizontalLayout_2->addWidget(label_2);
    horizontalLayout_2->addWidget(rot_dy);
    verticalLayout->addLayout(horizontalLayout_2);

    butSet = new QPushButton(dialog);
    butSet->setObjectName(QStringLiteral("butSet"));
    verticalLayout->addWidget(butSet);

    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butCancel = new QPushButton(Tmpl10ImgOpts::tr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(Tmpl10ImgOpts::tr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout_3->addWidget(keybButton);
    horizontalLayout_3->addWidget(butCancel);
    horizontalLayout_3->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout_3);
}

Tmpl10ImgOpts::Tmpl10ImgOpts(QWidget *parent, double centreX, double centreY, double clickX, double clickY)
    : QDialog(parent), help(QStringLiteral("pages/instmpl10cfg.html#img"))
{
    ui = new Ui;
    ui->setupUi(this);
    // Must follow setupUi, since it looks for existing children by name. The setText calls below
    // therefore already run the textChanged slots.
    QMetaObject::connectSlotsByName(this);
    // Without a main window there is no floating keyboard to offer.
    floatkeyboard::setupButton(ui->keybButton, false);

    ui->rot_dx->setText(tmpl10ImgOptsNumberText(centreX));
    ui->rot_dy->setText(tmpl10ImgOptsNumberText(centreY));
    dxValid = true;
    dyValid = true;

    // Equal positions leave nothing to change to, so the button is hidden. This is the case for a
    // picture that was not rotatable.
    if (std::fabs(centreX - clickX) <= 1e-12 && std::fabs(centreY - clickY) <= 1e-12) {
        ui->butSet->hide();
        ui->butOK->setFocus();
    } else {
        // The button's label is rounded to six digits, but a click takes these unrounded values.
        proposedX = clickX;
        proposedY = clickY;
        ui->butSet->setText(tr("Změnit na %1, %2")
                                .arg(QString::number(clickX, 'g', 6), QString::number(clickY, 'g', 6)));
        ui->butSet->setFocus();
    }
}

Tmpl10ImgOpts::~Tmpl10ImgOpts()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

QPointF Tmpl10ImgOpts::rotationCentre() const
{
    // A text that is no number reads as 0 (toDouble's failure value).
    return QPointF(ui->rot_dx->text().toDouble(), ui->rot_dy->text().toDouble());
}

bool Tmpl10ImgOpts::event(QEvent *event)
{
    // The help object sees each event first, and QDialog still handles it afterwards.
    help.helpEvent(event);
    return QDialog::event(event);
}

// The numbers count only while rotation is wanted; with the box unchecked, OK works whatever the
// edits hold.
void Tmpl10ImgOpts::updateOk()
{
    ui->butOK->setEnabled(!ui->checkBox->isChecked() || (dxValid && dyValid));
}

void Tmpl10ImgOpts::on_checkBox_stateChanged(int state)
{
    const bool on = state == Qt::Checked;
    ui->rot_dx->setEnabled(on);
    ui->rot_dy->setEnabled(on);
    ui->butOK->setEnabled(!on || (dxValid && dyValid));
}

void Tmpl10ImgOpts::on_rot_dx_textChanged(const QString &text)
{
    dxValid = tmpl10ImgOptsIsNumber(text);
    updateOk();
}

void Tmpl10ImgOpts::on_rot_dy_textChanged(const QString &text)
{
    dyValid = tmpl10ImgOptsIsNumber(text);
    updateOk();
}

// Setting the texts runs the textChanged slots, so a mistyped number is replaced and OK is enabled
// again.
void Tmpl10ImgOpts::on_butSet_clicked()
{
    ui->rot_dx->setText(tmpl10ImgOptsNumberText(proposedX));
    ui->rot_dy->setText(tmpl10ImgOptsNumberText(proposedY));
}

void Tmpl10ImgOpts::on_butOK_clicked()
{
    accept();
}

void Tmpl10ImgOpts::on_butCancel_clicked()
{
    // Closing a visible QDialog rejects it, so the caller leaves the picture as it was.
    close();
}

} // namespace vq

#include "moc_Tmpl10ImgOpts.cpp"
