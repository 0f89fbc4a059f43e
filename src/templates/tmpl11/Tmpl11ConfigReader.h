#ifndef VQ_TMPL11CONFIGREADER_H
#define VQ_TMPL11CONFIGREADER_H

#include "templates/tmpl11/Tmpl11Category.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Settings.h"

#include <QList>
#include <QString>

namespace vq {

// Reads a quiz file into settings, questions and categories that hold the
// defaults of a new quiz. Every problem is shown in a message box; reading
// stops at a missing element and keeps what was read. The questions are
// appended on the heap and belong to the caller. False when reading stopped
// early or the file could not be read.
bool tmpl11ReadConfig(const QString &path, Tmpl11Settings &settings, QList<Tmpl11QuestionData *> &questions,
                      QList<Tmpl11Category> &categories);

} // namespace vq

#endif
