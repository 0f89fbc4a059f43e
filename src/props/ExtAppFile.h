#ifndef VQ_EXTAPPFILE_H
#define VQ_EXTAPPFILE_H

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vq {

// The question whether a file that an external program opens is copied into
// the title ("Soubor spouštěný externí aplikací"), and the chooser of that
// file.
class ExtAppFile : public QDialog
{
    Q_OBJECT

public:
    explicit ExtAppFile(QWidget *parent);
    ~ExtAppFile() override;

    // "Kopírovat soubor" is checked.
    bool isCopy() const;

    // Asks for the file: one inside the title's "ext" folder gives "ext/" and
    // its path there; for any other the dialog asks whether to copy it into
    // the title: copied it gives its path in the title, not copied its
    // absolute path. Empty when nothing was chosen, the question was
    // cancelled or the copy failed.
    static QString chooseFile(QWidget *parent);

    QLabel *path = nullptr;
    QCheckBox *cbCopy = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace vq

#endif
