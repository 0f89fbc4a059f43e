// The animated-picture group of the item property dialog: how often the
// GIF plays, how it starts and what a click does.

#include "props/ItemProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <climits>

namespace vq {

void ItemProp::buildGifRows()
{
    if (gifGroup)
        return;
    gifRepeatLabel = new QLabel(tr("Opakování:"));
    gifGroup = new QWidget;
    auto *lines = new QGridLayout(gifGroup);
    lines->setContentsMargins(0, 0, 0, 0);
    comboBoxRepeatMode = new QComboBox;
    comboBoxRepeatMode->setObjectName(QStringLiteral("comboBoxRepeatMode"));
    comboBoxRepeatMode->addItems({tr("Bez opakování"), tr("Donekonečna"), tr("Zadat počet")});
    spinBoxRepetitions = new QSpinBox;
    spinBoxRepetitions->setObjectName(QStringLiteral("spinBoxRepetitions"));
    spinBoxRepetitions->setRange(0, INT_MAX);
    auto *repeatRow = new QHBoxLayout;
    repeatRow->addWidget(comboBoxRepeatMode);
    repeatRow->addWidget(spinBoxRepetitions);
    repeatRow->addWidget(new QLabel(tr("krát")));
    lines->addLayout(repeatRow, 0, 0, 1, 2);
    comboBoxGifStart = new QComboBox;
    comboBoxGifStart->setObjectName(QStringLiteral("comboBoxGifStart"));
    comboBoxGifStart->addItems({tr("Automaticky"), tr("Po kliknutí"), tr("V reakci na skript")});
    lines->addWidget(new QLabel(tr("Spustit:")), 1, 0);
    lines->addWidget(comboBoxGifStart, 1, 1);
    comboBoxGifOnClick = new QComboBox;
    comboBoxGifOnClick->setObjectName(QStringLiteral("comboBoxGifOnClick"));
    comboBoxGifOnClick->addItems({tr("Žádná akce"), tr("Play/Pause")});
    lines->addWidget(new QLabel(tr("Po kliknutí:")), 2, 0);
    lines->addWidget(comboBoxGifOnClick, 2, 1);
    // The count only means something for "Zadat počet".
    connect(comboBoxRepeatMode, QOverload<int>::of(&QComboBox::currentIndexChanged), spinBoxRepetitions,
            [this](int index) { spinBoxRepetitions->setEnabled(index == 2); });
    spinBoxRepetitions->setEnabled(false);
    row(18, gifRepeatLabel, gifGroup);
}

void ItemProp::setGifVisible(bool visible)
{
    if (!visible && !gifGroup)
        return;
    buildGifRows();
    gifRepeatLabel->setVisible(visible);
    gifGroup->setVisible(visible);
}

void ItemProp::setGifSettings(int repeatMode, int repeatCount, int startMode, int clickPause)
{
    buildGifRows();
    comboBoxRepeatMode->setCurrentIndex(qBound(0, repeatMode, 2));
    spinBoxRepetitions->setValue(qMax(0, repeatCount));
    comboBoxGifStart->setCurrentIndex(qBound(0, startMode, 2));
    comboBoxGifOnClick->setCurrentIndex(qBound(0, clickPause, 1));
}

void ItemProp::gifSettings(int *repeatMode, int *repeatCount, int *startMode, int *clickPause) const
{
    *repeatMode = comboBoxRepeatMode ? comboBoxRepeatMode->currentIndex() : 0;
    *repeatCount = spinBoxRepetitions ? spinBoxRepetitions->value() : 0;
    *startMode = comboBoxGifStart ? comboBoxGifStart->currentIndex() : 0;
    *clickPause = comboBoxGifOnClick ? comboBoxGifOnClick->currentIndex() : 0;
}

} // namespace vq
