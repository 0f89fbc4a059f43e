// Operations of the script API that this version does not carry out: they
// do nothing and answer their failure value, so that scripts calling them
// run on.

#include "script/ScriptFunc.h"

namespace vq {

// --- text colours
void ScriptFunc::setTextBgCol(int, const QString &) {}

// --- sound, video and animated pictures
void ScriptFunc::playAudio(int, bool) {}
void ScriptFunc::playAudioFile(const QString &, bool) {}
void ScriptFunc::gifPlay(int) {}
void ScriptFunc::gifPause(int) {}
void ScriptFunc::gifStop(int) {}
void ScriptFunc::gifModify(int, int, int, int, int) {}

// --- animation
void ScriptFunc::animate(int, int, int, int, bool) {}
void ScriptFunc::animateItem(int, int, int, int, int, bool) {}
void ScriptFunc::callJSFunc() {}

} // namespace vq
