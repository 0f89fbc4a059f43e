#ifndef VQ_TMPL23DIALOG_H
#define VQ_TMPL23DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 23 (blinking text).
class Tmpl23Dialog : public ConfiguratorStandIn
{
public:
    Tmpl23Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl23_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Blikající text"), parent)
    {
    }
};

} // namespace vq

#endif
