#ifndef VQ_DROPFIELD_H
#define VQ_DROPFIELD_H

#include <QDialog>

namespace vq {

// The generator dialog "Pole pro přetažení". This form opens and closes; it writes
// nothing into the title.
class DropField : public QDialog
{
    Q_OBJECT

public:
    explicit DropField(QWidget *parent = nullptr);
    ~DropField() override;
};

} // namespace vq

#endif
