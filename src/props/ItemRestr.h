#ifndef VQ_ITEMRESTR_H
#define VQ_ITEMRESTR_H

#include <QColor>
#include <QDialog>

class QLineEdit;

namespace Ui {
class ItemRestr;
}

namespace vq {

// The movement-restriction dialog: the move direction (0 free, 1 only
// vertical, 2 only horizontal; anything else shows as free) and four limits.
// An open limit is an empty field; it stands for the smallest int for the
// left and top limits and the largest int for the right and bottom limits.
class ItemRestr : public QDialog
{
    Q_OBJECT

public:
    ItemRestr(int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit);
    ~ItemRestr() override;

    int ortogMove() const;
    int leftLimit() const;
    int rightLimit() const;
    int topLimit() const;
    int bottomLimit() const;

public slots:
    void slot_textEdited();

private:
    static void showLimit(QLineEdit *field, int value, int open);
    static int limitValue(const QLineEdit *field, int open);
    static bool isValidLimit(const QString &text);
    void markField(QLineEdit *field, bool valid);

    Ui::ItemRestr *ui;
    QColor textColor;
};

} // namespace vq

#endif
