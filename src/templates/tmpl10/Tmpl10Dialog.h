#ifndef VQ_TMPL10DIALOG_H
#define VQ_TMPL10DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 10 (pictures moving along paths in a scene).
class Tmpl10Dialog : public ConfiguratorStandIn
{
public:
    Tmpl10Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl10_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Scéna"), parent)
    {
    }
};

} // namespace vq

#endif
