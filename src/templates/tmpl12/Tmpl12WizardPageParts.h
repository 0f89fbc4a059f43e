#ifndef VQ_TMPL12WIZARDPAGEPARTS_H
#define VQ_TMPL12WIZARDPAGEPARTS_H

#include <QString>
#include <initializer_list>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPixmap;
class QPushButton;
class QWidget;
class QWizardPage;

namespace vq {

// The pieces the crossword wizard's pages are built of.
QPixmap crosswordWizardPicture(const char *name);
// The example picture at the left (stretch 1), the form at the right (2).
QFormLayout *crosswordWizardForm(QWizardPage *page, const char *picture);
QPushButton *crosswordWizardButton(const QString &name, const QString &text);
QPushButton *crosswordWizardSwatch(const QString &name, const QString &styleSheet);
// A reset button that clears the field.
QPushButton *crosswordWizardReset(QLineEdit *field);
QHBoxLayout *crosswordWizardRow(std::initializer_list<QWidget *> widgets);
QLineEdit *crosswordWizardEdit(const QString &name, const QString &text);
// Every CH pre-filled, exactly once.
void crosswordWizardMarkDigraphs(QString &word);

} // namespace vq

#endif
