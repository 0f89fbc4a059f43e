#ifndef VQ_GAME8DIALOG_H
#define VQ_GAME8DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 8 (a card deck on a calendar): writes "game8_config.xml".
class Game8Dialog : public ConfiguratorStandIn
{
public:
    Game8Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game8_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Bingo"), parent)
    {
    }
};

} // namespace vq

#endif
