#ifndef VQ_GAME2DIALOG_H
#define VQ_GAME2DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 2 (recognising page objects): writes "game2_config.xml".
class Game2Dialog : public ConfiguratorStandIn
{
public:
    Game2Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game2_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Poznávačka"), parent)
    {
    }
};

} // namespace vq

#endif
