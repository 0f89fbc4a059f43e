#ifndef VQ_SELECTONE_H
#define VQ_SELECTONE_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Výběr jedné možnosti".
class SelectOne : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit SelectOne(QWidget *parent = nullptr);
    ~SelectOne() override;
};

} // namespace vq

#endif
