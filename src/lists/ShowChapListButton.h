#ifndef VQ_SHOWCHAPLISTBUTTON_H
#define VQ_SHOWCHAPLISTBUTTON_H

#include <QPushButton>

namespace vq {

// "Zobrazit" in a row of the chapter list: shows the chapter's first page
// and closes the list.
class ShowChapListButton : public QPushButton
{
    Q_OBJECT

public:
    ShowChapListButton(QWidget *dialog, int pageId, QWidget *parent = nullptr);

    int pageId() const { return targetPageId; }

public slots:
    void ccc();

private:
    QWidget *dialog;
    int targetPageId;
};

} // namespace vq

#endif
