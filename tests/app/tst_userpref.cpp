// The user preference string "userpref": editing entries in memory and the
// readers and writers of the stored value.

#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"

#include <QtTest>

namespace {

void setTouchInterface(bool on)
{
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

} // namespace

class TestUserPref : public QObject
{
    Q_OBJECT

private slots:
    void init() { vq::settingsStore()->remove(QStringLiteral("userpref")); }
    void cleanup() { setTouchInterface(false); }

    void flagEdits_data();
    void flagEdits();
    void boolEdits_data();
    void boolEdits();
    void valueEdits_data();
    void valueEdits();
    void searchChoice_data();
    void searchChoice();
    void saveSearchChoiceKeepsOtherEntries();
    void viewToggles_data();
    void viewToggles();
    void viewTogglesWrittenBack();
    void prefDlgButton_data();
    void prefDlgButton();
};

void TestUserPref::flagEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("after");
    QTest::newRow("first flag") << "" << "qpCalc" << true << "qpCalc";
    QTest::newRow("second flag") << "qpCalc" << "qpRuler" << true << "qpCalc#qpRuler";
    QTest::newRow("present flag unchanged") << "qpCalc#qpRuler" << "qpCalc" << true << "qpCalc#qpRuler";
    QTest::newRow("clear first") << "qpCalc#qpRuler" << "qpCalc" << false << "qpRuler";
    QTest::newRow("clear only") << "qpRuler" << "qpRuler" << false << "";
    QTest::newRow("clear middle") << "qpCalc#qpRuler#qpClock" << "qpRuler" << false << "qpCalc#qpClock";
    QTest::newRow("clear last") << "qpCalc#qpRuler#qpClock" << "qpClock" << false << "qpCalc#qpRuler";
    QTest::newRow("longer name alone") << "qpRulerX" << "qpRuler" << false << "qpRulerX";
    QTest::newRow("longer name among others") << "qpCalc#qpRulerX" << "qpRuler" << false << "qpCalc#qpRulerX";
    QTest::newRow("longer name is not the flag") << "qpRulerX" << "qpRuler" << true << "qpRulerX#qpRuler";
    QTest::newRow("valued entry is not the flag") << "acUseShade=1" << "acUseShade" << true
                                                  << "acUseShade=1#acUseShade";
    QTest::newRow("clear absent") << "qpCalc#qpClock" << "qpRuler" << false << "qpCalc#qpClock";
    QTest::newRow("only first occurrence") << "qpCalc#qpRuler#qpRuler" << "qpRuler" << false << "qpCalc#qpRuler";
}

void TestUserPref::flagEdits()
{
    QFETCH(QString, before);
    QFETCH(QString, name);
    QFETCH(bool, on);
    QFETCH(QString, after);
    QString value = before;
    vq::setUserPrefFlag(value, name, on);
    QCOMPARE(value, after);
}

void TestUserPref::boolEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("after");
    QTest::newRow("on into flags") << "qpCalc" << "acUseShade" << true << "qpCalc#acUseShade=1";
    QTest::newRow("then off") << "qpCalc#acUseShade=1" << "acUseShade" << false << "qpCalc#acUseShade=0";
    QTest::newRow("empty value") << "acUseShade=" << "acUseShade" << true << "acUseShade=1";
    QTest::newRow("empty setting") << "" << "acUseShade" << true << "acUseShade=1";
    QTest::newRow("appended") << "acUseShade=1" << "acShowStatusBar" << false << "acUseShade=1#acShowStatusBar=0";
    QTest::newRow("first entry replaced") << "acUseShade=1#qpFloatKeyb" << "acUseShade" << false
                                          << "acUseShade=0#qpFloatKeyb";
    QTest::newRow("last entry replaced") << "qpFloatKeyb#acUseShade=0" << "acUseShade" << true
                                         << "qpFloatKeyb#acUseShade=1";
    QTest::newRow("longer name is another entry") << "xacUseShade=1" << "acUseShade" << false
                                                  << "xacUseShade=1#acUseShade=0";
    QTest::newRow("odd value replaced") << "acShowGuideLines=ano#b=0" << "acShowGuideLines" << true
                                        << "acShowGuideLines=1#b=0";
    QTest::newRow("bare flag is not the entry") << "acUseShade" << "acUseShade" << true
                                                << "acUseShade#acUseShade=1";
}

void TestUserPref::boolEdits()
{
    QFETCH(QString, before);
    QFETCH(QString, name);
    QFETCH(bool, on);
    QFETCH(QString, after);
    QString value = before;
    vq::setUserPrefBool(value, name, on);
    QCOMPARE(value, after);
}

void TestUserPref::valueEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("middle") << "qpCalc#searchDefaultDialog=0#qpRuler" << "qpCalc#searchDefaultDialog=1#qpRuler";
    QTest::newRow("alone") << "searchDefaultDialog=0" << "searchDefaultDialog=1";
    QTest::newRow("appended") << "qpCalc" << "qpCalc#searchDefaultDialog=1";
    QTest::newRow("empty setting") << "" << "searchDefaultDialog=1";
    QTest::newRow("last, long value") << "qpCalc#searchDefaultDialog=123" << "qpCalc#searchDefaultDialog=1";
}

