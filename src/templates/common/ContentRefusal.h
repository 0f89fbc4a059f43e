#ifndef VQ_CONTENTREFUSAL_H
#define VQ_CONTENTREFUSAL_H

#include <QString>

class QWidget;

namespace vq {

// Tells the author what keeps the exercise or game from being played, when a
// configurator or a wizard page refuses to go on: every one of them says it
// under the same title and icon, so the author knows the box at a glance.
void refuseContent(QWidget *parent, const QString &text);

} // namespace vq

#endif
