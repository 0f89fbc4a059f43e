#ifndef VQ_VQITEMEDIT_H
#define VQ_VQITEMEDIT_H

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace vq {

// The target of a new link to another title: the title file ("src", typed
// or chosen; a file in the documents folder is written "documents/" and its
// path there), its page ("sbPage", 0 for none) and whether it opens in
// place of the open title ("cbReplace").
class VQItemEdit : public QDialog
{
    Q_OBJECT

public:
    // src: a target, optionally with "#" and a page number; options: the
    // option text of the link.
    VQItemEdit(const QString &src, const QString &options, QWidget *parent = nullptr);
    ~VQItemEdit() override;

    // The target with "#" and the page when one is chosen, and the option
    // text with the replace entry as the check box says.
    void values(QString &src, QString &options) const;
    // The text a chosen file is written as.
    static QString sourceOfFile(const QString &path, const QString &documentsFolder);

private slots:
    void chooseFile();

private:
    QString initialOptions;
    QLineEdit *srcEdit = nullptr;
    QSpinBox *pageBox = nullptr;
    QCheckBox *replaceBox = nullptr;
};

} // namespace vq

#endif
