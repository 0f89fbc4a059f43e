#ifndef VQ_INSTRUMENTSTRIP_H
#define VQ_INSTRUMENTSTRIP_H

#include "tools/AbstractSVG.h"

namespace vq {

// The straight strips among the instruments (the ruler and the bookmark
// strip): 67 units high, a far end from the inner length L on, which is
// dragged to lengthen or shorten the strip.
class InstrumentStrip : public AbstractSVGRectRot
{
public:
    using AbstractSVGRectRot::AbstractSVGRectRot;

    // The longest inner length: longer than any page, and the widest
    // document a strip builds.
    static constexpr double maxLength = 4000;

    // The inner length L (50 to maxLength; no number gives 50), where the
    // far end begins.
    void setLength(double x);
    double innerLength() const { return lengthL; }
    // The length in scene units: (L + 4.5) at the item's zoom.
    double length() const;
    double sceneLength() const { return length(); }
    bool isOnResizeGrip(const QPointF &point) const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    bool dropDrag() override;

    // Shows the document for the inner length.
    virtual void build() = 0;
    // The outline and drawing edges for the inner length x.
    virtual void placeEndVertices(double x) = 0;
    // The instrument the strip may glue to when a move ends; none for none.
    virtual AbstractSVG *releaseGlueCandidate() const = 0;
    // The strip's outline and its edges (bottom, zero end, top, far end) for
    // the inner length x, moved in place so that a glue holds; the first
    // three glue to another instrument when glueSides holds.
    void placeStripEdges(double x, bool glueSides);
    // The strip's document parts: the opening with the filled outline and
    // the far end's lines, and the close cross (calling hideSlot) with the
    // rotation arrow at the far end.
    QString stripOutlineSvg(const QString &fill) const;
    QString stripGripsSvg(const char *hideSlot);
    // Shows the document at the zoom, the far end as the resize grip.
    void showStripDocument(const QByteArray &document, double zoom, const QPointF &centre);

    double lengthL = 655.5;

private:
    double resizeValue = 0;
    bool resizing = false;
};

// An inner strip length within 50 to InstrumentStrip::maxLength (not a
// number gives 50).
double clampStripLength(double x);

} // namespace vq

#endif
