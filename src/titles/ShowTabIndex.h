#ifndef VQ_SHOWTABINDEX_H
#define VQ_SHOWTABINDEX_H

#include "titles/LibraryHostDialog.h"
#include "titles/ShowDocIndex.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QPointer>

class QVBoxLayout;

namespace vq {

// The dialog "Folvex - Dokumenty" that hosts the teacher library. The
// library is replaced in place by slot_recreateSDI; closing and Escape go
// through the library's close guard, and the main window follows the
// dialog when it is minimised and restored.
class ShowTabIndex : public LibraryHostDialog
{
    Q_OBJECT

public:
    ShowTabIndex(int startFlag, const QString &titleListText);

    ShowDocIndex *libraryWidget() const { return library; }

public slots:
    void slot_recreateSDI();
    void slot_execTitleCatalog();

protected:
    bool event(QEvent *e) override;

private:
    bool mayClose() override;

    QVBoxLayout *verticalLayout;
    int startFlag;
    HelpContext help;
    QVBoxLayout *libraryLayout;
    // The library deletes itself when the user ends the program from it.
    QPointer<ShowDocIndex> library;
};

} // namespace vq

#endif
