#ifndef VQ_TMPL11DIALOG_H
#define VQ_TMPL11DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of template 11 (a quiz); with template24 set it
// configures the newer quiz of template 24 (page "tmpl24.html").
class Tmpl11Dialog : public ConfiguratorStandIn
{
public:
    Tmpl11Dialog(const QDir &folder, const QString &pageFile, QWidget *parent, bool template24)
        : ConfiguratorStandIn(folder, pageFile, quizConfigName(pageFile, template24),
                              ExerciseConfigFile::Workspace,
                              template24 ? tr("Nový kvíz") : tr("Kvíz"), parent)
    {
    }
};

} // namespace vq

#endif
