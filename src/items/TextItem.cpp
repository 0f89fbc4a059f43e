#include "items/TextItem.h"
#include "app/Prompts.h"

#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "titledb/ItemKinds.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPalette>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// The title's styles as the address of a user style sheet. Every text item
// of a page asks with the same styles, so the address is made once for each
// styles text.
QUrl userStyleSheetUrl(const QString &styles)
{
    static QString madeFor;
    static QUrl made;
    if (made.isEmpty() || styles != madeFor) {
        madeFor = styles;
        made = QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                    + QString::fromLatin1(styles.toUtf8().toBase64()));
    }
    return made;
}

} // namespace

TextItem::TextItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsWebViewFileItem(view_, row, true, parent_, true)
{
    FileItem::type = itemkind::text;
    const QString styles = openTitle ? openTitle->styles() : QString();
    shown.styleSheet = userStyleSheetUrl(styles);
    shown.width = row.width;
    const QGraphicsScene *loadingOnto = view_ ? view_->scene() : nullptr;
    if (const SharedTextPage::ThumbnailScope *drawing = SharedTextPage::thumbnailScope(loadingOnto)) {
        thumbnailScale = drawing->scale;
        thumbnailHints = drawing->hints;
    }
    // A thumbnail's drawing is made once, from what the text's scripts wrote
    // as it was laid out.
    shown.runsScripts = thumbnailScale > 0.0;
    setResizesToContents(true);

    QPalette transparent = palette();
    transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    setPalette(transparent);

    setPos(row.left, row.top);
    setZValue(row.layer);
    setToolTip(row.name);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setAcceptHoverEvents(true);
    // Whose the item is counts as the page shows it, as for the other items.
    ownWhenShown = isOwnItem();

    // Last, where the item stands as the view will paint it.
    showRowText(this, row);
}

void TextItem::setUpPage(QWebPage *made, bool fresh)
{
    // Files of the title and the formula renderer; nothing else is fetched.
    // The page was made just now by the view and has run nothing, or was
    // handed over by the shared page, confined as this one would be.
    if (!pageHandedOver)
        confineNewPageToTitle(made, {MainWindow::mathJaxFolder()});
    made->setPreferredContentsSize(QSize(shown.width, 1));
    made->settings()->setUserStyleSheetUrl(shown.styleSheet);
    made->setPalette(palette());
    made->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    if (MainWindow::exists())
        connect(made, &QWebPage::linkClicked, MainWindow::instance(), &MainWindow::slot_openLink);
    // A page made elsewhere keeps what was put into it there.
    if (fresh)
        putHtmlMath(this, shown.html, shown.baseUrl);
}

void TextItem::renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (hasPage()) {
        page();
        GraphicsWebViewFileItem::renderPage(painter, option, widget);
        return;
    }
    if (!SharedTextPage::render(shown, renderHints(), painter, option, this))
        takePageFromSharedPage();
}

int TextItem::textWidth() const
{
    return shown.width;
}

void TextItem::setTextWidth(int width_)
{
    shown.width = width_;
    if (hasPage())
        page()->setPreferredContentsSize(QSize(width_, 1));
    else
        layOutShown();
}

QString TextItem::plainText() const
{
    return hasPage() ? page()->mainFrame()->toPlainText() : SharedTextPage::plainText(shown);
}

void TextItem::layOutShown()
{
    const QSize size = SharedTextPage::layOut(shown, this);
    if (!size.isValid()) {
        takePageFromSharedPage();
        return;
    }
    resize(size);
    prepareShownSnapshot();
    update();
}

void TextItem::prepareShownSnapshot()
{
    if (thumbnailScale > 0.0)
        prepareSnapshot(thumbnailScale, thumbnailHints);
    else
        prepareSnapshot();
}

void TextItem::takePageFromSharedPage()
{
    if (hasPage())
        followHandedOverPage();
    else
        page(); // which shows the text
}

void TextItem::followHandedOverPage()
{
    // The page that goes on reading the text is the item's own now; its load
    // is waited for as the item's. The item keeps its size until the text is
    // read whole: growing with each part read would lay the text out again
    // and again.
    pageHandedOver = true;
    isLoading = true;
    setResizesToContents(false);
    connect(this, &GraphicsWebViewOpt::isLoadingChangedToFalse, this, &TextItem::followReadText,
            Qt::UniqueConnection);
    page();
}

void TextItem::followReadText()
{
    disconnect(this, &GraphicsWebViewOpt::isLoadingChangedToFalse, this, &TextItem::followReadText);
    setResizesToContents(true);
    resize(page()->mainFrame()->contentsSize());
    prepareShownSnapshot();
    update();
}

TextItem::~TextItem()
{
    // The menu, once made, owns its actions, the base's lock, unlock and
    // ignore-move actions among them.
    delete menu;
    lockAction = nullptr;
    unlockAction = nullptr;
    ignoreMoveAction = nullptr;
}

QString TextItem::shownText(const FileItem &row)
{
    if (MainWindow::isAbsoluteTextMode() && !row.src2.isEmpty())
        return row.src2;
    return VarnelFile::wholeItemSrc(row);
}

QString TextItem::textSrc() const
{
    return VarnelFile::wholeItemSrc(*this);
}

