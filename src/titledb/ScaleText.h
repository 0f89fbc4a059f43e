#ifndef VQ_SCALETEXT_H
#define VQ_SCALETEXT_H

#include <QString>

namespace vq {

// True for the empty text and for two positive whole numbers without leading
// zeros joined by ":" (such as "1:50").
bool isValidScaleText(const QString &text);

} // namespace vq

#endif
