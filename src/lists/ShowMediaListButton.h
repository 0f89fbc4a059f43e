#ifndef VQ_SHOWMEDIALISTBUTTON_H
#define VQ_SHOWMEDIALISTBUTTON_H

#include <QPointer>
#include <QPushButton>

namespace vq {

class ShowMediaList;

// A push button of one table row of the object manager: its click is handled
// by the dialog by the button's column (delete, action, edit, properties,
// mark, replace, date).
class ShowMediaListButton : public QPushButton
{
    Q_OBJECT

public:
    ShowMediaListButton(const QString &text, ShowMediaList *dialog, int row, int column);

    int row() const { return tableRow; }
    int column() const { return kind; }

public slots:
    void ccc();

private:
    QPointer<ShowMediaList> dialog;
    int tableRow;
    int kind;
};

} // namespace vq

#endif
