#ifndef VQ_TMPL2DIALOG_H
#define VQ_TMPL2DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 2 (choices marked in a text).
class Tmpl2Dialog : public ConfiguratorStandIn
{
public:
    Tmpl2Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl2_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Doplňovací cvičení"), parent)
    {
    }
};

} // namespace vq

#endif
