/*
 * Pairs beginStep with endStep on the same log.
 */
#include "titledb/UndoStep.h"

#include "titledb/UndoLog.h"
#include "titledb/VarnelFile.h"

namespace vq {

UndoStep::UndoStep()
    : title(openTitle)
{
    if (title && title->undoLog) {
        log = title->undoLog.get();
        log->beginStep();
    }
}

UndoStep::~UndoStep()
{
    // recreate may have replaced the log meanwhile, so the kept pointer is only compared until it
    // proves current.
    if (log && title && title->undoLog.get() == log)
        log->endStep();
}

} // namespace vq
