/*
 * Sends pointer and key input through xdotool and then waits for its effect. The steps build on
 * one another, from a bare xdotool call to a click at a point, on a widget and until a condition
 * holds, and a failed step ends the chain.
 */
#include "WizardClicks.h"

#include "WaitUntil.h"
#include "XdoDriver.h"

#include "dialogs/InsExcProp.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QCursor>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

namespace vqtest {

bool xdo(ModalDriver &d, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), xdoArguments(args));
    const bool done = process.waitForFinished(waitMs) && process.exitCode() == 0;
    if (!done)
        d.problem += QStringLiteral(" xdotool failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return done;
}

bool realClickAt(ModalDriver &d, QPoint at)
{
    if (QCursor::pos() == at)
        at += QPoint(1, 1);
    // One xdotool run does both, so the button is pressed only after the move is complete.
    return xdo(d, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                   QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool realClick(ModalDriver &d, QWidget *widget)
{
    if (!widget)
        return false;
    // The centre is mapped to the screen only after the wait, when the place is settled and the
    // widget known to exist.
    return waitInPlace(widget) && realClickAt(d, widget->mapToGlobal(widget->rect().center()));
}

bool clickUntil(ModalDriver &d, QWidget *widget, const std::function<bool()> &done)
{
    // A failed click returns at once instead of using up the whole deadline.
    return realClick(d, widget) && waitUntil(done);
}

bool toggleUntil(ModalDriver &d, QAbstractButton *button, const std::function<bool()> &done)
{
    return d.key(button, QStringLiteral("space")) && waitUntil(done);
}

ModalDriver::Action confirmProperties(const QString &name)
{
    return [name](QWidget *w, ModalDriver &d) {
        auto *prop = qobject_cast<vq::InsExcProp *>(w);
        // Any other window is left untouched.
        if (!prop)
            return;
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        realClick(d, prop->buttonBox->button(QDialogButtonBox::Ok));
    };
}

} // namespace vqtest
