#ifndef VQ_GAME3DIALOG_H
#define VQ_GAME3DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 3 (a car collecting answers to arithmetic questions): writes "game3_config.xml".
class Game3Dialog : public ConfiguratorStandIn
{
public:
    Game3Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game3_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Auto"), parent)
    {
    }
};

} // namespace vq

#endif
