// The preferences dialog without a title open: what it shows for the stored
// preferences (and that showing them counts as no change), its handlers,
// the checks before saving and what OK writes to the settings.

#include "FormChild.h"
#include "ModalAnswerer.h"
#include "SettingsFile.h"

#include "app/PrefStore.h"
#include "app/Preferences.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "tools/QuickPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

using vq::prefs;
using vqtest::formChild;
using vqtest::settingsFileBytes;

namespace {


// Item order is kept and empty texts count as items, so one QCOMPARE on the result checks the
// number of entries, their order and their wording at once.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Both ends are included when step reaches to exactly: numbers(25, 60, 5) gives 25, 30 and so on
// up to 60, eight texts. If from is above to, the list is empty. A step of zero or less would
// never end the loop for from <= to.
QStringList numbers(int from, int to, int step = 1)
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list << QString::number(n);
    return list;
}

// Makes the store hold exactly these keys and nothing left from an earlier test, then brings
// vq::prefs in line with it. The reload has to come last, since it is what carries the new values
// over to the preferences in memory. An empty map leaves a store without keys.
void storeSettings(const QVariantMap &values)
{
    vq::VarnelSettings *store = vq::settingsStore();
    store->clear();
    for (auto it = values.begin(); it != values.end(); ++it)
        store->setValue(it.key(), it.value());
    store->sync();
    vq::reloadPreferences();
}

} // namespace

