// The instrument actions, links out of titles and the classroom programs.
#include "mainwindow/MainWindow.h"
#include "titledb/TitleFolders.h"
#include "ui_MainWindow.h"

#include "app/InstallOptions.h"
#include "scene/VarnelScene.h"
#include "tools/FlashWebUtil.h"
#include "tools/QuickPanel.h"
#include "tools/Roulette.h"
#include "net/BrowserWindows.h"
#include "util/WebAddress.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace vq {

// The folders given by titleLinkFolders go along with the address to decide what may open. The
// refusal shows the display form of the address, which leaves out a password.
void MainWindow::slot_openLink(const QUrl &url)
{
    // A file of the title that is no document is refused like a link out of
    // the title.
    if (!openLinkOnDesktop(url, titleLinkFolders()))
        tellLinkRefused(url.toDisplayString());
}

void MainWindow::on_actionLaunchCalc_triggered()
{
    // An argument list, never a shell: the INI value cannot chain commands.
    startToolCommand(calcCommand());
}

void MainWindow::on_actionLaunchFloatKeyb_triggered()
{
    startToolCommand(vkeybCommand());
}

namespace {

// An action missing from the form counts as unchecked.
bool presentationActionChecked(const MainWindow *window, QAction *Ui::MainWindow::*member)
{
    const QAction *action = window->uiAction(member);
    return action && action->isChecked();
}

// Unchecking from code emits toggled but not triggered, so the on_..._triggered slots do not run.
// Callers therefore hide the instrument in the scene themselves.
void presentationUncheck(const MainWindow *window, QAction *Ui::MainWindow::*member)
{
    if (QAction *action = window->uiAction(member))
        action->setChecked(false);
}

} // namespace

// Qt flips a checkable action before it emits triggered, so the state read here is already the new
// one. The ruler, set square and protractor slots below work the same way.
void MainWindow::on_actionShowMarker_triggered()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (presentationActionChecked(this, &Ui::MainWindow::actionShowMarker))
        scene->showMarker();
    else
        scene->hideMarker();
}

void MainWindow::on_actionShowRuler_triggered()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (presentationActionChecked(this, &Ui::MainWindow::actionShowRuler))
        scene->showRuler();
    else
        scene->hideRuler();
}

void MainWindow::on_actionShowTrigRuler_triggered()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (presentationActionChecked(this, &Ui::MainWindow::actionShowTrigRuler))
        scene->showTrigRuler();
    else
        scene->hideTrigRuler();
}

void MainWindow::on_actionShowProtractor_triggered()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (presentationActionChecked(this, &Ui::MainWindow::actionShowProtractor))
        scene->showProtractor();
    else
        scene->hideProtractor();
}

// Switches the ruler, the set square and the protractor together; the marker and the compass are
// left alone. Switching off goes through the hide slots, which also uncheck the single actions.
void MainWindow::on_actionShowGeomTools_triggered()
{
    if (!presentationActionChecked(this, &Ui::MainWindow::actionShowGeomTools)) {
        slot_hideRuler();
        slot_hideTrigRuler();
        slot_hideProtractor();
        return;
    }
    // The three actions are checked before their slots are called, because each slot reads its
    // action to choose between showing and hiding. The calls are needed since setChecked does not
    // emit triggered.
    for (auto member : {&Ui::MainWindow::actionShowRuler, &Ui::MainWindow::actionShowTrigRuler, &Ui::MainWindow::actionShowProtractor}) {
        if (QAction *action = uiAction(member))
            action->setChecked(true);
    }
    on_actionShowRuler_triggered();
    on_actionShowTrigRuler_triggered();
    on_actionShowProtractor_triggered();
}

// Connected to toggled, not triggered, so checking or unchecking the action from code shows or
// hides the compass as well.
void MainWindow::slot_actionShowCompass_toggled(bool checked)
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (checked)
        scene->showCompass();
    else
        scene->hideCompass();
}

// Unchecks the action even when there is no scene, so the menu does not go on showing the marker
// as on. The three hide slots that follow keep the same rule.
void MainWindow::slot_hideMarker()
{
    presentationUncheck(this, &Ui::MainWindow::actionShowMarker);
    if (VarnelScene *scene = varnelScene())
        scene->hideMarker();
}

void MainWindow::slot_hideRuler()
{
    presentationUncheck(this, &Ui::MainWindow::actionShowRuler);
    if (VarnelScene *scene = varnelScene())
        scene->hideRuler();
}

void MainWindow::slot_hideTrigRuler()
{
    presentationUncheck(this, &Ui::MainWindow::actionShowTrigRuler);
    if (VarnelScene *scene = varnelScene())
        scene->hideTrigRuler();
}

void MainWindow::slot_hideProtractor()
{
    presentationUncheck(this, &Ui::MainWindow::actionShowProtractor);
    if (VarnelScene *scene = varnelScene())
        scene->hideProtractor();
}

// Each call makes another roulette; no pointer to an earlier one is kept.
void MainWindow::on_actionShowRoulette_triggered()
{
    (new Roulette(6, dialogParent()))->show();
}

void MainWindow::on_actionShowRoulette2_triggered()
{
    (new Roulette(6, dialogParent()))->show();
}

namespace {

// Keeps one window per guarded pointer. The pointer is passed by reference so that the new window
// is stored in the caller's member; it becomes null when the window is destroyed, and the next
// call builds another. The page matters only at that moment: a window still existing is just
// brought forward.
void presentationShowUtility(QPointer<QWidget> &window, const QString &page)
{
    if (!window)
        window = new FlashWebUtil(page, MainWindow::dialogParent());
    window->showMaximized();
    window->raise();
    window->activateWindow();
}

} // namespace

