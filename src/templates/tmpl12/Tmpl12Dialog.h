#ifndef VQ_TMPL12DIALOG_H
#define VQ_TMPL12DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 12 (a crossword with a secret word).
class Tmpl12Dialog : public ConfiguratorStandIn
{
public:
    Tmpl12Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl12_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Křížovka"), parent)
    {
    }
};

} // namespace vq

#endif
