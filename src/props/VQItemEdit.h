#ifndef VQ_VQITEMEDIT_H
#define VQ_VQITEMEDIT_H

#include <QDialog>

namespace Ui {
class VQItemEdit;
}

namespace vq {

class VQItemSrc;

// "Odkaz na soubor VQ": the target of a new link to another title, its page
// and whether it opens in place of the open title.
class VQItemEdit : public QDialog
{
public:
    // source: a target, optionally with "#" and a page number; options: the
    // option text of the link.
    VQItemEdit(const QString &source, const QString &options);
    ~VQItemEdit() override;

    // The target with "#" and the page when one of the listed title is
    // chosen, and the option text with its page and replace entries.
    void getSource(QString &source, QString &options);

private:
    Ui::VQItemEdit *ui = nullptr;
    VQItemSrc *itemSrc = nullptr;
};

} // namespace vq

#endif
