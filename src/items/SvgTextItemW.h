#ifndef VQ_SVGTEXTITEMW_H
#define VQ_SVGTEXTITEMW_H

#include <QWidget>

namespace vq {

class SvgTextItem;

// The widget an SVG text item shows on the page: its paint event draws the
// item's glyphs and highlights.
class SvgTextItemW : public QWidget
{
    Q_OBJECT

public:
    explicit SvgTextItemW(SvgTextItem *item, QWidget *parent = nullptr);

    // The item goes before its widget: it lets go of it first.
    void detach() { owner = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SvgTextItem *owner;
};

} // namespace vq

#endif
