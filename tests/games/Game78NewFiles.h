#ifndef VQTEST_GAME78NEWFILES_H
#define VQTEST_GAME78NEWFILES_H

#include <QByteArray>

// The file the game-8 configurator writes for a new game confirmed at once,
// byte for byte.
namespace vqtest {

inline QByteArray game8NewGameFile()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                      "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                      "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game8.xsd\"\n"
                      "   background=\"#ffffff\" panel_color=\"#ffffff\" panel_position=\"horizontal\" calendar_top=\"\""
                      " calendar_bottom=\"\" rows=\"1\" header=\"\">\n\n"
                      "<level header=\"\">\n"
                      "  <deck name=\"\">\n  </deck>\n"
                      "  <deck name=\"\">\n  </deck>\n"
                      "  <deck name=\"\">\n  </deck>\n"
                      "</level>\n\n"
                      "</game>");
}

} // namespace vqtest

#endif
