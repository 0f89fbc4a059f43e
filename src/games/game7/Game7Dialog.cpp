#include "games/game7/Game7Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game7/Game7Config.h"

#include <QFile>
#include <QXmlStreamReader>

namespace vq {

Game7Dialog::Game7Dialog(const QDir &folder, QWidget *parent)
    : ConfiguratorStandIn(folder, QString(), QStringLiteral("game7_config.xml"),
                          ExerciseConfigFile::GameHeaderBlock, tr("Skládání"), parent)
{
}

void Game7Dialog::done(int result)
{
    if (result != QDialog::Accepted) {
        ConfiguratorStandIn::done(result);
        return;
    }
    // The common form puts the header block into the file; the game's record
    // then takes the file whole (levels, cards, pictures) and writes it in
    // its own form.
    // A new game starts from the record's defaults, not from the common
    // form's first file.
    const bool existed = QFile::exists(configPath());
    if (!saveConfig())
        return;
    Game7Config config;
    const auto readHeader = [this](QXmlStreamReader &reader) { headerDialog()->readXml(reader); };
    if (!existed || config.read(configPath(), readHeader)) {
        if (!existed)
            config = Game7Config();
        config.showHeader = true;
        config.headerXml = headerDialog()->toXml();
        QString error;
        if (!config.write(configPath(), &error)) {
            Game7Config::showWriteFailure(this, configPath(), error);
            return;
        }
    }
    QDialog::done(result);
}

} // namespace vq
