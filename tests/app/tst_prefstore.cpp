/*
 * Plants entries in the user settings, the INI file or both, lets vq::prefs resolve them, and
 * compares the result with the expected value. The tests share process-wide state: the vq::prefs
 * object, the settings store and the INI file on disk, which is why init() wipes all three before
 * each run. Entries have to be planted before the load() that is meant to see them, while
 * readFlag() and readInt() look at the layers when they are called. The setter tests go the other
 * way: they change a value through the program's functions and then look into the settings store.
 */
#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "titledb/ScaleText.h"

#include <QFile>
#include <QtTest>

// Preferences come from three layers: the user settings, the INI file for the
// keys that allow it, and the built-in default.
class TestPrefStore : public QObject
{
    Q_OBJECT

private:
    // Replaces the whole file, so a second call drops the lines of the first. Callers end each
    // entry with a newline. The QFile is closed when it goes out of scope, so the text is on disk
    // before the next load() reads it.
    static void writeIni(const QByteArray &lines)
    {
        QFile ini(vq::iniFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[vqcfg]\n" + lines);
    }
    static void store(const QString &key, const QVariant &value)
    {
        vq::settingsStore()->setValue(key, value);
    }

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees entries of the row before it.
    void init()
    {
        vq::settingsStore()->clear();
        // Writes the emptied store out, so another QSettings object on the same settings starts
        // empty as well.
        vq::settingsStore()->sync();
        QFile::remove(vq::iniFilePath());
        // A new object is needed because load() does not reset everything: textEditGeom, for one,
        // keeps its value when the stored text does not match.
        vq::prefs = vq::PrefStore();
    }

    // Qt Test runs only private slots and pairs each with the slot of the same name plus _data. A
    // new test that is not declared here would not run.
    void flagSet();
    void defaultsWithNothingStored();
    void flagLayers_data();
    void flagLayers();
    void panelsForcedOnUnlessHidingAllowed_data();
    void panelsForcedOnUnlessHidingAllowed();
    void formerNameMovesToCurrentName();
    void setFlagWrites_data();
    void setFlagWrites();
    void typedValues_data();
    void typedValues();
    void textEditGeomKeptWhenNotMatching();
    void readIntRangeAndLayers_data();
    void readIntRangeAndLayers();
    void setters();
    void tabletToolsSize_data();
    void tabletToolsSize();
    void tabletToolsSizeKeptWhenStored();
    void scaleText_data();
    void scaleText();
};

// Flag n sits in word n / 32 at bit n % 32. The numbers on both sides of the word border are used:
// 0 and 31 give 0x80000001 in word 0, and 32 and 63 give the same pattern in word 1.
void TestPrefStore::flagSet()
{
    vq::PrefFlagSet a;
    a.set(0);
    a.set(31);
    a.set(32);
    a.set(63);
    QCOMPARE(a.word(0), quint32(0x80000001u));
    QCOMPARE(a.word(1), quint32(0x80000001u));
    QVERIFY(a.test(31) && a.test(32) && !a.test(33));
    vq::PrefFlagSet b;
    b.set(31);
    b.set(40);
    // Exclusive or leaves the flags in which the two sets differ: 31 is in both and drops out, 40
    // comes from b alone, 0 and 63 from a alone.
    const vq::PrefFlagSet x = a ^ b;
    QVERIFY(!x.test(31) && x.test(40) && x.test(0) && x.test(63));
    a.clear();
    // The two words joined by or are zero only if both are zero, so one comparison covers the
    // whole set.
    QCOMPARE(a.word(0) | a.word(1), quint32(0));
}

// Pins the built-in defaults, the last layer, with an empty settings store and no INI file.
// Changing a default in the program means changing it here too.
void TestPrefStore::defaultsWithNothingStored()
{
    vq::prefs.load();
    for (int n = 0; n < vq::PrefStore::flagCount; ++n) {
        // The numbers of the flags that are on by default; all others up to flagCount must be off.
        // A failure prints the number of the flag.
        const bool on = QList<int>{1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 15, 17, 30}.contains(n);
        QVERIFY2(vq::prefs.flag(vq::PrefFlag(n)) == on, qPrintable(QString::number(n)));
    }
    // Key names are compared letter by letter because they are what stored entries are looked up
    // by. With a respelt key, values already saved under this one would no longer be found.
    QCOMPARE(vq::prefs.keyNames[8], QStringLiteral("snapToPoins"));
    QCOMPARE(vq::prefs.keyNames[34], QStringLiteral("suppressWarningTmplUnpack"));
    QVERIFY(vq::prefs.invertedFlags.test(vq::PrefFlag::confirmDelete) && vq::prefs.invertedFlags.test(vq::PrefFlag::cp2HomeMsg) && vq::prefs.invertedFlags.test(vq::PrefFlag::insImgDialog));
    QVERIFY(!vq::prefs.invertedFlags.test(vq::PrefFlag::suppressWarningToolFill));
    QCOMPARE(vq::prefs.eraserWidthMul, 8.0);
    QCOMPARE(vq::prefs.freeHandScale, 1);
    // The same number that initTabletToolsSize() picks for the middle range of resolutions, which
    // matters in tabletToolsSize().
    QCOMPARE(vq::prefs.tabletToolsSize, 64);
    QCOMPARE(vq::prefs.measureFontSize, 8);
    QCOMPARE(vq::prefs.audioApp, 0);
    QCOMPARE(vq::prefs.dropDownLimit, 0);
    QCOMPARE(vq::prefs.lang, QStringLiteral("cs_CZ"));
    QCOMPARE(vq::prefs.rulerLineType, 2);
    QCOMPARE(vq::prefs.eraserMode, true);
    QCOMPARE(vq::prefs.toolTipsMode, 0);
    QVERIFY(vq::prefs.textEditGeom.isNull());
    QCOMPARE(vq::prefs.ICPlayer, QStringLiteral("html5"));
    QCOMPARE(vq::prefs.videoApp, QStringLiteral("internal"));
    QCOMPARE(vq::prefs.defaultScale, QString());
    QCOMPARE(vq::prefs.autoSavePeriod, 0);
    QCOMPARE(vq::prefs.panelPos, QStringLiteral("#"));
    // -1 stands for no choice made, apart from 0 and 1, which setNewExerciseByWizard() sets.
    // Without a choice the wizard is used, as the next line shows.
    QCOMPARE(vq::prefs.newIC, -1);
    QVERIFY(vq::prefs.newExerciseByWizard());
}

// Rows are grouped by which layers a flag may use: settings only, settings then INI, INI only, or
// none. A layer counts only if it holds 0 or 1; anything else is passed over as if it were not
// there, and the next permitted layer decides.
void TestPrefStore::flagLayers_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QVariant>("stored");     // invalid: nothing stored
    QTest::addColumn<QString>("ini");         // empty: no INI entry
    QTest::addColumn<bool>("expected");

