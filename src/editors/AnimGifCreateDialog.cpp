/*
 * Lays out a small form with rows for repetition, start and click, and returns the choices as
 * combo box indexes and a spin box number. The order in which the entries are added therefore
 * fixes the meaning of the returned values. The spin box follows the repeat combo box through a
 * slot that is connected by name at the end of the constructor.
 */
#include "editors/AnimGifCreateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace vq {

AnimGifCreateDialog::AnimGifCreateDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AnimGifCreateDialog"));
    setWindowTitle(tr("Nastavení Gifu"));
    resize(400, 174);

    auto *gridWidget = new QWidget(this);
    gridWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    gridWidget->setGeometry(10, 10, 381, 101);
    auto *grid = new QGridLayout(gridWidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);

    auto *label = new QLabel(tr("Opakování:"), gridWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(90);
    grid->addWidget(label, 0, 0);
    auto *row0 = new QHBoxLayout;
    row0->setObjectName(QStringLiteral("horizontalLayout"));
    cbRepeat = new QComboBox(gridWidget);
    cbRepeat->setObjectName(QStringLiteral("cbRepeat"));
    cbRepeat->addItems({tr("Bez opakování"), tr("Donekonečna"), tr("Zadat počet")});
    row0->addWidget(cbRepeat);
    // Keeps the QSpinBox default range, 0 to 99.
    spinBoxRepeat = new QSpinBox(gridWidget);
    spinBoxRepeat->setObjectName(QStringLiteral("spinBoxRepeat"));
    // Set by hand to match entry 0: the slot that does this later is not connected yet when the
    // entries are added.
    spinBoxRepeat->setEnabled(false);
    row0->addWidget(spinBoxRepeat);
    auto *label2 = new QLabel(tr("krát"), gridWidget);
    label2->setObjectName(QStringLiteral("label_2"));
    row0->addWidget(label2);
    grid->addLayout(row0, 0, 1);

    auto *label3 = new QLabel(tr("Spustit:"), gridWidget);
    label3->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(label3, 1, 0);
    cbPlay = new QComboBox(gridWidget);
    cbPlay->setObjectName(QStringLiteral("cbPlay"));
    cbPlay->addItems({tr("Automaticky"), tr("Po kliknutí"), tr("V reakci na skript")});
    grid->addWidget(cbPlay, 1, 1);

    auto *label4 = new QLabel(tr("Po kliknutí:"), gridWidget);
    label4->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(label4, 2, 0);
    cbClick = new QComboBox(gridWidget);
    cbClick->setObjectName(QStringLiteral("cbClick"));
    cbClick->addItems({tr("Žádná akce"), tr("Play/Pause")});
    grid->addWidget(cbClick, 2, 1);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setGeometry(50, 130, 341, 32);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Finds children by object name, so it must run after they are created and named. Renaming
    // cbRepeat, or the slot, would silently cut the link to on_cbRepeat_currentIndexChanged.
    QMetaObject::connectSlotsByName(this);
}

AnimGifCreateDialog::~AnimGifCreateDialog() = default;

void AnimGifCreateDialog::on_cbRepeat_currentIndexChanged(int index)
{
    // Index 2 is the entry that asks for a count. Going from 2 with a count of 5 to index 1
    // disables the box but leaves the 5 in it; going to index 0 resets it to 0.
    spinBoxRepeat->setEnabled(index == 2);
    if (index == 0)
        spinBoxRepeat->setValue(0);
}

int AnimGifCreateDialog::repeatMode() const
{
    return cbRepeat->currentIndex();
}

// Meaningful together with repeatMode() 2; in mode 1 it can still hold a number entered earlier.
int AnimGifCreateDialog::repeatCount() const
{
    return spinBoxRepeat->value();
}

int AnimGifCreateDialog::startMode() const
{
    return cbPlay->currentIndex();
}

int AnimGifCreateDialog::clickMode() const
{
    return cbClick->currentIndex();
}

} // namespace vq

#include "moc_AnimGifCreateDialog.cpp"
