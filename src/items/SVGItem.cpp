#include "items/SVGItem.h"

#include "mainwindow/MainWindow.h"
#include "util/PathConfinement.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace vq {

SVGItem::SVGItem(QGraphicsView *view_, const FileItem &row, bool fixedSize_, int homeHint_)
    : GraphicsFileItemGI(view_, row), fixedSize(fixedSize_), homeHint(homeHint_)
{
    loadSvg();
}

SVGItem::~SVGItem()
{
    delete renderer;
}

bool SVGItem::loadSvg()
{
    delete renderer;
    renderer = nullptr;
    bool useHome = home;
    if (!useHome) {
        if (homeHint < 0)
            useHome = MainWindow::homeModeFor(createdBy) == 1;
        else
            useHome = homeHint != 0;
    }
    QString path = resolveInside(MainWindow::docFolderPath(useHome), src);
    if (!useHome && homeHint < 0 && (path.isEmpty() || !QFile::exists(path)))
        path = resolveInside(MainWindow::docFolderPath(true), src);
    QByteArray bytes;
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    auto *loaded = new QSvgRenderer(bytes);
    const QSize size = loaded->isValid() ? loaded->defaultSize() : QSize();
    if (size.width() <= 0 || size.height() <= 0) {
        delete loaded;
        natural = QSizeF(width, height);
        setBox(QRectF(QPointF(0.0, 0.0), natural));
        setTransform(QTransform());
        update();
        return false;
    }
    renderer = loaded;
    natural = QSizeF(size);
    setBox(QRectF(QPointF(0.0, 0.0), natural));
    applySize();
    update();
    return true;
}

void SVGItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    if (!renderer)
        setBox(QRectF(0.0, 0.0, width, height));
    applySize();
}

void SVGItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!renderer) {
        GraphicsFileItemGI::paint(painter, option, widget);
        return;
    }
    renderer->render(painter, boundingRect());
}

} // namespace vq
