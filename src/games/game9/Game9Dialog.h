#ifndef VQ_GAME9DIALOG_H
#define VQ_GAME9DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 9 (an HTML5 game): writes "game9_config.xml".
class Game9Dialog : public ConfiguratorStandIn
{
public:
    Game9Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game9_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Dopočítadlo"), parent)
    {
    }
};

} // namespace vq

#endif
