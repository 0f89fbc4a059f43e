#ifndef VQ_TMPL15DIALOGSPINBOX_H
#define VQ_TMPL15DIALOGSPINBOX_H

#include <QSpinBox>

namespace vq {

class Tmpl15AnswerTable;

// A number-line value: steps on the grid from + k × step of the two axis
// boxes, takes a typed value as it stands, and tells its table of every
// accepted change with its row (-1 for the axis end).
class Tmpl15DialogSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    Tmpl15DialogSpinBox(QSpinBox *fromBox, QSpinBox *stepBox, Tmpl15AnswerTable *owner, int row);

    int row() const { return answerRow; }

public slots:
    // Sets the value as it stands, without snapping it to the grid.
    void setValue(int value);
    void slot_valueChanged(int value);
    void slot_textEdited();

protected:
    bool event(QEvent *event) override;

private:
    void accepted(int value);

    QSpinBox *fromBox;
    QSpinBox *stepBox;
    Tmpl15AnswerTable *owner;
    int answerRow;
    int lastValue;
    bool acceptAsIs = false;
};

} // namespace vq

#endif
