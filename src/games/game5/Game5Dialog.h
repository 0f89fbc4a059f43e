#ifndef VQ_GAME5DIALOG_H
#define VQ_GAME5DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 5 (listening and choosing the matching card): writes "game5_config.xml".
class Game5Dialog : public ConfiguratorStandIn
{
public:
    Game5Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game5_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Poslouchej"), parent)
    {
    }
};

} // namespace vq

#endif
