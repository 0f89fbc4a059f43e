#ifndef VQ_CONTENTMANAGERTW_H
#define VQ_CONTENTMANAGERTW_H

#include <QTableWidget>

class QCheckBox;
class QTreeWidgetItem;

namespace vq {

// The row of one chapter in the content manager's tree: a check box (shown in
// the panel) and the chapter's name, edited in place. It reads its tree
// item's column 0 once, a flag character ("0" hidden, anything else shown)
// and the name, and covers it; the tree owns it as the item's widget.
class ContentManagerTW : public QTableWidget
{
    Q_OBJECT

public:
    explicit ContentManagerTW(QTreeWidgetItem *row);

    bool isShownInPanel() const;
    QString chapterName() const;
    QCheckBox *checkBox() const { return check; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *treeRow = nullptr;
    QCheckBox *check = nullptr;
};

} // namespace vq

#endif
