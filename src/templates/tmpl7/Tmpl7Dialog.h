#ifndef VQ_TMPL7DIALOG_H
#define VQ_TMPL7DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 7 (memory cards).
class Tmpl7Dialog : public ConfiguratorStandIn
{
public:
    Tmpl7Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
        : ConfiguratorStandIn(folder, pageFile, QStringLiteral("tmpl7_sample.xml"),
                              ExerciseConfigFile::Workspace, tr("Pexeso"), parent)
    {
    }
};

} // namespace vq

#endif
