/*
 * Runs a template's wizard through the main window's insert menu. An answer queued ahead of the
 * others catches the dialog while the menu's slot runs, hands it to drive and passes on the
 * wizard's result. The title and the preference are set up first and undone on each way out, the
 * preference before the title.
 */
#include "InsertMenuWizard.h"

#include "OpenTitleFixture.h"
#include "ScopeExit.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QMetaObject>

namespace vqtest {

namespace {

// The title the menu inserts into: the one a test's window already has
// open, else a new one of the fixture's for the one run of the menu.
class MenuTitle : private OpenTitleFixture
{
public:
    bool open()
    {
        if (vq::openTitle && vq::openTitle->hasConnection())
            return true;
        if (!openNewTitle(QStringLiteral("Pruvodce"), 800, 600))
            return false;
        owned = true;
        showPage(QSize(800, 600));
        return true;
    }
    ~MenuTitle()
    {
        // A title that the test's window had open already stays open.
        if (owned)
            closeTitle();
    }

private:
    bool owned = false;
};

} // namespace

bool wizardFromInsertMenu(int tmpl, ModalAnswerer &answers, const WizardDrive &drive)
{
    MenuTitle title;
    if (!title.open())
        return false;
    const bool byWizard = vq::prefs.newExerciseByWizard();
    ScopeExit restore([byWizard] { vq::prefs.setNewExerciseByWizard(byWizard); });
    vq::prefs.setNewExerciseByWizard(true);
    bool driven = false;
    answers.pushDialogFirst([&](QWidget *dialog) {
        auto *wizard = qobject_cast<vq::ConfigWizardFrame *>(dialog);
        // Another dialog is rejected, and driven stays false.
        if (!wizard)
            return int(QDialog::Rejected);
        driven = true;
        answers.clear();
        drive(*wizard);
        return wizard->result();
    });
    // Template 7 gives on_actionInsTmpl7Cfg_triggered.
    const QByteArray slot = QStringLiteral("on_actionInsTmpl%1Cfg_triggered").arg(tmpl).toLatin1();
    if (!QMetaObject::invokeMethod(vq::MainWindow::instance(), slot.constData())) {
        qWarning("the insert menu has no entry %s", slot.constData());
        return false;
    }
    // The slot has run its dialog by now, so driven is final.
    if (!driven)
        qWarning("the insert menu's entry %s showed no wizard", slot.constData());
    return driven;
}

} // namespace vqtest
