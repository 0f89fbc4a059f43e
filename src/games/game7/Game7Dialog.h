#ifndef VQ_GAME7DIALOG_H
#define VQ_GAME7DIALOG_H

#include "templates/ConfiguratorStandIn.h"

namespace vq {

// The configurator of game 7 (assembling words from pieces): writes "game7_config.xml".
// It edits the header block and keeps every level of the file: the file goes
// out through the game's own writer.
class Game7Dialog : public ConfiguratorStandIn
{
public:
    Game7Dialog(const QDir &folder, QWidget *parent);

    void done(int result) override;
};

} // namespace vq

#endif
