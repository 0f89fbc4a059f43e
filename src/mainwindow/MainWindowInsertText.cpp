// The insert actions of formatted text, jumps to exercise pages, MathML
// formulas, web links, photo albums and page shields.

#include "mainwindow/MainWindow.h"

#include "editors/CodeEdit.h"
#include "editors/HtmlEdit.h"
#include "dialogs/InsExcProp.h"
#include "games/shield/ShieldCfg.h"
#include "items/GraphicsFileItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "mainwindow/InsertRows.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "scene/NewShapeRow.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/WriteFailure.h"

#include <QDialog>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QSize>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

namespace {

// Writes the row through the common insert sequence and puts its page item on
// the page scene. The new row's id, below 1 when nothing was written (told
// to the user with its reason when report is set).
int insTextInsertRow(FileItem &row, bool report = true)
{
    bool written = false;
    insertRowOnPage(row, true, &written);
    if (!written && report)
        reportUnsavedShape();
    return written ? row.id : -1;
}

// The configured exercise could not be written into the title; the caller
// then removes its folder, so the user has to hear of it, and why.
void insTextExerciseNotInserted()
{
    MainWindow::critical(MainWindow::dialogParent(), MainWindow::tr("Chyba"),
                         sentenceWithReason(MainWindow::tr("Cvičení se nepodařilo vložit do titulu."),
                                            openTitle ? openTitle->lastInsertFailure() : QString()),
                         QMessageBox::Ok);
}

// The page an exercise shown as a page fills: the active page when it holds
// nothing the exercise would cover, otherwise a new page made right after
// it (after its master's sub-pages for a sub-page), which becomes the
// active page. -1 when no page could be made.
int insTextExercisePage(bool &made)
{
    made = false;
    const int activeId = openTitle->activePageId();
    if (VarnelFile::readItems(-1, activeId).isEmpty())
        return activeId;
    const int pageId = openTitle->insertPage(openTitle->mainPageOrd(activeId));
    if (pageId < 1)
        return -1;
    if (openTitle->setActivePage(pageId) == -1) {
        openTitle->deletePage(pageId);
        return -1;
    }
    made = true;
    return pageId;
}

// The exercise did not reach the page made for it: the page goes again and
// the content page is the active page once more.
void insTextDropExercisePage(int pageId, int contentPageId)
{
    openTitle->deletePage(pageId);
    openTitle->setActivePage(contentPageId);
}

} // namespace

const char *const MainWindow::defaultMathMLFormula =
    "<math>\n"
    "    <munderover>\n"
    "        <mo>&Integral;</mo>\n"
    "        <msub><mi>x</mi><mn>1</mn></msub>\n"
    "        <msub><mi>x</mi><mn>0</mn></msub>\n"
    "    </munderover>\n"
    "    <mi>f</mi><mfenced><mi>x</mi></mfenced><mi>d</mi><mi>x</mi>\n"
    "\n"
    "    <mo>=</mo>\n"
    "\n"
    "    <munder>\n"
    "        <mn>lim</mn>\n"
    "        <mrow>\n"
    "            <mi>n</mi>\n"
    "            <mo>&RightArrow;</mo>\n"
    "            <mn>&infin;</mn>\n"
    "        </mrow>\n"
    "    </munder>\n"
    "\n"
    "    <munderover>\n"
    "        <mo>&Sum;</mo>\n"
    "        <mi>n</mi>\n"
    "        <mrow><mi>i</mi><mo>=</mo><mn>1</mn></mrow>\n"
    "    </munderover>\n"
    "    <mi>f</mi>\n"
    "    <mfenced><msub><mi>c</mi><mi>i</mi></msub></mfenced>\n"
    "    <mi>&Delta;</mi>\n"
    "    <msub><mi>x</mi><mi>i</mi></msub>\n"
    "</math>\n";

