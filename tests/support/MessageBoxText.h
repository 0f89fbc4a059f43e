#ifndef VQTEST_MESSAGEBOXTEXT_H
#define VQTEST_MESSAGEBOXTEXT_H

#include <QRect>
#include <QString>

namespace vqtest {

// The place and size of an X window (xdotool getwindowgeometry); empty when
// it could not be read.
QRect xWindowRect(const QString &window, QString *problem = nullptr);

// The text of a message box that another program shows on this display, as
// a user takes it: three clicks select the text, Ctrl+C copies it, and this
// program reads the clipboard. Empty when nothing was copied; problem then
// says what went wrong.
QString messageBoxText(const QString &window, QString *problem = nullptr);

} // namespace vqtest

#endif