    const QVariant none;
    QTest::newRow("settings only: stored 1") << 0 << QVariant(1) << QString() << true;
    QTest::newRow("settings only: INI ignored") << 0 << none << QStringLiteral("1") << false;
    QTest::newRow("settings only: stored 0 beats default") << 3 << QVariant(0) << QString() << false;
    // 2 is neither 0 nor 1, so the stored entry is skipped. Flag 3 has no INI layer, which leaves
    // its default, on.
    QTest::newRow("settings only: stored 2 ignored") << 3 << QVariant(2) << QString() << true;
    QTest::newRow("settings only: text") << 7 << QVariant(QStringLiteral("1")) << QString() << true;
    QTest::newRow("settings only: not a number") << 7 << QVariant(QStringLiteral("yes")) << QString() << false;
    QTest::newRow("fallback: settings win") << 4 << QVariant(0) << QStringLiteral("1") << false;
    QTest::newRow("fallback: INI when nothing stored") << 4 << none << QStringLiteral("1") << true;
    // The stored 2 is skipped, the INI file is asked next, and its 1 turns on a flag that is off
    // by default.
    QTest::newRow("fallback: stored 2 -> INI") << 4 << QVariant(2) << QStringLiteral("1") << true;
    QTest::newRow("fallback: INI 2 -> default") << 16 << none << QStringLiteral("2") << false;
    QTest::newRow("fallback: INI 0 beats default on") << 13 << none << QStringLiteral("0") << false;
    QTest::newRow("fallback: INI text") << 2 << none << QStringLiteral("off") << true;
    // The stored 0 would turn the flag off if the settings were asked. They are not, and without
    // an INI entry the default, on, stands.
    QTest::newRow("INI only: settings ignored") << 5 << QVariant(0) << QString() << true;
    QTest::newRow("INI only: INI 0") << 5 << QVariant(1) << QStringLiteral("0") << false;
    QTest::newRow("INI only: print") << 30 << none << QStringLiteral("0") << false;
    QTest::newRow("INI only: hide panels") << 26 << QVariant(1) << QString() << false;
    // Both layers say 1 and the flag still stays off, so neither of them is consulted for it.
    QTest::newRow("always off: 23 settings") << 23 << QVariant(1) << QStringLiteral("1") << false;
    QTest::newRow("always off: 32 INI") << 32 << none << QStringLiteral("1") << false;
    QTest::newRow("touch: INI 1") << 16 << none << QStringLiteral("1") << true;
    QTest::newRow("suppress touch question: INI ignored") << 27 << none << QStringLiteral("1") << false;
}

