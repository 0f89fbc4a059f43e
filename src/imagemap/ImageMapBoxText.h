#ifndef VQ_IMAGEMAPBOXTEXT_H
#define VQ_IMAGEMAPBOXTEXT_H

#include <QRect>
#include <QString>

namespace vq {

// True when the answer-box text is a formula: trimmed, it begins with
// "<math" and ends with "</math>" (any letter case), and the attribute list
// after "<math" parses.
bool isBoxMathML(const QString &text);
// The rendering text of an answer box ("x,y,size,family,base64 PNG"): the
// picture's rectangle, with the font size and family; an empty rectangle,
// size -1 and no family when the text is not one.
QRect parseBoxResultText(int *fontPixelSize, QString *fontFamily, const QString &text);

} // namespace vq

#endif
