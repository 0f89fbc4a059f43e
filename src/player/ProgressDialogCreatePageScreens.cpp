#include "player/ProgressDialogCreatePageScreens.h"

#include "app/Prompts.h"
#include "scene/FreeHandView.h"
#include "scene/OffscreenRendering.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageImport.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace vq {

ProgressDialogCreatePageScreens::ProgressDialogCreatePageScreens(QWidget *parent)
    : QProgressDialog(QString(), tr("Ukončit"), 0, 0, parent,
                      Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(tr("Vytváření screenshotů"));
}

ProgressDialogCreatePageScreens::~ProgressDialogCreatePageScreens()
{
    if (scene) {
        scene->deleteLater();
        view->deleteLater();
    }
}

void ProgressDialogCreatePageScreens::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (started)
        return;
    started = true;
    QTimer::singleShot(100, this, &ProgressDialogCreatePageScreens::slot_start);
}

bool ProgressDialogCreatePageScreens::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        event->ignore();
        return true;
    }
    // A close request lets the page in work finish; the run then ends.
    if (type == QEvent::Close && runState != 0) {
        runState = 1;
        event->ignore();
        return true;
    }
    return QProgressDialog::event(event);
}

void ProgressDialogCreatePageScreens::finishWork()
{
    runState = 0;
    close();
}

void ProgressDialogCreatePageScreens::slot_start()
{
    pageIds.clear();
    index = 0;
    if (openTitle) {
        openTitle->removePageScreens();
        // Every page, sub-pages included.
        pageIds = openTitle->pagesCache().keys();
        std::sort(pageIds.begin(), pageIds.end(),
                  [](int a, int b) { return openTitle->pageOrd(a) < openTitle->pageOrd(b); });
    }
    if (pageIds.isEmpty()) {
        finishWork();
        return;
    }
    setMaximum(pageIds.size());
    showPageStep();
    view = new FreeHandView;
    scene = new VarnelScene(view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    connect(scene, &VarnelScene::webViewsDone, this, &ProgressDialogCreatePageScreens::slot_createOne);
    QTimer::singleShot(100, this, &ProgressDialogCreatePageScreens::slot_createOne);
}

void ProgressDialogCreatePageScreens::slot_createOne()
{
    if (runState == 0 || index >= pageIds.size())
        return;
    // Stopped through "Ukončit": nothing more runs.
    if (!openTitle || wasCanceled()) {
        finishWork();
        return;
    }
    const int id = pageIds.at(index);
    if (!waiting) {
        // Picture items prepare their pictures at once, not in the pool.
        const bool offscreen = offscreenrendering::active;
        offscreenrendering::active = true;
        openTitle->loadPageToScene(scene, id);
        offscreenrendering::active = offscreen;
        if (scene->waitForWebViews()) {
            waiting = true;
            return;
        }
    } else {
        waiting = false;
    }
    if (!storeScreen(id))
        return;
    ++index;
    if (index < pageIds.size() && runState == 2) {
        showPageStep();
        QTimer::singleShot(100, this, &ProgressDialogCreatePageScreens::slot_createOne);
        return;
    }
    finishWork();
}

bool ProgressDialogCreatePageScreens::storeScreen(int pageId)
{
    QString label = openTitle->pageLabelById(pageId);
    const QPixmap picture = scene->renderToPixmap();
    if (picture.width() < 1 || picture.height() < 1) {
        stopWithError(tr("Nepodařilo se vykreslit stránku %2 (id %1).").arg(pageId).arg(label));
        return false;
    }
    label.remove(QLatin1Char(' '));
    // A label is the title's text: it never names a folder.
    label.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString name = QStringLiteral("page_screen_%2_(id%1).png").arg(pageId).arg(label);
    const QString folder = titlecontext::docFolder() + QStringLiteral("/images");
    QDir().mkpath(folder);
    const QString written = savePixmapToFolder(name, picture, QDir(folder));
    if (written.isEmpty()) {
        stopWithError(tr("Nepodařilo se zapsat obrázek na disk."));
        return false;
    }
    FileItem row(-1, pageId, QStringLiteral("image"), 0, 0, picture.width(), picture.height(),
                 QStringLiteral("images/") + QFileInfo(written).fileName(), 0, QStringLiteral("N"),
                 QString(), QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.lock();
    row.deactivate();
    row.setIgnoreMove(true);
    openTitle->setUserOverride(QStringLiteral("page_screens"));
    const int rowId = openTitle->insertItem(row, pageId);
    openTitle->clearUserOverride();
    if (rowId < 1) {
        stopWithError(tr("Nepodařilo se vytvořit položku v databázi."));
        return false;
    }
    return true;
}

void ProgressDialogCreatePageScreens::stopWithError(const QString &text)
{
    prompts::critical(this, tr("Chyba vytváření screenshotů"), text, QMessageBox::Ok);
    finishWork();
}

void ProgressDialogCreatePageScreens::showPageStep()
{
    const int id = pageIds.at(index);
    setValue(index);
    setLabelText(tr("Vykresluje se strana %2 (id %1)").arg(id).arg(openTitle->pageLabelById(id)));
}

} // namespace vq

#include "moc_ProgressDialogCreatePageScreens.cpp"
