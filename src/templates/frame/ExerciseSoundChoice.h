#ifndef VQ_EXERCISESOUNDCHOICE_H
#define VQ_EXERCISESOUNDCHOICE_H

class QDir;
class QLineEdit;
class QString;
class QWidget;

namespace vq {

// An open-file dialog for a sound over parent, starting in the folder of
// the last sound chosen (and remembering this one's); the file is brought
// into the exercise folder's "audio" and its name set into the field (empty
// where the import refuses it). A cancelled dialog changes nothing.
void chooseExerciseSound(QWidget *parent, QLineEdit *field, const QString &title, const QString &filter,
                         const QDir &exerciseDir);

} // namespace vq

#endif
