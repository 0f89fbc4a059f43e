#ifndef VQ_SHOWWORDSLISTBUTTON_H
#define VQ_SHOWWORDSLISTBUTTON_H

#include <QPushButton>

namespace vq {

class ShowWordsList;

// "Kopírovat" or "Vyřadit" in one row of the word list.
class ShowWordsListButton : public QPushButton
{
    Q_OBJECT

public:
    ShowWordsListButton(const QString &text, ShowWordsList *dialog, int row, int column);

    ShowWordsList *dialog;
    int row;
    int column;

public slots:
    void ccc();
};

} // namespace vq

#endif