// Checks each row twice: readFlag() resolves the one flag straight from the layers, then load()
// has to arrive at the same value in the flag set.
void TestPrefStore::flagLayers()
{
    QFETCH(int, n);
    QFETCH(QVariant, stored);
    QFETCH(QString, ini);
    QFETCH(bool, expected);
    // Loaded before anything is planted, so that keyNames can supply the key under which the row's
    // entries are stored.
    vq::prefs.load();
    const QString key = vq::prefs.keyNames[n];
    if (stored.isValid())
        store(key, stored);
    // The file is created after the first load(), so readFlag() has to notice an INI file that did
    // not exist then.
    if (!ini.isEmpty())
        writeIni(key.toUtf8() + '=' + ini.toUtf8() + '\n');
    QCOMPARE(vq::prefs.readFlag(vq::PrefFlag(n)), expected);
    vq::prefs.load();
    // For 10 to 12 the loaded flag is not held to the result of readFlag(), since load() may turn
    // panels on against a stored 0; panelsForcedOnUnlessHidingAllowed() covers that.
    if (n < 10 || n > 12)
        QCOMPARE(vq::prefs.flag(vq::PrefFlag(n)), expected);
}

// Only allowHidePanel=1 lets a stored 0 hide a panel. A missing entry acts like 0.
void TestPrefStore::panelsForcedOnUnlessHidingAllowed_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("navigPanel");
    QTest::newRow("no INI entry") << QByteArray() << true;
    QTest::newRow("hiding not allowed") << QByteArray("allowHidePanel=0\n") << true;
    QTest::newRow("hiding allowed") << QByteArray("allowHidePanel=1\n") << false;
}

void TestPrefStore::panelsForcedOnUnlessHidingAllowed()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, navigPanel);
    // Called for the empty row too, which leaves a file with just the section header. That row is
    // therefore about a missing key, not a missing file.
    writeIni(ini);
    store(QStringLiteral("showNavigPanel"), 0);
    store(QStringLiteral("showQuickLaunchPanel"), 0);
    store(QStringLiteral("showGraphicsToolBar"), 0);
    vq::prefs.load();
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showNavigPanel), navigPanel);
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showQuickLaunchPanel), navigPanel);
    // True in every row: allowing panels to be hidden does not hide them, it only lets a stored
    // value count.
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showTrashPanel), true);       // nothing stored: default on
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showGraphicsToolBar), false);      // never forced
}

