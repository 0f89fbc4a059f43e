#ifndef VQ_TMPL13DIALOG_H
#define VQ_TMPL13DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 13 (uncovering a picture).
class Tmpl13Dialog : public ConfiguratorStandIn
{
public:
    Tmpl13Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl13_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Odkrývačka"), parent)
    {
    }
};

} // namespace vq

#endif
