#ifndef VQ_SHOWCHAPLIST_H
#define VQ_SHOWCHAPLIST_H

#include <QDialog>

class QTreeWidget;

namespace vq {

// The chapter list of the open title: its chapters as a tree in the order of
// their first pages; activating one shows that page.
class ShowChapList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowChapList(QWidget *parent = nullptr);
    ~ShowChapList() override;

    QTreeWidget *tree() const { return chapters; }

public slots:
    // Reads the chapters again.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidget *chapters = nullptr;
};

} // namespace vq

#endif
