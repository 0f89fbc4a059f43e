#ifndef VQ_UNDOSTEP_H
#define VQ_UNDOSTEP_H

#include <QPointer>

namespace vq {

class UndoLog;
class VarnelFile;

// Whatever the open title writes while one of these lives is one step of
// its undo log: one user action, undone and redone as a whole. A title
// closed or reopened meanwhile ends the step with its log.
class UndoStep
{
public:
    UndoStep();
    ~UndoStep();

private:
    QPointer<VarnelFile> title;
    UndoLog *log = nullptr;

    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;
};

} // namespace vq

#endif
