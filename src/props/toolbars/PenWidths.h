#ifndef VQ_PENWIDTHS_H
#define VQ_PENWIDTHS_H

#include <QString>

namespace vq {

// A pen width kept in the settings under key: 1 to 22 (0 or below reads as
// 1, above 22 as 22); the default when the key is missing or no number.
int readPenWidth(const QString &key, int defaultWidth);

// The pen width of each group of drawing tools. The first four are kept in
// the settings; the width of the other tools lives for one run only.
struct PenWidths {
    int geomTools = 8;    // 1 rectangle, 4 ellipse, 5 line, 13 polygon
    int freeHand = 8;     // 3
    int eraser = 16;      // 9
    int highlighter = 16; // 10
    int otherTools = 8;   // every other tool

    // The width field of the group of a drawing tool.
    int &forTool(int tool);
    void load();
    void save() const;
};

} // namespace vq

#endif
