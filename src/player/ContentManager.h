#ifndef VQ_CONTENTMANAGER_H
#define VQ_CONTENTMANAGER_H

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

// "Obsah": the chapters of the open title as a tree with the page each one
// starts on; a chapter's name is edited in place and stored at once.
class ContentManager : public QDialog
{
    Q_OBJECT

public:
    explicit ContentManager(QWidget *parent = nullptr);

    // Column 0 the chapter name (chapter id in Qt::UserRole), column 1 the
    // label of its first page.
    QTreeWidget *treeWidget = nullptr;

private slots:
    void chapterEdited(QTreeWidgetItem *row, int column);

private:
    void addChildren(QTreeWidgetItem *parentRow, int chapterId, int depth);
};

} // namespace vq

#endif
