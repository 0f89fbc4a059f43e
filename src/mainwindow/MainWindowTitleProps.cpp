// The title properties command: the document row and four title preferences
// edited in one dialog and written back when it is accepted.
#include "mainwindow/MainWindow.h"

#include "items/ImageMapFont.h"
#include "player/NavigPanel.h"
#include "titledb/FileProp.h"
#include "titledb/VarnelFile.h"

namespace vq {

void MainWindow::on_actionFileProp_triggered()
{
    if (!openTitle || !openTitle->hasConnection())
        return;
    const FileDocument document = openTitle->document();
    FileProp dialog(dialogParent());
    dialog.setName(document.name);
    dialog.setDescription(document.desc);
    dialog.setPageWidth(document.width);
    dialog.setPageHeight(document.height);
    dialog.setDoublePage(document.dblPg);
    dialog.setFirstPage(document.startPage);
    dialog.setWorkbookFile(document.assocVqFile);
    dialog.setBgColors(document.bgcol1);
    if (!document.createdBy.isEmpty())
        dialog.setPublished(document.createdBy, document.createdOn);
    if (!document.updatedOn.isEmpty())
        dialog.setUpdated(document.updatedOn);
    if (document.width == 800 && document.height == 600)
        dialog.setResolutionIndex(0);
    else if (document.width == 1600 && document.height == 1200)
        dialog.setResolutionIndex(1);
    else
        dialog.setResolutionIndex(2);

    const QString basicToolsKey = QStringLiteral("basicTools");
    const QString showPanelsKey = QStringLiteral("showPanels");
    const QString fullscreenKey = QStringLiteral("fullscreen");
    const QString fontSizeKey = QStringLiteral("ImageMapFontPixelSize");
    const bool basicTools = openTitle->getPreference(basicToolsKey) == QLatin1String("1");
    const bool dontShowPanels = openTitle->getPreference(showPanelsKey) == QLatin1String("0");
    const bool fullscreen = openTitle->getPreference(fullscreenKey) == QLatin1String("1");
    const int fontSize = imageMapFontPixelSize();
    dialog.setBasicTools(basicTools, openTitle->canEditPreference(basicToolsKey));
    dialog.setDontShowPanels(dontShowPanels, openTitle->canEditPreference(showPanelsKey));
    dialog.setFullscreen(fullscreen, openTitle->canEditPreference(fullscreenKey));
    dialog.setImageMapFontPixelSize(fontSize, openTitle->canEditPreference(fontSizeKey));

    if (runDialog(&dialog) != QDialog::Accepted || !openTitle)
        return;

    if (dialog.basicTools() != basicTools)
        openTitle->setPreference(basicToolsKey, dialog.basicTools() ? QStringLiteral("1") : QStringLiteral("0"));
    if (dialog.dontShowPanels() != dontShowPanels)
        openTitle->setPreference(showPanelsKey, dialog.dontShowPanels() ? QStringLiteral("0") : QStringLiteral("1"));
    if (dialog.fullscreen() != fullscreen)
        openTitle->setPreference(fullscreenKey, dialog.fullscreen() ? QStringLiteral("1") : QStringLiteral("0"));
    if (dialog.imageMapFontPixelSize() != fontSize)
        openTitle->setPreference(fontSizeKey, QString::number(dialog.imageMapFontPixelSize()));

    const FileDocument edited(document.id, dialog.name(), dialog.description(), dialog.pageWidth(),
                              dialog.pageHeight(), dialog.doublePage(), document.txt2img, dialog.firstPage(),
                              QString(), QString(), dialog.workbookFile(), QString(), QString(),
                              dialog.bgColors());
    openTitle->updateDocument(edited);

    const QString updated = dialog.updatedToday();
    if (!updated.isEmpty()) {
        openTitle->removePageScreens();
        openTitle->setDocumentUpdatedOn(updated);
    }

    if (navigPanelObj)
        navigPanelObj->setSwitchButtonsVisible(hasControlChannel() || !dialog.workbookFile().isEmpty());
    fitToView();
    openTitle->showActPage();
    setupTabletToolBox();
    refreshLists();
    if (!hasControlChannel() && navigPanelObj && dialog.workbookFile() != document.assocVqFile)
        navigPanelObj->updatePageStrip();
}

} // namespace vq
