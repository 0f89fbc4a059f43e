#ifndef VQ_TEXTITEM_H
#define VQ_TEXTITEM_H

#include "items/GraphicsWebViewFileItem.h"
#include "items/SharedTextPage.h"

class QAction;
class QGraphicsWebView;
class QMenu;
class QUrl;

namespace vq {

// Formatted text on a page (rows of type "text"): an HTML document shown in a
// web view with the title's own styles, formulas set by MathJax. src holds
// the document; src2 the same text with every word placed absolutely at the
// item's width, shown instead of src while the main window's "Absolutně
// pozicovaný text" is checked. The width is the page's layout width, the
// height follows the content. A click opens the item's detail window or runs
// its script.
//
// A text that the page only shows has no web page of its own: one page
// shared by all such texts lays it out and draws it (SharedTextPage), with
// the same settings, so it shows the same pixels. The item makes its own
// page when one is asked for (page()), and itself when the shared page saw
// that the text needs one, as it laid the text out: the text asked for
// something to be loaded (pictures, frames, style sheets, fonts), or its
// document holds formulas, scripts or handlers, moving content or form
// fields; and when the user reaches it: the mouse over it or pressing it
// (links follow a click), a drag over it, editing it. On a page loaded for
// its thumbnail (SharedTextPage::ThumbnailScope) the text is drawn for the
// thumbnail as soon as it is laid out, so that even a text whose own script
// writes it is drawn from the shared page; only formulas, and what would
// load, get a page of the item's own there.
class TextItem : public GraphicsWebViewFileItem
{
    Q_OBJECT

public:
    TextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~TextItem() override;

    // Puts the HTML into any web view; a page that holds math elements gets
    // the MathJax renderer (TextItemHtml.cpp). HTML that nests deeper than
    // htmlNestingWithinLimit allows shows tooDeepText instead.
    static void setHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl);
    static QString tooDeepText();
    // The row's shown text in the view, or tooLongText when the title holds
    // a text longer than the program reads (FileItem::srcUnread); such a
    // text is neither edited nor split (UnreadItemText).
    static void showRowText(QGraphicsWebView *view, const FileItem &row);
    static QString tooLongText();
    // The page that shows tooLongText in place of the text.
    static QString tooLongNoteHtml();
    // The property dialog of a text row, with or without its item on the page
    // (TextItemRecord.cpp).
    static void editRecord(FileItem &row, TextItem *item);
    // Applies an edited row to the item (when given) and, with save, writes
    // the columns that changed.
    static void applyRecord(const FileItem &row, TextItem *item, bool save);
    // The text the item shows: src2 while the positioned text is switched on
    // and src2 exists, src otherwise (read from the title when the record
    // left it there).
    static QString shownText(const FileItem &row);
    // src, or the text the item left in the title once its page read it.
    QString textSrc() const;

    void doAction(bool force) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void updateToolTip() override;
    void applyProp(const FileItem &row, bool save) override;

    // The item's context menu, made on the first call.
    QMenu *contextMenu();

    // The width the text is laid out at (its page's preferred contents
    // width); setting it lays the text out again, the height following.
    int textWidth() const;
    void setTextWidth(int width);
    // The shown text without its markup.
    QString plainText() const;

public slots:
    void editHtml();
    void splitWords();
    void editScript();
    void editProp();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void copyPlainText();
    void clearSrc2();
    void slot_update();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    bool sceneEvent(QEvent *event) override;
    void setUpPage(QWebPage *page, bool fresh) override;
    void renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // Shows the HTML (a note instead when it nests too deep): in the item's
    // own page when it has one or the text needs one, else from the shared
    // page.
    void showHtml(const QString &html, const QUrl &baseUrl);
    // Puts HTML that nests within the limit into a view's page and starts
    // the formula renderer when the page holds math elements.
    static void putHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl);
    // Lays the shown text out on the shared page and takes its size.
    void layOutShown();
    void buildMenu();
    // The shared page did not show the text: it handed the item the page
    // that goes on reading it, or the item makes a page of its own.
    void takePageFromSharedPage();
    // The shared page handed the item the page that goes on reading its
    // text: the item shows it from now on.
    void followHandedOverPage();
    // The text its page went on reading is read whole: the item takes its
    // size and follows it from now on.
    void followReadText();
    // The picture the item is drawn from: at the view's scale on a shown
    // page, at the thumbnail's on a page loaded for its thumbnail.
    void prepareShownSnapshot();
    // Sets the shown text again keeping the item where it is.
    void showTextKeepingPos();
    // Whether the HTML is src and the title's row stores it so.
    bool isSrcStored(const QString &html) const;
    // Once its own page has read a long text, the item keeps no copy of it,
    // nor of src when that is the text the title stores (srcStored): the
    // page's elements and their layout stand beside one copy less.
    void leaveLongTextInTitle(bool srcStored);

    QMenu *menu = nullptr;
    QAction *deactivateAction = nullptr;
    // The item was the logged-in user's when it was shown: its menu lets the
    // script be edited.
    bool ownWhenShown = false;
    // What the item shows, as its page is given it.
    SharedTextContent shown;
    // The scale and painter hints of the thumbnail the item's page is loaded
    // for; 0.0 on a page that is shown.
    double thumbnailScale = 0.0;
    QPainter::RenderHints thumbnailHints;
    // The item's page came from the shared page, already confined.
    bool pageHandedOver = false;
};

} // namespace vq

#endif
