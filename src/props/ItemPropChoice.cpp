// The single-choice group of the item property dialog: the pictures to
// choose from, the right one, how the choices unroll, the colour marking
// and the scripts run for a right and a wrong answer.

#include "props/ItemProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPoint>
#include <QSpinBox>
#include <QStringList>

#include <climits>

namespace vq {

void ItemProp::buildChoiceRows()
{
    if (sciiGroup)
        return;
    sciiLabel = new QLabel(tr("Obrázky:"));
    sciiGroup = new QWidget;
    auto *lines = new QGridLayout(sciiGroup);
    lines->setContentsMargins(0, 0, 0, 0);
    listWidgetSCIIImages = new QListWidget;
    listWidgetSCIIImages->setObjectName(QStringLiteral("listWidgetSCIIImages"));
    lines->addWidget(listWidgetSCIIImages, 0, 0, 1, 2);
    comboBoxSCIIRight = new QComboBox;
    comboBoxSCIIRight->setObjectName(QStringLiteral("comboBoxSCIIRight"));
    lines->addWidget(new QLabel(tr("Správná odpověď:")), 1, 0);
    lines->addWidget(comboBoxSCIIRight, 1, 1);
    comboBoxSCIIRollout = new QComboBox;
    comboBoxSCIIRollout->setObjectName(QStringLiteral("comboBoxSCIIRollout"));
    comboBoxSCIIRollout->addItems({tr("Vpravo"), tr("Vlevo"), tr("Na pozici"), tr("Nahoru"), tr("Dolů")});
    auto spin = [](const char *name) {
        auto *box = new QSpinBox;
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(INT_MIN, INT_MAX);
        return box;
    };
    spinBoxSCIIRolloutX = spin("spinBoxSCIIRolloutX");
    spinBoxSCIIRolloutY = spin("spinBoxSCIIRolloutY");
    auto *rolloutRow = new QHBoxLayout;
    rolloutRow->addWidget(comboBoxSCIIRollout);
    rolloutRow->addWidget(spinBoxSCIIRolloutX);
    rolloutRow->addWidget(spinBoxSCIIRolloutY);
    lines->addWidget(new QLabel(tr("Rozbalit:")), 2, 0);
    lines->addLayout(rolloutRow, 2, 1);
    checkBoxSCIIMark = new QCheckBox(tr("Označit odpovědi barvou"));
    checkBoxSCIIMark->setObjectName(QStringLiteral("checkBoxSCIIMark"));
    lines->addWidget(checkBoxSCIIMark, 3, 0, 1, 2);
    spinBoxSCIIScriptOK = spin("spinBoxSCIIScriptOK");
    spinBoxSCIIScriptWRONG = spin("spinBoxSCIIScriptWRONG");
    auto *scriptRow = new QHBoxLayout;
    scriptRow->addWidget(new QLabel(tr("Správně:")));
    scriptRow->addWidget(spinBoxSCIIScriptOK);
    scriptRow->addWidget(new QLabel(tr("Chybně:")));
    scriptRow->addWidget(spinBoxSCIIScriptWRONG);
    lines->addWidget(new QLabel(tr("ID skriptů:")), 4, 0);
    lines->addLayout(scriptRow, 4, 1);
    row(20, sciiLabel, sciiGroup);
}

void ItemProp::setSCIIVisible(bool visible)
{
    if (!visible && !sciiGroup)
        return;
    buildChoiceRows();
    sciiLabel->setVisible(visible);
    sciiGroup->setVisible(visible);
}

void ItemProp::setSCIIImages(const QStringList &pictures)
{
    buildChoiceRows();
    listWidgetSCIIImages->clear();
    listWidgetSCIIImages->addItems(pictures);
    const int right = comboBoxSCIIRight->currentIndex();
    comboBoxSCIIRight->clear();
    for (int i = 0; i < pictures.size(); ++i)
        comboBoxSCIIRight->addItem(QString::number(i + 1));
    comboBoxSCIIRight->setCurrentIndex(qBound(0, right, pictures.size() - 1));
}

QStringList ItemProp::sciiImages() const
{
    QStringList pictures;
    for (int i = 0; listWidgetSCIIImages && i < listWidgetSCIIImages->count(); ++i)
        pictures.append(listWidgetSCIIImages->item(i)->text());
    return pictures;
}

void ItemProp::setSCIIRight(int index)
{
    buildChoiceRows();
    comboBoxSCIIRight->setCurrentIndex(index);
}

int ItemProp::sciiRight() const
{
    return comboBoxSCIIRight ? qMax(0, comboBoxSCIIRight->currentIndex()) : 0;
}

void ItemProp::setSCIIRollout(int index, const QPoint &position)
{
    buildChoiceRows();
    comboBoxSCIIRollout->setCurrentIndex(index);
    spinBoxSCIIRolloutX->setValue(position.x());
    spinBoxSCIIRolloutY->setValue(position.y());
}

int ItemProp::sciiRollout(QPoint *position) const
{
    if (!comboBoxSCIIRollout)
        return 0;
    if (position)
        *position = QPoint(spinBoxSCIIRolloutX->value(), spinBoxSCIIRolloutY->value());
    return comboBoxSCIIRollout->currentIndex();
}

void ItemProp::setSCIIMark(bool on)
{
    buildChoiceRows();
    checkBoxSCIIMark->setChecked(on);
}

bool ItemProp::sciiMark() const
{
    return checkBoxSCIIMark && checkBoxSCIIMark->isChecked();
}

void ItemProp::setSCIIColours(const QColor &right, const QColor &wrong)
{
    sciiRightCol = right;
    sciiWrongCol = wrong;
}

void ItemProp::setSCIIScripts(int ok, int wrong)
{
    buildChoiceRows();
    spinBoxSCIIScriptOK->setValue(ok);
    spinBoxSCIIScriptWRONG->setValue(wrong);
}

void ItemProp::sciiScripts(int *ok, int *wrong) const
{
    *ok = spinBoxSCIIScriptOK ? spinBoxSCIIScriptOK->value() : 0;
    *wrong = spinBoxSCIIScriptWRONG ? spinBoxSCIIScriptWRONG->value() : 0;
}

} // namespace vq
