#ifndef VQ_PHOTODBSEARCHDIALOGDATA_H
#define VQ_PHOTODBSEARCHDIALOGDATA_H

#include "util/SortTreeData.h"

#include <QByteArray>
#include <QString>

namespace vq {

class PhotodbThumbnail;

// One file found in the image bank. The record and the cache entry holding
// its thumbnail point at each other; the record does not own the entry.
class PhotodbSearchDialogData : public BalancedSortTreeData
{
public:
    PhotodbSearchDialogData(int id, const QString &path, const QString &name, const QByteArray &created,
                            const QByteArray &changed, char type);
    PhotodbSearchDialogData(const PhotodbSearchDialogData &) = delete;
    PhotodbSearchDialogData &operator=(const PhotodbSearchDialogData &) = delete;
    ~PhotodbSearchDialogData() override;

    // "Obrázek", "Zvuk" or "Video"; empty for another letter.
    QString typeText() const;
    // By one key: 1 path, 2 name, 3 created, 4 changed, 5 type, else id.
    int compareKey(const PhotodbSearchDialogData *other, int key) const;
    // By up to six 4-bit keys of order, the first in the lowest bits; bit 3
    // of a key sorts that key descending.
    int compare(const BalancedSortTreeData *other, int order) const override;

    int id = 0;
    QString path;
    QString name;
    QByteArray created;
    QByteArray changed;
    char type = 'I';
    PhotodbThumbnail *thumbnail = nullptr;
    int thumbWidth = 0;
    int thumbHeight = 0;
    int rowHeight = 0;
    int gridX = 0;
    int gridY = 0;
    // 0 not asked for, 1 asked for and not answered, 2 none available.
    quint8 thumbState = 0;
};

} // namespace vq

#endif
