/*
 * Builds the dialog, hides the radio buttons of kinds that are not allowed and checks one that is.
 * The buttons must exist before the preselection, which the constructor ensures by its order of
 * calls. The caller reads the choice through kind() afterwards.
 */
#include "imagemap/ImageMapDialogRegionTypeDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

ImageMapDialogRegionTypeDialog::ImageMapDialogRegionTypeDialog(int allowedKinds, int kind, QWidget *parent)
    : QDialog(parent)
{
    buildInterface();
    preselect(allowedKinds, kind);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
}

void ImageMapDialogRegionTypeDialog::buildInterface()
{
    setObjectName(QStringLiteral("ImageMapDialogRegionTypeDialog"));
    resize(182, 118);
    setWindowTitle(tr("Typ oblasti"));
    auto *layout = new QVBoxLayout(this);
    rbPage = new QRadioButton(tr("Stránka"), this);
    rbPage->setObjectName(QStringLiteral("rbPage"));
    rbExc = new QRadioButton(tr("Cvičení"), this);
    rbExc->setObjectName(QStringLiteral("rbExc"));
    rbBox = new QRadioButton(tr("Políčko"), this);
    rbBox->setObjectName(QStringLiteral("rbBox"));
    layout->addWidget(rbPage);
    layout->addWidget(rbExc);
    layout->addWidget(rbBox);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    butCancel = new QPushButton(tr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    row->addWidget(butOK);
    row->addWidget(butCancel);
    layout->addLayout(row);
}

void ImageMapDialogRegionTypeDialog::preselect(int allowedKinds, int kind)
{
    const int all = 2 | 4 | 8;
    // Kind k has the mask bit 1 << k. A mask without any of the three bits allows all kinds: 0 or
    // 1 becomes 14, while 5 becomes 4.
    const int mask = (allowedKinds & all) ? (allowedKinds & all) : all;
    const bool pages = mask & 2;
    const bool exercises = mask & 4;
    const bool boxes = mask & 8;
    if (kind < 1 || kind > 3)
        kind = 3;
    // The missing kinds are handled from 3 downwards, so a replacement can be replaced again: mask
    // 2 with kind 3 first becomes 2 and then ends at the page button.
    if (!boxes) {
        rbBox->hide();
        if (kind == 3)
            kind = 2;
    }
    if (!exercises) {
        rbExc->hide();
        if (kind == 2) {
            // For a missing exercise the box comes first and the page is taken only when boxes are
            // missing, too.
            if (boxes) {
                if (pages) {
                    rbBox->setChecked(true);
                    return;
                }
                kind = 3;
            } else {
                if (pages) {
                    rbPage->setChecked(true);
                    return;
                }
                kind = 1;
            }
        }
    }
    // At this point kind is an allowed one, so the button checked is a visible one.
    if (pages) {
        (kind == 1 ? rbPage : kind == 2 ? rbExc : rbBox)->setChecked(true);
        return;
    }
    rbPage->hide();
    // A missing page falls back to the box if allowed, else to the exercise: mask 12 gives the
    // box, mask 4 the exercise.
    if (kind == 1)
        (boxes ? rbBox : rbExc)->setChecked(true);
    else
        (kind == 2 ? rbExc : rbBox)->setChecked(true);
}

int ImageMapDialogRegionTypeDialog::kind() const
{
    if (rbPage->isChecked())
        return 1;
    if (rbExc->isChecked())
        return 2;
    // The answer box is the remaining case, so rbBox itself is not asked.
    return 3;
}

} // namespace vq

#include "moc_ImageMapDialogRegionTypeDialog.cpp"
