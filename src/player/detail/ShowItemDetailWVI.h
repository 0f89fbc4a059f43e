#ifndef VQ_SHOWITEMDETAILWVI_H
#define VQ_SHOWITEMDETAILWVI_H

#include <QGraphicsWebView>
#include <QUrl>

namespace vq {

// The text view of an item detail window. Its page reads only files inside
// the open title's folder and the packaged MathJax and nothing from the
// network; it stays out of the way of hand dragging and loads MathJax into
// its page when the text holds MathML.
class ShowItemDetailWVI : public QGraphicsWebView
{
    Q_OBJECT

public:
    ShowItemDetailWVI();

    // Sets the page's HTML and, when it holds a math element, appends the
    // MathJax script to its head (nothing waits for it).
    void setHtmlWithMathJax(const QString &html, const QUrl &baseUrl = QUrl());
    // The one statement that loads the script at that URL, the URL written
    // as one JavaScript string literal.
    static QString mathJaxLoader(const QString &scriptUrl);
    // The folders the page may read: the title's folder and MathJax's.
    static QStringList allowedFolders();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // True while any view of the scene pans by hand: the event is left to
    // the scene and view.
    bool handDragging() const;
};

} // namespace vq

#endif
