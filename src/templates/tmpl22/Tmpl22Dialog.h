#ifndef VQ_TMPL22DIALOG_H
#define VQ_TMPL22DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 22 (planning a path on a grid).
class Tmpl22Dialog : public ConfiguratorStandIn
{
public:
    Tmpl22Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl22_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Plánování cesty"), parent)
    {
    }
};

} // namespace vq

#endif
