#ifndef VQ_TITLEUPGRADEREMOVAL_H
#define VQ_TITLEUPGRADEREMOVAL_H

#include "interchange/UpgradeRowKeys.h"

#include <QString>

namespace vq {

class VarnelFile;

// The title upgrade's removal of the publisher's rows that the update no
// longer has, or that it keeps under another parent.
class TitleUpgradeRemoval
{
public:
    // Deletes those rows of title, written as publisher, in the title's open
    // transaction. Turns the title's switch deletePublishedPages on; after a
    // failed deletion it puts back switchBefore and discards the title's
    // changes. False with the text for the user in *message.
    static bool removeDroppedRows(QString *message, VarnelFile *title, const QString &publisher,
                                  const UpdateRowKeys &keys, bool switchBefore);
};

} // namespace vq

#endif
