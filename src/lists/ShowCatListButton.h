#ifndef VQ_SHOWCATLISTBUTTON_H
#define VQ_SHOWCATLISTBUTTON_H

#include <QPushButton>

namespace vq {

class ShowCatList;

// The "Zobrazit" button of a catalogue entry: goes to the entry's page.
class ShowCatListButton : public QPushButton
{
    Q_OBJECT

public:
    // Action code of showing the entry's page.
    static constexpr int showAction = 3;

    ShowCatListButton(ShowCatList *dialog, int row, int action, const QString &text, QWidget *parent);

    int row() const { return entryRow; }

public slots:
    void ccc();

private:
    ShowCatList *dialog;
    int entryRow;
    int action;
};

} // namespace vq

#endif