// A key may be a list: the current name first, then former ones, separated by commas with or
// without a blank. A usable value found under a former name is written under the current name and
// the old entry is removed, so the move happens once, on the first read.
void TestPrefStore::formerNameMovesToCurrentName()
{
    vq::prefs.load();
    // Gives the flag a former name for this test only; init() replaces the whole object before the
    // next one.
    vq::prefs.keyNames[7] = QStringLiteral("measure, measureOld");
    store(QStringLiteral("measureOld"), 1);
    QVERIFY(vq::prefs.readFlag(vq::PrefFlag::measure));
    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("measureOld")));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("measure")).toInt(), 1);
    // A value out of range under the current name lets the former one decide.
    store(QStringLiteral("measure"), 7);
    // The current name holds 7, which is not 0 or 1, so the former name's 0 decides and then
    // overwrites the 7. The stored value is checked as well because false is also the default of
    // this flag and would prove little alone.
    store(QStringLiteral("measureOld"), 0);
    QVERIFY(!vq::prefs.readFlag(vq::PrefFlag::measure));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("measure")).toInt(), 0);
    // The same for integers.
    store(QStringLiteral("sizeOld"), 12);
    // 12 lies within 1 to 20. Had it been outside, the default 5 would be returned.
    QCOMPARE(vq::prefs.readInt(QStringLiteral("size,sizeOld"), 1, 20, 5), 12);
    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("sizeOld")));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("size")).toInt(), 12);
}

// Flag 7 is off and flag 1 on by default, which is what the row names start from. The last column
// says whether setFlag() should leave an entry in the user settings.
void TestPrefStore::setFlagWrites_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("written");
    QTest::newRow("off to on") << 7 << true << true;
    QTest::newRow("on to off") << 1 << false << true;
    // An unchanged value is not written, so the key stays absent and the default goes on applying
    // to this user.
    QTest::newRow("same value") << 1 << true << false;
    // Flags that are read from the INI file alone cannot be changed by the user: setFlag() must
    // neither store them nor alter the loaded value.
    QTest::newRow("INI only 5") << 5 << false << false;
    QTest::newRow("INI only 26") << 26 << true << false;
    QTest::newRow("INI only 30") << 30 << false << false;
}

