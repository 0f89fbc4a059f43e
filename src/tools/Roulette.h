#ifndef VQ_ROULETTE_H
#define VQ_ROULETTE_H

#include <QDialog>

class QLabel;
class QSpinBox;

namespace vq {

// The random-draw wheel: a window that draws one of its numbered fields at
// random; it deletes itself when closed.
class Roulette : public QDialog
{
    Q_OBJECT

public:
    Roulette(int fields, QWidget *parent);

    int fieldCount() const;
    // The field drawn last (1 to the field count); 0 before the first draw.
    int lastDraw() const { return drawn; }

public slots:
    void draw();

private:
    QSpinBox *fieldsBox = nullptr;
    QLabel *result = nullptr;
    int drawn = 0;
};

} // namespace vq

#endif
