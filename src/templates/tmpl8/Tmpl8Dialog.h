#ifndef VQ_TMPL8DIALOG_H
#define VQ_TMPL8DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 8 (items sorted into containers).
class Tmpl8Dialog : public ConfiguratorStandIn
{
public:
    Tmpl8Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Cvičení s kontejnery"), parent)
    {
    }
};

} // namespace vq

#endif
