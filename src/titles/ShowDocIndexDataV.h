#ifndef VQ_SHOWDOCINDEXDATAV_H
#define VQ_SHOWDOCINDEXDATAV_H

#include "titles/ShowDocIndexData.h"

namespace vq {

// A catalogue entry of the teacher library, made from one record of the
// server's title list (fields: 3 grade, 4 subject, 6 name, 7 description,
// 12 kind code).
class ShowDocIndexDataV : public ShowDocIndexData
{
public:
    ShowDocIndexDataV(const QStringList &serverFields, const QString &folder, int groupIndex);
};

} // namespace vq

#endif
