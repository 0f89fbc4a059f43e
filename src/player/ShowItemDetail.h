#ifndef VQ_SHOWITEMDETAIL_H
#define VQ_SHOWITEMDETAIL_H

#include "imagemap/ImageMapRegion.h"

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

private:
    Entries list;
    int current = -1;
    QLabel *caption = nullptr;
    QLabel *picture = nullptr;
    QPushButton *previous = nullptr;
    QPushButton *next = nullptr;
};

} // namespace vq

#endif
