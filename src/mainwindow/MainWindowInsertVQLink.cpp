// Insert menu: a link to another title file.

#include "mainwindow/MainWindow.h"

#include "items/VQItem.h"
#include "titledb/VarnelFile.h"

namespace vq {

void MainWindow::on_actionInsVQLink_triggered()
{
    if (!openTitle)
        return;
    const QString path = getOpenFileName(dialogParent(), tr("Odkaz na VQ soubor"), documentsDir(),
                                         tr("Tituly VQ (*.vq)"));
    if (path.isEmpty())
        return;
    // A new link opens its title in place of the one that is open.
    QString options;
    VQItem::setOpenReplace(options, true);
    insertVQLinkItem(path, options);
}

} // namespace vq
