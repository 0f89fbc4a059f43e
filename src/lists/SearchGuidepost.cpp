/*
 * Offers two search scopes, with the printed text preselected, and leaves the answer in choice()
 * for the caller to read after acceptance. Only OK with the box ticked stores it; cancelling
 * stores nothing.
 */
#include "lists/SearchGuidepost.h"

#include "app/UserPref.h"
#include "lists/GuidepostForm.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vq {

SearchGuidepost::SearchGuidepost(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchGuidepost"));
    setWindowTitle(tr("Prohledat"));
    resize(250, 190);
    GuidepostForm form(this, tr("Prohledat"));
    rbSearchLetterCoords = form.addChoice(QStringLiteral("rbSearchLetterCoords"), tr("Jen tištěnou verzi"));
    rbShowMediaList = form.addChoice(QStringLiteral("rbShowMediaList"), tr("Všechny objekty"));
    cbRemember = form.addRemember();
    form.addButtons();
    rbSearchLetterCoords->setChecked(true);
    // Connects the slots by object name, so it has to follow the building of the form.
    QMetaObject::connectSlotsByName(this);
}

int SearchGuidepost::choice() const
{
    return rbSearchLetterCoords->isChecked() ? 0 : 1;
}

void SearchGuidepost::on_butOK_clicked()
{
    if (cbRemember->isChecked())
        saveSearchChoice(true, choice());
    accept();
}

void SearchGuidepost::on_butCancel_clicked()
{
    reject();
}

bool SearchGuidepost::event(QEvent *event)
{
    // An event the help context has handled does not reach the dialog.
    if (help.helpEvent(event))
        return true;
    return QDialog::event(event);
}

} // namespace vq

#include "moc_SearchGuidepost.cpp"
