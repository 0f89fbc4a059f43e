#include "player/qtav/QtAVGlobal.h"

#include "moc_QtAVGlobal.cpp"
