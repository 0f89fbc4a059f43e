#ifndef VQ_TMPL12LINEEDITVAL_H
#define VQ_TMPL12LINEEDITVAL_H

#include <QLineEdit>

namespace vq {

// A line edit bound to a string. In word mode it edits a crossword word in
// capitals without showing its pre-filled marks, which survive on the
// letters the author did not change.
class Tmpl12LineEditVal : public QLineEdit
{
    Q_OBJECT
public:
    Tmpl12LineEditVal(QString *value, QWidget *parent, bool wordMode);

public slots:
    void slot_textChanged(const QString &text);

private:
    QString *value;
    bool wordMode;
};

// The marked word merged with the letters shown: the marks before and after
// the edited stretch stay, inserted letters come without marks.
QString tmpl12MergeMarkedWord(const QString &marked, const QString &shown);

} // namespace vq

#endif
