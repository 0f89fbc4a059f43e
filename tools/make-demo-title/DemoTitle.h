#ifndef VQ_DEMOTITLE_H
#define VQ_DEMOTITLE_H

#include <QRect>
#include <QRgb>
#include <QString>

namespace demotitle {

// What the demo title holds, for the maker and for whoever checks a window
// that shows it: every page is 800 x 600 and carries a locked panel in a
// colour of its own over the whole page, so a page can be told from the
// others by its colour alone.
struct DemoPage
{
    const char *name;    // pages.name, UTF-8
    QRgb panel;          // colour of the page's background panel
};

constexpr int pageWidth = 800;
constexpr int pageHeight = 600;

constexpr DemoPage pages[] = {
    {"Vítejte", qRgb(0xff, 0xf2, 0xb8)},
    {"Tvary", qRgb(0xcf, 0xe3, 0xff)},
    {"Obrázky", qRgb(0xd2, 0xf0, 0xc6)},
    {"Na konec", qRgb(0xee, 0xd9, 0xff)},
    {"Text a vzorec", qRgb(0xff, 0xe0, 0xcc)},
    {"Video", qRgb(0xc8, 0xf0, 0xec)},
    {"Cvičení", qRgb(0xff, 0xd6, 0xe7)},
    {"Otázka", qRgb(0xe6, 0xee, 0xd0)},
    {"Kresba", qRgb(0xf4, 0xf4, 0xf4)},
};
constexpr int pageCount = int(sizeof(pages) / sizeof(pages[0]));

// The red rectangle of the first page (not locked: it can be dragged).
constexpr QRgb firstPageRectColour = qRgb(0xd8, 0x2c, 0x2c);
inline QRect firstPageRect() { return QRect(80, 90, 220, 140); }

// The video of the last page, made with gst-launch-1.0 when the tool is
// there (otherwise the page stays without it), and its box.
constexpr char demoVideo[] = "video/ukazka.webm";
inline QRect demoVideoRect() { return QRect(160, 110, 480, 360); }

// The sorting exercise (template 8) of the seventh page: its player page
// and its box.
constexpr char demoExercise[] = "swf/cviceni/tmpl8.html";
inline QRect demoExerciseRect() { return QRect(80, 60, 640, 480); }

// The question of the eighth page: a single choice among three answer
// texts, the second one right.
constexpr char demoQuestion[] = "Které město je hlavním městem České republiky?";
constexpr const char *demoAnswers[] = {"Brno", "Praha", "Ostrava"};
constexpr int demoRightAnswer = 1;
inline QRect demoAnswerRect(int i) { return QRect(160, 190 + 90 * i, 400, 60); }

// The SVG drawing of the ninth page (a house under the sun, drawn by the
// web engine) and its box, twice the drawing's own size of 200 x 150.
constexpr char demoDrawing[] = "images/user_images/kresba.svg";
inline QRect demoDrawingRect() { return QRect(200, 150, 400, 300); }

// Writes the demo title into the file at path (the folder is made, with the
// title's media folders beside the file); its pictures go to
// images/user_images. An existing file is left alone: false. False with the
// reason in error on any failure.
bool makeDemoTitle(const QString &path, QString &error);

} // namespace demotitle

#endif
