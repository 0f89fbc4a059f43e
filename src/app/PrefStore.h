#ifndef VQ_PREFSTORE_H
#define VQ_PREFSTORE_H

#include "app/PrefFlagSet.h"

#include <QRect>
#include <QString>

namespace vq {

// The user's preferences: filled at start-up from the user settings and the
// INI file, then read everywhere from the global record `prefs`. Boolean
// preferences are addressed by PrefFlag, whose values are the stable numbers
// 0 to 34 they are counted by.
class PrefStore
{
public:
    static const int flagCount = prefFlagIndex(PrefFlag::suppressWarningTmplUnpack) + 1;

    double eraserWidthMul = 0;
    int freeHandScale = 0;
    int tabletToolsSize = 0;
    int measureFontSize = 0;
    int audioApp = 0;
    int dropDownLimit = 0;
    PrefFlagSet flags;           // current values
    PrefFlagSet defaultFlags;    // on when nothing is stored
    PrefFlagSet iniOnlyFlags;    // read from the INI file only; setFlag leaves them
    PrefFlagSet iniFallbackFlags; // read from the INI file when the settings hold nothing
    PrefFlagSet invertedFlags;   // shown inverted by the Preferences dialog
    QString keyNames[flagCount]; // settings key(s) of each flag, former names after commas
    QString lang;
    int rulerLineType = 0;       // 0 "approx_line", 1 "line", 2 "freehand_line"
    bool eraserMode = false;     // false for "freehand"
    int toolTipsMode = 0;
    QRect textEditGeom;          // null (0, 0, -1, -1) until one is read
    QString localDocRootMirror;
    QString ICPlayer;
    QString videoApp;
    QString defaultScale;
    int autoSavePeriod = 0;      // minutes; 0 is off
    QString panelPos;
    int newIC = 0;               // 1 "wizard", 0 "configurator", -1 neither stored

    bool flag(PrefFlag f) const { return flags.test(f); }
    void setFlag(PrefFlag f, bool on);
    // True when the INI file fixes the preference: setFlag leaves it
    // (PrefStoreFixed.cpp).
    bool isFixedByIni(PrefFlag f) const;
    bool readFlag(PrefFlag f);
    int readInt(const QString &names, int min, int max, int defaultValue);
    QString readString(const QString &key);
    void load();
    bool newExerciseByWizard() const { return newIC != 0; }
    void setNewExerciseByWizard(bool wizard) { newIC = wizard ? 1 : 0; }
};

extern PrefStore prefs;

// Setters of single preferences; each writes the user settings at once.
void setToolTipsMode(int mode);
void setTextEditGeom(const QRect &rect);
void setPanelPos(const QString &positions);
// The tool size of the touch interface for a screen of the given dots per inch.
int tabletToolsSizeForDpi(double dpi);
// Fills "tabletToolsSize" from the screen when the settings do not hold it.
void initTabletToolsSize();
// The same for a known resolution.
void initTabletToolsSize(double dpi);
// Creates the settings store and loads the preference record from it.
void loadPreferences();
void reloadPreferences();

} // namespace vq

#endif
