#ifndef VQ_OCRITEM_H
#define VQ_OCRITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <memory>

class QFont;
class QMenu;
class QPainter;

namespace vq {

class OCRItemButton;

// The rectangle of the pixels of the image that differ from the colour;
// (0, 0)-(-1, -1) when there are none.
QRect contentRect(const QImage &image, QRgb color);
// The rectangle of the glyph pixels of the text drawn with the font at the
// text origin.
QRect textInkRect(const QString &text, const QFont &font);

// A framed handwriting field (type "ocr"). The reader writes into it with
// the free-hand tool or the highlighter and erases with the eraser; the
// writing lives in the item only (never in the title). The submit button in
// the top right corner hands the writing to the page scripts and triggers
// the script item named in src; a page script can have the writing
// recognised and typeset in place.
class OCRItem : public GraphicsFileItemGI
{
    Q_OBJECT

public:
    enum DrawMode { DrawNone, DrawPen, DrawEraser };

    OCRItem(QGraphicsView *view, const FileItem &row);
    ~OCRItem() override;

    // An OCR field is at least 9 by 9.
    void setSize(int width, int height) override;
    // Fits the canvas to the interior after a resize (OCRItemSize.cpp).
    void applySize() override;
    void fitContent();
    void postprocess() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyProp(const FileItem &row, bool save) override;
    void updateToolTip() override;

    void setPenColor(const QColor &color);
    void setBgColor(const QColor &color);
    void rebuildDisplayImage();
    int scriptItemId() const;

    // --- recognition (OCRItemRecognize.cpp)
    void submit();
    QString recognize(const QString &language, const QString &whitelist, bool replace, bool singleChar);
    // Fades every stroke pixel of the canvas three quarters towards the
    // background (black on white to 0xFFD9D9D9); the colour the typed text
    // takes: the most frequent stroke colour, the lowest value among equals,
    // the inverted background when there was none.
    static QRgb fadeStrokes(QImage &picture, QRgb background);
    // The first font pixel size tried for the handwriting box: its height,
    // at least 7.
    static int typedTextStartSize(const QRect &box);
    QSize rotatedCanvasSize() const;
    QImage renderRotated(const QSize &size) const;
    void drawTypedText(const QString &text, const QRect &box, const QSize &rotated, int pixelSize);

    // --- state read by the tests and the property dialog
    const QImage &canvasImage() const { return canvas; }
    QImage &canvasImage() { return canvas; }
    QPainter *canvasPainterObject() const { return canvasPainter.get(); }
    const QImage &displayImage() const { return display; }
    QColor backgroundColor() const { return background; }
    OCRItemButton *submitButton() const { return button; }
    int screenBorder() const { return border; }
    QSize screenSize() const { return QSize(screenW, screenH); }

    // The largest canvas and display picture, in pixels: a row's size is
    // outside input.
    static qint64 maxCanvasPixels();

public slots:
    void editProp();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    double viewScale() const;
    QPointF toCanvas(const QPointF &p) const;
    void beginCanvasPainter();
    void beginDisplayPainter();
    bool makeCanvas(int w, int h);
    void setCanvasPenWidth(int delta);
    int currentTool() const;

    QImage canvas;
    std::unique_ptr<QPainter> canvasPainter;
    QImage display;
    std::unique_ptr<QPainter> displayPainter;
    bool firstDisplay = true;
    DrawMode mode = DrawNone;
    double strokeMargin = 0;
    QPointF pointer = QPointF(-1, -1);
    QPointF lastPos;
    int screenW = 1;
    int screenH = 1;
    int border = 0;
    QColor background;
    QColor frame;
    OCRItemButton *button = nullptr;
    QMenu *ocrMenu = nullptr;
};

} // namespace vq

#endif
