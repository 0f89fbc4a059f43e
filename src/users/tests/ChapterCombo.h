#ifndef VQ_CHAPTERCOMBO_H
#define VQ_CHAPTERCOMBO_H

#include <QString>

class QComboBox;

namespace vq {

class VarnelFile;

// Fills a chapter choice: an empty entry, then the title's chapters shown in
// the panel, each its plain description after as many blanks as its depth
// (a chapter whose description is empty is not offered). The chapter text
// selects the least indented entry that shows it; a text that no entry
// shows becomes the first entry. Read the choice back trimmed.
void fillChapterCombo(QComboBox *box, const QString &chapter, const VarnelFile *title);

} // namespace vq

#endif
