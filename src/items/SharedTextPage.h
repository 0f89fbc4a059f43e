#ifndef VQ_SHAREDTEXTPAGE_H
#define VQ_SHAREDTEXTPAGE_H

#include <QPainter>
#include <QSize>
#include <QString>
#include <QUrl>

class QGraphicsScene;
class QGraphicsWebView;
class QStyleOptionGraphicsItem;

namespace vq {

// What a text item shows, as its own web view would be given it: the HTML
// and its base address, the layout width and the user style sheet; and
// whether the text's scripts run as it is laid out (for a drawing made
// once, a thumbnail's) or are left to the item's own page.
struct SharedTextContent {
    QString html;
    QUrl baseUrl;
    int width = 1;
    QUrl styleSheet;
    bool runsScripts = false;

    bool operator==(const SharedTextContent &other) const
    {
        return width == other.width && runsScripts == other.runsScripts && html == other.html
            && baseUrl == other.baseUrl && styleSheet == other.styleSheet;
    }
};

// One hidden web view of the GUI thread, set up as a text item sets up its
// own (resized to its content, transparent, isolated), that lays out and
// draws the texts of the items that have no page of their own yet. It
// fetches nothing, not even the title's files: every request of a text is
// refused and seen, and a text that asked for anything, or whose document
// holds what a drawing would miss (LiveDocument.h), is left to a page of
// its own. It holds one text at a time and loads a text again only when
// another one came between. It is made again when the title's folders
// change, and goes before the application does.
class SharedTextPage
{
public:
    // While a scope lives, the page loaded onto its scene is one drawn once,
    // for its thumbnail, at scale (the thumbnail's pixels per page unit) with
    // the hints given: its texts are drawn for that drawing as they are laid
    // out, while the shared page still holds them.
    class ThumbnailScope
    {
    public:
        ThumbnailScope(QGraphicsScene *scene, double scale, QPainter::RenderHints hints);
        ~ThumbnailScope();
        ThumbnailScope(const ThumbnailScope &) = delete;
        ThumbnailScope &operator=(const ThumbnailScope &) = delete;

        QGraphicsScene *const scene;
        const double scale;
        // The hints as the drawing's painter has them once they are set.
        const QPainter::RenderHints hints;
    };
    // The scope open for the scene, or nullptr.
    static const ThumbnailScope *thumbnailScope(const QGraphicsScene *scene);

    // The size of the content once laid out. A content the web engine goes
    // on reading after its load returned (a long text) has no size yet: its
    // page, still loading and set up as the shared view's, goes to the
    // follower, which shows it from then on, and an invalid size is given.
    // A content that needs a page of its own gets an invalid size too, and
    // the follower no page: it makes its own.
    static QSize layOut(const SharedTextContent &content, QGraphicsWebView *follower);
    // Draws the content as QGraphicsWebView::paint draws a page, with the
    // item's render hints and option; false, with the page handed to the
    // follower or left to its own as above, for a content not laid out at
    // once.
    static bool render(const SharedTextContent &content, QPainter::RenderHints viewHints, QPainter *painter,
                       const QStyleOptionGraphicsItem *option, QGraphicsWebView *follower);
    // The text of the content without its markup; none for a content not
    // laid out at once or left to a page of its own.
    static QString plainText(const SharedTextContent &content);
};

} // namespace vq

#endif
