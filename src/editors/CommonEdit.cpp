/*
 * Applies the remembered geometry on showing and stores it on closing or destruction, whichever
 * comes first; the flag set by showEvent makes the second attempt do nothing.
 */
#include "editors/CommonEdit.h"

#include "app/PrefStore.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace vq {

CommonEdit::CommonEdit(QWidget *parent)
    : QDialog(parent)
{
}

CommonEdit::~CommonEdit()
{
    storeGeometry();
}

void CommonEdit::showEvent(QShowEvent *event)
{
    shownSinceStored = true;
    const QRect &remembered = prefs.textEditGeom;
    // An empty rectangle is not valid; the dialog then keeps its own geometry.
    if (remembered.isValid()) {
        resize(remembered.size());
        move(remembered.topLeft());
    }
    QDialog::showEvent(event);
}

void CommonEdit::closeEvent(QCloseEvent *event)
{
    storeGeometry();
    QDialog::closeEvent(event);
}

void CommonEdit::storeGeometry()
{
    if (!shownSinceStored)
        return;
    shownSinceStored = false;
    setTextEditGeom(QRect(pos(), size()));
}

} // namespace vq

#include "moc_CommonEdit.cpp"
