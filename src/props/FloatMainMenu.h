#ifndef VQ_FLOATMAINMENU_H
#define VQ_FLOATMAINMENU_H

#include "props/QsKineticScroller.h"

#include <QList>
#include <QTableView>

class QAction;

namespace vq {

class FloatMainMenuModel;

// The main menu as one large list for touch use. Choosing an ordinary
// action hides the list and emits destroyed(nullptr) (without being
// destroyed), which the owner takes as the sign to close its host.
class FloatMainMenu : public QTableView
{
    Q_OBJECT

public:
    FloatMainMenu(const QList<QAction *> &actions, QWidget *parent = nullptr);
    ~FloatMainMenu() override;

    FloatMainMenuModel *menuModel() const { return listModel; }
    QsKineticScroller &kineticScroller() { return scroller; }

public slots:
    void displayMenu();
    void on_hideMenu();

private:
    QsKineticScroller scroller;
    FloatMainMenuModel *listModel = nullptr;
};

} // namespace vq

#endif
