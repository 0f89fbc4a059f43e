/*
 * Lets the user pick one of the given chapters or none, with the answer read from the combo box
 * after the dialog has run.
 */
#include "users/tests/QuestMoreChaps.h"

#include "app/ComboBoxHook.h"

#include "ui_QuestMoreChaps.h"

namespace vq {

QuestMoreChaps::QuestMoreChaps(const QStringList &chapters, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QuestMoreChaps)
{
    ui->setupUi(this);
    adjustComboBox(ui->comboBox);
    ui->comboBox->addItem(QString());
    for (const QString &chapter : chapters)
        ui->comboBox->addItem(chapter);
    ui->comboBox->setCurrentIndex(0);
    connect(ui->butOK, &QPushButton::clicked, this, &QDialog::accept);
    // Closing a visible QDialog rejects it, so the caller sees the same result as for Escape.
    connect(ui->butCancel, &QPushButton::clicked, this, &QWidget::close);
}

QuestMoreChaps::~QuestMoreChaps() = default;

QString QuestMoreChaps::chapter() const
{
    return ui->comboBox->currentText();
}

} // namespace vq

#include "moc_QuestMoreChaps.cpp"
