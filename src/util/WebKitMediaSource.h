#ifndef VQ_WEBKITMEDIASOURCE_H
#define VQ_WEBKITMEDIASOURCE_H

namespace vq {

// WebKit registers a GStreamer source of its own for http and https the
// first time a page runs JavaScript, ranked above GStreamer's own sources.
// The program's video players run GStreamer in threads of their own, where
// that source waits for WebKit's thread forever: a network video played
// after any web page would hang. Once per process this makes WebKit register
// the source at once and takes it out of the players' choice (rank none);
// WebKit's own media are not played in the program's pages.
void keepWebKitSourceOutOfPlayers();

} // namespace vq

#endif
