#ifndef VQ_TMPL12LETTERSDIALOG_H
#define VQ_TMPL12LETTERSDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>

class QCheckBox;

namespace vq {

// The choice of a crossword word's pre-filled letters, one box a letter.
class Tmpl12LettersDialog : public QDialog
{
    Q_OBJECT
public:
    Tmpl12LettersDialog(const QString &word, QWidget *parent);

    // The word rebuilt from the boxes, a plus sign before each ticked letter.
    QString letters() const;
    const QList<QCheckBox *> &letterBoxes() const { return boxes; }

protected:
    bool event(QEvent *event) override;

private:
    HelpContext help;
    QList<QCheckBox *> boxes;
};

} // namespace vq

#endif
