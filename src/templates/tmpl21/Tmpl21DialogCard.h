#ifndef VQ_TMPL21DIALOGCARD_H
#define VQ_TMPL21DIALOGCARD_H

#include <QHBoxLayout>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

// One card row of the template-21 configurator: the row's number, the
// card's picture path (or, read from a file, the text of a text card), "+"
// to choose a picture, a button that empties the path and "Vyplnit pozadí".
// The widgets have no parent until the row is added to a layout; the row
// deletes them.
class Tmpl21DialogCard : public QHBoxLayout
{
    Q_OBJECT

public:
    explicit Tmpl21DialogCard(const QString &label);
    ~Tmpl21DialogCard() override;

    QLabel *numberLabel = nullptr;
    QLineEdit *imageEdit = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *clearButton = nullptr;
    QCheckBox *backgroundBox = nullptr;

signals:
    void clicked(QLineEdit *edit);

public slots:
    void slot_clicked();
};

} // namespace vq

#endif