void TestPrefStore::setFlagWrites()
{
    QFETCH(int, n);
    QFETCH(bool, on);
    QFETCH(bool, written);
    vq::prefs.load();
    // Needed for the rows where nothing is written. Flag 5, for example, is on, is asked to go
    // off, and has to stay on.
    const bool before = vq::prefs.flag(vq::PrefFlag(n));
    vq::prefs.setFlag(vq::PrefFlag(n), on);
    const QString key = vq::prefs.keyNames[n];
    QCOMPARE(vq::settingsStore()->contains(key), written);
    QCOMPARE(vq::prefs.flag(vq::PrefFlag(n)), written ? on : before);
    if (written) {
        // On disk at once: a second store object reads it back.
        QSettings other(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
        QCOMPARE(other.value(key).toUInt(), uint(on));
        // Reads the flag again from the store, so a change made only in memory would show up here.
        vq::prefs.load();
        QCOMPARE(vq::prefs.flag(vq::PrefFlag(n)), on);
    }
}

// Each row plants one key in one or both layers and names the field of PrefStore that should
// change. Values that cannot be used fall through to the next layer and in the end to the default.
void TestPrefStore::typedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    const QVariant none;
    QTest::newRow("eraserWidthMul") << "eraserWidthMul" << QVariant(2.5) << QString() << "eraserWidthMul" << QVariant(2.5);
    QTest::newRow("eraserWidthMul text") << "eraserWidthMul" << QVariant("wide") << QString() << "eraserWidthMul" << QVariant(8.0);
    // The number is rounded first and checked against the range after that: 100.4 becomes 100 and
    // is accepted, while 101 is too large and gives the default 1, not the nearest limit.
    QTest::newRow("freeHandScale 100.4") << "freeHandScale" << QVariant("100.4") << QString() << "freeHandScale" << QVariant(100);
    QTest::newRow("freeHandScale 0.4") << "freeHandScale" << QVariant("0.4") << QString() << "freeHandScale" << QVariant(1);
    QTest::newRow("freeHandScale 101") << "freeHandScale" << QVariant(101) << QString() << "freeHandScale" << QVariant(1);
    QTest::newRow("freeHandScale 37.6") << "freeHandScale" << QVariant(37.6) << QString() << "freeHandScale" << QVariant(38);
    QTest::newRow("tabletToolsSize settings") << "tabletToolsSize" << QVariant(90) << "40" << "tabletToolsSize" << QVariant(90);
    QTest::newRow("tabletToolsSize INI") << "tabletToolsSize" << none << "40" << "tabletToolsSize" << QVariant(40);
    // The whole text must be a number. A parser that stops at the first wrong character would
    // return 4 here in place of the default 64.
    QTest::newRow("tabletToolsSize bad INI") << "tabletToolsSize" << none << "4x" << "tabletToolsSize" << QVariant(64);
    QTest::newRow("measureFontSize") << "measureFontSize" << QVariant(12) << QString() << "measureFontSize" << QVariant(12);
    QTest::newRow("audioApp") << "audioApp" << QVariant(2) << QString() << "audioApp" << QVariant(2);
    QTest::newRow("dropDownLimit") << "dropDownLimit" << QVariant(30) << QString() << "dropDownLimit" << QVariant(30);
    QTest::newRow("lang settings") << "lang" << QVariant("de_DE") << "en_US" << "lang" << QVariant("de_DE");
    QTest::newRow("lang INI") << "lang" << none << "en_US" << "lang" << QVariant("en_US");
    // The words are compared with case, so "Line" is not "line" and ends at the default 2.
    // ICPlayer and videoApp below ignore case.
    QTest::newRow("ruler approx") << "rulerLineType" << QVariant("approx_line") << QString() << "rulerLineType" << QVariant(0);
    QTest::newRow("ruler line") << "rulerLineType" << QVariant("line") << QString() << "rulerLineType" << QVariant(1);
    QTest::newRow("ruler other") << "rulerLineType" << QVariant("Line") << QString() << "rulerLineType" << QVariant(2);
    QTest::newRow("eraser freehand") << "eraserMode" << QVariant("freehand") << QString() << "eraserMode" << QVariant(false);
    QTest::newRow("eraser all") << "eraserMode" << QVariant("all") << QString() << "eraserMode" << QVariant(true);
    QTest::newRow("toolTips 2") << "toolTipsMode" << QVariant(2) << QString() << "toolTipsMode" << QVariant(2);
    QTest::newRow("toolTips 3") << "toolTipsMode" << QVariant(3) << QString() << "toolTipsMode" << QVariant(0);
    // The text is x,y:WIDTHxHEIGHT, whereas QRect keeps the last point inside: 10 + 300 - 1 = 309
    // and 20 + 200 - 1 = 219.
    QTest::newRow("textEditGeom") << "textEditGeom" << QVariant("10,20:300x200") << QString() << "textEditGeom" << QVariant(QRect(QPoint(10, 20), QPoint(309, 219)));
    // The pattern may stand anywhere in the text. Here 1 + 3 - 1 = 3 and 2 + 4 - 1 = 5 give the
    // lower right corner.
    QTest::newRow("textEditGeom inside text") << "textEditGeom" << QVariant("@x 1,2:3x4 y") << QString() << "textEditGeom" << QVariant(QRect(QPoint(1, 2), QPoint(3, 5)));
    QTest::newRow("mirror INI") << "localDocRootMirror" << none << "/srv/docs" << "localDocRootMirror" << QVariant("/srv/docs");
    // Any text is accepted and put in lower case. videoApp is stricter: an unknown word such as
    // "vlc" gives "internal".
    QTest::newRow("ICPlayer lower") << "ICPlayer" << QVariant("HTML5X") << QString() << "ICPlayer" << QVariant("html5x");
    QTest::newRow("ICPlayer INI") << "ICPlayer" << none << "Flash" << "ICPlayer" << QVariant("flash");
    QTest::newRow("videoApp EXTERNAL") << "videoApp" << QVariant("EXTERNAL") << QString() << "videoApp" << QVariant("external");
    QTest::newRow("videoApp flash INI") << "videoApp" << none << "flash" << "videoApp" << QVariant("flash");
    QTest::newRow("videoApp unknown") << "videoApp" << QVariant("vlc") << QString() << "videoApp" << QVariant("internal");
    // Outer blanks are cut off before the scale is checked. A text that fails the check gives an
    // empty scale.
    QTest::newRow("defaultScale 3:2") << "defaultScale" << QVariant(" 3:2 ") << QString() << "defaultScale" << QVariant("3:2");
    QTest::newRow("defaultScale 01:2") << "defaultScale" << QVariant("01:2") << QString() << "defaultScale" << QVariant("");
    QTest::newRow("defaultScale 1:0") << "defaultScale" << none << "1:0" << "defaultScale" << QVariant("");
    QTest::newRow("defaultScale INI") << "defaultScale" << none << "1:50" << "defaultScale" << QVariant("1:50");
    QTest::newRow("newIC wizard") << "newIC" << QVariant("wizard") << QString() << "newIC" << QVariant(1);
    QTest::newRow("newIC configurator INI") << "newIC" << none << "configurator" << "newIC" << QVariant(0);
    QTest::newRow("newIC Wizard") << "newIC" << QVariant("Wizard") << QString() << "newIC" << QVariant(-1);
    // 35791 is the largest period accepted. One more gives the default 0 and is not cut down to
    // the limit; a negative period gives 0 too.
    QTest::newRow("autoSave 35791") << "autoSavePeriod" << QVariant(35791) << QString() << "autoSavePeriod" << QVariant(35791);
    QTest::newRow("autoSave 35792") << "autoSavePeriod" << QVariant(35792) << QString() << "autoSavePeriod" << QVariant(0);
    QTest::newRow("autoSave -5") << "autoSavePeriod" << QVariant(-5) << QString() << "autoSavePeriod" << QVariant(0);
    QTest::newRow("autoSave INI") << "autoSavePeriod" << none << "5" << "autoSavePeriod" << QVariant(5);
    // A stored 0 is a valid value, not a missing one, so the 5 in the INI file is not reached.
    QTest::newRow("autoSave settings win") << "autoSavePeriod" << QVariant(0) << "5" << "autoSavePeriod" << QVariant(0);
    // An empty text that is stored is kept; the default "#" applies only when there is no entry at
    // all.
    QTest::newRow("panelPos stored empty") << "panelPos" << QVariant("") << QString() << "panelPos" << QVariant("");
    QTest::newRow("panelPos stored") << "panelPos" << QVariant("a#b") << QString() << "panelPos" << QVariant("a#b");
}

