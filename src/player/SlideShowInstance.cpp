#include "player/SlideShowInstance.h"

#include "player/PreviewDock.h"

#include <QTimer>

namespace vq {

namespace {

bool &closesDockRef()
{
    static bool closes = false;
    return closes;
}

} // namespace

bool SlideShowInstance::isOpen()
{
    PreviewDock *dock = PreviewDock::existingDock();
    return dock && dock->slideTimer && dock->slideTimer->isActive();
}

void SlideShowInstance::setClosesDock(bool closes)
{
    closesDockRef() = closes && isOpen();
}

bool SlideShowInstance::closesDock()
{
    return closesDockRef();
}

void SlideShowInstance::close()
{
    PreviewDock *dock = PreviewDock::existingDock();
    if (!dock || !isOpen())
        return;
    dock->slideTimer->stop();
    if (closesDockRef()) {
        closesDockRef() = false;
        // The dock came for this slide show only.
        dock->hide();
        dock->deleteLater();
    }
}

} // namespace vq
