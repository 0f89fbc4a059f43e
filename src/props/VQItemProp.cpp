#include "props/VQItemProp.h"

#include "items/VQItem.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>

namespace vq {

VQItemProp::VQItemProp(int itemId, const QString &src, const QString &options)
    : ItemProp(itemId, QString(), nullptr, QString()), initialOptions(options)
{
    setWindowTitle(tr("Odkaz na soubor VQ"));
    const int hash = src.lastIndexOf(QLatin1Char('#'));
    initialTarget = hash >= 0 ? src.left(hash) : src;
    initialPage = hash >= 0 ? src.mid(hash) : QString();
    setSrc(initialTarget, 1, QString());
    setSrcVisible(true);
    setSelSrcVisible(false);
    replaceBox = new QCheckBox(tr("Při otevírání nahradit stávající titul"), this);
    replaceBox->setObjectName(QStringLiteral("cbReplace"));
    replaceBox->setChecked(VQItem::openReplace(options));
    if (QLayout *grid = layout())
        grid->addWidget(replaceBox);
}

VQItemProp::~VQItemProp() = default;

void VQItemProp::srcAndOptions(QString &src, QString &options) const
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("src"));
    src = field ? field->text().trimmed() : initialTarget;
    options = initialOptions;
    if (src == initialTarget)
        src += initialPage;
    else
        VQItem::setOpenPageSyncId(options, QString());
    VQItem::setOpenReplace(options, replaceBox->isChecked());
}

} // namespace vq

#include "moc_VQItemProp.cpp"
