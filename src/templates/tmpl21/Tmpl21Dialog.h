#ifndef VQ_TMPL21DIALOG_H
#define VQ_TMPL21DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 21 (sums from cards).
class Tmpl21Dialog : public ConfiguratorStandIn
{
public:
    Tmpl21Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl21_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Počítání"), parent)
    {
    }
};

} // namespace vq

#endif
