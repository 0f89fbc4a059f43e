#include "tools/Roulette.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

Roulette::Roulette(int fields, QWidget *parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Losování"));
    auto *layout = new QVBoxLayout(this);
    fieldsBox = new QSpinBox(this);
    fieldsBox->setRange(2, 100);
    fieldsBox->setValue(qBound(2, fields, 100));
    result = new QLabel(this);
    result->setAlignment(Qt::AlignCenter);
    QFont big = result->font();
    big.setPointSize(48);
    result->setFont(big);
    auto *button = new QPushButton(QStringLiteral("Losovat"), this);
    connect(button, &QPushButton::clicked, this, &Roulette::draw);
    layout->addWidget(fieldsBox);
    layout->addWidget(result);
    layout->addWidget(button);
}

int Roulette::fieldCount() const
{
    return fieldsBox->value();
}

void Roulette::draw()
{
    drawn = int(QRandomGenerator::global()->bounded(fieldCount())) + 1;
    result->setText(QString::number(drawn));
}

} // namespace vq

#include "moc_Roulette.cpp"
