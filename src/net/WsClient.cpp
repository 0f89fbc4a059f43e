#include "net/WsClient.h"

namespace vq {

WsClient::WsClient()
    : mutex(new QMutex)
{
}

WsClient::~WsClient()
{
    delete mutex;
}

} // namespace vq