void TestPrefStore::typedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, ini);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    if (stored.isValid())
        store(key, stored);
    if (!ini.isEmpty())
        writeIni(key.toUtf8() + '=' + ini.toUtf8() + '\n');
    vq::settingsStore()->sync();
    vq::prefs.load();
    const vq::PrefStore &p = vq::prefs;
    // Maps names to the values just loaded, so it has to be built after load(). A row for a new
    // field needs an entry here.
    const QMap<QString, QVariant> fields = {
        {"eraserWidthMul", p.eraserWidthMul}, {"freeHandScale", p.freeHandScale},
        {"tabletToolsSize", p.tabletToolsSize}, {"measureFontSize", p.measureFontSize},
        {"audioApp", p.audioApp}, {"dropDownLimit", p.dropDownLimit}, {"lang", p.lang},
        {"rulerLineType", p.rulerLineType}, {"eraserMode", p.eraserMode},
        {"toolTipsMode", p.toolTipsMode}, {"textEditGeom", p.textEditGeom},
        {"localDocRootMirror", p.localDocRootMirror}, {"ICPlayer", p.ICPlayer},
        {"videoApp", p.videoApp}, {"defaultScale", p.defaultScale}, {"newIC", p.newIC},
        {"autoSavePeriod", p.autoSavePeriod}, {"panelPos", p.panelPos}};
    // Catches a misspelt name in the data table, which would otherwise be compared as an invalid
    // QVariant.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), expected);
}

