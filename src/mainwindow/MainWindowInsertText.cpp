// The insert actions of formatted text, jumps to exercise pages, MathML
// formulas, web links, photo albums and page shields.

#include "mainwindow/MainWindow.h"

#include "editors/CodeEdit.h"
#include "editors/HtmlEdit.h"
#include "dialogs/InsExcProp.h"
#include "games/ShieldCfg.h"
#include "items/GraphicsFileItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "props/GraphicsToolBar.h"
#include "props/JumpDialog.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDialog>
#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QSize>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// A new items row with the defaults of every insert action: layer 112, pen
// width 1, snap accept "2" and revoke "1", the move limits open.
FileItem insTextNewRow(const QString &type, int left, int top, int width, int height, const QString &src)
{
    FileItem row(-1, -1, type, left, top, width, height, src, 112, QString(), QString(), QString(), QString(),
                 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0,
                 INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.penStyle = 1;
    row.visible = true;
    return row;
}

// Writes the new row on the active page and puts its page item on the page
// scene. The row gets its id and owner; a row the title did not take gets no
// page item. The new row's id, below 1 when nothing was written.
int insTextInsertRow(MainWindow *window, FileItem &row)
{
    if (!openTitle || !openTitle->hasConnection())
        return -1;
    const int id = openTitle->insertItem(row, -1, nullptr, nullptr);
    if (id < 1)
        return id;
    row.setId(id);
    row.pgId = openTitle->activePageId();
    row.setCreatedBy(window->currentUserLogin());
    if (FreeHandScene *scene = window->pageScene()) {
        FileItem copy(row);
        openTitle->createItem(scene, copy);
    }
    return id;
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
    auto *editor = new HtmlEdit(tr("Text"), true, dialogParent(), openTitle ? openTitle->styles() : QString());
    if (runDialog(editor) == QDialog::Accepted) {
        const QPointF centre = viewCenterScenePos();
        FileItem row = insTextNewRow(QStringLiteral("text"), int(centre.x() - 100.0), int(centre.y() - 50.0),
                                     200, 100, editor->html());
        insTextInsertRow(this, row);
    }
    delete editor;
    if (graphicsToolBarObj)
        graphicsToolBarObj->selectTool(0);
}

void MainWindow::on_actionInsPgExc_triggered()
{
    auto *dialog = new JumpDialog(dialogParent());
    if (runDialog(dialog) == QDialog::Accepted) {
        const QPointF centre = viewCenterScenePos();
        FileItem row = insTextNewRow(QStringLiteral("jump"), int(centre.x() - 16.0), int(centre.y() - 16.0), 32,
                                     32, QString::number(dialog->jumpTarget()));
        row.prevImg = QStringLiteral(":/general/resources/images/exc.png");
        insTextInsertRow(this, row);
    }
    delete dialog;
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
    // The code editor is a window of its own; here it runs modally inside a
    // dialog that its OK and Cancel buttons end.
    QDialog host(dialogParent());
    host.setObjectName(QStringLiteral("MathMLCodeHost"));
    host.setWindowTitle(tr("MathML"));
    auto *hostLayout = new QVBoxLayout(&host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto *editor = new CodeEdit(&host, QString::fromUtf8(defaultMathMLFormula), 0, -1, false, 2, false);
    editor->setWindowFlags(Qt::Widget);
    hostLayout->addWidget(editor);
    host.resize(editor->size());
    connect(editor->butOK, &QPushButton::clicked, &host, &QDialog::accept);
    connect(editor->butCancel, &QPushButton::clicked, &host, &QDialog::reject);
    if (runDialog(&host) != QDialog::Accepted)
        return;
    const QString formula = editor->code();
    const QSize natural = MathMLItem::formulaSize(formula);
    const int width = openTitle ? std::min(natural.width(), openTitle->activePageWidth()) : natural.width();
    const int height = openTitle ? std::min(natural.height(), openTitle->activePageHeight()) : natural.height();
    const QPointF centre = viewCenterScenePos();
    FileItem row = insTextNewRow(QStringLiteral("mathml"), int(centre.x() - width / 2),
                                 int(centre.y() - height / 2), width, height, formula);
    insTextInsertRow(this, row);
}

void MainWindow::on_actionInsWebLink_triggered()
{
    bool ok = false;
    const QString text = getText(dialogParent(), tr("Webový Odkaz"), tr("Webový odkaz:"), QLineEdit::Normal,
                                 QStringLiteral("http://"), &ok);
    if (!ok || text.isEmpty())
        return;
    const QPointF centre = viewCenterScenePos();
    FileItem row = insTextNewRow(QStringLiteral("link"), int(centre.x() - 16.0), int(centre.y() - 16.0), 32, 32,
                                 LinkItem::normalizeUrl(text));
    insTextInsertRow(this, row);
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
        if (type == QLatin1String("image")) {
            pictures << item;
            pictureIds << item->id;
            ids << item->id;
        } else if (type.left(5) == QLatin1String("video")) {
            ids << item->id;
        } else if (type == QLatin1String("jump")) {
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
    if (albumId < 1)
        return;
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
    auto *configurator = new ShieldCfg(this, false, QString(), 0, false);
    runDialog(configurator);
    delete configurator;
}

bool MainWindow::insertExerciseItem(const QString &path, QDialog *configurator, bool keepAspectRatio)
{
    if (!configurator)
        return false;
    const int result = runDialog(configurator);
    delete configurator;
    if (result != QDialog::Accepted)
        return false;

    auto *prop = new InsExcProp(dialogParent());
    prop->setShowAsSymb();
    if (runDialog(prop) != QDialog::Accepted) {
        delete prop;
        return false;
    }
    const QString name = prop->name();
    const bool asIcon = prop->isShowAsSymb();
    delete prop;
    if (!openTitle || !openTitle->hasConnection())
        return false;

    if (asIcon) {
        const QPointF centre = viewCenterScenePos();
        FileItem row = insTextNewRow(QStringLiteral("link"), int(centre.x() - 16.0), int(centre.y() - 16.0), 32,
                                     32, path);
        row.name = name;
        row.home = homeMode != 0;
        return insTextInsertRow(this, row) > 0;
    }

    // The exercise fills the active page, which becomes an exercise page.
    const int pageId = openTitle->activePageId();
    FileItem row = insTextNewRow(QStringLiteral("web"), 0, 0, openTitle->activePageWidth(),
                                 openTitle->activePageHeight(), path);
    row.pgId = pageId;
    row.name = name;
    row.home = homeMode != 0;
    row.keepAspectRatio = keepAspectRatio;
    row.script = QStringLiteral("jquery.js");
    row.locked = true;
    row.setCreatedBy(currentUserLogin());
    if (openTitle->insertItem(row, pageId, nullptr, nullptr) < 1)
        return false;
    openTitle->setPageExc(pageId, true);
    openTitle->setPageName(pageId, name);
    if (openTitle->pageSub(pageId).isEmpty())
        openTitle->setPageHidden(pageId, true);
    openTitle->showActPage();
    return true;
}

} // namespace vq
