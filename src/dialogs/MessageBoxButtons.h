#ifndef VQ_MESSAGEBOXBUTTONS_H
#define VQ_MESSAGEBOXBUTTONS_H

#include <QString>
#include <QStringList>

class QBoxLayout;
class QDialog;
class QLabel;
class QObject;

namespace vq {

// The pieces that the message box with a check box and the one with a
// scrolling text share.
namespace MessageBoxButtons {

// A label with the pixmap the toolkit's message box shows for the icon kind
// (1 information, 2 warning, 3 critical, 4 question); null for 0 or another kind.
QLabel *iconLabel(int icon, QDialog *box);

// Adds the buttons Yes, OK, No and Cancel in that order, each only when its
// flag is in buttons, with the texts given in that order (translated by the
// box's class); each carries its flag as the property "t" and is connected
// to receiver's slot. The default button gets the focus.
void addButtons(QBoxLayout *row, QDialog *box, int buttons, int defaultButton, const QStringList &texts,
                const QObject *receiver, const char *slot);

// The message kind a test seam sees for an icon kind.
QString kindName(int icon);

} // namespace MessageBoxButtons
} // namespace vq

#endif
