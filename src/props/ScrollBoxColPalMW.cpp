#include "props/ScrollBoxColPalMW.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "scene/VarnelScene.h"
#include "tools/FloatColorPalette.h"

#include <QEvent>
#include <QGridLayout>
#include <QToolButton>

namespace vq {

ScrollBoxColPalMW::ScrollBoxColPalMW(int kind)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint), paletteKind(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(this);
    const QList<QColor> colors = paletteColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setFixedSize(40, 40);
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(colors.at(i).name()));
        const QColor color = colors.at(i);
        connect(button, &QToolButton::clicked, this, [this, color]() { pick(color); });
        grid->addWidget(button, i / 4, i % 4);
    }
    // The page's floating palette would offer the same twice.
    if (MainWindow::exists()) {
        VarnelScene *scene = MainWindow::instance()->varnelScene();
        if (scene && scene->floatColorPalette && scene->floatColorPalette->isVisible()) {
            scene->floatColorPalette->setVisible(false);
            hidFloatingPalette = true;
        }
    }
}

ScrollBoxColPalMW::~ScrollBoxColPalMW()
{
    if (hidFloatingPalette && MainWindow::exists()) {
        VarnelScene *scene = MainWindow::instance()->varnelScene();
        if (scene && scene->floatColorPalette)
            scene->floatColorPalette->setVisible(true);
    }
}

QList<QColor> ScrollBoxColPalMW::paletteColors()
{
    return {Qt::black, Qt::white, Qt::red, QColor(255, 128, 0), Qt::yellow, QColor(0, 160, 0), Qt::blue,
            Qt::magenta, Qt::gray, QColor(128, 64, 0), Qt::cyan, QColor(128, 0, 128)};
}

void ScrollBoxColPalMW::pick(const QColor &color)
{
    if (MainWindow::exists() && MainWindow::instance()->colPalToolBarObj) {
        ColPalToolBar *palette = MainWindow::instance()->colPalToolBarObj;
        if (paletteKind == 1)
            palette->setBrushColor(color);
        else
            palette->setPenColor(color);
    }
    emit colorPicked(color);
}

void ScrollBoxColPalMW::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        deleteLater();
}

} // namespace vq

#include "moc_ScrollBoxColPalMW.cpp"
