/*
 * Registers QtAV's widget renderers before runProgram starts the application.
 */
#include "app/StartUp.h"
#include "player/qtav/Widgets.h"

int main(int argc, char **argv)
{
    QtAV::Widgets::registerRenderers();
    return vq::runProgram(argc, argv);
}
