#ifndef VQ_PROGRESSDIALOGUNBREAKABLE_H
#define VQ_PROGRESSDIALOGUNBREAKABLE_H

#include "util/ProgressDialogBreakable.h"

namespace vq {

// A step-wise progress dialog that the user can neither stop nor close until
// the work is done: it has no cancel button, swallows every key and refuses
// close requests while the work runs.
class ProgressDialogUnbreakable : public ProgressDialogBreakable
{
public:
    explicit ProgressDialogUnbreakable(QWidget *parent);

protected:
    bool event(QEvent *event) override;
};

} // namespace vq

#endif
