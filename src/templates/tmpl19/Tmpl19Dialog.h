#ifndef VQ_TMPL19DIALOG_H
#define VQ_TMPL19DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 19 (hangman).
class Tmpl19Dialog : public ConfiguratorStandIn
{
public:
    Tmpl19Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl19_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Šibenice"), parent)
    {
    }
};

} // namespace vq

#endif
