#ifndef VQ_DIALOGBUTTONROW_H
#define VQ_DIALOGBUTTONROW_H

#include <QList>
#include <QPair>
#include <QString>

class QDialog;
class QHBoxLayout;

namespace vq {

// The row that ends a dialog: a stretch, then the buttons, each given as its
// object name and text, in order. "butCancel" rejects the dialog and
// "butClose" accepts it; the dialog connects the others (by name).
QHBoxLayout *dialogButtonRow(QDialog *dialog, const QList<QPair<QString, QString>> &buttons);

} // namespace vq

#endif