// The tests build the dialog directly on the stack with no parent and work its widgets by object
// name. What they expect comes from the settings store, from vq::prefs or from the boxes a
// ModalAnswerer has recorded.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the main window is asked for before any
    // dialog is built. okWritesWhatChanged asks instance() again to read its quick panel.
    void initTestCase()
    {
        vq::MainWindow::instance();
    }

    // Qt Test calls this before every test function and again before every data row, so a row
    // starts from an empty store. A test that needs stored values calls storeSettings itself
    // afterwards.
    void init()
    {
        storeSettings(QVariantMap());
    }

    void showsTheStoredValues_data()
    {
        // The names and types of the columns must match the QFETCH lines of the test below,
        // because Qt Test looks the values up by name and checks the type at run time.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("autoSaveItems");
        QTest::addColumn<QString>("autoSaveShown");
        QTest::addColumn<int>("toolSizeIndex");
        QTest::addColumn<bool>("changedAtOnce");   // saving would write something
        // QStringList(QString()) is a list with one empty text, not an empty list. The steps
        // therefore begin with a blank entry, which stands for autosave switched off, followed by
        // 1 to 20.
        const QStringList steps = QStringList(QString()) + numbers(1, 20);
        // 23 is no step of its own, so the box gains an entry for it at its sorted place between
        // 20 and 25. The tool size 64 is found at index 1. In these rows + binds tighter than <<,
        // so the joined lists form a single column.
        QTest::newRow("autosave between steps")
            << QVariantMap{{QStringLiteral("autoSavePeriod"), 23}, {QStringLiteral("tabletToolsSize"), 64}}
            << steps + QStringList(QStringLiteral("23")) + numbers(25, 60, 5) << QStringLiteral("23") << 1 << false;
        // 90 is beyond the last step, so its extra entry follows 60 at the end of the list. The
        // tool size 48 is at index 0.
        QTest::newRow("autosave above the steps")
            << QVariantMap{{QStringLiteral("autoSavePeriod"), 90}, {QStringLiteral("tabletToolsSize"), 48}}
            << steps + numbers(25, 60, 5) + QStringList(QStringLiteral("90")) << QStringLiteral("90") << 0 << false;
        // Period 0 selects the blank entry and adds none. Size 128 is at index 2. The other keys
        // hold less usual values, such as a fractional eraser width and a userpref of several
        // parts joined by #, and merely showing them must not count as a change.
        QTest::newRow("autosave off, big tools, odd settings")
            << QVariantMap{{QStringLiteral("autoSavePeriod"), 0}, {QStringLiteral("tabletToolsSize"), 128},
                           {QStringLiteral("eraserWidthMul"), 2.5}, {QStringLiteral("freeHandScale"), 3},
                           {QStringLiteral("measureFontSize"), 60}, {QStringLiteral("confirmDelete"), 1},
                           {QStringLiteral("toolTipsMode"), 2}, {QStringLiteral("panelPos"), QString()},
                           {QStringLiteral("defaultScale"), QStringLiteral("1:20")},
                           {QStringLiteral("userpref"), QStringLiteral("qpRuler#acUseShade=1#searchRememberTheChoice#searchDefaultDialog=1")}}
            << steps + numbers(25, 60, 5) << QString() << 2 << false;
        // Saving would write "html5" for "swf".
        QTest::newRow("old exercise player")
            << QVariantMap{{QStringLiteral("ICPlayer"), QStringLiteral("swf")}, {QStringLiteral("tabletToolsSize"), 64}}
            << steps + numbers(25, 60, 5) << QString() << 1 << true;
    }

    // The lists and indexes are compared with the row, the other widgets mostly with vq::prefs,
    // which storeSettings has just reloaded. The dialog is never shown: its widgets have to be
    // filled once the constructor returns.
    void showsTheStoredValues()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, autoSaveItems);
        QFETCH(QString, autoSaveShown);
        QFETCH(int, toolSizeIndex);
        QFETCH(bool, changedAtOnce);
        storeSettings(stored);
        // Created before the dialog, so that a box raised while the dialog is being built would be
        // recorded too and fail the check for none at the end.
        vqtest::ModalAnswerer answers;
        vq::Preferences dialog(nullptr);
        QCOMPARE(formChild<QTabWidget>(&dialog, "tabWidget")->currentWidget(), formChild<QWidget>(&dialog, "tab3"));
        QCOMPARE(comboTexts(formChild<QComboBox>(&dialog, "cbAutoSavePeriod")), autoSaveItems);
        QCOMPARE(formChild<QComboBox>(&dialog, "cbAutoSavePeriod")->currentText(), autoSaveShown);
        QCOMPARE(formChild<QComboBox>(&dialog, "cbTabletToolsSize")->currentIndex(), toolSizeIndex);
        // With format g and six digits a whole number has no decimal point: 2.5 is expected as
        // "2.5" and 3.0 as "3".
        QCOMPARE(formChild<QComboBox>(&dialog, "eraserWidthMul")->currentText(), QString::number(prefs.eraserWidthMul, 'g', 6));
        QCOMPARE(formChild<QComboBox>(&dialog, "measureFontSize")->currentText(), QString::number(prefs.measureFontSize));
        // Flag 1 is shown inverted.
        QCOMPARE(formChild<QCheckBox>(&dialog, "suppressConfirmDelete")->isChecked(), !prefs.flag(vq::PrefFlag::confirmDelete));
        // A row without userpref yields an invalid QVariant, which turns into an empty string, so
        // the ruler box is expected to be unchecked there.
        QCOMPARE(formChild<QCheckBox>(&dialog, "cbqpRuler")->isChecked(), stored.value(QStringLiteral("userpref")).toString().contains(QLatin1String("qpRuler")));
        // Mode 2 checks this button. Mode 0 disables it, while any other mode leaves it enabled,
        // whether or not it is the chosen one.
        QCOMPARE(formChild<QRadioButton>(&dialog, "rbTooltipSelectedItems")->isChecked(), prefs.toolTipsMode == 2);
        QCOMPARE(formChild<QRadioButton>(&dialog, "rbTooltipSelectedItems")->isEnabled(), prefs.toolTipsMode != 0);
        QCOMPARE(dialog.hasChanges(), changedAtOnce);
        QCOMPARE(answers.shown().size(), 0);
    }

    void unknownLanguageIsKeptAndNoticesAreInTheirLanguage()
    {
        // fr_FR is not among the languages offered, so the dialog appends it as a fifth entry at
        // index 4, with the code as both text and data. Without that entry the box could not show
        // the stored value.
        storeSettings({{QStringLiteral("lang"), QStringLiteral("fr_FR")}});
        vqtest::ModalAnswerer answers;
        vq::Preferences dialog(nullptr);
        QComboBox *lang = formChild<QComboBox>(&dialog, "comboBoxLang");
        QCOMPARE(lang->count(), 5);
        QCOMPARE(lang->currentIndex(), 4);
        QCOMPARE(lang->currentText(), QStringLiteral("fr_FR"));
        QCOMPARE(lang->currentData().toString(), QStringLiteral("fr_FR"));
        // Selecting the stored language while the dialog is being built must not raise the restart
        // notice; only the later changes of the index do.
        QVERIFY(answers.shown().isEmpty());
        // The notice comes in the language just chosen, German for index 2. Going back to the
        // unknown code gives the title "Localisation". The count of two at the end shows one
        // notice for each change.
        lang->setCurrentIndex(2);
        QCOMPARE(answers.last().title, QStringLiteral("Lokalisation"));
        QCOMPARE(answers.last().text, QStringLiteral("Um die Sprache zu ändern ist Restart der Aplikation nötig."));
        lang->setCurrentIndex(4);
        QCOMPARE(answers.last().title, QStringLiteral("Localisation"));
        QCOMPARE(answers.shown().size(), 2);
    }

    void boxesThatDependOnEachOther()
    {
        storeSettings({{QStringLiteral("panelPos"), QStringLiteral("#")}});
        vq::Preferences dialog(nullptr);
        // The chapter box is unchecked first. Checking the page box then disables it, and
        // unchecking the page box enables it again.
        formChild<QCheckBox>(&dialog, "searchSelChap")->setChecked(false);
        formChild<QCheckBox>(&dialog, "searchSelPage")->setChecked(true);
        QVERIFY(!formChild<QCheckBox>(&dialog, "searchSelChap")->isEnabled());
        formChild<QCheckBox>(&dialog, "searchSelPage")->setChecked(false);
        QVERIFY(formChild<QCheckBox>(&dialog, "searchSelChap")->isEnabled());

        // The stored "#" shows as a checked panel box. It is unchecked before the touch interface
        // is turned on and off, so the later check proves that being disabled and enabled again
        // does not bring the old tick back. The chapter label box goes the opposite way and is
        // enabled only while tabletOpt is checked.
        QVERIFY(formChild<QCheckBox>(&dialog, "cbPanelPos")->isChecked());
        formChild<QCheckBox>(&dialog, "cbPanelPos")->setChecked(false);
        formChild<QCheckBox>(&dialog, "tabletOpt")->setChecked(true);
        QVERIFY(!formChild<QCheckBox>(&dialog, "cbPanelPos")->isEnabled());
        QVERIFY(formChild<QCheckBox>(&dialog, "showDockedChapLabel")->isEnabled());
        formChild<QCheckBox>(&dialog, "tabletOpt")->setChecked(false);
        QVERIFY(formChild<QCheckBox>(&dialog, "cbPanelPos")->isEnabled());
        QVERIFY(!formChild<QCheckBox>(&dialog, "cbPanelPos")->isChecked());
        QVERIFY(!formChild<QCheckBox>(&dialog, "showDockedChapLabel")->isEnabled());

        // Only a user's click on the guidepost box enables the tool-tip choice.
        formChild<QCheckBox>(&dialog, "cbTooltipDontShowGuidepost")->setChecked(true);
        QVERIFY(!formChild<QRadioButton>(&dialog, "rbTooltipAllItems")->isEnabled());
        // setChecked() emits toggled() but not clicked(), whereas click() emits both. The box is
        // checked at this point, so the first click unchecks it and the second checks it again:
        // the same state as above, but now the choice is enabled.
        formChild<QCheckBox>(&dialog, "cbTooltipDontShowGuidepost")->click();
        formChild<QCheckBox>(&dialog, "cbTooltipDontShowGuidepost")->click();
        QVERIFY(formChild<QRadioButton>(&dialog, "rbTooltipAllItems")->isEnabled());
    }

    void invalidValuesKeepTheDialogOpen_data()
    {
        // Each row has one bad value and keeps the other valid, so the message and the tab can
        // come from one check only.
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tab");
        // 70000 is above 65535, the highest port number there is. The message quotes the text as
        // typed.
        QTest::newRow("port too high") << QStringLiteral("70000") << QStringLiteral("1:1")
                                       << QStringLiteral("Neplatný port") << QStringLiteral("Neplatný port \"70000\".")
                                       << QStringLiteral("tab4");
        QTest::newRow("port not a number") << QStringLiteral("80a") << QStringLiteral("1:1")
                                           << QStringLiteral("Neplatný port") << QStringLiteral("Neplatný port \"80a\".")
                                           << QStringLiteral("tab4");
        QTest::newRow("scale 0:1") << QStringLiteral("3128") << QStringLiteral("0:1")
                                   << QStringLiteral("Neplatné výchozí měřítko")
                                   << QStringLiteral("Neplatné výchozí měřítko \"0:1\".") << QStringLiteral("tab5");
        // The scale is entered with spaces around it, but the message quotes "1:0", so the text is
        // trimmed before it is checked and reported.
        QTest::newRow("scale 1:0") << QStringLiteral("3128") << QStringLiteral(" 1:0 ")
                                   << QStringLiteral("Neplatné výchozí měřítko")
                                   << QStringLiteral("Neplatné výchozí měřítko \"1:0\".") << QStringLiteral("tab5");
    }

    void invalidValuesKeepTheDialogOpen()
    {
        QFETCH(QString, port);
        QFETCH(QString, scale);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, tab);
        const QByteArray before = settingsFileBytes();
        vqtest::ModalAnswerer answers;
        vq::Preferences dialog(nullptr);
        // The dialog has to be on show for isVisible() to mean anything later: a dialog that was
        // never shown would look the same as one closed by OK. show() does not block, so the test
        // goes on.
        dialog.show();
        formChild<QCheckBox>(&dialog, "cbProxyEnabled")->setChecked(true);
        formChild<QLineEdit>(&dialog, "proxyHost")->setText(QStringLiteral("proxy.skola.cz"));
        formChild<QLineEdit>(&dialog, "proxyPort")->clear();
        // keyClicks() sends the text key by key as a user would, which emits textEdited();
        // setText() does not.
        QTest::keyClicks(formChild<QLineEdit>(&dialog, "proxyPort"), port);
        // The colour group is named, so the answer does not depend on whether the window is
        // active. The text is red for 70000 and 80a but not for 3128, the port of the scale rows.
        const bool red = formChild<QLineEdit>(&dialog, "proxyPort")->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::red);
        QCOMPARE(red, port != QLatin1String("3128"));
        formChild<QLineEdit>(&dialog, "scale")->setText(scale);
        // A valid change made next to the bad value. The comparison of the file's bytes at the end
        // shows that it is not saved on its own when OK is refused.
        formChild<QCheckBox>(&dialog, "cbqpClock")->setChecked(true);
        formChild<QPushButton>(&dialog, "butOK")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
        QCOMPARE(formChild<QTabWidget>(&dialog, "tabWidget")->currentWidget()->objectName(), tab);
        QCOMPARE(settingsFileBytes(), before);
    }

    void okWritesWhatChanged()
    {
        // Stored as "freehand" so that choosing "all" below is a real change.
        storeSettings({{QStringLiteral("eraserMode"), QStringLiteral("freehand")}});
        vq::MainWindow *window = vq::MainWindow::instance();
        // The window is shared by all the tests, so its counter is compared by difference and not
        // with a fixed number.
        const int rebuildsBefore = window->quickPanel->rebuildCount();
        vqtest::ModalAnswerer answers;
        vq::Preferences dialog(nullptr);
        // No title: the scale dialog has no line to measure.
        QVERIFY(!formChild<QPushButton>(&dialog, "butSetScale")->isEnabled());
        formChild<QCheckBox>(&dialog, "cbProxyEnabled")->setChecked(true);
        formChild<QLineEdit>(&dialog, "proxyHost")->setText(QStringLiteral("proxy.skola.cz"));
        // The port is left empty with the proxy on. OK accepts that and stores 8080, as checked
        // below.
        formChild<QLineEdit>(&dialog, "proxyPort")->clear();
        formChild<QCheckBox>(&dialog, "suppressConfirmDelete")->setChecked(true);
        formChild<QCheckBox>(&dialog, "cbqpMarker")->setChecked(true);
        formChild<QLineEdit>(&dialog, "scale")->setText(QStringLiteral("1:50"));
        // click() acts like the user's choice, and the buttons exclude each other, so the freehand
        // button loses its mark.
        formChild<QRadioButton>(&dialog, "rbEraserModeAll")->click();
        QVERIFY(!formChild<QRadioButton>(&dialog, "rbEraserModeFreehand")->isChecked());
        QVERIFY(dialog.hasChanges());
        formChild<QPushButton>(&dialog, "butOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // No title, so no page-scale question either.
        QVERIFY(answers.shown().isEmpty());
        vq::VarnelSettings *store = vq::settingsStore();
        QCOMPARE(store->value(QStringLiteral("proxyPort")).toInt(), 8080);
        QCOMPARE(store->value(QStringLiteral("confirmDelete")).toUInt(), 0u);
        // The exact text matters: one ticked button gives its bare name, with no # and no entries
        // for the unticked ones.
        QCOMPARE(store->value(QStringLiteral("userpref")).toString(), QStringLiteral("qpMarker"));
        QCOMPARE(store->value(QStringLiteral("defaultScale")).toString(), QStringLiteral("1:50"));
        QCOMPARE(store->value(QStringLiteral("eraserMode")).toString(), QStringLiteral("all"));
        // One OK rebuilds the panel exactly once, and after that the panel offers the marker
        // without any rebuild called from here.
        QCOMPARE(window->quickPanel->rebuildCount(), rebuildsBefore + 1);
        QVERIFY(window->quickPanel->shownActions().contains(window->formAction("actionShowMarker")));

        // Opened again, the dialog shows what was saved: nothing to save.
        vq::Preferences again(nullptr);
        QVERIFY(!again.hasChanges());
    }

    void clearedMirrorRemovesTheUsersFolder()
    {
        storeSettings({{QStringLiteral("localDocRootMirror"), QStringLiteral("/srv/documents")}});
        vq::Preferences dialog(nullptr);
        QCOMPARE(formChild<QLineEdit>(&dialog, "localDocRootMirror")->text(), QStringLiteral("/srv/documents"));
        // Clearing the field and pressing OK removes the key from the store. contains() tells that
        // apart from a key kept with an empty value.
        formChild<QPushButton>(&dialog, "clearLocalDocRootMirror")->click();
        QVERIFY(dialog.hasChanges());
        formChild<QPushButton>(&dialog, "butOK")->click();
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("localDocRootMirror")));
    }

    void toolSizeNeedsARestart()
    {
        storeSettings({{QStringLiteral("tabletToolsSize"), 48}});
        vqtest::ModalAnswerer answers;
        vq::Preferences dialog(nullptr);
        // Index 2 is the size 128, and the stored 48 is index 0. The notice does not hold the
        // value back: the new size is in the store once OK is done.
        formChild<QComboBox>(&dialog, "cbTabletToolsSize")->setCurrentIndex(2);
        formChild<QPushButton>(&dialog, "butOK")->click();
        QCOMPARE(answers.last().title, QStringLiteral("Změna velikosti nástrojů"));
        QCOMPARE(vq::settingsStore()->value(QStringLiteral("tabletToolsSize")).toInt(), 128);
    }
};

// Provides main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
