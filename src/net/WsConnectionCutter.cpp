#include "net/WsConnectionCutter.h"

#include <stdsoap2.h>

#include <QMutexLocker>

#include <sys/socket.h>
#include <type_traits>

namespace vq {

static_assert(std::is_same<SOAP_SOCKET, int>::value, "the engine's sockets are file descriptors here");

void WsConnectionCutter::attach(struct soap *context)
{
    context->user = this;
    engineOpen = context->fopen;
    engineClose = context->fclosesocket;
    context->fopen = openHook;
    context->fclosesocket = closeHook;
}

void WsConnectionCutter::cut()
{
    QMutexLocker lock(&socketMutex);
    wasCut = true;
    if (openSocket >= 0)
        ::shutdown(openSocket, SHUT_RDWR);
}

void WsConnectionCutter::refuseAfter(const QDeadlineTimer &deadline)
{
    lastOpenMs = deadline.deadline();
}

int WsConnectionCutter::openHook(struct soap *context, const char *endpoint, const char *host, int port)
{
    auto *self = static_cast<WsConnectionCutter *>(context->user);
    if (self->wasCut || QDeadlineTimer::current().deadline() > self->lastOpenMs) {
        context->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    const int socket = self->engineOpen(context, endpoint, host, port);
    QMutexLocker lock(&self->socketMutex);
    if (socket < 0)
        return socket;
    self->openSocket = socket;
    // Cut while it was being made: it goes at once too.
    if (self->wasCut)
        ::shutdown(socket, SHUT_RDWR);
    return socket;
}

int WsConnectionCutter::closeHook(struct soap *context, int socket)
{
    auto *self = static_cast<WsConnectionCutter *>(context->user);
    {
        QMutexLocker lock(&self->socketMutex);
        if (socket == self->openSocket)
            self->openSocket = -1;
    }
    return self->engineClose(context, socket);
}

} // namespace vq
