#include "lists/MediaQuickSel.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"

#include <QMouseEvent>
#include <QTabWidget>

namespace vq {

MediaQuickSel::MediaQuickSel(NavigPanel *navigPanel) : panel(navigPanel)
{
    setObjectName(QStringLiteral("MediaQuickSel"));
    const auto entry = [this](const QString &text, const char *name, auto slot) {
        QAction *action = addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
    };
    entry(tr("Kapitoly"), "quickChapters", [this]() { panel->on_chapListBtn_clicked(); });
    entry(tr("Cvičení"), "quickExercises", [this]() { panel->on_excListBtn_clicked(); });
    entry(tr("Obrázky"), "quickImages", [this]() { panel->on_imageListBtn_clicked(); });
    entry(tr("Video"), "quickVideos", [this]() { panel->on_videoListBtn_clicked(); });
    addSeparator();
    entry(tr("Zajímavosti"), "quickCategory1", [this]() { panel->showCategoryList(1); });
    entry(tr("MPV"), "quickCategory2", [this]() { panel->showCategoryList(2); });
    addSeparator();
    entry(tr("Odkazy"), "quickLinks", [this]() { panel->showMediaList(QStringLiteral("link")); });
    entry(tr("Zvuky"), "quickAudio", [this]() { panel->showMediaList(QStringLiteral("audio")); });
    entry(tr("Texty"), "quickTexts", [this]() { panel->showMediaList(QStringLiteral("text")); });
    entry(tr("Animace"), "quickFlash", [this]() { panel->showMediaList(QStringLiteral("flash")); });
    addSeparator();
    entry(tr("Fotoalba"), "quickAlbums", []() {
        if (!MainWindow::exists())
            return;
        PreviewDock::showAlbums(MainWindow::instance());
    });
}

void MediaQuickSel::mousePressEvent(QMouseEvent *event)
{
    // A press outside the menu closes it; where it was tells the panel
    // whether it was its own button.
    if (!rect().contains(event->pos())) {
        closingPressX = event->globalPos().x();
        closingPressY = event->globalPos().y();
    }
    QMenu::mousePressEvent(event);
}

} // namespace vq

#include "moc_MediaQuickSel.cpp"
