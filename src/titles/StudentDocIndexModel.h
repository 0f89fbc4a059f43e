#ifndef VQ_STUDENTDOCINDEXMODEL_H
#define VQ_STUDENTDOCINDEXMODEL_H

#include "titles/CommonDocIndexModel.h"

namespace vq {

class ModalDownload;
class ModalTitleDownload;

// The student table: as the teacher's, but infoState -1 means "not
// installed" and shows nothing, and column 5 holds the window's buttons.
class StudentDocIndexModel : public CommonDocIndexModel
{
public:
    explicit StudentDocIndexModel(QList<CommonDocIndexData *> *records);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static void announceLayoutChange(StudentDocIndexModel *model);
    // Run the download dialogs modally with the other windows' stays-on-top
    // hints lifted and the dialog on the main window's dialog stack.
    static int runModal(ModalTitleDownload *dialog);
    static int runModal(ModalDownload *dialog);
};

} // namespace vq

#endif
