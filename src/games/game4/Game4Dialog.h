#ifndef VQ_GAME4DIALOG_H
#define VQ_GAME4DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 4 (a reading trainer): writes "game4_config.xml".
class Game4Dialog : public ConfiguratorStandIn
{
public:
    Game4Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game4_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Čtení"), parent)
    {
    }
};

} // namespace vq

#endif
