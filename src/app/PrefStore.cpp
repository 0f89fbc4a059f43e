/*
 * Loads the preferences into the global prefs and writes single changes back to the settings
 * store. load() first fills the flag sets and key names, since readFlag() depends on them, then
 * reads the values from the settings, in many cases falls back to the INI file, and ends at a
 * built-in default. Setters change the record and the store together through prefWrite().
 * loadPreferences() has to run first, because it creates the store if there is none.
 */
#include "app/PrefStore.h"

#include "app/IniFile.h"
#include "app/VarnelSettings.h"
#include "titledb/ScaleText.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>

namespace vq {

PrefStore prefs;

namespace {

const int prefMaxAutoSavePeriod = 35791;

// Empty parts are kept so that position 0 stays the current name and later positions the former
// ones.
QStringList prefKeyNameList(const QString &entry)
{
    return entry.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

void prefWrite(const QString &key, const QVariant &value)
{
    VarnelSettings *store = settingsStore();
    store->setValue(key, value);
    store->sync();
}

} // namespace

// Tries the settings, then the INI file, then the default, as far as the flag's sets allow: an
// INI-only flag skips the first step, and a flag in neither INI set skips the second.
bool PrefStore::readFlag(PrefFlag f)
{
    // These two read as off whatever is stored.
    if (f == PrefFlag::showPropPanel || f == PrefFlag::enableQML)
        return false;
    const int n = prefFlagIndex(f);
    const QStringList names = prefKeyNameList(keyNames[n]);
    VarnelSettings *store = settingsStore();
    if (!iniOnlyFlags.test(n)) {
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names.at(i).trimmed();
            if (name.isEmpty())
                continue;
            bool ok = false;
            const int value = store->value(name).toInt(&ok);
            // Anything but 0 or 1 counts as not stored, so the search goes on with the next name.
            if (!ok || (value != 0 && value != 1))
                continue;
            // A value found under a former name moves to the current one, so the next reading
            // finds it at position 0.
            if (i > 0) {
                store->remove(name);
                store->setValue(names.first().trimmed(), value);
            }
            return value == 1;
        }
    }
    if (iniOnlyFlags.test(n) || iniFallbackFlags.test(n)) {
        for (const QString &entry : names) {
            const QString name = entry.trimmed();
            if (name.isEmpty())
                continue;
            bool ok = false;
            const int value = iniValue(name).toInt(&ok, 10);
            if (ok && (value == 0 || value == 1))
                return value == 1;
        }
    }
    return defaultFlags.test(n);
}

// Works like readFlag() for a number, but with a range and with the INI file tried whatever the
// name. With the range 1 to 10, a stored 12 is passed over, and the INI file or defaultValue
// decides.
int PrefStore::readInt(const QString &names, int min, int max, int defaultValue)
{
    const QStringList list = prefKeyNameList(names);
    VarnelSettings *store = settingsStore();
    for (int i = 0; i < list.size(); ++i) {
        const QString name = list.at(i).trimmed();
        if (name.isEmpty())
            continue;
        bool ok = false;
        const int value = store->value(name).toInt(&ok);
        if (!ok || value < min || value > max)
            continue;
        if (i > 0) {
            store->remove(name);
            store->setValue(list.first().trimmed(), value);
        }
        return value;
    }
    for (const QString &entry : list) {
        const QString name = entry.trimmed();
        if (name.isEmpty())
            continue;
        bool ok = false;
        const int value = iniValue(name).toInt(&ok, 10);
        if (ok && value >= min && value <= max)
            return value;
    }
    return defaultValue;
}

QString PrefStore::readString(const QString &key)
{
    const QString value = settingsStore()->value(key).toString();
    // A stored empty string counts as nothing stored, so it cannot hide the INI value.
    return value.isEmpty() ? iniValue(key) : value;
}

void PrefStore::setFlag(PrefFlag f, bool on)
{
    if (iniOnlyFlags.test(f))
        return;
    // An unchanged flag is not written, so a default does not get stored as if the user had chosen
    // it.
    if (flags.test(f) == on)
        return;
    flags.toggle(f);
    const int n = prefFlagIndex(f);
    // Stored as 0 or 1, the two values readFlag() accepts, and under the current name.
    prefWrite(prefKeyNameList(keyNames[n]).first().trimmed(), uint(on ? 1 : 0));
}

void PrefStore::load()
{
    // readFlag() uses these sets and keyNames, so they are filled before the flags are read below.
    // Clearing them first lets a repeated load() start afresh.
    defaultFlags.clear();
    iniOnlyFlags.clear();
    iniFallbackFlags.clear();
    invertedFlags.clear();
    using F = PrefFlag;
    for (F f : {F::confirmDelete, F::cp2HomeMsg, F::update, F::insImgDialog, F::showNavigPanel,
                F::showQuickLaunchPanel, F::showTrashPanel, F::showGraphicsToolBar, F::showColPalToolBar,
                F::showPreviewDock, F::showDockedChapLabel, F::printHighRes})
        defaultFlags.set(f);
    for (F f : {F::allowHidePanel, F::printHighRes})
        iniOnlyFlags.set(f);
    for (F f : {F::cp2HomeMsg, F::video2home, F::showNavigPanel, F::showQuickLaunchPanel, F::showTrashPanel,
                F::showGraphicsToolBar, F::showColPalToolBar, F::showPreviewDock, F::tabletOpt, F::searchSelChap,
                F::playAnimExt, F::showPropPanel, F::closeWinBut, F::searchSelPage, F::suppressNetConfig,
                F::enableQML, F::suppressDocWriteErrMsg, F::suppressWarningTmplUnpack})
        iniFallbackFlags.set(f);
    defaultFlags.set(F::createItemInHome);
    iniOnlyFlags.set(F::createItemInHome);
    for (F f : {F::confirmDelete, F::cp2HomeMsg, F::insImgDialog})
        invertedFlags.set(f);

    // The order must follow the PrefFlag numbers, since the position is the flag's number:
    // "confirmDelete" stands at 1.
    static const char *const names[flagCount] = {
        "suppressWarningToolFill", "confirmDelete", "cp2HomeMsg", "update", "video2home",
        "createItemInHome", "insImgDialog", "measure", "snapToPoins", "suppressAuthErrMsg",
        "showNavigPanel", "showQuickLaunchPanel", "showTrashPanel", "showGraphicsToolBar",
        "showColPalToolBar", "showPreviewDock", "tabletOpt", "showDockedChapLabel",
        "suppressWarningToolHand", "alwaysAllTools", "searchSelChap", "playAnimExt",
        "suppressConfirmSplit2Words", "showPropPanel", "suppressUNCPathWarning", "closeWinBut",
        "allowHidePanel", "suppressTabletOptDialog", "suppressWarningWinAdmin", "searchSelPage",
        "printHighRes", "suppressNetConfig", "enableQML", "suppressDocWriteErrMsg",
        "suppressWarningTmplUnpack"};
    for (int n = 0; n < flagCount; ++n)
        keyNames[n] = QString::fromLatin1(names[n]);

    VarnelSettings *store = settingsStore();
    bool ok = false;

    eraserWidthMul = store->value(QStringLiteral("eraserWidthMul")).toDouble(&ok);
    // The text "nan" converts without an error, so it needs its own test.
    if (!ok || qIsNaN(eraserWidthMul))
        eraserWidthMul = 8.0;

    const double scale = store->value(QStringLiteral("freeHandScale")).toDouble(&ok);
    // The bounds keep qRound() within the range of an int. So 2.6 becomes 3, while 0.4 rounds to 0
    // and falls back to 1 below.
    freeHandScale = ok && scale > -1e9 && scale < 1e9 ? qRound(scale) : 1;
    if (freeHandScale < 1 || freeHandScale > 100)
        freeHandScale = 1;

    tabletToolsSize = store->value(QStringLiteral("tabletToolsSize")).toInt(&ok);
    if (!ok) {
        tabletToolsSize = iniValue(QStringLiteral("tabletToolsSize")).toInt(&ok, 10);
        if (!ok)
            tabletToolsSize = 64;
    }

    measureFontSize = store->value(QStringLiteral("measureFontSize")).toInt(&ok);
    if (!ok)
        measureFontSize = 8;

    audioApp = store->value(QStringLiteral("audioApp"), 0).toInt();

    dropDownLimit = store->value(QStringLiteral("dropDownLimit")).toInt(&ok);
    if (!ok)
        dropDownLimit = 0;

    flags.clear();
    for (int n = flagCount - 1; n >= 0; --n) {
        if (readFlag(PrefFlag(n)))
            flags.set(n);
    }
    // Panels that may not be hidden are switched on in the record only; the stored values stay as
    // they are.
    if (!flags.test(PrefFlag::allowHidePanel)) {
        flags.set(PrefFlag::showNavigPanel);
        flags.set(PrefFlag::showQuickLaunchPanel);
        flags.set(PrefFlag::showTrashPanel);
    }

    lang = store->value(QStringLiteral("lang")).toString();
    if (lang.isEmpty())
        lang = iniValue(QStringLiteral("lang"));
    if (lang.isEmpty())
        lang = QStringLiteral("cs_CZ");

    const QString ruler = store->value(QStringLiteral("rulerLineType")).toString();
    if (ruler == QLatin1String("approx_line"))
        rulerLineType = 0;
    else if (ruler == QLatin1String("line"))
        rulerLineType = 1;
    else
        rulerLineType = 2;

    eraserMode = store->value(QStringLiteral("eraserMode")).toString() != QLatin1String("freehand");

    toolTipsMode = store->value(QStringLiteral("toolTipsMode"), 0).toInt();
    if (toolTipsMode < 0 || toolTipsMode > 2)
        toolTipsMode = 0;

    static const QRegularExpression geomPattern(QStringLiteral("(\\d+),(\\d+):(\\d+)x(\\d+)"));
    const QRegularExpressionMatch geom =
        geomPattern.match(store->value(QStringLiteral("textEditGeom")).toString());
    // "10,20:300x200" means left, top, width and height. QRect takes inclusive corners, so it
    // becomes (10, 20) to (309, 219).
    if (geom.hasMatch()) {
        bool okLeft = false, okTop = false, okWidth = false, okHeight = false;
        const int left = geom.captured(1).toInt(&okLeft);
        const int top = geom.captured(2).toInt(&okTop);
        const int width = geom.captured(3).toInt(&okWidth);
        const int height = geom.captured(4).toInt(&okHeight);
        // Numbers too large for an int leave the rectangle as it was.
        if (okLeft && okTop && okWidth && okHeight)
            textEditGeom = QRect(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
    }

    localDocRootMirror = readString(QStringLiteral("localDocRootMirror"));

    ICPlayer = readString(QStringLiteral("ICPlayer")).toLower();
    if (ICPlayer.isEmpty())
        ICPlayer = QStringLiteral("html5");

    videoApp = readString(QStringLiteral("videoApp")).toLower();
    if (videoApp != QLatin1String("flash") && videoApp != QLatin1String("external"))
        videoApp = QStringLiteral("internal");

    defaultScale = readString(QStringLiteral("defaultScale")).trimmed();
    // A text that is no valid scale is dropped; the empty string then means that no scale is set.
    if (!isValidScaleText(defaultScale))
        defaultScale.clear();

    // -1 keeps "nothing chosen" apart from 0 and 1, though newExerciseByWizard() treats it as the
    // wizard.
    const QString ic = readString(QStringLiteral("newIC")).trimmed();
    if (ic == QLatin1String("wizard"))
        newIC = 1;
    else if (ic == QLatin1String("configurator"))
        newIC = 0;
    else
        newIC = -1;

    // A number in the settings wins over the INI file even when the range check below turns it
    // into 0.
    autoSavePeriod = store->value(QStringLiteral("autoSavePeriod")).toInt(&ok);
    if (!ok) {
        autoSavePeriod = iniValue(QStringLiteral("autoSavePeriod")).toInt(&ok, 10);
        if (!ok)
            autoSavePeriod = 0;
    }
    if (autoSavePeriod < 0 || autoSavePeriod > prefMaxAutoSavePeriod)
        autoSavePeriod = 0;

    // contains() tells a stored empty string, which means off, from no entry at all, which gives
    // "#" and so counts as on in the Preferences dialog.
    panelPos = store->contains(QStringLiteral("panelPos"))
                   ? store->value(QStringLiteral("panelPos")).toString()
                   : QStringLiteral("#");
}

void setToolTipsMode(int mode)
{
    if (mode < 0 || mode > 2)
        mode = 0;
    prefs.toolTipsMode = mode;
    prefWrite(QStringLiteral("toolTipsMode"), mode);
}

void setTextEditGeom(const QRect &rect)
{
    // An invalid rectangle, such as one of zero width, is ignored, and the stored one stays.
    if (!rect.isValid())
        return;
    prefs.textEditGeom = rect;
    // Writes the form that load() parses, with width and height instead of the right and bottom
    // edges.
    const QString text = QString::number(rect.left()) + QLatin1Char(',') + QString::number(rect.top())
                         + QLatin1Char(':') + QString::number(rect.width()) + QLatin1Char('x')
                         + QString::number(rect.height());
    prefWrite(QStringLiteral("textEditGeom"), text);
}

void setPanelPos(const QString &positions)
{
    prefs.panelPos = positions;
    prefWrite(QStringLiteral("panelPos"), positions);
}

int tabletToolsSizeForDpi(double dpi)
{
    // Rounding comes first: 150.4 becomes 150 and gives 48, while 250.5 becomes 251 and gives 128.
    const int d = qRound(dpi);
    if (d <= 150)
        return 48;
    if (d <= 250)
        return 64;
    return 128;
}

void initTabletToolsSize(double dpi)
{
    if (settingsStore()->contains(QStringLiteral("tabletToolsSize")))
        return;
    const int size = tabletToolsSizeForDpi(dpi);
    // An equal size is not stored, so the next start works it out from the screen again.
    if (size == prefs.tabletToolsSize)
        return;
    prefs.tabletToolsSize = size;
    prefWrite(QStringLiteral("tabletToolsSize"), size);
}

void initTabletToolsSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The larger density decides when the two axes differ.
    initTabletToolsSize(qMax(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY()));
}

void loadPreferences()
{
    if (!settings)
        settings = createSettings();
    prefs.load();
}

void reloadPreferences()
{
    prefs.load();
}

} // namespace vq