// The second text lacks the "x" and the height, so it does not match. load() then leaves the field
// as the first load() set it and does not fall back to an empty rectangle.
void TestPrefStore::textEditGeomKeptWhenNotMatching()
{
    store(QStringLiteral("textEditGeom"), QStringLiteral("10,20:300x200"));
    vq::prefs.load();
    store(QStringLiteral("textEditGeom"), QStringLiteral("10,20:300"));
    vq::prefs.load();
    QCOMPARE(vq::prefs.textEditGeom, QRect(QPoint(10, 20), QPoint(309, 219)));
}

// The call below allows 1 to 10 with default 5. Both limits are checked per layer: a stored 70
// passes the question on to the INI file, and an INI value of 30 passes it on to the default. 10
// itself is still accepted.
void TestPrefStore::readIntRangeAndLayers_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("expected");
    QTest::newRow("settings in range") << QVariant(7) << "3" << 7;
    QTest::newRow("settings out of range, INI") << QVariant(70) << "3" << 3;
    QTest::newRow("both out of range") << QVariant(70) << "30" << 5;
    QTest::newRow("INI only") << QVariant() << "10" << 10;
    // Only decimal digits count. Read as hexadecimal, this would be 4, which lies in the range.
    QTest::newRow("INI not decimal") << QVariant() << "0x4" << 5;
    QTest::newRow("nothing") << QVariant() << QString() << 5;
}

void TestPrefStore::readIntRangeAndLayers()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, ini);
    QFETCH(int, expected);
    if (stored.isValid())
        store(QStringLiteral("gridStep"), stored);
    if (!ini.isEmpty())
        writeIni("gridStep=" + ini.toUtf8() + '\n');
    // Needs no load() before it, as readInt() asks the layers directly.
    QCOMPARE(vq::prefs.readInt(QStringLiteral("gridStep"), 1, 10, 5), expected);
}

void TestPrefStore::setters()
{
    vq::prefs.load();
    // Modes run from 0 to 2; 5 ends as mode 0.
    vq::setToolTipsMode(5);
    QCOMPARE(vq::prefs.toolTipsMode, 0);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("toolTipsMode")).toInt(), 0);
    vq::setToolTipsMode(2);
    QCOMPARE(vq::prefs.toolTipsMode, 2);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("toolTipsMode")).toInt(), 2);

    // A rectangle without area is ignored altogether: no entry is made and the loaded value stays
    // as it was.
    vq::setTextEditGeom(QRect(10, 20, 0, 50));   // width 0
    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("textEditGeom")));
    QVERIFY(vq::prefs.textEditGeom.isNull());
    // Given by its corners, the rectangle is 309 - 10 + 1 = 300 wide and 219 - 20 + 1 = 200 high.
    // The stored text holds these sizes, so writing and reading must use the same convention.
    vq::setTextEditGeom(QRect(QPoint(10, 20), QPoint(309, 219)));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("textEditGeom")).toString(), QStringLiteral("10,20:300x200"));
    vq::prefs.load();
    QCOMPARE(vq::prefs.textEditGeom, QRect(QPoint(10, 20), QPoint(309, 219)));

    vq::setPanelPos(QStringLiteral("nav=1#quick=2"));
    vq::prefs.load();
    QCOMPARE(vq::prefs.panelPos, QStringLiteral("nav=1#quick=2"));

    vq::prefs.setNewExerciseByWizard(false);
    QVERIFY(!vq::prefs.newExerciseByWizard());
    QCOMPARE(vq::prefs.newIC, 0);
    vq::prefs.setNewExerciseByWizard(true);
    QCOMPARE(vq::prefs.newIC, 1);

    // The INI file made later is seen by a reload.
    writeIni("lang=sk_SK\n");
    // No language is stored in the settings, so the INI entry gets its turn once the preferences
    // are read again.
    vq::reloadPreferences();
    QCOMPARE(vq::prefs.lang, QStringLiteral("sk_SK"));
}

