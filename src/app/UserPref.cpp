/*
 * Reads and edits one preference string in which "#" separates the entries. Searches run on a copy
 * with separators added, so the first and last entries match like those in the middle and a name
 * never matches inside a longer one. The save functions read the stored string, edit it in memory
 * and write it back whole, which keeps the entries they don't name.
 */
#include "app/UserPref.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"

#include <QRegularExpression>

namespace vq {

namespace {

const QChar userPrefSeparator = QLatin1Char('#');

QString userPrefWrapped(const QString &value)
{
    return userPrefSeparator + value + userPrefSeparator;
}

void saveUserPrefBool(const QString &name, bool on)
{
    QString value = storedUserPref();
    setUserPrefBool(value, name, on);
    storeUserPref(value);
}

} // namespace

// Adding a flag that is already there changes nothing, so no duplicate arises.
void setUserPrefFlag(QString &value, const QString &name, bool on)
{
    if (on) {
        if (value.isEmpty())
            value = name;
        else if (!userPrefWrapped(value).contains(userPrefSeparator + name + userPrefSeparator))
            value += userPrefSeparator + name;
        return;
    }
    // Without a separator the string is a single entry, so it is either the flag itself or
    // something to keep.
    if (!value.contains(userPrefSeparator)) {
        if (value == name)
            value.clear();
        return;
    }
    // The wrapping shifts positions by one. Removing "b" from "a#b#c" finds p = 2; left(1) gives
    // "a", mid(3) gives "#c", together "a#c".
    const int p = userPrefWrapped(value).indexOf(userPrefSeparator + name + userPrefSeparator);
    if (p < 0)
        return;
    if (p == 0)
        value = value.mid(name.size() + 1);
    else
        value = value.left(p - 1) + value.mid(p + name.size());
}

void setUserPrefBool(QString &value, const QString &name, bool on)
{
    const QString digit = on ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isEmpty()) {
        value = name + QLatin1Char('=') + digit;
        return;
    }
    // The name is escaped so that its characters count literally.
    const QRegularExpression entry(userPrefSeparator + QRegularExpression::escape(name)
                                   + QStringLiteral("=[^#]*#"));
    const QRegularExpressionMatch found = entry.match(userPrefWrapped(value));
    if (!found.hasMatch()) {
        value += userPrefSeparator + name + QLatin1Char('=') + digit;
        return;
    }
    // The match starts at the separator before the entry, which the wrapping
    // put one place earlier: the old value starts right after "=".
    const int start = found.capturedStart() + name.size() + 1;
    // The match spans both separators, the name and "=", hence the 3. For x in "a#x=0" it starts
    // at 2 with length 5, so one character at 4 is replaced.
    value.replace(start, found.capturedLength() - name.size() - 3, digit);
}

void setUserPrefValue(QString &value, const QString &name, const QString &entryValue)
{
    if (value.isEmpty()) {
        value = name + QLatin1Char('=') + entryValue;
        return;
    }
    // The pattern ends in "=", so a leading separator is enough. It also makes p the index of the
    // name in the unwrapped value.
    const int p = QString(userPrefSeparator + value).indexOf(userPrefSeparator + name + QLatin1Char('='));
    if (p < 0) {
        value += userPrefSeparator + name + QLatin1Char('=') + entryValue;
        return;
    }
    const int start = p + name.size() + 1;
    const int end = value.indexOf(userPrefSeparator, start);
    // No separator after the entry means it is the last one and everything behind "=" is replaced.
    if (end >= 0)
        value.replace(start, end - start, entryValue);
    else
        value = value.left(start) + entryValue;
}

QString storedUserPref()
{
    VarnelSettings *store = settingsStore();
    return store ? store->value(QStringLiteral("userpref")).toString() : QString();
}

void storeUserPref(const QString &value)
{
    if (VarnelSettings *store = settingsStore())
        store->setValue(QStringLiteral("userpref"), value);
}

bool userPrefFlagOn(const QString &name)
{
    return userPrefWrapped(storedUserPref()).contains(userPrefSeparator + name + userPrefSeparator);
}

void readSearchChoice(bool &remember, int &defaultSearch)
{
    const QString wrapped = userPrefWrapped(storedUserPref());
    remember = wrapped.contains(QLatin1String("#searchRememberTheChoice#"));
    defaultSearch = 0;
    const QString key = QStringLiteral("#searchDefaultDialog=");
    const int at = wrapped.indexOf(key);
    if (at < 0)
        return;
    const int start = at + key.size();
    // The wrapping guarantees a closing separator, also for the last entry.
    const int end = wrapped.indexOf(userPrefSeparator, start);
    bool ok = false;
    const int number = wrapped.mid(start, end - start).toInt(&ok, 10);
    if (ok)
        defaultSearch = number;
}

void saveSearchChoice(bool remember, int defaultSearch)
{
    QString value = storedUserPref();
    setUserPrefFlag(value, QStringLiteral("searchRememberTheChoice"), remember);
    setUserPrefValue(value, QStringLiteral("searchDefaultDialog"), QString::number(defaultSearch));
    storeUserPref(value);
}

void readViewToggles(bool &overstrike, bool &shade, bool &guideLines, bool &statusBar)
{
    const QString wrapped = userPrefWrapped(storedUserPref());
    overstrike = wrapped.contains(QLatin1String("#acShowOverstrike=1#"));
    shade = wrapped.contains(QLatin1String("#acUseShade=1#"));
    guideLines = wrapped.contains(QLatin1String("#acShowGuideLines=1#"));
    statusBar = wrapped.contains(QLatin1String("#acShowStatusBar=1#"));
}

void saveShowOverstrike(bool on) { saveUserPrefBool(QStringLiteral("acShowOverstrike"), on); }
void saveUseShade(bool on) { saveUserPrefBool(QStringLiteral("acUseShade"), on); }
void saveShowGuideLines(bool on) { saveUserPrefBool(QStringLiteral("acShowGuideLines"), on); }
void saveShowStatusBar(bool on) { saveUserPrefBool(QStringLiteral("acShowStatusBar"), on); }

bool prefDlgButtonOn(const QString &wrapped)
{
    const QString key = QStringLiteral("#prefDlg=");
    const int at = wrapped.indexOf(key);
    // Comparing two characters includes the separator, so "1#" matches but the start of "10#" does
    // not.
    if (at >= 0)
        return wrapped.midRef(at + key.size(), 2) == QLatin1String("1#");
    return prefs.flag(PrefFlag::tabletOpt);
}

} // namespace vq
