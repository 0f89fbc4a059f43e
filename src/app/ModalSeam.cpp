/*
 * Keeps one handler for the whole process in a function-local static, built on first use.
 */
#include "app/ModalSeam.h"

namespace vq {

ModalSeam::Handler &ModalSeam::handlerRef()
{
    static Handler handler;
    return handler;
}

void ModalSeam::setHandler(const Handler &handler)
{
    handlerRef() = handler;
}

void ModalSeam::clearHandler()
{
    handlerRef() = Handler();
}

bool ModalSeam::isActive()
{
    return bool(handlerRef());
}

int ModalSeam::answer(Request &request)
{
    // An empty std::function throws std::bad_function_call here.
    return handlerRef()(request);
}

} // namespace vq
