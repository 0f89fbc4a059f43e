#ifndef VQ_SELECTONE_H
#define VQ_SELECTONE_H

#include <QDialog>

namespace vq {

// The generator dialog "Výběr jedné možnosti". This form opens and closes; it writes
// nothing into the title.
class SelectOne : public QDialog
{
    Q_OBJECT

public:
    explicit SelectOne(QWidget *parent = nullptr);
    ~SelectOne() override;
};

} // namespace vq

#endif
