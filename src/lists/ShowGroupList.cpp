// The group manager: the item groups of the open title.
#include "lists/ShowGroupList.h"

#include "titledb/VarnelFile.h"

#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QVariant>

namespace vq {

ShowGroupList::ShowGroupList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowGroupList"));
    setWindowTitle(tr("Správce skupin"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("groupList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    refreshData();
}

void ShowGroupList::refreshData()
{
    ++refreshes;
    groupList.clear();
    list->clear();
    if (!openTitle || !openTitle->hasConnection())
        return;
    const QSqlDatabase db = VarnelFile::connectionFor(nullptr);
    if (!db.isValid() || !db.isOpen())
        return;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select id, name from item_groups order by id;")))
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString name = query.value(1).toString();
        groupList.append(qMakePair(id, name));
        list->addItem(name.isEmpty() ? QString::number(id)
                                     : QStringLiteral("%1 (%2)").arg(name).arg(id));
    }
}

} // namespace vq

#include "moc_ShowGroupList.cpp"
