// Insert menu: a link to another title file.

#include "mainwindow/MainWindow.h"

#include "dialogs/RadioButtonsDialog.h"
#include "items/VQItem.h"
#include "props/VQItemEdit.h"
#include "titledb/VarnelFile.h"

namespace vq {

void MainWindow::on_actionInsVQLink_triggered()
{
    if (!openTitle)
        return;
    int chosen = 0;
    {
        RadioButtonsDialog kind(
            {tr("Zadat .vq soubor a stránku"), tr(".vq soubor s aktuální vypublikovanou stránkou")}, 0, dialogParent());
        kind.setWindowTitle(tr("Vložit odkaz na VQ soubor"));
        kind.setChoiceEnabled(1, false);
        chosen = runDialog(&kind);
    }
    if (chosen != 1)
        return;
    QString src;
    // A new link opens its title in place of the one that is open.
    QString options;
    VQItem::setOpenReplace(options, true);
    {
        VQItemEdit edit(QString(), options);
        // Outside the touch frame, as the link dialog is its own window.
        if (runOnDialogStack(&edit) != 1)
            return;
        edit.getSource(src, options);
    }
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    insertVQLinkItem(src, options);
}

} // namespace vq
