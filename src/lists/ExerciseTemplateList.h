#ifndef VQ_EXERCISETEMPLATELIST_H
#define VQ_EXERCISETEMPLATELIST_H

#include <QList>
#include <QString>

namespace vq {

// One exercise template: its name (the player page is name + ".html"), the
// configuration file its exercises keep beside that page, and the name the
// author sees.
struct ExerciseTemplate
{
    QString name;
    QString configFile;
    QString displayName;
};

// Every exercise template the program makes, oldest first; the display names
// are translated.
QList<ExerciseTemplate> exerciseTemplateList();

} // namespace vq

#endif
