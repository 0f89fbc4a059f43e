#ifndef VQ_SHOWDOCINDEXMODEL_H
#define VQ_SHOWDOCINDEXMODEL_H

#include "titles/CommonDocIndexModel.h"

namespace vq {

// The teacher table: grade, subject, publication text and the error or
// loading text of installed titles without an info label.
class ShowDocIndexModel : public CommonDocIndexModel
{
public:
    explicit ShowDocIndexModel(QList<CommonDocIndexData *> *records);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "MŠ" for kindergarten, "7." for a grade, nothing for 0 (both tables).
    static QString gradeText(int grade);
};

} // namespace vq

#endif
