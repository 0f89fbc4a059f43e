#ifndef VQ_TMPL12CONFIGREADER_H
#define VQ_TMPL12CONFIGREADER_H

#include "templates/tmpl12/Tmpl12Settings.h"
#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QList>
#include <QString>

namespace vq {

// Reads a crossword file into settings that hold the configurator's
// values; the words are appended on the heap and belong to the caller.
// Every problem is shown in a message box and ends reading, keeping what
// was read (a file without a task is read on). True when the whole file
// was read.
bool tmpl12ReadConfig(const QString &path, Tmpl12Settings &settings, QList<Tmpl12WordRec *> &words);

} // namespace vq

#endif
