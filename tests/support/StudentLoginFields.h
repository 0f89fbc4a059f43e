#ifndef VQTEST_STUDENTLOGINFIELDS_H
#define VQTEST_STUDENTLOGINFIELDS_H

#include <QPoint>
#include <QString>

namespace vqtest {

// Where the login and password fields of the real program's student login
// window (an X window id) lie on the screen: the same form laid out in this
// process at the size that window has once it stops moving. False, with the
// reason in problem, when its place could not be read.
bool studentLoginFieldPlaces(const QString &window, QPoint &loginAt, QPoint &passwordAt, QString *problem);

// Types the login and the password into that window as a user does (a click
// into each field, its old text removed) and sends them with Return.
bool typeStudentLogin(const QString &window, const QString &login, const QString &password, QString *problem);

} // namespace vqtest

#endif
