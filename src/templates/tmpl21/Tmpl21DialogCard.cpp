/*
 * Lays out one row for a picture card: its number, the path of its picture, buttons to choose or
 * clear the path, and a box for the background.
 */
#include "templates/tmpl21/Tmpl21DialogCard.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vq {

Tmpl21DialogCard::Tmpl21DialogCard(const QString &label)
{
    numberLabel = new QLabel(label);
    imageEdit = new QLineEdit;
    addButton = new QPushButton(QStringLiteral("+"));
    addButton->setMaximumSize(26, 26);
    clearButton = new QPushButton;
    clearButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    clearButton->setMaximumSize(26, 26);
    backgroundBox = new QCheckBox(QStringLiteral("Vyplnit pozadí"));
    backgroundBox->setChecked(true);
    addWidget(numberLabel);
    addWidget(imageEdit);
    addWidget(addButton);
    addWidget(clearButton);
    addWidget(backgroundBox);
    connect(addButton, &QPushButton::clicked, this, &Tmpl21DialogCard::slot_clicked);
    connect(clearButton, &QPushButton::clicked, imageEdit, &QLineEdit::clear);
}

Tmpl21DialogCard::~Tmpl21DialogCard()
{
    // A layout does not own the widgets it arranges. Without these lines they would stay on the
    // form after the row is removed.
    delete numberLabel;
    delete imageEdit;
    delete addButton;
    delete clearButton;
    delete backgroundBox;
}

void Tmpl21DialogCard::slot_clicked()
{
    // Hands over its own line edit, so one receiver can serve many cards.
    emit clicked(imageEdit);
}

} // namespace vq

#include "moc_Tmpl21DialogCard.cpp"
