#ifndef VQ_EXERCISETEMPLATES_H
#define VQ_EXERCISETEMPLATES_H

#include <QList>
#include <QString>

namespace vq {

// One exercise template: its id (the player page is id + ".html"), the
// configuration file its exercises keep beside that page, and the name the
// author sees.
struct ExerciseTemplate
{
    QString id;
    QString configFile;
    QString name;
};

// The sixteen exercise templates in the order the lists offer them; the
// names are translated.
QList<ExerciseTemplate> exerciseTemplates();

} // namespace vq

#endif
