#ifndef VQ_TITLEUPGRADE_H
#define VQ_TITLEUPGRADE_H

#include <QString>

class QFile;

namespace vq {

class TitleFileList;

// Brings the open title to a downloaded update, one step at a time. The
// constructor plans the work and reports the number of steps; step performs
// the next one. Results must be copied before the engine is destroyed.
class TitleUpgrade
{
public:
    // Writes -1 to *steps, then the number of planned steps (0 or more) on
    // success. Every failure has been shown as a critical message titled
    // "Chyba" and leaves -1. The engine takes updateFile over.
    TitleUpgrade(int *steps, QFile *updateFile, const QString &dateText, const TitleFileList *fileList);
    ~TitleUpgrade();
    TitleUpgrade(const TitleUpgrade &) = delete;
    TitleUpgrade &operator=(const TitleUpgrade &) = delete;

    // Performs the next step: the steps left, 0 when the upgrade is complete,
    // -1 when a step failed.
    int step();

private:
    QFile *updateFile;
    QString dateText;
    int stepsLeft = -1;
};

} // namespace vq

#endif
