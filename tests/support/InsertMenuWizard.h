#ifndef VQTEST_INSERTMENUWIZARD_H
#define VQTEST_INSERTMENUWIZARD_H

#include "ModalAnswerer.h"

#include "templates/frame/ConfigWizardFrame.h"

#include <QDir>

#include <functional>

namespace vqtest {

// A template's wizard as the author meets it: a title open (the one the
// test's window has open, else a new one with a page shown), new exercises
// made by wizard, the template's entry of the insert menu triggered. drive
// gets the wizard the menu shows, inside its modal run and ahead of every
// answer already queued in answers; the answers' log starts empty for it.
// What the run answers is the wizard's result, so the main window inserts
// the exercise or takes its folder back as after a real run. A title of its
// own goes when the run is over: the checks of the written files belong
// into drive. False, with a warning, when the title did not open or the
// menu showed no wizard.
using WizardDrive = std::function<void(vq::ConfigWizardFrame &wizard)>;
bool wizardFromInsertMenu(int tmpl, ModalAnswerer &answers, const WizardDrive &drive);

// The same for the wizard's own class W: drive(W &wizard, const QDir
// &exerciseFolder). False also when the menu showed another class.
template <class W, class Drive>
bool wizardFromInsertMenu(int tmpl, ModalAnswerer &answers, Drive drive)
{
    bool ofClass = false;
    const bool shown = wizardFromInsertMenu(tmpl, answers, [&](vq::ConfigWizardFrame &frame) {
        if (auto *wizard = qobject_cast<W *>(&frame)) {
            ofClass = true;
            drive(*wizard, frame.exerciseFolder());
        }
    });
    return shown && ofClass;
}

} // namespace vqtest

#endif
