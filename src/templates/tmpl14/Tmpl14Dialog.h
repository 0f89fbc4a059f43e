#ifndef VQ_TMPL14DIALOG_H
#define VQ_TMPL14DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 14 (a quiz with a secret word).
class Tmpl14Dialog : public ConfiguratorStandIn
{
public:
    Tmpl14Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl14_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Kvíz s tajenkou"), parent)
    {
    }
};

} // namespace vq

#endif
