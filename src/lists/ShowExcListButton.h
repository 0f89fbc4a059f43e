#ifndef VQ_SHOWEXCLISTBUTTON_H
#define VQ_SHOWEXCLISTBUTTON_H

#include <QPushButton>

namespace vq {

class ShowExcList;

// A push button of one display row and column of the exercise list; its
// click goes to the list with both.
class ShowExcListButton : public QPushButton
{
    Q_OBJECT

public:
    ShowExcListButton(const QString &text, ShowExcList *list, int row, int column);

public slots:
    void ccc();

private:
    ShowExcList *list;
    int row;
    int column;
};

} // namespace vq

#endif
