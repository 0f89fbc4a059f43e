#include "props/FloatMainMenu.h"

#include "props/FloatMainMenuModel.h"

#include <QHeaderView>

namespace vq {

FloatMainMenu::FloatMainMenu(const QList<QAction *> &actions, QWidget *parent)
    : QTableView(parent), scroller(Qt::Vertical)
{
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller.attachTo(this);
    listModel = new FloatMainMenuModel(actions, nullptr);
    connect(this, &QAbstractItemView::clicked, listModel, &FloatMainMenuModel::on_itemClicked);
    connect(listModel, &FloatMainMenuModel::hideMenu, this, &FloatMainMenu::on_hideMenu);
    setModel(listModel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

FloatMainMenu::~FloatMainMenu()
{
    setModel(nullptr);
    delete listModel;
}

void FloatMainMenu::displayMenu()
{
    listModel->on_displayMenu();
    show();
}

void FloatMainMenu::on_hideMenu()
{
    hide();
    emit destroyed(nullptr);
}

} // namespace vq

#include "moc_FloatMainMenu.cpp"
