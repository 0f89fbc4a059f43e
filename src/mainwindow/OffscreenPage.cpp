// The view and scene a page is drawn through off the screen.
#include "mainwindow/OffscreenPage.h"

#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"

#include <QPainter>
#include <QTransform>
#include <QtGlobal>

namespace vq {

OffscreenPage::OffscreenPage(VarnelFile *title, const QRect &target, const QRectF &source, bool fit)
    : offscreenView(new VarnelView), pageTitle(title), targetRect(target), sourceRect(source)
{
    // The view has to exist by now: the scene takes it as its first argument.
    offscreenScene = new VarnelScene(offscreenView, 100, 100, nullptr, nullptr, 0, QString(), 0);
    offscreenView->setRenderHints(QPainter::TextAntialiasing);
    offscreenView->setScene(offscreenScene);
    if (fit && source.width() > 0 && source.height() > 0) {
        // QRect::right() is left + width - 1, hence the + 1: a target from 0 to 99 is 100 wide.
        const double tw = target.right() - target.left() + 1;
        const double th = target.bottom() - target.top() + 1;
        // The smaller ratio fits both sides: a 200x100 source in a 100x100 target gives 0.5.
        const double scale = qMin(tw / source.width(), th / source.height());
        offscreenView->setTransform(QTransform::fromScale(scale, scale));
    }
}

OffscreenPage::~OffscreenPage()
{
    // setScene() passes no ownership, so both are deleted here.
    delete offscreenScene;
    delete offscreenView;
}

} // namespace vq
