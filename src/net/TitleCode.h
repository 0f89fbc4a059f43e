#ifndef VQ_TITLECODE_H
#define VQ_TITLECODE_H

#include <QString>

namespace vq {

// True when the text is a title code: "2" and seven more digits, alone or
// followed by "#" and any text. The eight digits go to digits when given.
bool isTitleCode(const QString &text, QString *digits = nullptr);

} // namespace vq

#endif
