#ifndef VQ_THUMBNAILTEXTITEM_H
#define VQ_THUMBNAILTEXTITEM_H

#include "titledb/FileItem.h"

#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSize>
#include <QString>

class QGraphicsScene;
class QGraphicsWebView;

namespace vq {

// A text row on a page loaded off the screen for its thumbnail. It shows what
// the row's text item would show, drawn the same way (the web content drawn
// into a picture at the drawing's resolution, the picture drawn), but laid
// out by one web view that all such texts of the scene share: no web page is
// made and dropped for each text. The picture is made while the page loads,
// for the scale the thumbnail is drawn at; a drawing at another scale lays
// the text out again.
class ThumbnailTextItem : public QGraphicsItem
{
public:
    // While a scope lives, the text rows loaded onto its scene become
    // thumbnail texts where they can (see create), for a drawing at scale
    // (the thumbnail's pixels per page unit).
    class Scope
    {
    public:
        // hints: those the drawing sets on its painter.
        Scope(QGraphicsScene *scene, double scale, QPainter::RenderHints hints);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

        QGraphicsScene *scene = nullptr;
        double scale = 1.0;
        // The painter's hints as the items see them.
        QPainter::RenderHints hints;
        QPointer<QGraphicsWebView> view;
    };

    // The item of the row while a scope of the scene is open; nullptr when
    // none is, or when the row needs a text item of its own: one with a
    // script, formulas (set later by their renderer), a group or a turn, or
    // whose content still loads after it was put in.
    static ThumbnailTextItem *create(QGraphicsScene *scene, const FileItem &row);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    ThumbnailTextItem(QGraphicsWebView *view, const FileItem &row);
    // The text laid out in the shared view and drawn into a picture at scale
    // with the hints; false when the picture cannot be made.
    bool drawPicture(double scale, QPainter::RenderHints hints);
    void layOut();

    QPointer<QGraphicsWebView> view;
    FileItem row;
    QSize size;
    QImage picture;
    double pictureScale = 0.0;
    QPainter::RenderHints pictureHints;
};

} // namespace vq

#endif
