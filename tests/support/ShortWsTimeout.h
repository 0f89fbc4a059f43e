// Shortens the web-service client's time-outs while it lives, so that a
// stand-in answering later than the client waits costs a few seconds rather
// than the program's ten per attempt. Clients made meanwhile keep the short
// value; the one the test already holds must be made again.
#ifndef VQTEST_SHORTWSTIMEOUT_H
#define VQTEST_SHORTWSTIMEOUT_H

#include "net/WsClient.h"

namespace vqtest {

class ShortWsTimeout
{
public:
    // Long enough for the stand-ins' answers meant to come in time (up to
    // 2 s), short enough that a late one is soon given up.
    static const int seconds = 4;

    ShortWsTimeout() : previous(vq::WsClient::timeoutSeconds()) { vq::WsClient::setTimeoutSeconds(seconds); }
    ~ShortWsTimeout() { vq::WsClient::setTimeoutSeconds(previous); }
    ShortWsTimeout(const ShortWsTimeout &) = delete;
    ShortWsTimeout &operator=(const ShortWsTimeout &) = delete;

private:
    int previous;
};

} // namespace vqtest

#endif
