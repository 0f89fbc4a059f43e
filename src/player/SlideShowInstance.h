#ifndef VQ_SLIDESHOWINSTANCE_H
#define VQ_SLIDESHOWINSTANCE_H

namespace vq {

// The slide show of an album, shown in the preview dock's album tab.
class SlideShowInstance
{
public:
    // True while the preview dock shows an album's pictures one by one.
    static bool isOpen();
    // Marks the running slide show (when there is one) so that the preview
    // dock goes when it ends; a slide show started anew is not marked.
    static void setClosesDock(bool closes);
    static bool closesDock();
    // Ends the running slide show; a marked one takes the preview dock with
    // it.
    static void closeSlideShow();
    // The steps of a slide show; each does nothing while none is open.
    static void showPrev();
    static void showNext();
    // Plays on by itself, one slide per interval.
    static void startPlaying(int intervalMs);
    static void stopPlaying();
    static bool isSlideShowPlaying();
};

} // namespace vq

#endif
