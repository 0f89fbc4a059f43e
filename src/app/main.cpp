#include "app/StartUp.h"

int main(int argc, char **argv)
{
    return vq::runProgram(argc, argv);
}
