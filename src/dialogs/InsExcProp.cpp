/*
 * Asks for a name and one of two ways to show a new exercise. The constructor builds the form; the
 * caller may then preselect the icon, runs the dialog and reads the answers from the getters. OK
 * and Cancel just end the dialog, as the widgets themselves hold the answers.
 */
#include "dialogs/InsExcProp.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>

namespace vq {

InsExcProp::InsExcProp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InsExcProp"));
    setWindowTitle(tr("Nové cvičení"));
    resize(395, 224);

    auto *form = new QFormLayout(this);
    // This spacer and its twin in row 3 share the spare height, so the questions stay in the
    // middle.
    form->setItem(0, QFormLayout::SpanningRole,
                  new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *label = new QLabel(tr("Název cvičení:"), this);
    label->setObjectName(QStringLiteral("label"));
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("name"));
    form->setWidget(1, QFormLayout::LabelRole, label);
    form->setWidget(1, QFormLayout::FieldRole, nameEdit);

    auto *label2 = new QLabel(tr("Zobrazit jako:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    showAsExc = new QRadioButton(tr("Cvičení"), this);
    showAsExc->setObjectName(QStringLiteral("showAsExc"));
    showAsSymb = new QRadioButton(tr("Ikonu"), this);
    showAsSymb->setObjectName(QStringLiteral("showAsSymb"));
    showAs = new QButtonGroup(this);
    showAs->setObjectName(QStringLiteral("showAs"));
    // Checking one button unchecks the other. At first neither is checked.
    showAs->setExclusive(true);
    showAs->addButton(showAsExc);
    showAs->addButton(showAsSymb);
    horizontalLayout->addWidget(showAsExc);
    horizontalLayout->addWidget(showAsSymb);
    form->setWidget(2, QFormLayout::LabelRole, label2);
    form->setLayout(2, QFormLayout::FieldRole, horizontalLayout);
    form->setItem(3, QFormLayout::SpanningRole,
                  new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    form->setWidget(4, QFormLayout::SpanningRole, buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

InsExcProp::~InsExcProp() = default;

// Through the exclusive group this also unchecks "Cvičení".
void InsExcProp::setShowAsSymb()
{
    showAsSymb->setChecked(true);
}

// False stands for "Cvičení" as well as for no choice at all.
bool InsExcProp::isShowAsSymb() const
{
    return showAsSymb->isChecked();
}

// The text as typed: it is not trimmed, and it may be empty, since OK is not tied to the field.
QString InsExcProp::name() const
{
    return nameEdit->text();
}

} // namespace vq

#include "moc_InsExcProp.cpp"
