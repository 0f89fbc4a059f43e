/*
 * Puts together the expected texts of two games, each from fixed XML with one open place for what
 * a test adds. Game 3 takes its menu fonts from the default QFont, while game 4 names its font
 * outright, so the game 3 text alone depends on the machine.
 */
#ifndef VQTEST_GAME34NEWFILES_H
#define VQTEST_GAME34NEWFILES_H

#include <QFont>
#include <QString>

// The files the configurators of games 3 and 4 write for a new game
// confirmed at once, byte for byte.
namespace vqtest {

// The element name fills both places of %1, in the opening and the closing tag. The text goes in
// unescaped, so a caller has to pass it ready for XML.
inline QString game3MenuLine(const char *name, const QString &text)
{
    const QFont font;
    return QStringLiteral("<%1 font=\"%2\" size=\"%3\" color=\"#000000\">%4</%1>\n")
        .arg(QLatin1String(name), font.family())
        .arg(font.pointSize())
        .arg(text);
}

// With content, the elements the author added before "</game>".
inline QString game3NewGameFile(const QString &content = QString())
{
    // The content lands between the item element and the closing game tag with nothing added round
    // it, so its line breaks are the caller's.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                          "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game3.xsd\"\n"
                          "   background=\"\" background_color=\"#008000\" lanes=\"2\" speed=\"5\" speed_min=\"5\" "
                          "speed_max=\"5\" view=\"top\">\n\n"
                          "<menu background=\"\" background_color=\"#ffffff\">\n")
           + game3MenuLine("header", QString()) + game3MenuLine("todo", QString())
           + game3MenuLine("play", QStringLiteral("Hrát"))
           + QStringLiteral("</menu>\n\n"
                            "<car fuel_max=\"60\" fuel_bonus=\"5\" fuel_penalty=\"2\" speed=\"5\"/>\n\n"
                            "<item type=\"circle\" color=\"#ffff00\"/>\n\n")
           + content + QStringLiteral("</game>");
}

// With the text the author typed.
inline QString game4NewGameFile(const QString &text = QString())
{
    // The text stands directly between the source tags and isn't escaped; the default leaves the
    // element empty.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                          "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game4.xsd\"\n"
                          "   font=\"Times New Roman\" header_font=\"Times New Roman\" speed1=\"6000\" "
                          "speed2=\"4000\" speed3=\"2600\" speed4=\"1500\" speed5=\"500\" alpha=\"255\" "
                          "shuffle=\"false\">\n\n"
                          "<source>")
           + text + QStringLiteral("</source>\n\n</game>");
}

} // namespace vqtest

#endif
