#ifndef VQ_TEXTITEM_H
#define VQ_TEXTITEM_H

#include "items/GraphicsWebViewFileItem.h"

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
    // The property dialog of a text row, with or without its item on the page
    // (TextItemRecord.cpp).
    static void editRecord(FileItem &row, TextItem *item);
    // Applies an edited row to the item (when given) and, with save, writes
    // the columns that changed.
    static void applyRecord(const FileItem &row, TextItem *item, bool save);
    // The text the item shows: src2 while the positioned text is switched on
    // and src2 exists, src otherwise.
    static QString shownText(const FileItem &row);

    void doAction(bool force) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void updateToolTip() override;
    void applyProp(const FileItem &row, bool save) override;

    // The item's context menu, made on the first call.
    QMenu *contextMenu();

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

private:
    void buildMenu();
    // Sets the shown text again keeping the item where it is.
    void showTextKeepingPos();

    QMenu *menu = nullptr;
    QAction *deactivateAction = nullptr;
    // The item was the logged-in user's when it was shown: its menu lets the
    // script be edited.
    bool ownWhenShown = false;
};

} // namespace vq

#endif
