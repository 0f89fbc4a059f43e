#ifndef VQ_TMPL15DIALOG_H
#define VQ_TMPL15DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 15 (a number line).
class Tmpl15Dialog : public ConfiguratorStandIn
{
public:
    Tmpl15Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl15_sample.xml"),
                              ExerciseConfigFile::WorkspaceTaskOnly, tr("Číselná osa"), parent)
    {
    }
};

} // namespace vq

#endif
