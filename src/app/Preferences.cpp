/*
 * Shows the preference record, the user's stored choices and the proxy settings in a dialog and
 * finds out what was changed. The constructor fills the widgets through the fill methods, whose
 * order matters because later ones read boxes set by earlier ones. The small const methods turn
 * widget states back into preference values, and hasChanges() compares these with prefs, with the
 * states noted at opening and with the proxy settings. OK calls save() directly, while Escape and
 * closing the window go through maybeSave(), which asks first when something differs.
 */
#include "app/Preferences.h"
#include "ui_Preferences.h"

#include "app/FloatKeyboard.h"
#include "app/IniFile.h"
#include "app/NetConfig.h"
#include "app/PrefStore.h"
#include "app/ProxySettings.h"
#include "app/UserPref.h"
#include "mainwindow/MainWindow.h"
#include "props/PagePropSetScale.h"
#include "titledb/VarnelFile.h"
#include "net/BrowserWindows.h"
#include "app/Prompts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>

namespace vq {

namespace {

// The check box of each preference flag; null where a flag has none.
const char *const prefFlagBoxNames[PrefStore::flagCount] = {
    "suppressWarningToolFill", "suppressConfirmDelete", "suppressCp2HomeMsg", "update", "cbVideo2Home",
    "cbCreateItemInHome", "insImgDialog", "cbMeasure", "snapToPoints", "suppressAuthErrMsg",
    "showNavigPanel", "showQuickLaunchPanel", "showTrashPanel", "showGraphicsToolBar", "showColPalToolBar",
    "showPreviewDock", "tabletOpt", "showDockedChapLabel", "suppressWarningToolHand", "alwaysAllTools",
    "searchSelChap", nullptr, "suppressConfirmSplit2Words", "showPropPanel", nullptr,
    "closeWinBut", nullptr, "suppressTabletOptDialog", "suppressWarningWinAdmin", "searchSelPage",
    nullptr, "suppressNetConfig", "enableQML", "suppressDocWriteErrMsg", "suppressWarningTmplUnpack"};

// Each name is a preference key and, with "cb" in front, the object name of its check box:
// "qpCalc" belongs to "cbqpCalc".
const char *const prefQuickLaunchNames[] = {"qpCalc",   "qpClock",       "qpFloatKeyb", "qpRoulette", "qpMapCR",
                                            "qpTimeLine4", "qpTimeLine5", "qpMarker",    "qpRuler",    "qpTrigRuler",
                                            "qpProtractor", "qpColPal",   "qpSearchWWW", "qpRemote",   "qpGeomMode"};

// Selects the item with exactly that text, appending it when there is none.
void selectOrAppend(QComboBox *box, const QString &text)
{
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The place of the checked button in the row; -1 when none is checked.
int checkedButtonIndex(std::initializer_list<const QAbstractButton *> buttons)
{
    int index = 0;
    for (const QAbstractButton *button : buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    return -1;
}

} // namespace

Preferences::Preferences(QWidget *parent)
    : QDialog(parent), ui(new Ui::Preferences), help(QString())
{
    ui->setupUi(this);
    ui->suppressWarningWinAdmin->hide();
    ui->suppressNetConfig->hide();
    ui->btnNetConfig->hide();
    ui->enableQML->setEnabled(false);
    // Connected before the boxes are filled, so that restoring a ticked box already sets which of
    // the two is enabled.
    connect(ui->searchSelChap, &QCheckBox::toggled, this, &Preferences::searchSelToggled);
    connect(ui->searchSelPage, &QCheckBox::toggled, this, &Preferences::searchSelToggled);
    floatkeyboard::setupButton(ui->keybButton, false);

    fillFlagBoxes();
    VarnelFile *title = titleForPreferences();
    // The marks at both ends let a search for "#name#" hit the first and last entry too, and keep
    // a name from matching part of a longer one.
    const QString wrapped = QLatin1Char('#') + storedUserPref() + QLatin1Char('#');
    fillUserPrefChecks(title, wrapped);
    fillTools();
    // The boxes must show their flags before fillTabletMode(), which reads the tabletOpt box.
    for (int n = 0; n < PrefStore::flagCount; ++n)
        if (flagBoxes[n])
            flagBoxes[n]->setChecked(flagShown(n));
    (prefs.flag(PrefFlag::playAnimExt) ? ui->rbPlayAnimExt : ui->rbPlayAnimInt)->setChecked(true);
    fillViewToggles(wrapped);
    fillLanguages();
    fillOther();
    fillProxy();
    fillPlayersAndScale();
    fillAutoSave();
    fillTabletMode();
    // The scale dialog reads a line of the open title.
    if (!title) {
        ui->butSetScale->setEnabled(false);
        ui->butSetScale->setToolTip(tr("Měřítko podle čáry lze nastavit jen v otevřeném titulu."));
    }
}

Preferences::~Preferences()
{
    delete ui;
}

// Null tells the fill methods to use just the user's own stored choices.
VarnelFile *Preferences::titleForPreferences()
{
    // The placeholder shown without a title has no preferences or pages to change.
    return openTitle && openTitle->isOpen() ? openTitle : nullptr;
}

int Preferences::exec()
{
    return QDialog::exec();
}

void Preferences::fillFlagBoxes()
{
    // The position in the name table is the flag number. A flag without a box gets null, which
    // later loops skip.
    for (int n = 0; n < PrefStore::flagCount; ++n)
        flagBoxes[n] = prefFlagBoxNames[n] ? findChild<QCheckBox *>(QLatin1String(prefFlagBoxNames[n])) : nullptr;
    // The INI file alone decides this flag, so its box only displays the state.
    ui->cbCreateItemInHome->setEnabled(false);
    ui->showPropPanel->hide();
    // Kept so that on_proxyPort_textEdited() can undo the red text.
    portPalette = ui->proxyPort->palette();
    // load() has switched these three panels on, so their boxes may not be changed.
    if (!prefs.flag(PrefFlag::allowHidePanel)) {
        ui->showNavigPanel->setEnabled(false);
        ui->showQuickLaunchPanel->setEnabled(false);
        ui->showTrashPanel->setEnabled(false);
    }
}

void Preferences::addQuickLaunchCheck(VarnelFile *title, const QString &wrapped, const QString &name, QCheckBox *box)
{
    // A name without a check box is left out, so the loops over the list need no null test.
    if (!box)
        return;
    // A "1" in the open title takes precedence and can be changed only if the title permits it;
    // otherwise the user's list decides.
    if (title && title->getPreference(name) == QLatin1String("1")) {
        box->setChecked(true);
        box->setEnabled(title->canEditPreference(name));
    } else {
        box->setChecked(wrapped.contains(QLatin1Char('#') + name + QLatin1Char('#')));
    }
    // The state shown now is noted, as userPrefChanged() compares with it and not with the source.
    quickLaunchChecks.append({name, box, box->isChecked()});
}

void Preferences::fillUserPrefChecks(VarnelFile *title, const QString &wrapped)
{
    for (const char *name : prefQuickLaunchNames) {
        const QString entry = QLatin1String(name);
        addQuickLaunchCheck(title, wrapped, entry, findChild<QCheckBox *>(QStringLiteral("cb") + entry));
    }
    bool remember = false;
    // Sets both the remember tick and searchDefault, which userPrefChanged() later compares with
    // the radio buttons.
    readSearchChoice(remember, searchDefault);
    ui->cbSearchDontShowGuidepost->setChecked(remember);
    searchCheck.append({QStringLiteral("searchRememberTheChoice"), ui->cbSearchDontShowGuidepost, remember});
    (searchDefault == 1 ? ui->rbSearchOptionShowMediaList : ui->rbSearchOptionSearchLetterCoords)->setChecked(true);
}

void Preferences::fillTools()
{
    // Six significant digits at most, so 8.0 shows as "8"; a value the list lacks is added to it.
    selectOrAppend(ui->eraserWidthMul, QString::number(prefs.eraserWidthMul, 'g', 6));
    selectOrAppend(ui->freeHandScale, QString::number(prefs.freeHandScale));
    const int size = prefs.tabletToolsSize;
    // The limits lie halfway between the sizes 48, 64 and 128 that tabletToolsSize() returns, so
    // 60 selects the entry for 64.
    ui->cbTabletToolsSize->setCurrentIndex(size <= 56 ? 0 : size <= 96 ? 1 : 2);
    for (int points = 6; points <= 48; ++points)
        ui->measureFontSize->addItem(QString::number(points));
    selectOrAppend(ui->measureFontSize, QString::number(prefs.measureFontSize));
    QRadioButton *audio[] = {ui->rbAudioAppInternal, ui->rbAudioAppQtAV, ui->rbAudioAppExternal};
    // A number outside 0 to 2 has no button, and indexing with it would leave the array.
    if (prefs.audioApp >= 0 && prefs.audioApp <= 2)
        audio[prefs.audioApp]->setChecked(true);
    ui->sbDropDownLimit->hide();
    ui->labelDropDownLimit->hide();
}

void Preferences::fillViewToggles(const QString &wrapped)
{
    bool overstrike = false, shade = false, guideLines = false, statusBar = false;
    readViewToggles(overstrike, shade, guideLines, statusBar);
    ui->acModePlayer->hide();
    ui->acShowOverstrike->setChecked(overstrike);
    ui->acUseShade->setChecked(shade);
    ui->acShowGuideLines->setChecked(guideLines);
    ui->acShowStatusBar->setChecked(statusBar);
    ui->cbqpPrefDlg->setChecked(prefDlgButtonOn(wrapped));
    const QList<QPair<QString, QCheckBox *>> toggles = {
        {QStringLiteral("acShowOverstrike"), ui->acShowOverstrike}, {QStringLiteral("acUseShade"), ui->acUseShade},
        {QStringLiteral("acShowGuideLines"), ui->acShowGuideLines}, {QStringLiteral("acShowStatusBar"), ui->acShowStatusBar},
        {QStringLiteral("prefDlg"), ui->cbqpPrefDlg}};
    // Noted after the boxes are set, so that isChecked() gives the opening state.
    for (const auto &toggle : toggles)
        toggleChecks.append({toggle.first, toggle.second, toggle.second->isChecked()});
}

void Preferences::fillLanguages()
{
    const struct {
        const char *code;
        const char *format;
        const char *name;
    } languages[] = {{"cs_CZ", "cs_CZ (%1)", "Česky"}, {"en_US", "en_US (%1)", "English"},
                     {"de_DE", "de_DE (%1)", "Deutsch"}, {"sk_SK", "sk_SK (%1)", "Slovensky"}};
    for (const auto &language : languages)
        ui->comboBoxLang->addItem(tr(language.format).arg(QString::fromUtf8(language.name)),
                                  QString::fromLatin1(language.code));
    // Counts down to -1 when no item carries the stored code, which then gets an item showing the
    // bare code.
    int index = ui->comboBoxLang->count() - 1;
    while (index >= 0 && ui->comboBoxLang->itemData(index).toString() != prefs.lang)
        --index;
    if (index < 0) {
        ui->comboBoxLang->addItem(prefs.lang, prefs.lang);
        index = ui->comboBoxLang->count() - 1;
    }
    ui->comboBoxLang->setCurrentIndex(index);
    // Connected only now, so that opening the dialog shows no notice.
    connect(ui->comboBoxLang, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Preferences::langChanged);
}

void Preferences::fillOther()
{
    QRadioButton *ruler[] = {ui->rulerLineType0, ui->rulerLineType1, ui->rulerLineType2};
    if (prefs.rulerLineType >= 0 && prefs.rulerLineType <= 2)
        ruler[prefs.rulerLineType]->setChecked(true);
    (prefs.eraserMode ? ui->rbEraserModeAll : ui->rbEraserModeFreehand)->setChecked(true);
    if (prefs.toolTipsMode != 0) {
        // The click, not the state, enables the two radio buttons.
        ui->cbTooltipDontShowGuidepost->setChecked(false);
        // click() toggles the box, so it starts from clear to end up ticked.
        ui->cbTooltipDontShowGuidepost->click();
        (prefs.toolTipsMode == 1 ? ui->rbTooltipAllItems : ui->rbTooltipSelectedItems)->setChecked(true);
    }
}

void Preferences::fillProxy()
{
    QString host, user, password;
    quint16 port = 0;
    // The result tells whether the proxy is on. A box whose state does not change sends no signal,
    // so the off case calls the handler itself to disable the fields.
    if (proxySettings(host, port, user, password))
        ui->cbProxyEnabled->setChecked(true);
    else
        on_cbProxyEnabled_stateChanged(Qt::Unchecked);
    ui->proxyHost->setText(host);
    ui->proxyPort->setText(QString::number(port));
    ui->proxyUserID->setText(user);
    ui->proxyPasswd->setText(password);
}

void Preferences::fillPlayersAndScale()
{
    ui->localDocRootMirror->setText(QDir::toNativeSeparators(prefs.localDocRootMirror));
    // Both "html5" and "swf" select the HTML5 button; anything else selects the other one.
    const bool html5 = prefs.ICPlayer == QLatin1String("html5") || prefs.ICPlayer == QLatin1String("swf");
    (html5 ? ui->rbICPlayerHTML5 : ui->rbICplayerEXT)->setChecked(true);
    if (prefs.videoApp == QLatin1String("flash"))
        ui->rbVideoAppFlash->setChecked(true);
    else if (prefs.videoApp == QLatin1String("internal"))
        ui->rbVideoAppInternal->setChecked(true);
    else
        ui->rbVideoAppExternal->setChecked(true);
    // An empty scale is shown as "1:1"; scaleChanged() therefore treats the two as equal.
    ui->scale->setText(prefs.defaultScale.isEmpty() ? QStringLiteral("1:1") : prefs.defaultScale);
    (prefs.newExerciseByWizard() ? ui->rbNewICWizard : ui->rbNewICConfig)->setChecked(true);
}

void Preferences::fillAutoSave()
{
    const int period = prefs.autoSavePeriod;
    QComboBox *box = ui->cbAutoSavePeriod;
    // The blank first item means off, because autoSavePeriod() reads text that is no number as 0.
    box->addItem(QString());
    for (int minutes = 1; minutes <= 20; ++minutes)
        box->addItem(QString::number(minutes));
    // For 27, the step to 30 finds 27 above 25 and below 30 and puts it in just before 30, which
    // keeps the list in order.
    for (int minutes = 25; minutes <= 60; minutes += 5) {
        // A stored period between two steps gets an item of its own.
        if (period > minutes - 5 && period < minutes)
            box->addItem(QString::number(period));
        box->addItem(QString::number(minutes));
    }
    if (period > 60)
        box->addItem(QString::number(period));
    // A period of 0 keeps the blank item.
    if (period > 0)
        box->setCurrentIndex(box->findText(QString::number(period), Qt::MatchExactly));
}

void Preferences::fillTabletMode()
{
    // Connected after the flags were shown, so tabletOptChanged() does not run during the filling
    // and cannot overwrite rememberedPanelState with the empty state.
    connect(ui->tabletOpt, &QCheckBox::stateChanged, this, &Preferences::tabletOptChanged);
    // Any text in panelPos, even the default "#", means that panel positions are remembered.
    rememberedPanelState = !prefs.panelPos.isEmpty();
    const bool tablet = ui->tabletOpt->isChecked();
    ui->showDockedChapLabel->setEnabled(tablet);
    ui->cbTabletToolsSize->setEnabled(tablet);
    if (tablet) {
        for (QWidget *box : {static_cast<QWidget *>(ui->showGraphicsToolBar), static_cast<QWidget *>(ui->showColPalToolBar),
                             static_cast<QWidget *>(ui->showTrashPanel), static_cast<QWidget *>(ui->cbPanelPos)}) {
            box->setEnabled(false);
            box->setToolTip(tr("Pro tablety nedostupné."));
        }
        // The tick goes, but rememberedPanelState keeps the choice for a later switch back and for
        // panelPosOn().
        ui->cbPanelPos->setChecked(false);
    } else {
        ui->cbPanelPos->setChecked(rememberedPanelState);
    }
}

// --- handlers

void Preferences::on_butOK_clicked()
{
    // A false result from save() keeps the dialog open.
    if (save())
        accept();
}

void Preferences::on_cbSearchDontShowGuidepost_stateChanged(int state)
{
    ui->rbSearchOptionSearchLetterCoords->setEnabled(state == Qt::Checked);
    ui->rbSearchOptionShowMediaList->setEnabled(state == Qt::Checked);
}

void Preferences::langChanged(int index)
{
    // In the language just chosen, so never translated.
    QString title, text;
    // The cases follow the item order of fillLanguages(): 0 Czech, 1 English, 2 German, 3 Slovak.
    // English and an added unknown language share the default.
    switch (index) {
    case 0:
        title = QStringLiteral("Lokalizace");
        text = QStringLiteral("Pro nastavení změny jazyka je třeba aplikaci restartovat.");
        break;
    case 2:
        title = QStringLiteral("Lokalisation");
        text = QStringLiteral("Um die Sprache zu ändern ist Restart der Aplikation nötig.");
        break;
    case 3:
        title = QStringLiteral("Lokalizácia");
        text = QStringLiteral("Pre nastavenie zmeny jazyka je treba aplikáciu restartovat.");
        break;
    default:
        title = QStringLiteral("Localisation");
        text = QStringLiteral("To change the language the application restart is required.");
    }
    prompts::information(this, title, text, QMessageBox::Ok);
}

void Preferences::tabletOptChanged(int state)
{
    const bool tablet = state == Qt::Checked;
    ui->showDockedChapLabel->setEnabled(tablet);
    ui->cbTabletToolsSize->setEnabled(tablet);
    if (tablet) {
        // Read before the box is cleared; otherwise the user's choice would be lost when tablet
        // mode is switched off again.
        rememberedPanelState = ui->cbPanelPos->isChecked();
        ui->cbPanelPos->setEnabled(false);
        ui->cbPanelPos->setChecked(false);
    } else {
        ui->cbPanelPos->setEnabled(true);
        ui->cbPanelPos->setChecked(rememberedPanelState);
    }
}

void Preferences::on_rbEraserModeFreehand_clicked(bool checked)
{
    // clicked() comes from the user and not from setChecked(), so the two handlers do not set each
    // other off.
    if (checked)
        ui->rbEraserModeAll->setChecked(false);
}

void Preferences::on_rbEraserModeAll_clicked(bool checked)
{
    if (checked)
        ui->rbEraserModeFreehand->setChecked(false);
}

void Preferences::on_cbProxyEnabled_stateChanged(int state)
{
    // Also called directly by fillProxy() for the off state.
    const bool on = state == Qt::Checked;
    for (QWidget *field : {ui->proxyHost, ui->proxyPort, ui->proxyUserID, ui->proxyPasswd})
        field->setEnabled(on);
}

void Preferences::on_cbProxyShowPasswd_stateChanged(int state)
{
    ui->proxyPasswd->setEchoMode(state == Qt::Checked ? QLineEdit::Normal : QLineEdit::Password);
}

bool Preferences::readPort(const QString &text, quint16 &port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // Checked before the narrowing cast, which would turn 65536 into 0. On failure port keeps its
    // value.
    if (!ok || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

void Preferences::on_proxyPort_textEdited(const QString &text)
{
    // The normal colour comes back first, so a corrected number loses the red. An empty field is
    // not marked.
    ui->proxyPort->setPalette(portPalette);
    quint16 port = 0;
    if (text.isEmpty() || readPort(text, port))
        return;
    QPalette red = portPalette;
    red.setColor(QPalette::All, QPalette::Text, Qt::red);
    ui->proxyPort->setPalette(red);
}

void Preferences::on_selectLocalDocRootMirror_clicked()
{
    const QString folder = chooseLocalDocRootMirror(this);
    // An empty name leaves the field and mirrorCleared as they were.
    if (folder.isEmpty())
        return;
    mirrorCleared = false;
    ui->localDocRootMirror->setText(QDir::toNativeSeparators(folder));
}

void Preferences::on_clearLocalDocRootMirror_clicked()
{
    // The field now shows the INI value, which may equal the stored text, so this flag is what
    // tells hasChanges() of the clearing.
    mirrorCleared = true;
    ui->localDocRootMirror->setText(QDir::toNativeSeparators(iniValue(QStringLiteral("localDocRootMirror"))));
}

void Preferences::on_butSetScale_clicked()
{
    PagePropSetScale dialog(this);
    if (prompts::runDialog(&dialog) == QDialog::Accepted)
        ui->scale->setText(dialog.scale());
}

void Preferences::searchSelToggled()
{
    // Ticking the chapter box disables the page box, and ticking the page box alone disables the
    // chapter box; clearing the ticked one enables both again.
    const bool chapter = ui->searchSelChap->isChecked();
    const bool page = ui->searchSelPage->isChecked();
    if (page) {
        ui->searchSelChap->setEnabled(chapter && ui->searchSelPage->isEnabled());
    } else {
        ui->searchSelChap->setEnabled(true);
        ui->searchSelPage->setEnabled(!chapter);
    }
}

void Preferences::on_btnNetConfig_clicked()
{
    NetConfig wizard(this);
    prompts::runDialog(&wizard);
}

// --- what the widgets show

bool Preferences::flagShown(int n) const
{
    // An inverted flag shows the opposite: with confirmDelete on, the suppressConfirmDelete box is
    // clear. The constructor and hasChanges() both use this, so filling and comparing agree.
    const PrefFlag f = PrefFlag(n);
    return prefs.invertedFlags.test(f) ? !prefs.flag(f) : prefs.flag(f);
}

int Preferences::tabletToolsSize() const
{
    // Turns the list position back into a size; fillTools() does the reverse.
    const int index = ui->cbTabletToolsSize->currentIndex();
    return index == 0 ? 48 : index == 1 ? 64 : 128;
}

int Preferences::toolTipsMode() const
{
    // The radio buttons count only while the box is ticked.
    if (!ui->cbTooltipDontShowGuidepost->isChecked())
        return 0;
    return ui->rbTooltipAllItems->isChecked() ? 1 : 2;
}

QString Preferences::videoApp() const
{
    if (ui->rbVideoAppFlash->isChecked())
        return QStringLiteral("flash");
    return ui->rbVideoAppInternal->isChecked() ? QStringLiteral("internal") : QStringLiteral("external");
}

QString Preferences::icPlayer() const
{
    return ui->rbICPlayerHTML5->isChecked() ? QStringLiteral("html5") : QStringLiteral("ext");
}

int Preferences::autoSavePeriod() const
{
    bool ok = false;
    const int minutes = ui->cbAutoSavePeriod->currentText().toInt(&ok, 10);
    return ok ? minutes : 0;
}

bool Preferences::panelPosOn() const
{
    // In tablet mode the box is cleared and disabled, so the remembered choice counts instead.
    return ui->tabletOpt->isChecked() ? rememberedPanelState : ui->cbPanelPos->isChecked();
}

int Preferences::audioAppShown() const
{
    // Gives -1 when no button is checked; typedValuesChanged() then sees no change.
    return checkedButtonIndex({ui->rbAudioAppInternal, ui->rbAudioAppQtAV, ui->rbAudioAppExternal});
}

int Preferences::rulerLineTypeShown() const
{
    return checkedButtonIndex({ui->rulerLineType0, ui->rulerLineType1, ui->rulerLineType2});
}

QString Preferences::scaleShown() const
{
    return ui->scale->text().trimmed();
}

bool Preferences::scaleChanged() const
{
    const QString text = scaleShown();
    // fillPlayersAndScale() shows "1:1" for an empty preference, so the untouched field is no
    // change.
    if (text == QLatin1String("1:1") && prefs.defaultScale.isEmpty())
        return false;
    return text != prefs.defaultScale;
}

// --- change detection

bool Preferences::proxyChanged() const
{
    QString host, user, password;
    quint16 port = 0;
    const bool enabled = proxySettings(host, port, user, password);
    // The port is compared as text, so "080" counts as a change from 80, and so does an empty
    // field.
    return ui->cbProxyEnabled->isChecked() != enabled || ui->proxyHost->text() != host
           || ui->proxyPort->text() != QString::number(port) || ui->proxyUserID->text() != user
           || ui->proxyPasswd->text() != password;
}

bool Preferences::userPrefChanged() const
{
    for (const QList<UserPrefCheck> *list : {&quickLaunchChecks, &toggleChecks, &searchCheck})
        for (const UserPrefCheck &check : *list)
            if (check.box->isChecked() != check.shownAtOpening)
                return true;
    // The checked media list counts as 1, the same coding as searchDefault.
    return int(ui->rbSearchOptionShowMediaList->isChecked()) != searchDefault;
}

bool Preferences::typedValuesChanged() const
{
    bool ok = false;
    const double eraser = ui->eraserWidthMul->currentText().toDouble(&ok);
    // Text that is no number counts as unchanged here.
    if (ok && eraser != prefs.eraserWidthMul)
        return true;
    const int freeHand = ui->freeHandScale->currentText().toInt(&ok, 10);
    if (ok && freeHand != prefs.freeHandScale)
        return true;
    if (tabletToolsSize() != prefs.tabletToolsSize)
        return true;
    const int fontSize = ui->measureFontSize->currentText().toInt(&ok, 10);
    if (ok && fontSize != prefs.measureFontSize)
        return true;
    const int audio = audioAppShown();
    if (audio >= 0 && audio != prefs.audioApp)
        return true;
    if (ui->comboBoxLang->currentData().toString() != prefs.lang)
        return true;
    const int ruler = rulerLineTypeShown();
    if (ruler >= 0 && ruler != prefs.rulerLineType)
        return true;
    return toolTipsMode() != prefs.toolTipsMode || ui->rbEraserModeAll->isChecked() != prefs.eraserMode;
}

bool Preferences::hasChanges() const
{
    if (proxyChanged() || userPrefChanged())
        return true;
    for (int n = 0; n < PrefStore::flagCount; ++n)
        if (flagBoxes[n] && flagBoxes[n]->isChecked() != flagShown(n))
            return true;
    if (ui->rbPlayAnimExt->isChecked() != prefs.flag(PrefFlag::playAnimExt) || typedValuesChanged())
        return true;
    // Both sides use native separators, as the field does, so the slash style alone makes no
    // difference.
    if (ui->localDocRootMirror->text() != QDir::toNativeSeparators(prefs.localDocRootMirror) || mirrorCleared)
        return true;
    // The positions are compared only as on or off: panelPosOn() against whether panelPos holds
    // text.
    return icPlayer() != prefs.ICPlayer || videoApp() != prefs.videoApp || scaleChanged()
           || ui->rbNewICWizard->isChecked() != prefs.newExerciseByWizard()
           || autoSavePeriod() != prefs.autoSavePeriod || panelPosOn() != !prefs.panelPos.isEmpty();
}

// --- closing and help

bool Preferences::maybeSave()
{
    // True means that the dialog may close: nothing changed, the user chose No, or saving
    // succeeded. Cancel and a failed save give false.
    if (!hasChanges())
        return true;
    const int answer = prompts::warning(this, tr("Uložit změny?"), tr("Přejete si uložit provedené změny?"),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return save();
    return true;
}

void Preferences::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject(), so the question comes first. When the dialog must
    // stay, the key is consumed here.
    if (event->key() == Qt::Key_Escape && !maybeSave()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Preferences::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open.
    if (maybeSave())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

QString Preferences::currentHelpPage() const
{
    const QWidget *tab = ui->tabWidget->currentWidget();
    // An unknown tab leaves the section empty, and the link then names the page without a section.
    QString section;
    if (tab == ui->tab1)
        section = QStringLiteral("tools");
    else if (tab == ui->tab2)
        section = QStringLiteral("warn");
    else if (tab == ui->tab3)
        section = QStringLiteral("panels");
    else if (tab == ui->tab4)
        section = QStringLiteral("net");
    else if (tab == ui->tab5)
        section = QStringLiteral("other");
    return QStringLiteral("pages/pref.html#") + section;
}

bool Preferences::event(QEvent *event)
{
    // Opening help does not consume the event; QDialog still handles it.
    if (help.helpEvent(event))
        MainWindow::instance()->showHelpPage(currentHelpPage());
    return QDialog::event(event);
}

} // namespace vq
