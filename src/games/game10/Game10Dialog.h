#ifndef VQ_GAME10DIALOG_H
#define VQ_GAME10DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 10 (marking the words of given categories): writes "game10_config.xml".
class Game10Dialog : public ConfiguratorStandIn
{
public:
    Game10Dialog(const QDir &folder, QWidget *parent)
        : ConfiguratorStandIn(folder, QString(), QStringLiteral("game10_config.xml"),
                              ExerciseConfigFile::GameHeaderBlock, tr("Označ slova"), parent)
    {
    }
};

} // namespace vq

#endif