void MainWindow::on_actionInsText_triggered()
{
    {
        HtmlEdit editor(tr("Text"), true, dialogParent());
        // A text the title could not take (a full disk) keeps its editor
        // open with what was typed: OK writes it once there is room.
        while (openTitle && runDialog(&editor) == QDialog::Accepted) {
            const QPointF centre = viewCenterScenePos();
            FileItem row = newInsertRow(QStringLiteral("text"), int(centre.x() - 100.0), int(centre.y() - 50.0),
                                        200, 100, editor.html());
            if (insTextInsertRow(row) > 0)
                break;
        }
    }
    if (graphicsToolBarObj)
        graphicsToolBarObj->selectTool(0);
}

void MainWindow::on_actionInsPgExc_triggered()
{
    insertJumpByDialog(QStringLiteral(":/general/resources/images/exc.png"));
}

void MainWindow::on_actionInsMathML_triggered()
{
    insertMathMLItem();
}

void MainWindow::insertMathMLItem()
{
    warning(dialogParent(), tr("Zastaralá metoda"),
            tr("Tento způsob použití MathML je zastaralý.\nDoporučujeme použít editor MathML,\n"
               "který je součástí editoru textu."),
            QMessageBox::Ok);
    bool accepted = false;
    QString formula;
    {
        CodeEdit editor(dialogParent(), QString::fromUtf8(defaultMathMLFormula), 0, -1, false, 2, false);
        accepted = runDialog(&editor) == QDialog::Accepted;
        formula = editor.code();
    }
    if (!accepted)
        return;
    const QSize natural = MathMLItem::formulaSize(formula);
    const int width = openTitle ? std::min(natural.width(), openTitle->activePageWidth()) : natural.width();
    const int height = openTitle ? std::min(natural.height(), openTitle->activePageHeight()) : natural.height();
    const QPointF centre = viewCenterScenePos();
    FileItem row = newInsertRow(QStringLiteral("mathml"), int(centre.x() - width / 2),
                                int(centre.y() - height / 2), width, height, formula);
    insTextInsertRow(row);
}

void MainWindow::on_actionInsWebLink_triggered()
{
    bool ok = false;
    const QString text = getText(dialogParent(), tr("Webový Odkaz"), tr("Webový odkaz:"), QLineEdit::Normal,
                                 QStringLiteral("http://"), &ok);
    if (!ok || text.isEmpty())
        return;
    const QPointF centre = viewCenterScenePos();
    FileItem row = newInsertRow(QStringLiteral("link"), int(centre.x() - 16.0), int(centre.y() - 16.0), 32, 32,
                                LinkItem::normalizeTarget(text));
    insTextInsertRow(row);
}

void MainWindow::on_actionCreateAlbum_triggered()
{
    FreeHandScene *scene = pageScene();
    if (!scene || !openTitle)
        return;
    const QString user = openTitle->currentUser();
    QList<int> ids;
    QList<int> pictureIds;
    QList<GraphicsFileItem *> pictures;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *graphics : selected) {
        auto *item = dynamic_cast<GraphicsFileItem *>(graphics);
        if (!item) {
            graphics->setSelected(false);
            continue;
        }
        const QString owner = item->getCreatedBy();
        if (!owner.isEmpty() && owner != user) {
            graphics->setSelected(false);
            continue;
        }
        const QString &type = item->type;
        if (type == itemkind::image) {
            pictures << item;
            pictureIds << item->id;
            ids << item->id;
        } else if (type.left(5) == QLatin1String("video")) {
            ids << item->id;
        } else if (type == itemkind::jump) {
            bool ok = false;
            const int ord = item->src.toInt(&ok, 10);
            const int pageId = ok ? openTitle->pageIdByOrd(ord) : -1;
            if (pageId != -1 && openTitle->pageCatId(pageId) == 3)
                ids << item->id;
            else
                graphics->setSelected(false);
        } else {
            graphics->setSelected(false);
        }
    }
    if (ids.isEmpty()) {
        information(dialogParent(), tr("Chyba"), tr("Nebyly vybrány položky."), QMessageBox::Ok);
        return;
    }
    // The album is made first: when the title refuses it, the pictures stay
    // on the page as they were.
    const int albumId = openTitle->createAlbum(ids, QString(), nullptr, QByteArray());
    if (albumId < 1) {
        // A read-only title has told the user itself.
        if (!openTitle->isReadOnly())
            critical(dialogParent(), tr("Chyba"), tr("Fotoalbum se nepodařilo vytvořit."), QMessageBox::Ok);
        return;
    }
    for (int id : qAsConst(pictureIds))
        openTitle->setItemHidden(id, false);
    // The pictures leave the page; their rows stay, hidden.
    for (GraphicsFileItem *item : qAsConst(pictures)) {
        removePostprocessingItem(item);
        QGraphicsItem *drawn = item->graphicsItem();
        drawn->setSelected(false);
        scene->removeItem(drawn);
        if (auto *object = dynamic_cast<QObject *>(item))
            object->deleteLater();
        else
            delete drawn;
    }
    insertAlbumItemAtCenter(albumId);
}

