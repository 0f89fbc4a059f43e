#ifndef VQ_EXERCISEPLAYERFILES_H
#define VQ_EXERCISEPLAYERFILES_H

#include <QString>
#include <QStringList>

namespace vq {

// The entry names of the built-in player archive of an exercise template
// (such as tmpl2), in archive order; empty for a template without one. Each
// archive is read once per process.
QStringList exercisePlayerFileNames(const QString &templateName);

} // namespace vq

#endif
