#ifndef VQTEST_TMPL13NEWFILE_H
#define VQTEST_TMPL13NEWFILE_H

#include <QString>

namespace vqtest {

// The uncovering-picture file of a new exercise, transcribed from the file
// format element by element, the default font family put in.
inline QString tmpl13NewExerciseFile(const QString &family)
{
    // Everything between the parentheses belongs to the file: blank lines, indents, the line
    // breaks in the help text and the newline at the end. The XML declaration follows the opening
    // parenthesis directly because nothing, not even a line break, may stand before it. The Czech
    // letters are why the bytes are read as UTF-8.
    QString text = QString::fromUtf8(R"(<?xml version="1.0" encoding="utf-8" ?>

<template
   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
   xsi:noNamespaceSchemaLocation="http://schemas.folvex.cz/Pelmo/tmpl13_cont.xsd">

<workspace left="0" top="0" width="1024" height="768" background="bg1.png" color="#ffffff">

<header left="60" top="10" width="600" height="80" background="" font="Sans" size="24" color="#000000"></header>

<todo left="60" top="60" width="600" height="80" font="Sans" size="18" color="#000000" background="#ffffff"></todo>

<help top="65" left="823" width="204" height="640" background="" img="hlp_bg.png">
<help_but left="980" top="10" width="50" height="50" size="18" color="#FFFFFF" font="arial" img="hlp_btn.png"></help_but>
<help_text left="823" top="140" width="200" height="400" font="arial" size="24" color="#000000">
Zjisti, co se skrývá pod kartičkami,
a odkryj přitom co nejméně kartiček.
</help_text>
<back_btn left="980" top="80" width="32" height="32" size="18" color="#FFFFFF" font="arial" img="close.png"></back_btn>
</help>

<imagelist background="">
</imagelist>

<timer left="900" top="200" size="18" color="#000000" font="arial" show="off" />

<counter left="822" top="108" width="200" height="300" size="20"
    color="#000000" font="arial" show="on">
  <event type="ok">
    <label>Body:</label>
    <sound src="ok.mp3" />
  </event>
  <event type="bad">
    <label>Odkryto:</label>
    <sound src="err.mp3" />
  </event>
</counter>

<snd_btn left="876" top="10" width="50" height="50"
    size="24" color="#ffffff" font="arial" img="snd_btn.png"></snd_btn>

<new_btn left="824" top="10" width="50" height="50"
    size="24" color="#FFFFFF" font="arial" img="rst_btn.png"></new_btn>

<show_btn left="825" top="400" width="200" height="50"
    size="24" color="#000000" font="arial" img="btn_blb.png">Odkrýt</show_btn>

<conf_btn left="928" top="10" width="50" height="50"
    size="24" color="#FFFFFF" font="arial" img="cfg_btn.png" name_btn="" show="on">
<back_btn left="980" top="80" width="32" height="32" size="24" color="#ffffff" font="arial" img="close.png"></back_btn>
</conf_btn>

<back_btn left="900" top="610" width="100" height="50" size="18" color="#FFFFFF" font="arial" img="btn3.png">Zpět</back_btn>

<fin_anim show="on" left="150" top="50" width="200" height="200">
  <animation src="file.swf" />
</fin_anim>

<final_message left="200" top="200" text_top="210" size="24" size_counter="24"
    color="#000000" width="450" height="200" background="#ffffff" img="" font="arial" />

<sound state="on" />

</workspace>
</template>
)");
    // The whole attribute with its quotes is matched, so the word Sans elsewhere would stay. For
    // the family "DejaVu Serif" both places become font="DejaVu Serif". Another element follows
    // the caller's family as soon as its font is written as "Sans" in the literal.
    return text.replace(QStringLiteral("font=\"Sans\""), QStringLiteral("font=\"") + family + QLatin1Char('"'));
}

} // namespace vqtest

#endif
