#ifndef VQ_TMPL14CONFIGREADER_H
#define VQ_TMPL14CONFIGREADER_H

#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/tmpl14/Tmpl14Settings.h"

namespace vq {

// Reads a secret-word quiz file into settings that hold the configurator's
// values; the questions are appended on the heap and belong to the caller.
// Every problem is shown in a message box and ends reading, keeping what
// was read (a file without a task is read on). True when the whole file
// was read.
bool tmpl14ReadConfig(const QString &path, Tmpl14Settings &settings, QList<Tmpl14QuestionRec *> &questions);

} // namespace vq

#endif
