/*
 * Builds the expected text in three steps: the head with the font name filled in, nine empty item
 * lines, and the closing tags.
 */
#ifndef VQTEST_GAME11NEWFILE_H
#define VQTEST_GAME11NEWFILE_H

#include <QFont>
#include <QString>

// The file the game-11 configurator writes for a new game confirmed at
// once, byte for byte.
namespace vqtest {

inline QString game11NewGameFile()
{
    // The family is the application's default font at the time of the call, so the expected text
    // follows the machine. It is escaped because it stands in an attribute.
    QString file = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
        "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game11.xsd\"\n"
        "   font_family=\"%1\" background-color=\"#ffffffff\" fade-color=\"#96000000\" no_flip=\"false\" "
        "card_back=\"\" final_image=\"\" shuffle_cards=\"false\" version=\"1\">\n\n"
        "    <speed show=\"6000\" description=\"6000\" returned=\"600\"/>\n"
        "    <speed show=\"4000\" description=\"4000\" returned=\"400\"/>\n"
        "    <speed show=\"2600\" description=\"2600\" returned=\"300\"/>\n"
        "    <speed show=\"1500\" description=\"1500\" returned=\"200\"/>\n"
        "    <speed show=\"500\" description=\"500\" returned=\"200\"/>\n"
        "    <level width=\"3\" height=\"3\" final_image=\"\" sound=\"\">\n")
                       .arg(QFont().family().toHtmlEscaped());
    // One item for each place of the 3 by 3 level above; the numbers have to change together.
    for (int i = 0; i < 9; ++i)
        file += QStringLiteral("        <item src=\"\" description=\"\" snd_flip=\"\" snd_click=\"\" />\n");
    return file + QStringLiteral("    </level>\n</game>\n");
}

} // namespace vqtest

#endif
