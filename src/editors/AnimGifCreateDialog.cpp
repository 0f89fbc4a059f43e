#include "editors/AnimGifCreateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <climits>

namespace vq {

AnimGifCreateDialog::AnimGifCreateDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Animovaný GIF"));
    auto *form = new QFormLayout(this);
    repeat = new QComboBox;
    repeat->setObjectName(QStringLiteral("comboBoxRepeatMode"));
    repeat->addItems({tr("Bez opakování"), tr("Donekonečna"), tr("Zadat počet")});
    count = new QSpinBox;
    count->setObjectName(QStringLiteral("spinBoxRepetitions"));
    count->setRange(0, INT_MAX);
    count->setEnabled(false);
    connect(repeat, QOverload<int>::of(&QComboBox::currentIndexChanged), count,
            [this](int index) { count->setEnabled(index == 2); });
    auto *repeatRow = new QHBoxLayout;
    repeatRow->addWidget(repeat);
    repeatRow->addWidget(count);
    repeatRow->addWidget(new QLabel(tr("krát")));
    form->addRow(tr("Opakování:"), repeatRow);
    start = new QComboBox;
    start->setObjectName(QStringLiteral("comboBoxGifStart"));
    start->addItems({tr("Automaticky"), tr("Po kliknutí"), tr("V reakci na skript")});
    form->addRow(tr("Spustit:"), start);
    onClick = new QComboBox;
    onClick->setObjectName(QStringLiteral("comboBoxGifOnClick"));
    onClick->addItems({tr("Žádná akce"), tr("Play/Pause")});
    form->addRow(tr("Po kliknutí:"), onClick);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

AnimGifCreateDialog::~AnimGifCreateDialog() = default;

int AnimGifCreateDialog::repeatMode() const
{
    return repeat->currentIndex();
}

int AnimGifCreateDialog::repeatCount() const
{
    return count->value();
}

int AnimGifCreateDialog::startMode() const
{
    return start->currentIndex();
}

int AnimGifCreateDialog::clickPause() const
{
    return onClick->currentIndex();
}

} // namespace vq

#include "moc_AnimGifCreateDialog.cpp"
