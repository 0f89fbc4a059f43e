#ifndef VQ_FLOATMAINMENU_H
#define VQ_FLOATMAINMENU_H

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

public slots:
    void displayMenu();
    void on_hideMenu();

private:
    FloatMainMenuModel *listModel = nullptr;
};

} // namespace vq

#endif
