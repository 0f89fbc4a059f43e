#ifndef VQ_WIZARDPAGEPARTS_H
#define VQ_WIZARDPAGEPARTS_H

#include <QString>
#include <initializer_list>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPixmap;
class QPushButton;
class QVBoxLayout;
class QWidget;
class QWizardPage;

namespace vq {

// The pieces the template wizards' pages are built of.

// The example picture at the left (stretch 1) and a column of controls at
// the right (stretch 2); the column is returned.
QVBoxLayout *wizardPageColumn(QWizardPage *page, const QPixmap &picture);
// The same with a form at the top of the column.
QFormLayout *wizardPageForm(QWizardPage *page, const QPixmap &picture);
QPushButton *wizardButton(const QString &name, const QString &text);
// A colour button: no text, at most 24 x 24 pixels.
QPushButton *wizardSwatch(const QString &name, const QString &styleSheet);
// A reset button that clears the field (the colour of its row stays).
QPushButton *wizardReset(QLineEdit *field);
QHBoxLayout *wizardRow(std::initializer_list<QWidget *> widgets);
QLineEdit *wizardEdit(const QString &name, const QString &text);
// The style sheet of a colour button showing the colour.
QString wizardSwatchStyle(const QString &colorName);

} // namespace vq

#endif
