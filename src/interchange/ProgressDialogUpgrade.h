#ifndef VQ_PROGRESSDIALOGUPGRADE_H
#define VQ_PROGRESSDIALOGUPGRADE_H

#include "util/ProgressDialogUnbreakable.h"

#include <QString>

class QFile;

namespace vq {

class TitleFileList;
class TitleUpgrade;

// Brings the open title to a downloaded update through the title upgrade
// engine, one engine step per dialog step. After the modal run stepsLeft 0
// means the upgrade ran completely and engine holds its results, which the
// caller copies before it destroys the dialog; -9 means no step ever ran,
// -1 that the engine failed (it has told the user itself).
class ProgressDialogUpgrade : public ProgressDialogUnbreakable
{
public:
    // The update file and the manifest are not owned by the dialog; the
    // engine reads both, and the file stays its caller's.
    ProgressDialogUpgrade(QFile *updateFile, const QString &updateDate, TitleFileList *manifest,
                          QWidget *parent);
    ~ProgressDialogUpgrade() override;

    int stepsLeft = -9;
    TitleUpgrade *engine = nullptr;

protected:
    bool startStep() override;
    bool nextStep() override;

private:
    QFile *updateFile;
    QString updateDate;
    TitleFileList *manifest;
};

} // namespace vq

#endif
