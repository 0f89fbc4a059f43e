#ifndef VQ_TITLECODE_H
#define VQ_TITLECODE_H

#include <QString>

namespace vq {

// Whether the text is a title code: "2" and seven more digits, alone or
// followed by "#" and any text; the eight digits then go to code. An empty
// text counts as one too, with a null code. No match leaves code unchanged.
bool isTitleCode(QString &code, const QString &text);

} // namespace vq

#endif
