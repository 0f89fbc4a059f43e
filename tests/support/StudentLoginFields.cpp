/*
 * Drives the login window of another process with xdotool, although that process cannot be asked
 * where its fields are. The window's rectangle is read from the X server, a hidden copy of the
 * form is laid out at the same size here, and the centres of the copy's fields are carried over to
 * the screen. Clicks and keys then go to those points.
 */
#include "StudentLoginFields.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "users/BasicLoginDialog.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QRect>

namespace vqtest {

namespace {

bool studentLoginXdo(const QStringList &args, QString *problem)
{
    return runWithTimeout(QStringLiteral("xdotool"), xdoArguments(args), waitMs, nullptr, nullptr, problem) == 0;
}

// A click into the field at the place, its text selected and removed, the
// new text typed.
bool studentLoginTypeAt(const QPoint &at, const QString &text, QString *problem)
{
    // Each step runs only if the one before succeeded. --sync waits for the pointer to arrive
    // before the click, and the keys are typed 30 ms apart.
    return studentLoginXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                           problem)
           && studentLoginXdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}, problem)
           && studentLoginXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}, problem);
}

} // namespace

bool studentLoginFieldPlaces(const QString &window, QPoint &loginAt, QPoint &passwordAt, QString *problem)
{
    // Its place and size as the X server has them once Qt stops adjusting
    // them: the same on two reads.
    QRect place;
    QRect previous;
    // The first read is compared with an empty rectangle, so at least two reads are needed before
    // a place counts as settled.
    if (!waitUntil([&]() {
            previous = place;
            place = xdoWindowRect(window, problem);
            return !place.isEmpty() && place == previous;
        })) {
        // The earlier problem text is kept at the end of the new one.
        if (problem)
            *problem = QStringLiteral("the login window did not settle (last %1,%2 %3x%4) %5")
                           .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                           .arg(*problem);
        return false;
    }
    vq::BasicLoginDialog form(nullptr);
    // Lets show() polish and lay out the form without a second login window appearing on the
    // screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.resize(place.size());
    QCoreApplication::sendPostedEvents();
    if (form.layout())
        form.layout()->activate();
    // With the window at 200,100 and the field's centre at 150,40 in the form, the click goes to
    // 350,140.
    loginAt = place.topLeft() + form.login->mapTo(&form, form.login->rect().center());
    passwordAt = place.topLeft() + form.passwd->mapTo(&form, form.passwd->rect().center());
    form.hide();
    return true;
}

bool typeStudentLogin(const QString &window, const QString &login, const QString &password, QString *problem)
{
    QPoint loginAt;
    QPoint passwordAt;
    // Return is sent only after both fields were typed, so a failed step submits nothing.
    return studentLoginFieldPlaces(window, loginAt, passwordAt, problem)
           && studentLoginTypeAt(loginAt, login, problem) && studentLoginTypeAt(passwordAt, password, problem)
           && studentLoginXdo({QStringLiteral("key"), QStringLiteral("Return")}, problem);
}

} // namespace vqtest
