#ifndef VQ_GAME6DIALOG_H
#define VQ_GAME6DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 6 (filling in and correcting a text): writes "game6_config.xml".
class Game6Dialog : public ConfiguratorStandIn
{
public:
    Game6Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game6_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Doplňování a opravy"), parent)
    {
    }
};

} // namespace vq

#endif
