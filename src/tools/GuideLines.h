#ifndef VQ_GUIDELINES_H
#define VQ_GUIDELINES_H

#include <QColor>
#include <QList>
#include <QObject>

class QGraphicsScene;
class QGraphicsView;

namespace vq {

class GuideLinesRuler;

// The guide lines of a page: horizontal lines pulled out of a thin ruler
// along the top of the visible page area and vertical lines pulled out of
// one along its left edge, all in one colour. Lines are moved by dragging
// and removed by dropping them back onto their ruler; dragged items snap to
// them. The rulers are made on first showing and live as long as this.
class GuideLines : public QObject
{
    Q_OBJECT

public:
    // The rulers go into the scene, the main window's page scene when none
    // is given.
    explicit GuideLines(const QColor &color, QGraphicsScene *scene = nullptr);
    ~GuideLines() override;

    // Both rulers visible with their lines; made when missing.
    void showRulers();
    // Fits the rulers to the part of the scene the view shows.
    void layoutRulers(QGraphicsView *view);
    // Rulers and lines invisible; nothing is lost.
    void hideRulers();
    void clearLines();
    bool isShown() const;
    // One line per position, in list order, kept with any already there:
    // horizontal lines by their y, vertical ones by their x.
    void setLines(const QList<double> &horizontal, const QList<double> &vertical);
    void getLines(QList<double> &horizontal, QList<double> &vertical) const;

    QColor color() const { return lineColor; }
    GuideLinesRuler *topRuler() const { return horizontalRuler; }
    GuideLinesRuler *leftRuler() const { return verticalRuler; }

private slots:
    void horizontalRulerDeleted();
    void verticalRulerDeleted();

private:
    GuideLinesRuler *makeRuler(bool vertical);

    QColor lineColor;
    QGraphicsScene *rulerScene = nullptr;
    GuideLinesRuler *horizontalRuler = nullptr;
    GuideLinesRuler *verticalRuler = nullptr;
};

} // namespace vq

#endif
