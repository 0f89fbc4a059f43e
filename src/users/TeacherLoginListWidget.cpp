#include "users/TeacherLoginListWidget.h"

#include "props/QsKineticScroller.h"
#include "users/TeacherLogin.h"
#include "util/FontFunctions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace vq {

TeacherLoginListWidget::TeacherLoginListWidget(TeacherLogin *owner)
    : QListWidget(owner)
    , owner(owner)
{
    setObjectName(QStringLiteral("listWidget"));
    setIconSize(QSize(64, 64));
    QFont shown = font();
    fixFontFamily(shown);
    setFont(shown);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller = new QsKineticScroller(Qt::Vertical, this);
    scroller->attachTo(this);
}

TeacherLoginListWidget::~TeacherLoginListWidget()
{
    delete menu;
}

void TeacherLoginListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QListWidgetItem *entry = itemAt(event->pos());
    const QString code = entry ? entry->data(Qt::UserRole).toString() : QString();
    if (!isRemovableCode(code))
        return;
    menuCode = code;
    if (!menu) {
        menu = new QMenu;
        delAction = menu->addAction(tr("Odstranit účet"));
        delAction->setToolTip(tr("Odstraní uživatele ze seznamu.\nKdyž se uživatel znovu přihlásí,\nv seznamu se zase "
                                 "objeví."));
        connect(delAction, &QAction::triggered, this, &TeacherLoginListWidget::slot_del, Qt::QueuedConnection);
    }
    menu->exec(event->globalPos());
}

void TeacherLoginListWidget::slot_del()
{
    if (owner)
        owner->removeEntry(menuCode);
}

} // namespace vq

#include "moc_TeacherLoginListWidget.cpp"