void MainWindow::insertAlbumItemAtCenter(int albumId)
{
    const QPointF centre = viewCenterScenePos();
    insertAlbumItem(albumId, centre.x(), centre.y());
}

void MainWindow::on_actionInsShield_triggered()
{
    ShieldCfg configurator(this, false, QString(), 0, false);
    runDialog(&configurator);
}

bool MainWindow::insertExerciseItem(const QString &path, std::unique_ptr<QDialog> configurator,
                                    bool keepAspectRatio)
{
    if (!configurator)
        return false;
    const int result = runDialog(configurator.get());
    configurator.reset();
    if (result != QDialog::Accepted)
        return false;

    QString name;
    bool asIcon = false;
    {
        InsExcProp prop(dialogParent());
        prop.setShowAsSymb();
        if (runDialog(&prop) != QDialog::Accepted)
            return false;
        name = prop.name();
        asIcon = prop.isShowAsSymb();
    }
    if (!openTitle || !openTitle->hasConnection())
        return false;

    if (asIcon) {
        const QPointF centre = viewCenterScenePos();
        FileItem row = newInsertRow(QStringLiteral("link"), int(centre.x() - 16.0), int(centre.y() - 16.0), 32,
                                    32, path);
        row.name = name;
        row.home = homeMode != 0;
        if (insTextInsertRow(row, false) > 0)
            return true;
        insTextExerciseNotInserted();
        return false;
    }

    // An exercise never covers the author's content: a page that holds items
    // keeps them in sight and the exercise gets a page of its own after it.
    const int contentPageId = openTitle->activePageId();
    bool pageMade = false;
    const int pageId = insTextExercisePage(pageMade);
    if (pageId < 1) {
        // A read-only title has already said why nothing changed.
        if (!openTitle->isReadOnly())
            insTextExerciseNotInserted();
        return false;
    }
    FileItem row = newInsertRow(QStringLiteral("web"), 0, 0, openTitle->activePageWidth(),
                                openTitle->activePageHeight(), path);
    row.pgId = pageId;
    row.name = name;
    row.home = homeMode != 0;
    row.keepAspectRatio = keepAspectRatio;
    row.script = QStringLiteral("jquery.js");
    row.locked = true;
    row.setCreatedBy(currentUserLogin());
    const int id = openTitle->insertItem(row, pageId, nullptr, nullptr);
    if (id < 1) {
        insTextExerciseNotInserted();
        if (pageMade) {
            insTextDropExercisePage(pageId, contentPageId);
            openTitle->showActPage();
            refreshLists();
        }
        return false;
    }
    // The row builder of web items leaves the aspect flag out; the exercise
    // keeps the one its template asks for.
    if (keepAspectRatio)
        openTitle->setItemKeepAspectRatio(id, true);
    openTitle->setPageExc(pageId, true);
    openTitle->setPageName(pageId, name);
    if (openTitle->pageSub(pageId).isEmpty())
        openTitle->setPageHidden(pageId, true);
    openTitle->showActPage();
    if (pageMade)
        refreshLists();
    return true;
}

} // namespace vq
