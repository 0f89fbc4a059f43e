#ifndef VQ_SHOWGROUPLIST_H
#define VQ_SHOWGROUPLIST_H

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QListWidget;

namespace vq {

// The group manager: the item groups of the open title, one line each.
// The main window owns one and shows it again instead of making another.
class ShowGroupList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowGroupList(QWidget *parent = nullptr);

    // Reads the groups of the open title again.
    void refreshData();
    // The listed groups: id and name.
    const QList<QPair<int, QString>> &groups() const { return groupList; }
    int refreshCount() const { return refreshes; }

private:
    QListWidget *list = nullptr;
    QList<QPair<int, QString>> groupList;
    int refreshes = 0;
};

} // namespace vq

#endif
