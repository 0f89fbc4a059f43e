// A utility that reaches up to the window: the house check must name it.

#include "mainwindow/MainWindow.h"
