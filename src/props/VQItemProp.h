#ifndef VQ_VQITEMPROP_H
#define VQ_VQITEMPROP_H

#include "props/ItemProp.h"

class QCheckBox;

namespace vq {

// The property dialog of a link to another title: the item property dialog
// with the target title ("src": the file without the page part) and the check
// box "cbReplace" (open the title in place of the open one).
class VQItemProp : public ItemProp
{
    Q_OBJECT

public:
    // src: the row's target, optionally with "#" and a page number; options:
    // the row's option text.
    VQItemProp(int itemId, const QString &src, const QString &options);
    ~VQItemProp() override;

    // The target and the option text as edited: an unchanged target gets its
    // page part back and keeps the page's sync id; a changed one loses the
    // sync id. The replace entry follows the check box.
    void srcAndOptions(QString &src, QString &options) const;

private:
    QString initialTarget;
    QString initialPage;
    QString initialOptions;
    QCheckBox *replaceBox = nullptr;
};

} // namespace vq

#endif
