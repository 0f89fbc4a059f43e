#ifndef VQ_SETTINGSCRAMBLE_H
#define VQ_SETTINGSCRAMBLE_H

#include <QString>

namespace vq {

// The older reversible form a remembered password had in the settings:
// each UTF-16 unit XORed with a table entry chosen by its position, written
// low byte first and Base64-encoded. It hides nothing; it is only read, to
// move such a password into the credential store.
QString scrambleSettingText(const QString &text);
QString unscrambleSettingText(const QString &scrambled);

} // namespace vq

#endif
