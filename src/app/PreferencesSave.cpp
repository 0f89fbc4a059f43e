/*
 * Writes the values changed in the preferences dialog to the settings store and to the in-memory
 * prefs, then makes the main window follow. save() drives it in two phases: the proxy port, the
 * default scale and the question about page scales come first and can still stop it, and the
 * writing steps after them cannot. Those steps compare what the widgets show with prefs or with
 * the state remembered at opening, so an untouched value is not rewritten. They report through
 * return values and bool references what kind of thing changed, and save() picks the window
 * updates from that.
 */
#include "app/Preferences.h"
#include "ui_Preferences.h"

#include "app/PrefStore.h"
#include "app/ProxySettings.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/ScaleText.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "app/Prompts.h"

#include <QDir>
#include <QMessageBox>

namespace vq {

namespace {

// Touches the store alone. Callers assign the matching prefs field themselves, and the two must
// change together, or the running program and the next start would disagree.
void writePreference(const QString &key, const QVariant &value)
{
    settingsStore()->setValue(key, value);
}

} // namespace

// With unchanged proxy settings this returns early and leaves port as the caller set it, so port
// has a meaning only when changed comes back true.
bool Preferences::checkProxy(bool &changed, quint16 &port)
{
    changed = proxyChanged();
    if (!changed)
        return true;
    const QString text = ui->proxyPort->text();
    port = 8080;
    // The empty test comes first, so an empty field skips readPort and keeps the 8080 set above; a
    // text such as "70000" is over 65535 and ends in the message below.
    if (text.isEmpty() || readPort(text, port))
        return true;
    // The tab with the wrong field is brought forward before the message, so the user sees what to
    // correct once the box closes.
    ui->tabWidget->setCurrentWidget(ui->tab4);
    prompts::critical(this, tr("Neplatný port"), tr("Neplatný port \"%1\".").arg(text));
    return false;
}

// Checks the scale shown even when it was not changed, and before anything is written.
bool Preferences::checkScale()
{
    const QString text = scaleShown();
    if (isValidScaleText(text))
        return true;
    ui->tabWidget->setCurrentWidget(ui->tab5);
    prompts::critical(this, tr("Neplatné výchozí měřítko"), tr("Neplatné výchozí měřítko \"%1\".").arg(text));
    return false;
}

// Collects the pages that are to receive the new scale. False comes back only for Cancel, which
// stops the whole save; No empties the list, so the default scale is still saved but no page is
// touched.
bool Preferences::askPageScales(VarnelFile *title, QList<int> &pageIds)
{
    const QString text = scaleShown();
    if (!title || !scaleChanged() || text.isEmpty())
        return true;
    for (int id : title->pageIdsInOrder()) {
        const FilePage *page = title->cachedPage(id);
        // A page that cachedPage does not return is left out, and one with a scale of its own is
        // never overwritten.
        if (page && page->scaleText().isEmpty())
            pageIds.append(id);
    }
    if (pageIds.isEmpty())
        return true;
    // One page is named by its label, several are given as a number. Both values go into a single
    // arg() call, so a percent sign inside the first cannot be taken for a placeholder of the
    // second.
    const QString question =
        pageIds.size() == 1
            ? tr("Přejete si nastavit měřítko %1 u stránky %2,\nkterá jediná ho nemá nastavené?")
                  .arg(text, title->pageLabelById(pageIds.first()))
            : tr("Přejete si nastavit měřítko %1 u %2 stránek,\nkteré ho nemají nastavené?")
                  .arg(text, QString::number(pageIds.size()));
    const int answer = prompts::question(this, tr("Nastavit měřítko stránkám"), question,
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer != QMessageBox::Yes)
        pageIds.clear();
    return true;
}

// Edits one copy of the stored string and stores it once at the end, if anything changed. The
// result tells whether quick-launch or toggle entries changed; the search entries are stored too
// but do not count, as save() uses the result to decide on rebuilding the quick panel.
bool Preferences::saveUserPref(VarnelFile *title)
{
    QString value = storedUserPref();
    bool written = false;
    bool panelEntries = false;
    for (const UserPrefCheck &check : qAsConst(quickLaunchChecks)) {
        const bool on = check.box->isChecked();
        // The comparison is with the state at opening, not with the stored string, so entries the
        // user left alone stay as they are stored.
        if (on == check.shownAtOpening)
            continue;
        setUserPrefFlag(value, check.name, on);
        // A title that forced the button on no longer does.
        if (!on && title)
            title->deletePreference(check.name);
        written = panelEntries = true;
    }
    for (const UserPrefCheck &check : qAsConst(toggleChecks)) {
        if (check.box->isChecked() == check.shownAtOpening)
            continue;
        setUserPrefBool(value, check.name, check.box->isChecked());
        written = panelEntries = true;
    }
    for (const UserPrefCheck &check : qAsConst(searchCheck)) {
        if (check.box->isChecked() == check.shownAtOpening)
            continue;
        setUserPrefFlag(value, check.name, check.box->isChecked());
        written = true;
    }
    const int mediaList = ui->rbSearchOptionShowMediaList->isChecked() ? 1 : 0;
    if (mediaList != searchDefault) {
        setUserPrefValue(value, QStringLiteral("searchDefaultDialog"), QString::number(mediaList));
        written = true;
    }
    if (written)
        storeUserPref(value);
    return panelEntries;
}

// Returns whether tabletOpt was flipped. prompts::isTouchInterface() reads that flag, so dialogs
// run after this step already follow the new mode.
bool Preferences::saveFlags()
{
    bool tabletChanged = false;
    for (int n = 0; n < PrefStore::flagCount; ++n) {
        // Flags without a check box have a null entry and are skipped. A box that differs from
        // flagShown(n) flips its flag instead of copying the box's state into it.
        if (!flagBoxes[n] || flagBoxes[n]->isChecked() == flagShown(n))
            continue;
        const PrefFlag f = PrefFlag(n);
        prefs.setFlag(f, !prefs.flag(f));
        tabletChanged = tabletChanged || f == PrefFlag::tabletOpt;
    }
    if (ui->rbPlayAnimExt->isChecked() != prefs.flag(PrefFlag::playAnimExt))
        prefs.setFlag(PrefFlag::playAnimExt, !prefs.flag(PrefFlag::playAnimExt));
    return tabletChanged;
}

// The two references are only ever set to true here, so the caller has to start them at false.
// Text that does not parse as a number leaves ok false, and the old value stays without a message.
void Preferences::saveTypedValues(bool &toolSizeChanged, bool &measuresChanged)
{
    bool ok = false;
    const double eraser = ui->eraserWidthMul->currentText().toDouble(&ok);
    if (ok && eraser != prefs.eraserWidthMul) {
        prefs.eraserWidthMul = eraser;
        writePreference(QStringLiteral("eraserWidthMul"), eraser);
    }
    const int freeHand = ui->freeHandScale->currentText().toInt(&ok, 10);
    if (ok && freeHand != prefs.freeHandScale) {
        prefs.freeHandScale = freeHand;
        writePreference(QStringLiteral("freeHandScale"), freeHand);
    }
    if (tabletToolsSize() != prefs.tabletToolsSize) {
        prefs.tabletToolsSize = tabletToolsSize();
        writePreference(QStringLiteral("tabletToolsSize"), prefs.tabletToolsSize);
        toolSizeChanged = true;
    }
    const int fontSize = ui->measureFontSize->currentText().toInt(&ok, 10);
    if (ok && fontSize != prefs.measureFontSize) {
        prefs.measureFontSize = fontSize;
        writePreference(QStringLiteral("measureFontSize"), fontSize);
        measuresChanged = true;
    }
    const int audio = audioAppShown();
    // -1 means no button is checked; the stored choice is then kept.
    if (audio >= 0 && audio != prefs.audioApp) {
        prefs.audioApp = audio;
        writePreference(QStringLiteral("audioApp"), audio);
    }
    const QString lang = ui->comboBoxLang->currentData().toString();
    if (lang != prefs.lang) {
        prefs.lang = lang;
        writePreference(QStringLiteral("lang"), lang);
    }
    const int ruler = rulerLineTypeShown();
    if (ruler >= 0 && ruler != prefs.rulerLineType) {
        // Memory holds the index but the store holds the name, for example 2 is written as
        // "freehand_line". The order of the names must match the values of rulerLineType, and the
        // test for -1 above keeps the index valid.
        static const char *const rulerNames[] = {"approx_line", "line", "freehand_line"};
        prefs.rulerLineType = ruler;
        writePreference(QStringLiteral("rulerLineType"), QLatin1String(rulerNames[ruler]));
    }
    if (toolTipsMode() != prefs.toolTipsMode)
        setToolTipsMode(toolTipsMode());
    if (ui->rbEraserModeAll->isChecked() != prefs.eraserMode) {
        prefs.eraserMode = ui->rbEraserModeAll->isChecked();
        writePreference(QStringLiteral("eraserMode"), prefs.eraserMode ? QStringLiteral("all") : QStringLiteral("freehand"));
    }
}

void Preferences::saveLocalDocRootMirror()
{
    const QString text = ui->localDocRootMirror->text();
    // The stored path is converted to native separators before comparing, so a difference in
    // separators alone does not count as an edit.
    if (text != QDir::toNativeSeparators(prefs.localDocRootMirror)) {
        prefs.localDocRootMirror = text;
        writePreference(QStringLiteral("localDocRootMirror"), text);
    }
    // The INI file's folder applies again at the next loading.
    if (mirrorCleared)
        settingsStore()->remove(QStringLiteral("localDocRootMirror"));
}

void Preferences::savePlayersAndScale(VarnelFile *title, const QList<int> &pageIds, bool &measuresChanged)
{
    if (icPlayer() != prefs.ICPlayer) {
        prefs.ICPlayer = icPlayer();
        writePreference(QStringLiteral("ICPlayer"), prefs.ICPlayer);
    }
    if (videoApp() != prefs.videoApp) {
        prefs.videoApp = videoApp();
        writePreference(QStringLiteral("videoApp"), prefs.videoApp);
    }
    // Everything below concerns the scale, so a further player setting has to go above this
    // return.
    if (!scaleChanged())
        return;
    const QString text = scaleShown();
    prefs.defaultScale = text;
    writePreference(QStringLiteral("defaultScale"), text);
    measuresChanged = true;
    if (!title)
        return;
    for (int id : pageIds) {
        const FilePage *page = title->cachedPage(id);
        // The ids were gathered before the question was shown, so the page is looked up and tested
        // again before its scale is set.
        if (!page || !page->scaleText().isEmpty())
            continue;
        const int decimals = page->scaleDecimals();
        // A page with 2 decimals gets the text followed by "#2"; with 1 decimal the text is stored
        // without a suffix. The page's unit is passed on unchanged.
        const QString scale = decimals != 1 ? text + QLatin1Char('#') + QString::number(decimals) : text;
        title->setPageScaleUnit(id, scale, page->unit);
    }
}

void Preferences::saveCreationAndPanels(VarnelFile *title)
{
    const bool wizard = ui->rbNewICWizard->isChecked();
    if (wizard != prefs.newExerciseByWizard()) {
        prefs.setNewExerciseByWizard(wizard);
        writePreference(QStringLiteral("newIC"), wizard ? QStringLiteral("wizard") : QStringLiteral("configurator"));
    }
    if (autoSavePeriod() != prefs.autoSavePeriod) {
        prefs.autoSavePeriod = autoSavePeriod();
        writePreference(QStringLiteral("autoSavePeriod"), prefs.autoSavePeriod);
        if (title)
            title->startAutosaveTimer();
    }
    // Only on and off are compared. A position already stored counts as on, so it is not replaced
    // by "#" while the choice stays on.
    if (panelPosOn() != !prefs.panelPos.isEmpty())
        setPanelPos(panelPosOn() ? QStringLiteral("#") : QString());
}

bool Preferences::save()
{
    bool proxyIsChanged = false;
    quint16 port = 0;
    // Both checks and the question below must stay ahead of the first write, because a false
    // result promises that nothing was written.
    if (!checkProxy(proxyIsChanged, port) || !checkScale())
        return false;
    VarnelFile *title = titleForPreferences();
    QList<int> pageIds;
    if (!askPageScales(title, pageIds))
        return false;

    MainWindow *window = MainWindow::instance();
    if (proxyIsChanged) {
        saveProxySettings(ui->cbProxyEnabled->isChecked(), ui->proxyHost->text(), port, ui->proxyUserID->text(),
                          ui->proxyPasswd->text());
        window->recreateWsClient();
    }
    const bool panelEntries = saveUserPref(title);
    const bool tabletChanged = saveFlags();
    // When the tablet flag flipped, the panel is not rebuilt here; tabletModeChanged() at the end
    // is called instead.
    if (!tabletChanged && panelEntries && window->quickPanel)
        window->quickPanel->rebuild(openTitle);
    bool toolSizeChanged = false;
    bool measuresChanged = false;
    saveTypedValues(toolSizeChanged, measuresChanged);
    saveLocalDocRootMirror();
    savePlayersAndScale(title, pageIds, measuresChanged);
    saveCreationAndPanels(title);
    // Comes after the saving steps, so their writes are flushed together.
    settingsStore()->sync();

    // The window is updated after prefs holds the new values.
    window->syncActionsFromPrefs();
    window->restorePanels();
    if (measuresChanged)
        window->refreshMeasuredItems();
    // The notice about the tool size is left out when the tablet mode changed as well.
    if (tabletChanged)
        window->tabletModeChanged();
    else if (toolSizeChanged)
        prompts::information(this, tr("Změna velikosti nástrojů"),
                                tr("Změna velikosti nástrojů se plně projeví až při dalším spuštění aplikace."));
    return true;
}

} // namespace vq