QMenu *TextItem::contextMenu()
{
    // Made when first asked for: most texts on a page are never right-clicked.
    // The actions take the item's state as it is then; the base keeps the lock
    // actions in step once they exist.
    if (!menu)
        buildMenu();
    return menu;
}

void TextItem::buildMenu()
{
    menu = new QMenu;
    menu->addAction(tr("Posunout nahoru"), this, &TextItem::shiftFront);
    menu->addAction(tr("Do horní vrstvy"), this, &TextItem::toFront);
    menu->addAction(tr("Do střední vrstvy"), this, &TextItem::toMiddle);
    menu->addAction(tr("Do spodní vrstvy"), this, &TextItem::toBack);
    menu->addAction(tr("Posunout dolů"), this, &TextItem::shiftBack);
    menu->addSeparator();
    lockAction = menu->addAction(tr("Uzamknout"), this, &TextItem::lockAnonymous);
    unlockAction = menu->addAction(tr("Odemknout"), this, &TextItem::unlockAnonymous);
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    deactivateAction = menu->addAction(tr("Deaktivovat"));
    deactivateAction->setCheckable(true);
    deactivateAction->setChecked(deactivated);
    connect(deactivateAction, &QAction::triggered, this, &TextItem::setIsDeact);
    ignoreMoveAction = menu->addAction(tr("Neukládat změnu pozice"));
    ignoreMoveAction->setCheckable(true);
    ignoreMoveAction->setChecked(ignoreMove);
    connect(ignoreMoveAction, &QAction::triggered, this, &TextItem::setIgnoreMoveSlot);
    connect(hideAction(), &QAction::triggered, this, &TextItem::hideSlot);
    menu->addAction(hideAction());
    connect(unhideAction(), &QAction::triggered, this, &TextItem::unhideSlot);
    menu->addAction(unhideAction());
    menu->addSeparator();
    menu->addAction(tr("Kopírovat text"), this, &TextItem::copyPlainText);
    menu->addAction(tr("Upravit text..."), this, &TextItem::editHtml);
    menu->addAction(tr("Rozdělit na slova"), this, &TextItem::splitWords);
    QAction *scriptAction = menu->addAction(tr("JavaScript..."), this, &TextItem::editScript);
    scriptAction->setEnabled(ownWhenShown);
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, &TextItem::editProp);
}

void TextItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (scene())
        scene()->clearSelection();
    setSelected(true);
    QMenu *entries = contextMenu();
    deactivateAction->setChecked(deactivated);
    entries->exec(event->screenPos());
    event->accept();
}

void TextItem::doAction(bool force)
{
    if ((deactivated && !force) || isActionOnClickOff() || !MainWindow::exists())
        return;
    MainWindow::instance()->showItemDetail(this);
}

void TextItem::updateToolTip()
{
    setToolTip(name);
}

void TextItem::applyProp(const FileItem &row, bool save)
{
    applyRecord(row, this, save);
}

void TextItem::editScript()
{
    openScriptEditor();
}

void TextItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 0)
        return;
    editRecord(row, this);
}

void TextItem::setIsDeact()
{
    contextMenu();
    const bool on = deactivateAction->isChecked();
    if (openTitle)
        openTitle->setItemDeactivated(id, on);
    deactivated = on;
}

void TextItem::setIgnoreMoveSlot()
{
    contextMenu();
    setIgnoreMove();
}

void TextItem::hideSlot()
{
    setItemVisible(false);
}

void TextItem::unhideSlot()
{
    setItemVisible(true);
}

void TextItem::copyPlainText()
{
    // A text too long to read shows a note in its place: the note is not
    // the text, and the clipboard keeps what it held.
    if (srcUnread) {
        prompts::information(prompts::dialogParent(), UnreadItemText::title(), UnreadItemText::notCopied(id));
        return;
    }
    QApplication::clipboard()->setText(plainText());
}

void TextItem::slot_update()
{
    update();
}

// --- mouse and hover: the page sees the press, but the snapshot is not
// marked changed by it (static text does not change under the mouse).

QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    itemChanged(change, value);
    return QGraphicsWebView::itemChange(change, value);
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    // The page takes the press: a link in it follows the click.
    page();
    notePressSelection();
    QGraphicsWebView::mousePressEvent(event);
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

void TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!script.isEmpty())
        runScript(script);
    else
        clickKind = 1;
    event->accept();
}

void TextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    if (!itemMouseMove(event))
        return;
    GraphicsWebViewOpt::mouseMoveEvent(event);
    followMouse(event);
}

void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (isHandDragging()) {
        event->ignore();
        return;
    }
    page();
    QGraphicsWebView::mouseReleaseEvent(event);
    itemMouseRelease(event);
}

void TextItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // Under the mouse the page shows its pointer, hover styles and tips.
    page();
    QGraphicsItem::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void TextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsWebView::hoverLeaveEvent(event);
    itemHoverLeave();
}

void TextItem::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    page();
    QGraphicsWebView::dragEnterEvent(event);
}

bool TextItem::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::TouchBegin)
        page();
    return GraphicsWebViewFileItem::sceneEvent(event);
}

} // namespace vq

#include "moc_TextItem.cpp"
