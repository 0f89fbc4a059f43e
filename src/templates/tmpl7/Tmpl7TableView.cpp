#include "templates/tmpl7/Tmpl7TableView.h"

#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"

#include <QMouseEvent>

namespace vq {

Tmpl7TableView::Tmpl7TableView(Tmpl7Dialog *host) : QTableView(host), dialogHost(host)
{
}

Tmpl7TableView::Tmpl7TableView(Tmpl7WizardPageImages *host) : QTableView(host), wizardPageHost(host)
{
}

Tmpl7TableView::~Tmpl7TableView() = default;

void Tmpl7TableView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (dialogHost)
        dialogHost->tablePressed(event);
    if (wizardPageHost)
        wizardPageHost->tablePressed(event);
}

void Tmpl7TableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    const int column = at.isValid() ? at.column() : -1;
    const int row = at.isValid() ? at.row() : -1;
    if (row == -1 || (column != 0 && column != 1))
        return;
    if (dialogHost)
        dialogHost->slot_actionEnterCard();
    if (wizardPageHost)
        wizardPageHost->slot_actionEnterCard();
}

} // namespace vq
