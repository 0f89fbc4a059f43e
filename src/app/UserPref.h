#ifndef VQ_USERPREF_H
#define VQ_USERPREF_H

#include <QString>

namespace vq {

// The user preference string, settings key "userpref": entries separated by
// single "#", a bare name for a flag that is on or name "=" value. Readers
// look for whole delimited entries in "#" + value + "#".

// Editing a string held in memory; only whole delimited entries change.
void setUserPrefFlag(QString &value, const QString &name, bool on);
void setUserPrefBool(QString &value, const QString &name, bool on);
void setUserPrefValue(QString &value, const QString &name, const QString &entryValue);

// The stored string ("" when the key is missing) and writing it back.
QString storedUserPref();
void storeUserPref(const QString &value);

// Whether the flag entry name is present in the stored string.
bool userPrefFlagOn(const QString &name);

// The Find command's choice: searchRememberTheChoice and searchDefaultDialog
// (0 the textbook's text, 1 all objects; 0 when absent or not a number).
void readSearchChoice(bool &remember, int &defaultSearch);
void saveSearchChoice(bool remember, int defaultSearch);

// The main window's four view toggles: on only for name "=1".
void readViewToggles(bool &overstrike, bool &shade, bool &guideLines, bool &statusBar);
void saveShowOverstrike(bool on);
void saveUseShade(bool on);
void saveShowGuideLines(bool on);
void saveShowStatusBar(bool on);

// Whether the quick-launch panel shows "Předvolby", given the wrapped string:
// prefDlg=1 shows it, any other prefDlg value hides it, and without the entry
// it follows the touch interface.
bool prefDlgButtonOn(const QString &wrapped);

} // namespace vq

#endif