// The rows sit on both sides of each limit: up to and including 150 dpi gives 48, up to and
// including 250 gives 64, anything higher 128.
void TestPrefStore::tabletToolsSize_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("size");
    QTest::newRow("96") << 96.0 << 48;
    QTest::newRow("150") << 150.0 << 48;
    QTest::newRow("151") << 151.0 << 64;
    QTest::newRow("200") << 200.0 << 64;
    QTest::newRow("250") << 250.0 << 64;
    QTest::newRow("251") << 251.0 << 128;
    QTest::newRow("300") << 300.0 << 128;
}

void TestPrefStore::tabletToolsSize()
{
    QFETCH(double, dpi);
    QFETCH(int, size);
    vq::prefs.load();
    // Nothing is stored, so this is the default, and initTabletToolsSize() is free to choose by
    // resolution.
    QCOMPARE(vq::prefs.tabletToolsSize, 64);
    vq::initTabletToolsSize(dpi);
    QCOMPARE(vq::prefs.tabletToolsSize, size);
    // Written only when it differs from what the record held.
    QCOMPARE(vq::settingsStore()->contains(QStringLiteral("tabletToolsSize")), size != 64);
    // In the 64 rows there is no entry, and reading a missing one as a number would give 0.
    if (size != 64)
        QCOMPARE(vq::settingsStore()->value(QStringLiteral("tabletToolsSize")).toInt(), size);
}

// A size the user has stored is not replaced by one worked out from the resolution: 300 dpi alone
// would give 128, but 90 stays in the record and in the store.
void TestPrefStore::tabletToolsSizeKeptWhenStored()
{
    store(QStringLiteral("tabletToolsSize"), 90);
    vq::prefs.load();
    vq::initTabletToolsSize(300.0);
    QCOMPARE(vq::prefs.tabletToolsSize, 90);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("tabletToolsSize")).toInt(), 90);
    // The screen variant runs on the offscreen screen without harm.
    vq::initTabletToolsSize();
    QCOMPARE(vq::prefs.tabletToolsSize, 90);
}

// A scale is two whole numbers above zero joined by one colon, without leading zeros, signs or
// blanks. The empty text is valid too and means that no scale is set.
void TestPrefStore::scaleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("1:50") << "1:50" << true;
    QTest::newRow("3:2") << "3:2" << true;
    QTest::newRow("10:100") << "10:100" << true;
    QTest::newRow("01:2") << "01:2" << false;
    QTest::newRow("1:0") << "1:0" << false;
    QTest::newRow("1:02") << "1:02" << false;
    QTest::newRow("blank inside") << "1: 2" << false;
    // A regular expression that ends in $ would accept a final newline, so the check has to cover
    // the text to its very end.
    QTest::newRow("trailing newline") << "1:2\n" << false;
    QTest::newRow("three parts") << "1:2:3" << false;
    QTest::newRow("decimal") << "1.5:2" << false;
    QTest::newRow("no colon") << "12" << false;
    QTest::newRow("negative") << "-1:2" << false;
    // Only 0 to 9 count as digits. QChar::isDigit() or a Unicode-aware pattern would also accept
    // digits of other scripts.
    QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa1:2") << false;
}

void TestPrefStore::scaleText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(vq::isValidScaleText(text), valid);
}

// The test class is declared in a .cpp file, so the code that moc generates for it is included at
// the end.
QTEST_MAIN(TestPrefStore)
#include "tst_prefstore.moc"
