// Which free-hand layers the shown page shows.
#include "scene/FreeHandScene.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QColor>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSet>

#include <cmath>

namespace vq {

void FreeHandScene::applyFreeHandVisibility(int pageId)
{
    QSet<QString> shownUsers;
    bool anonymousShown = true;
    QString ownLogin;
    if (MainWindow::exists()) {
        MainWindow *window = MainWindow::instance();
        const QList<QAction *> layers = window->contextActions();
        for (const QAction *action : layers) {
            if (action->isChecked())
                shownUsers.insert(action->property("u").toString());
        }
        anonymousShown = window->isAnonymousLayerShown();
        ownLogin = window->currentUserLogin();
    }
    for (FreeHandLayer &layer : freeHandLayers) {
        if (layer.user.isEmpty())
            layer.shown = anonymousShown;
        else
            layer.shown = layer.user == ownLogin || shownUsers.contains(layer.user);
        const auto drawing = layer.pages.constFind(pageId);
        if (drawing != layer.pages.constEnd())
            update(drawing->area);
    }
}

bool FreeHandScene::freeHandLayerShown(const QString &user) const
{
    for (const FreeHandLayer &layer : freeHandLayers) {
        if (layer.user == user)
            return layer.shown;
    }
    return false;
}

void FreeHandScene::raiseUserLayer(const QString &user)
{
    for (int i = 1; i < freeHandLayers.size(); ++i) {
        if (freeHandLayers.at(i).user == user) {
            freeHandLayers.move(i, 0);
            return;
        }
    }
}

} // namespace vq
