#include "InsertMenuWizard.h"

#include "OpenTitleFixture.h"
#include "ScopeExit.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"

#include <QMetaObject>

namespace vqtest {

namespace {

// The fixture's title for the one run of the menu.
class MenuTitle : private OpenTitleFixture
{
public:
    bool open()
    {
        if (!openNewTitle(QStringLiteral("Pruvodce"), 800, 600))
            return false;
        showPage(QSize(800, 600));
        return true;
    }
    ~MenuTitle() { closeTitle(); }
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
        if (!wizard)
            return int(QDialog::Rejected);
        driven = true;
        answers.clear();
        drive(*wizard);
        return wizard->result();
    });
    const QByteArray slot = QStringLiteral("on_actionInsTmpl%1Cfg_triggered").arg(tmpl).toLatin1();
    if (!QMetaObject::invokeMethod(vq::MainWindow::instance(), slot.constData())) {
        qWarning("the insert menu has no entry %s", slot.constData());
        return false;
    }
    if (!driven)
        qWarning("the insert menu's entry %s showed no wizard", slot.constData());
    return driven;
}

} // namespace vqtest
