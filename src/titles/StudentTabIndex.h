#ifndef VQ_STUDENTTABINDEX_H
#define VQ_STUDENTTABINDEX_H

#include "titles/LibraryHostDialog.h"
#include "titles/StudentDocIndex.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QPointer>

class QTabWidget;
class QVBoxLayout;

namespace vq {



// The dialog "Moje tituly a úkoly": the student library in its first tab,
// the user's tasks (the group panel) behind the second. The library is
// replaced in place by slot_recreateSDI; closing and Escape go through the
// library's close guard.
class StudentTabIndex : public LibraryHostDialog
{
    Q_OBJECT

public:
    StudentTabIndex(int startFlag, const QString &titleListText);
    ~StudentTabIndex() override;

    StudentDocIndex *libraryWidget() const { return library; }
    QTabWidget *tabs() const { return tabWidget; }

public slots:
    void slot_recreateSDI();
    void slot_execTitleCatalog();
    void slot_tabWidget_currentChanged(int index);

protected:
    bool event(QEvent *e) override;

private:
    bool mayClose() override;

    QVBoxLayout *verticalLayout;
    int startFlag;
    HelpContext help;
    QTabWidget *tabWidget;
    QVBoxLayout *libraryLayout;
    // The library deletes itself when the user ends the program from it.
    QPointer<StudentDocIndex> library;
};

} // namespace vq

#endif
