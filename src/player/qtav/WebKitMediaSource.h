#pragma once

class QUrl;

namespace vq {

// QtWebKit registers its own GStreamer source element for http and https at
// a rank above the stock one. That element must run on the GUI thread, so a
// media player outside a web page that picks it waits on the GUI thread
// while holding it, and the program hangs. Before a player opens a network
// address, the element is put out of the automatic choice (rank "none");
// web pages still get it by name. Returns false where GStreamer is not
// loaded or the element is not registered (then nothing needed changing).
bool keepWebKitSourceOutOfPlayers(const QUrl &address);

} // namespace vq
