#ifndef VQTEST_TMPL14NEWFILE_H
#define VQTEST_TMPL14NEWFILE_H

#include <QString>

namespace vqtest {

// The secret-word quiz file of a new exercise, transcribed from the file
// format element by element, the default font family put in.
inline QString tmpl14NewExerciseFile(const QString &family)
{
    // The literal is taken as it stands, so the XML comments and blank lines are part of the
    // result. A reformatted line here changes the file that callers get. The declaration must
    // remain the very first characters, and the accented text needs the UTF-8 reading.
    QString text = QString::fromUtf8(R"(<?xml version="1.0" encoding="utf-8" ?>

<template
   xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
   xsi:noNamespaceSchemaLocation="http://schemas.folvex.cz/vqws-0.1/tmpl14.xsd">

<workspace left="0" top="0" width="1024" height="768" background="bg1.png" color="#ffffff">

<header left="60" top="10" width="600" height="80" font="Sans" size="24" color="#000000" background=""></header>

<todo left="60" top="35" width="600" height="80" color="#000000" font="Sans" size="18" background="#ffffff"></todo>

<help top="65" left="823" width="200" height="640" background="" img="hlp_bg.png">
<help_but left="980" top="10" width="50" height="50" size="18" color="#FFFFFF" font="arial" img="hlp_btn.png"></help_but>
<help_text left="823" top="140" width="200" height="400" font="arial" size="24" color="#000000">Odpovězte na zadané otázky a vyřešte tajenku. V každé otázce je správně pouze jedna odpověď. Na dotykových zařízeních lze pro listování použít gesto swipe.</help_text>
<back_btn left="920" top="20" width="32" height="32" size="8" color="#FFFFFF" font="arial" img="close.png"></back_btn>
</help>

<!-- atr. on_the_fly muze byt true/false -->
<solution left="60" top="90" width="600" height="80" color="#000000" font="Sans Serif" size="18" background="#ffffff" on_the_fly="false" use_ch="false">

<sol_label></sol_label>
</solution>

<question_area top="200" left="0" width="800" height="600">
</question_area>

<!-- casovac ve formatu HH24:MI:SS -->
<timer left="870" top="290" size="24" color="#000000" font="arial" show="on" />

<counter left="832" top="108" size="20" color="#000000" font="arial" show="on">
  <label>Skóre:</label>
  <event type="ok" src="ok.mp3" />
  <event type="bad" src="err.mp3" />
</counter>

<new_but left="824" top="10" width="50" height="50" size="0" color="#FFFFFF" font="arial" img="rst_btn.png"></new_but>

<snd_btn left="876" top="10" width="50" height="50" size="24" color="#ffffff" font="arial" img="snd_btn.png"></snd_btn>

<result_but left="825" top="400" width="200" height="50" size="24" color="#000000" font="arial" img="btn_blb.png">Hotovo</result_but>

<conf_button left="928" top="10" width="50" height="50" size="18" color="#FFFFFF" font="arial" img="cfg_btn.png" show="on">
<back_btn left="980" top="80" width="32" height="32" size="24" color="#ffffff" font="arial" img="close.png"></back_btn>
</conf_button>

<final_anim show="on" left="150" top="50" width="200" height="200" src="file.swf" />

<final_message left="200" top="200" text_top="220" size="24" size_counter="24" color="#000000" width="450" height="200" background="#ffffff" img="" font="arial">Konec hry</final_message>

</workspace>
</template>
)");
    // The closing quote in the pattern keeps font="Sans Serif" of the solution element from
    // matching. Escaping comes before the family is put in, since a bare "&", "<" or quote would
    // break the attribute: "A&B" is written as "A&amp;B". A plain name such as "Arial" passes
    // through unchanged.
    return text.replace(QStringLiteral("font=\"Sans\""), QStringLiteral("font=\"%1\"").arg(family.toHtmlEscaped()));
}

} // namespace vqtest

#endif
