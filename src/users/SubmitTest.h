#ifndef VQ_SUBMITTEST_H
#define VQ_SUBMITTEST_H

#include <QDialog>

namespace vq {

// The generator dialog "Odeslání testu". This form opens and closes; it writes
// nothing into the title.
class SubmitTest : public QDialog
{
    Q_OBJECT

public:
    explicit SubmitTest(QWidget *parent = nullptr);
    ~SubmitTest() override;
};

} // namespace vq

#endif
