/*
 * Runs the album's slide show on the preview dock's own timer and slide index. The show counts as
 * open exactly while that timer is active, so stepping, replaying and closing ask isOpen() before
 * they touch the dock. The one piece of state kept here is a flag saying whether the dock goes
 * away with the show.
 */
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
    // Without a running show this stores false, so a mark cannot be set ahead of time.
    closesDockRef() = closes && isOpen();
}

bool SlideShowInstance::closesDock()
{
    return closesDockRef();
}

void SlideShowInstance::closeSlideShow()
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

void SlideShowInstance::showPrev()
{
    if (isOpen()) {
        PreviewDock *dock = PreviewDock::existingDock();
        dock->showSlide(dock->slideIndex - 1);
    }
}

void SlideShowInstance::showNext()
{
    if (isOpen()) {
        PreviewDock *dock = PreviewDock::existingDock();
        dock->showSlide(dock->slideIndex + 1);
    }
}

void SlideShowInstance::startPlaying(int intervalMs)
{
    // Starting a running timer restarts it with the new interval; a closed show is not opened
    // here.
    if (isOpen())
        PreviewDock::existingDock()->slideTimer->start(intervalMs);
}

void SlideShowInstance::stopPlaying()
{
    // The album's slide show is open while its timer runs: stopping it
    // ends the show.
    closeSlideShow();
}

bool SlideShowInstance::isSlideShowPlaying()
{
    return isOpen();
}

} // namespace vq
