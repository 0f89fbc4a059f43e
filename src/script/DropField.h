#ifndef VQ_DROPFIELD_H
#define VQ_DROPFIELD_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Pole pro přetažení".
class DropField : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit DropField(QWidget *parent = nullptr);
    ~DropField() override;
};

} // namespace vq

#endif
