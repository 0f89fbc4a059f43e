#ifndef VQ_GLYPHBOX_H
#define VQ_GLYPHBOX_H

#include <QByteArray>

namespace vq {

// One measured glyph of a glyph page: the box of a symbol drawn under one
// group style, in pixels of the measuring page.
struct GlyphBox
{
    int styleIndex = 0;
    QByteArray id;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool used = false;
    int index = -1;
};

// A replacement of the page bytes from a start offset (the key of the edit
// list) up to end.
struct PageEdit
{
    QByteArray replacement;
    int end = 0;
};

} // namespace vq

#endif
