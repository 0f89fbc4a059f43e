#include "templates/tmpl8/Tmpl8WizardPageOptional.h"

#include "templates/frame/WizardPageParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSpinBox>

namespace vq {

namespace {

QComboBox *tmpl8OptionalCombo(QFormLayout *form, const QString &label, const QString &name,
                              const QStringList &entries)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(entries);
    auto *row = new QHBoxLayout;
    row->addWidget(combo);
    row->addStretch(1);
    form->addRow(label, row);
    return combo;
}

} // namespace

Tmpl8WizardPageOptional::Tmpl8WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Nastavte pozadí cvičení a vlastnosti položek."),
                         QPixmap(QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_4.png")),
                         parent)
{
    sbBgTransparency = new QSpinBox;
    sbBgTransparency->setObjectName(QStringLiteral("sbBgTransparency"));
    sbBgTransparency->setRange(0, 99);
    sbBgTransparency->setFixedWidth(52);
    auto *row = new QHBoxLayout;
    row->addWidget(sbBgTransparency);
    row->addStretch(1);
    form()->addRow(tr("Průhlednost barvy pozadí:"), row);
    cbType = tmpl8OptionalCombo(form(), tr("Režim:"), QStringLiteral("cbType"),
                                {tr("Pohlcování"), tr("Ponechání"), tr("Ponechání2")});
    cbShow = tmpl8OptionalCombo(form(), tr("Aktivní plocha:"), QStringLiteral("cbShow"), {tr("Zobrazit"), tr("Skrýt")});
    cbMode = tmpl8OptionalCombo(form(), tr("Výběr:"), QStringLiteral("cbMode"),
                                {tr("Drag&Drop"), tr("Click&Click")});
}

} // namespace vq

#include "moc_Tmpl8WizardPageOptional.cpp"