void TestUserPref::valueEdits()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QString value = before;
    vq::setUserPrefValue(value, QStringLiteral("searchDefaultDialog"), QStringLiteral("1"));
    QCOMPARE(value, after);
}

void TestUserPref::searchChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("search");
    QTest::newRow("missing key") << QString() << false << 0;
    QTest::newRow("not a number") << "searchDefaultDialog=x" << false << 0;
    QTest::newRow("remembered objects") << "qpCalc#searchRememberTheChoice#searchDefaultDialog=1" << true << 1;
    QTest::newRow("entry missing") << "searchRememberTheChoice" << true << 0;
    QTest::newRow("longer flag") << "searchRememberTheChoiceX#searchDefaultDialog=1" << false << 1;
    QTest::newRow("stray separators") << "#searchRememberTheChoice##searchDefaultDialog=1#" << true << 1;
}

void TestUserPref::searchChoice()
{
    QFETCH(QString, stored);
    QFETCH(bool, remember);
    QFETCH(int, search);
    if (!stored.isNull())
        vq::storeUserPref(stored);
    bool readRemember = !remember;
    int readSearch = -5;
    vq::readSearchChoice(readRemember, readSearch);
    QCOMPARE(readRemember, remember);
    QCOMPARE(readSearch, search);
}

void TestUserPref::saveSearchChoiceKeepsOtherEntries()
{
    vq::storeUserPref(QStringLiteral("qpCalc#searchDefaultDialog=0#qpRuler"));
    vq::saveSearchChoice(true, 1);
    QCOMPARE(vq::storedUserPref(), QStringLiteral("qpCalc#searchDefaultDialog=1#qpRuler#searchRememberTheChoice"));
    bool remember = false;
    int search = 0;
    vq::readSearchChoice(remember, search);
    QVERIFY(remember);
    QCOMPARE(search, 1);
    vq::saveSearchChoice(false, 0);
    QCOMPARE(vq::storedUserPref(), QStringLiteral("qpCalc#searchDefaultDialog=0#qpRuler"));
}

void TestUserPref::viewToggles_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("on"); // letters o, s, g, b of the toggles that read as on
    QTest::newRow("nothing stored") << QString() << "";
    QTest::newRow("all on") << "acShowOverstrike=1#acUseShade=1#acShowGuideLines=1#acShowStatusBar=1" << "osgb";
    QTest::newRow("bare and empty are off") << "qpCalc#acShowStatusBar=1#acUseShade=" << "b";
    QTest::newRow("bare flag off") << "acUseShade#acShowGuideLines=1" << "g";
    QTest::newRow("zero and other values") << "acShowOverstrike=0#acUseShade=10#acShowStatusBar=yes" << "";
    QTest::newRow("longer names") << "acUseShadeX=1#xacShowStatusBar=1" << "";
}

void TestUserPref::viewToggles()
{
    QFETCH(QString, stored);
    QFETCH(QString, on);
    if (!stored.isNull())
        vq::storeUserPref(stored);
    bool overstrike = true, shade = true, guideLines = true, statusBar = true;
    vq::readViewToggles(overstrike, shade, guideLines, statusBar);
    QCOMPARE(overstrike, on.contains(QLatin1Char('o')));
    QCOMPARE(shade, on.contains(QLatin1Char('s')));
    QCOMPARE(guideLines, on.contains(QLatin1Char('g')));
    QCOMPARE(statusBar, on.contains(QLatin1Char('b')));
}

// Each save reads the stored value afresh: two writers in turn keep each
// other's entries.
void TestUserPref::viewTogglesWrittenBack()
{
    vq::storeUserPref(QStringLiteral("qpCalc"));
    vq::saveUseShade(true);
    vq::saveShowStatusBar(false);
    vq::saveShowGuideLines(true);
    vq::saveShowOverstrike(true);
    vq::saveUseShade(false);
    QCOMPARE(vq::storedUserPref(),
             QStringLiteral("qpCalc#acUseShade=0#acShowStatusBar=0#acShowGuideLines=1#acShowOverstrike=1"));
    QVERIFY(vq::userPrefFlagOn(QStringLiteral("qpCalc")));
    QVERIFY(!vq::userPrefFlagOn(QStringLiteral("acUseShade")));
}

void TestUserPref::prefDlgButton_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << "qpCalc#prefDlg=1" << false << true;
    QTest::newRow("off in touch mode") << "prefDlg=0#qpCalc" << true << false;
    QTest::newRow("prefDlg=10") << "prefDlg=10" << true << false;
    QTest::newRow("absent, desktop") << "qpCalc" << false << false;
    QTest::newRow("absent, touch") << "qpCalc" << true << true;
    QTest::newRow("empty") << "" << true << true;
}

void TestUserPref::prefDlgButton()
{
    QFETCH(QString, value);
    QFETCH(bool, touch);
    QFETCH(bool, shown);
    setTouchInterface(touch);
    QCOMPARE(vq::prefDlgButtonOn(QLatin1Char('#') + value + QLatin1Char('#')), shown);
}

QTEST_GUILESS_MAIN(TestUserPref)
#include "tst_userpref.moc"
