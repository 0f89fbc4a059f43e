#ifndef VQ_SHOWITEMDETAIL_H
#define VQ_SHOWITEMDETAIL_H

#include "imagemap/ImageMapRegion.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vq {

// The detail window ("Detail") on a sequence of page items, as image maps
// open it: each entry is the action list of one region; the window shows
// the item of the entry's first item action and browses the entries.
class ShowItemDetail : public QWidget
{
    Q_OBJECT

public:
    using Entries = QList<QList<ImageMapAction>>;

    ShowItemDetail(const Entries &entries, int start, QWidget *parent = nullptr);
    ~ShowItemDetail() override;

    // True for the item types that have a detail window.
    static bool hasDetail(const QString &type);

    const Entries &entries() const { return list; }
    int currentIndex() const { return current; }
    // The row id of the item shown, -1 when the entry names none.
    int shownItemId() const;
    void showEntry(int index);
    // None of the items the window shows is counted as removed.
    bool isComplete() const;
    // How the window counts an item: removals above 0, a creation taken
    // back below 0.
    int removalCount(int itemId) const { return removals.value(itemId); }

public slots:
    // The title deleted the item's row: counted while not below 0; the
    // window shows its entry again when the item leaves it (0 to 1).
    void itemRemoved(int itemId);
    // An undo brought the deleted row back: the count goes down while above 0.
    void itemUndeleted(int itemId);
    // The item's creation was taken back: counted down while not above 0;
    // the entry is shown again from 0 to -1.
    void itemCreationUndone(int itemId);
    // The creation was done again: the count goes back up while below 0.
    void itemCreationRedone(int itemId);

private:
    bool showsItem(int itemId) const;
    // Moves the item's count one step towards or beyond 0 within the limits
    // and shows the entry again when the count reaches or leaves 0 as asked.
    void countItem(int itemId, int step, bool (*allowed)(int count), bool (*rebuildAt)(int before, int after));

    QHash<int, int> removals;
    Entries list;
    int current = -1;
    QLabel *caption = nullptr;
    QLabel *picture = nullptr;
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
};

} // namespace vq

#endif
