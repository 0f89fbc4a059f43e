/*
 * Builds a dialog with two choices through GuidepostForm and turns the checked radio button into a
 * mode number, which OK stores as a preference on request.
 */
#include "lists/ToolTipsModeGuidepost.h"

#include "app/PrefStore.h"
#include "lists/GuidepostForm.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vq {

ToolTipsModeGuidepost::ToolTipsModeGuidepost(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ToolTipsModeGuidepost"));
    setWindowTitle(tr("Dialog"));
    resize(342, 189);
    GuidepostForm form(this, tr("Hromadné zobrazení tooltipů"));
    rbAllItems = form.addChoice(QStringLiteral("rbAllItems"), tr("U všech položek (včetně skrytých)"));
    rbSelectedItems = form.addChoice(QStringLiteral("rbSelectedItems"), tr("U vybraných položek (interaktivní)"));
    cbRemember = form.addRemember();
    form.addButtons();
    // One choice is checked from the start, so mode() begins at 1; it gives 2 whenever rbAllItems
    // is unchecked.
    rbAllItems->setChecked(true);
    QMetaObject::connectSlotsByName(this);
}

int ToolTipsModeGuidepost::mode() const
{
    return rbAllItems->isChecked() ? 1 : 2;
}

void ToolTipsModeGuidepost::on_butOK_clicked()
{
    // Without the tick the stored preference stays as it was.
    if (cbRemember->isChecked())
        setToolTipsMode(mode());
    accept();
}

} // namespace vq

#include "moc_ToolTipsModeGuidepost.cpp"
