#ifndef VQ_GAME1DIALOG_H
#define VQ_GAME1DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 1 (a caterpillar steered to the right items): writes "game1_config.xml".
class Game1Dialog : public ConfiguratorStandIn
{
public:
    Game1Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game1_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Housenka"), parent)
    {
    }
};

} // namespace vq

#endif
