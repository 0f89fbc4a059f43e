/*
 * Searches the configuration file for its first header-widget element and lets the page item read
 * it, at construction and again on reload; painting goes to the same item. The item is not owned
 * and may be null, which turns both jobs off.
 */
#include "games/common/GameBlankWidget.h"

#include "items/games/GameItem.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QXmlStreamReader>

namespace vq {

GameBlankWidget::GameBlankWidget(QGraphicsView *, const QString &folder_, GameItem *item_,
                                 const QString &configName_, bool readsHeader_)
    : QWidget(nullptr), item(item_), folder(folder_), configName(configName_), readsHeader(readsHeader_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    // Runs inside the constructor, so the item must already be able to take its header.
    readConfig();
}

GameBlankWidget::~GameBlankWidget() = default;

QString GameBlankWidget::configPath() const
{
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + configName;
}

void GameBlankWidget::reload()
{
    readConfig();
    update();
}

void GameBlankWidget::readConfig()
{
    if (!readsHeader || !item || folder.isEmpty())
        return;
    QFile file(configPath());
    if (!openTitleFileConfined(file, file.fileName()))
        return;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("header-widget")) {
            // The reader stands on the element's start tag here; nothing after the element is
            // looked at.
            item->readHeaderWidget(reader);
            return;
        }
    }
}

void GameBlankWidget::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
}

} // namespace vq

#include "moc_GameBlankWidget.cpp"
