#ifndef VQ_LINEEDITBG_H
#define VQ_LINEEDITBG_H

#include <QImage>
#include <QLineEdit>

namespace vq {

// A line edit that paints a picture of itself: after every update request
// it takes a snapshot of its own normal look, fills the white margins of
// the snapshot with its base colour (so that a coloured field shows no white
// rim inside its frame) and then paints the snapshot instead of itself.
class LineEditBG : public QLineEdit
{
    Q_OBJECT

public:
    LineEditBG(const QString &text, QWidget *parent = nullptr);

    // True until the first snapshot: the line edit paints itself.
    bool paintsItself() const { return useDefaultPaint; }
    QImage lastSnapshot() const { return snapshot; }

    // A colour laid over white, as an opaque pixel value.
    static QRgb opaqueOverWhite(const QColor &colour);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The widget as it paints itself, background opaque or not.
    QImage renderSelf(bool opaqueBackground);
    void takeSnapshot();
    // The selection's highlight, which the opaque rendering covers with
    // the base colour, copied from a plain rendering.
    void restoreSelection(QRgb base, int margin, int right, int bottom);
    void fillWhiteMargins(QRgb base, int margin, int right, int bottom);

    bool useDefaultPaint = true;
    QImage snapshot;
};

} // namespace vq

#endif
