// Operations of the script API that this version does not carry out: they
// do nothing and answer their failure value, so that scripts calling them
// run on.

#include "script/ScriptFunc.h"

namespace vq {

// --- dice
void ScriptFunc::dice(int) {}
void ScriptFunc::diceAtScreenPos(int, int, int) {}
void ScriptFunc::diceAtScenePos(double, double, int) {}

// --- new images, copies, flipping and mapping
void ScriptFunc::newImg(int, int, int, int, bool, bool) {}
int ScriptFunc::copyNewImg(int, int, int, int, int, bool, const QString &, bool) { return 0; }
void ScriptFunc::flipImg(int, bool, bool) {}
void ScriptFunc::mapImg(int, int, int, int) {}

// --- tests and title information
int ScriptFunc::pubTest(const QString &, int, const QString &, const QString &) { return 0; }
int ScriptFunc::getTestId() { return 0; }
void ScriptFunc::resetTestId() {}
int ScriptFunc::getTestPageOrd() { return 0; }
void ScriptFunc::resetTestPageOrd() {}
// No test is assigned in this version, so there is nothing to send to.
int ScriptFunc::sendRes(const QString &) { return -1004; }

} // namespace vq
