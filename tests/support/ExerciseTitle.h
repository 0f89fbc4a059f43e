#ifndef VQTEST_EXERCISETITLE_H
#define VQTEST_EXERCISETITLE_H

#include <QString>

namespace vqtest {

// A title of exercises for the exercise list, written beside the title file
// (which makeTitleFile made) through a connection of its own:
// - ten plain pages, ids and ords 1 to 10; chapter 10 "Čísla" starts on
//   page 3 and chapter 20 "Slova" on page 7, so pages 1 and 2 lie in no
//   chapter;
// - exercise pages with ids 101, 102, ... (ord 10 + n), named by n % 3:
//   0 "Sčítání n#Počty", 1 "Psaní n#Slova", 2 "Úloha n" (no type); those of
//   n % 4 == 3 were made by "autor2", the others have no author;
// - one jump per exercise page, on plain page 1 + (n - 1) % 10 (src the
//   exercise page's ord), made by "ucitel" for n % 10 == 1 (the jumps on
//   page 1, which a title without author shows), else by nobody;
// With extras, besides:
// - page 101 holds two template web items, swf/excA/tmpl2.html (by
//   "autor2") and swf/excB/tmpl7.html, whose files exist; page 102 a web
//   item whose source "../outside/tmpl2.html" leaves the title (the file
//   exists there too);
// - the last three exercise pages have no jump;
// - plain page 2 holds exercise links to swf/excC/tmpl2.html ("Doplň#x")
//   and swf/excD/tmpl20.html ("Osa"), and a web link that is no exercise.
// So a title of n pages with extras lists n - 3 + 1 + 2 = n rows, and one
// without extras n rows. False, with a warning, when a step failed.
struct ExerciseTitleIds {
    int twoTemplatesJump = -1;   // the jump to page 101
    int tmpl2Web = -1;
    int tmpl7Web = -1;
    int outsideWeb = -1;
    int tmpl2Link = -1;
    int tmpl20Link = -1;
    int webLink = -1;
};

bool writeExerciseTitle(const QString &titlePath, int exercisePages, bool extras, ExerciseTitleIds *ids = nullptr);

} // namespace vqtest

#endif
