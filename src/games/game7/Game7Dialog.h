#ifndef VQ_GAME7DIALOG_H
#define VQ_GAME7DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 7 (assembling words from pieces): writes "game7_config.xml".
class Game7Dialog : public ConfiguratorStandIn
{
public:
    Game7Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game7_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Skládání"), parent)
    {
    }
};

} // namespace vq

#endif
