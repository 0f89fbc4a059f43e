#ifndef VQ_GAME11DIALOG_H
#define VQ_GAME11DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 11 (recognition cards): writes "game11_config.xml".
class Game11Dialog : public ConfiguratorStandIn
{
public:
    Game11Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game11_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Poznávací karty"), parent)
    {
    }
};

} // namespace vq

#endif
