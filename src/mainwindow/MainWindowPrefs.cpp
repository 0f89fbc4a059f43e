// The preferences dialog and what follows from preferences: the items that
// show measurements and the docked chapter label of the touch interface.

#include "mainwindow/MainWindow.h"

#include "app/PrefStore.h"
#include "app/Preferences.h"
#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "player/DockedChapLabel.h"

#include <QFont>
#include <QToolBar>

namespace vq {

namespace {

// Pages of the default category "Video" show no docked chapter label.
constexpr int videoPageCategory = 3;

bool dockedChapterLabelChosen()
{
    return MainWindow::isTouchInterface() && prefs.flag(PrefFlag::showDockedChapLabel);
}

bool openTitleHasChapters()
{
    return openTitle && openTitle->isOpen() && !openTitle->childChapters(1).isEmpty();
}

bool activePageIsVideoPage()
{
    return openTitle && openTitle->pageCatId(openTitle->activePageId()) == videoPageCategory;
}

} // namespace

void MainWindow::on_actionSetPref_triggered()
{
    Preferences dialog(dialogParent());
    runDialog(&dialog);
}

void MainWindow::refreshMeasuredItems()
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *graphics : items)
        if (GraphicsFileItem *item = dynamic_cast<GraphicsFileItem *>(graphics))
            if (item->measure)
                item->postprocess();
}

void MainWindow::createDockedChapterLabel()
{
    delete dockedChapterLabel.data();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    dockedChapterLabel = new DockedChapLabel(formToolBar("navigPanel"), Qt::black, QColor(255, 255, 255, 192), font,
                                             427, 24);
}

void MainWindow::restoreDockedChapterLabel()
{
    if (!dockedChapterLabelChosen() || !openTitleHasChapters()) {
        delete dockedChapterLabel.data();
        return;
    }
    // No label on a video page; one made before stays.
    if (dockedChapterLabel || activePageIsVideoPage())
        return;
    createDockedChapterLabel();
    updateChapterLabels();
    dockedChapterLabel->show();
}

void MainWindow::followPageWithDockedChapterLabel()
{
    // Without the touch interface and the label chosen, the preferences
    // decide alone (restoreDockedChapterLabel).
    if (!dockedChapterLabelChosen())
        return;
    // A video page keeps its whole screen.
    if (!openTitleHasChapters() || activePageIsVideoPage()) {
        delete dockedChapterLabel.data();
        return;
    }
    if (dockedChapterLabel)
        return;
    // Filled with the chapter by the labels' update that follows.
    createDockedChapterLabel();
    dockedChapterLabel->show();
}

} // namespace vq
