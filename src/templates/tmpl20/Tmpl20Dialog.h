#ifndef VQ_TMPL20DIALOG_H
#define VQ_TMPL20DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 20 (a number line with sums).
class Tmpl20Dialog : public ConfiguratorStandIn
{
public:
    Tmpl20Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl20_sample.xml"),
                              ExerciseConfigFile::GameHeaderAndTask, tr("Číselná osa s příklady"), parent)
    {
    }
};

} // namespace vq

#endif
