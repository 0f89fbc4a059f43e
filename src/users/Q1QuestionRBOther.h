#ifndef VQ_Q1QUESTIONRBOTHER_H
#define VQ_Q1QUESTIONRBOTHER_H

#include "users/Q1QuestionRB.h"

#include <QStringList>

class QGridLayout;
class QLineEdit;

namespace vq {

// A choice question whose last row offers an answer of the user's own: the
// "other" button (the first of the buttons) with its text field.
class Q1QuestionRBOther : public Q1QuestionRB
{
    Q_OBJECT

public:
    // Takes the rows from row on and leaves row after the last.
    Q1QuestionRBOther(Q1Block *block, const QString &title, const QString &key, const QStringList &choices,
                      const QString &otherText, QGridLayout *grid, int &row, QWidget *parent);

    // The ticked choice's text, or the field's text for the "other" button.
    QString answer() const override;

    QRadioButton *otherButton = nullptr;
    QLineEdit *otherEdit = nullptr;

public slots:
    // The field is usable while the "other" button is ticked; its text stays.
    void slot_rbOther_toggled(bool checked);
};

} // namespace vq

#endif