// Each utility has a pointer of its own, so both time lines can be open side by side.
void MainWindow::on_actionShowTimeLine4_triggered()
{
    presentationShowUtility(timeLine4Window, QStringLiteral("utils/timeline4/swfplay.html"));
}

void MainWindow::on_actionShowTimeLine5_triggered()
{
    presentationShowUtility(timeLine5Window, QStringLiteral("utils/timeline5/swfplay.html"));
}

void MainWindow::on_actionLaunchClock_triggered()
{
    // On a touch screen the page fills the free screen area in a frame of
    // its own, made anew each time; a desktop keeps one window.
    if (isTouchInterface()) {
        // Passing false for scaling gives the page the whole free rectangle instead of a size
        // taken from its hint.
        showInFrame(new FlashWebUtil(QStringLiteral("utils/clock/clock.html"), dialogParent()), false, tr("Detail"));
        return;
    }
    presentationShowUtility(clockWindow, QStringLiteral("utils/clock/clock.html"));
}

// Chooses between a new frame and the one kept window just as the clock does.
void MainWindow::on_actionShowMapCR_triggered()
{
    if (isTouchInterface()) {
        showInFrame(new FlashWebUtil(QStringLiteral("utils/mapcr/map.html"), dialogParent()), false, tr("Detail"));
        return;
    }
    presentationShowUtility(mapWindow, QStringLiteral("utils/mapcr/map.html"));
}

// Checking the action does not run its triggered slot, so the marker reaches the scene through
// placeMarker alone. Without a scene the action is still checked. The ruler, set square and
// protractor are placed in the same way.
void MainWindow::showMarkerAt(int x, int y, int angle, int size)
{
    if (QAction *action = uiAction(&Ui::MainWindow::actionShowMarker))
        action->setChecked(true);
    if (VarnelScene *scene = varnelScene())
        scene->placeMarker(x, y, angle, size);
}

void MainWindow::showRulerAt(int x, int y, int angle, double scale, int length)
{
    if (QAction *action = uiAction(&Ui::MainWindow::actionShowRuler))
        action->setChecked(true);
    // The scene takes the length before the scale, the reverse of this method's own order. Both
    // are numbers that convert silently, so a swap would still compile.
    if (VarnelScene *scene = varnelScene())
        scene->placeRuler(x, y, angle, length, float(scale));
}

void MainWindow::showTrigRulerAt(int x, int y, int angle, double scale)
{
    if (QAction *action = uiAction(&Ui::MainWindow::actionShowTrigRuler))
        action->setChecked(true);
    if (VarnelScene *scene = varnelScene())
        scene->placeTrigRuler(x, y, angle, float(scale));
}

void MainWindow::showProtractorAt(int x, int y, int angle)
{
    if (QAction *action = uiAction(&Ui::MainWindow::actionShowProtractor))
        action->setChecked(true);
    if (VarnelScene *scene = varnelScene())
        scene->placeProtractor(x, y, angle);
}

// Names the form has no action for are skipped. Actions are enabled as well as disabled, so a
// repeated call follows the current state.
void MainWindow::updateInstalledToolActions()
{
    for (const QString &name : QuickPanel::installableToolActions()) {
        if (QAction *action = formAction(name.toLatin1().constData()))
            action->setEnabled(QuickPanel::toolInstalled(name));
    }
}

// Makes the action on the first call and returns the same one afterwards, when the parent argument
// has no effect. If the action is destroyed with its parent, the guarded pointer is null and the
// next call makes it again.
QAction *MainWindow::ensureCompassAction(QObject *parent)
{
    if (!compassAction) {
        compassAction = new QAction(QIcon(QStringLiteral(":/panel/resources/images/compass.png")),
                                    QStringLiteral("Kružítko"), parent);
        compassAction->setObjectName(QStringLiteral("actionShowCompass"));
        compassAction->setToolTip(QStringLiteral("Kružítko"));
        // Must be set before showCompassAt checks the action: one that is not checkable would not
        // emit toggled, and the compass would not appear.
        compassAction->setCheckable(true);
        connect(compassAction.data(), &QAction::toggled, this, &MainWindow::slot_actionShowCompass_toggled);
        // In the accessories menu right after the protractor.
        if (auto *menu = findChild<QMenu *>(QStringLiteral("menuAccessories"))) {
            const QList<QAction *> entries = menu->actions();
            const int at = entries.indexOf(uiAction(&Ui::MainWindow::actionShowProtractor));
            // Inserting before the entry that follows the protractor puts the compass right after
            // it: with the protractor at index 2, the compass goes before entry 3. If the
            // protractor is last or not in the menu, the null entry makes insertAction append at
            // the end.
            menu->insertAction(at >= 0 ? entries.value(at + 1) : nullptr, compassAction.data());
        }
    }
    return compassAction;
}

// Making the action here lets the compass be placed before anyone has asked for its button.
void MainWindow::showCompassAt(int x, int y, int angle, int radius, int extent)
{
    QAction *action = ensureCompassAction(this);
    // Checking shows the compass; it is placed right after.
    action->setChecked(true);
    if (VarnelScene *scene = varnelScene())
        scene->placeCompass(x, y, angle, radius, extent);
}

} // namespace vq
