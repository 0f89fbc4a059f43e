#ifndef VQ_Q1_H
#define VQ_Q1_H

#include <QDialog>

namespace vq {

// The questionnaire offered to users of English titles (modal).
class Q1 : public QDialog
{
    Q_OBJECT

public:
    explicit Q1(QWidget *parent = nullptr);
};

} // namespace vq

#endif
