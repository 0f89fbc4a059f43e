#include "props/FloatMainMenu.h"

#include "props/FloatMainMenuModel.h"

#include <QHeaderView>
#include <QScroller>

namespace vq {

FloatMainMenu::FloatMainMenu(const QList<QAction *> &actions, QWidget *parent)
    : QTableView(parent)
{
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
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
