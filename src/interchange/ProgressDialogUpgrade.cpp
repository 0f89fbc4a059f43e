#include "interchange/ProgressDialogUpgrade.h"

#include "interchange/TitleUpgrade.h"
#include "titles/TitleFileList.h"

namespace vq {

ProgressDialogUpgrade::ProgressDialogUpgrade(QFile *updateFile, const QString &updateDate,
                                             TitleFileList *manifest, QWidget *parent)
    : ProgressDialogUnbreakable(parent), updateFile(updateFile), updateDate(updateDate),
      manifest(manifest)
{
    setWindowTitle(QObject::tr("Aktualizace titulu"));
}

ProgressDialogUpgrade::~ProgressDialogUpgrade()
{
    delete engine;
}

bool ProgressDialogUpgrade::startStep()
{
    // Kept also when it failed: the caller may look at it.
    engine = new TitleUpgrade(&stepsLeft, updateFile, updateDate, manifest ? *manifest : TitleFileList());
    if (stepsLeft < 1)
        return false;
    // The bar shows 1 to N of N + 1, so it never reaches its maximum.
    setMaximum(stepsLeft + 1);
    setValue(1);
    return true;
}

bool ProgressDialogUpgrade::nextStep()
{
    stepsLeft = engine->step();
    if (stepsLeft < 1)
        return false;
    setValue(maximum() - stepsLeft);
    return true;
}

} // namespace vq
