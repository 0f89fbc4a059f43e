#ifndef VQ_CHOICEDIALOGFRAME_H
#define VQ_CHOICEDIALOGFRAME_H

#include <QCoreApplication>

class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

namespace vq {

// The frame the check-box and radio-button choice dialogs share: in the
// column, the layout of the choices, a stretch, and "Storno" and
// "Pokračovat" on the right.
class ChoiceDialogFrame
{
    Q_DECLARE_TR_FUNCTIONS(vq::ChoiceDialogFrame)

public:
    // Builds it into the dialog's column; the layout the choices go into,
    // named listName. The buttons are the dialog's children.
    static QVBoxLayout *build(QDialog *dialog, QVBoxLayout *column, const QString &listName, QPushButton *&cancel,
                              QPushButton *&proceed);
};

} // namespace vq

#endif
