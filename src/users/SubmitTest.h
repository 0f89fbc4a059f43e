#ifndef VQ_SUBMITTEST_H
#define VQ_SUBMITTEST_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Odeslání testu".
class SubmitTest : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit SubmitTest(QWidget *parent = nullptr);
    ~SubmitTest() override;
};

} // namespace vq

#endif
