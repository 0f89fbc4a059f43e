#ifndef VQ_TMPL17DIALOG_H
#define VQ_TMPL17DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 17 (animated choices filled into a text).
class Tmpl17Dialog : public ConfiguratorStandIn
{
public:
    Tmpl17Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl17_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Animované doplňování"), parent)
    {
    }
};

} // namespace vq

#endif
