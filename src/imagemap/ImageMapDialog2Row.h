#ifndef VQ_IMAGEMAPDIALOG2ROW_H
#define VQ_IMAGEMAPDIALOG2ROW_H

#include <QList>
#include <QString>

namespace vq {

// One offered choice of the region action table: a page item, an item group
// ("group"), several items together ("cut") or, in the sound-only mode, the
// empty row that stands for no sound.
struct ImageMapDialog2Row {
    QString caption;      // shown in the preview column when there is no picture
    QString kind;         // "image", "audio", "video", ..., "group", "cut" or empty
    QString path;         // picture or source path, or the item's content
    QString highResPath;  // image rows: the item's high-resolution picture
    int id = 0;           // item id, group id, or 0
    QList<int> itemIds;   // group and combination rows: the items shown together
    QString brushColor;   // mathml rows
    QString penColor;     // mathml rows
    bool home = false;
    QString owner;
    int soundId = 0;      // the audio item played along, 0 for none
    QString soundKind;
    QString soundPath;
    bool checked = false;
};

} // namespace vq

#endif
