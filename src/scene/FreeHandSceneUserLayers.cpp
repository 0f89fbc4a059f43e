// Which free-hand layers the shown page shows, and rectangles drawn as
// pictures over the page.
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

QGraphicsItem *FreeHandScene::drawRect(const QPointF &from, const QPointF &to, const QString &penColor,
                                       int penWidth, const QString &brushColor, int radius)
{
    const QRectF rect = QRectF(from, to).normalized();
    const int margin = qMax(0, penWidth);
    const int width = int(std::ceil(rect.width())) + 2 * margin;
    const int height = int(std::ceil(rect.height())) + 2 * margin;
    if (width <= 0 || height <= 0)
        return nullptr;
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, radius > 0);
        QColor pen(penColor);
        if (penWidth > 0 && pen.isValid())
            painter.setPen(QPen(pen, penWidth));
        else
            painter.setPen(Qt::NoPen);
        const QColor brush(brushColor);
        painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush(Qt::NoBrush));
        const QRectF inner(margin, margin, rect.width(), rect.height());
        if (radius > 0)
            painter.drawRoundedRect(inner, radius, radius);
        else
            painter.drawRect(inner);
    }
    auto *item = new QGraphicsPixmapItem(picture);
    item->setPos(rect.topLeft() - QPointF(margin, margin));
    addItem(item);
    return item;
}

} // namespace vq
