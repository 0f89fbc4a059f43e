// Operations of the script API that this version does not carry out: they
// do nothing and answer their failure value, so that scripts calling them
// run on.

#include "script/ScriptFunc.h"

namespace vq {

// --- dice, tools, colours and the pointer
void ScriptFunc::dice(int) {}
void ScriptFunc::diceAtScreenPos(int, int, int) {}
void ScriptFunc::diceAtScenePos(double, double, int) {}
void ScriptFunc::setTool(int) {}
void ScriptFunc::setCursor(int) {}
void ScriptFunc::setFgCol(const QString &) {}
void ScriptFunc::setBgCol(const QString &) {}
QString ScriptFunc::getFgCol() { return QString(QLatin1String("")); }
QString ScriptFunc::getBgCol() { return QString(QLatin1String("")); }
void ScriptFunc::setMeasure(bool) {}
void ScriptFunc::setSnapToPoints(bool) {}
void ScriptFunc::setPenWidth(int) {}
void ScriptFunc::setCursorPos(int, int) {}
int ScriptFunc::getCursorX() { return 0; }
int ScriptFunc::getCursorY() { return 0; }

// --- new images, copies, flipping and mapping
void ScriptFunc::newImg(int, int, int, int, bool, bool) {}
int ScriptFunc::copyNewImg(int, int, int, int, int, bool, const QString &, bool) { return 0; }
void ScriptFunc::flipImg(int, bool, bool) {}
void ScriptFunc::mapImg(int, int, int, int) {}

// --- text colours
void ScriptFunc::setTextBgCol(int, const QString &) {}

// --- tests and title information
int ScriptFunc::pubTest(const QString &, int, const QString &, const QString &) { return 0; }
int ScriptFunc::getTestId() { return 0; }
void ScriptFunc::resetTestId() {}
int ScriptFunc::getTestPageOrd() { return 0; }
void ScriptFunc::resetTestPageOrd() {}
// No test is assigned in this version, so there is nothing to send to.
int ScriptFunc::sendRes(const QString &) { return -1004; }

// --- sound, video and animated pictures
void ScriptFunc::playAudio(int, bool) {}
void ScriptFunc::playAudioFile(const QString &, bool) {}
void ScriptFunc::gifPlay(int) {}
void ScriptFunc::gifPause(int) {}
void ScriptFunc::gifStop(int) {}
void ScriptFunc::gifModify(int, int, int, int, int) {}

// --- drawing, printed texts and animation
QGraphicsLineItem *ScriptFunc::drawLine(int, int, int, int, const QString &, int, bool) { return nullptr; }
QGraphicsPixmapItem *ScriptFunc::drawRect(int, int, int, int, const QString &, const QString &, int, int, bool)
{
    return nullptr;
}
QGraphicsEllipseItem *ScriptFunc::drawEllipse(int, int, int, int, const QString &, const QString &, int, bool)
{
    return nullptr;
}
GraphicsWebViewOpt *ScriptFunc::printText(int, int, int, const QString &, const QString &, int, const QString &,
                                          bool, bool)
{
    return nullptr;
}
void ScriptFunc::hidePrintedText() {}
void ScriptFunc::animate(int, int, int, int, bool) {}
void ScriptFunc::animateItem(int, int, int, int, int, bool) {}
void ScriptFunc::callJSFunc() {}

} // namespace vq
