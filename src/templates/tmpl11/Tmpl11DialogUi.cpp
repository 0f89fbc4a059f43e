// The widgets of the quiz configurator, built in code with the object names
// its slots connect by.
#include "templates/tmpl11/Tmpl11Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in a
// typed member in one expression. A name that no longer matches a slot still compiles, but the
// slot is then not connected.
template <class W>
W *quizUiNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Gives a bare square without text or colour. The fixed size keeps the layout from stretching it.
QPushButton *quizUiColorButton(QDialog *dialog, const char *name)
{
    auto *button = quizUiNamed(new QPushButton(dialog), name);
    button->setFixedSize(26, 26);
    return button;
}

// Each call makes a new line, because a widget can sit in a layout only once. It gets no name and
// no member; the dialog owns it.
QFrame *quizUiVerticalLine(QDialog *dialog)
{
    auto *line = new QFrame(dialog);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Needs a dialog that has no layout yet. Each widget is created with the dialog as parent, so Qt
// deletes it and the members are plain pointers. Keyboard focus follows the order of creation, so
// moving a creation line also moves its place in the tab order.
void Tmpl11Dialog::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl11Dialog"));
    dialog->setWindowTitle(Tmpl11Dialog::tr("Konfigurátor kvízu"));
    dialog->resize(800, 467);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    // The grid has no parent until it is added to verticalLayout below. Its widgets can be placed
    // before that because they already belong to the dialog.
    auto *form = new QGridLayout;
    label_5 = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Pozadí:"), dialog), "label_5");
    bgImg = quizUiNamed(new QLineEdit(QStringLiteral("bg1.png"), dialog), "bgImg");
    // The name can be changed only from code, not by typing.
    bgImg->setReadOnly(true);
    bgImg->setToolTip(Tmpl11Dialog::tr("Obrázek na pozadí"));
    selBgImg = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Vyber"), dialog), "selBgImg");
    selBgImg->setToolTip(Tmpl11Dialog::tr("Vybrat pozadí"));
    clearBgImg = quizUiNamed(new QPushButton(dialog), "clearBgImg");
    clearBgImg->setMaximumSize(26, 26);
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setIconSize(QSize(16, 16));
    clearBgImg->setToolTip(Tmpl11Dialog::tr("Smazat pozadí"));
    selBgCol = quizUiColorButton(dialog, "selBgCol");
    cbNumerate = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Číslovat otázky"), dialog), "cbNumerate");
    cbTime = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Čas"), dialog), "cbTime");
    cbScore = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Skóre"), dialog), "cbScore");
    cbSymbols = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Symboly"), dialog), "cbSymbols");
    for (QCheckBox *box : {cbNumerate, cbTime, cbScore, cbSymbols})
        box->setChecked(true);
    // The position in the list is the grid column: label_5 gets 0, bgImg 1, selBgCol 4 and the
    // four check boxes 5 to 8. The next two rows place their cells by these numbers, so a widget
    // inserted here shifts the alignment with them.
    int col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{label_5, bgImg, selBgImg, clearBgImg, selBgCol, cbNumerate,
                                                       cbTime, cbScore, cbSymbols})
        form->addWidget(w, 0, col++);

    label_4 = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Nadpis:"), dialog), "label_4");
    hdrText = quizUiNamed(new QLineEdit(dialog), "hdrText");
    hdrText->setToolTip(Tmpl11Dialog::tr("Nadpis zobrazený v horní části cvičení "));
    selHdrFont = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Písmo"), dialog), "selHdrFont");
    selHdrFont->setToolTip(Tmpl11Dialog::tr("Písmo nadpisu"));
    selHdrCol = quizUiColorButton(dialog, "selHdrCol");
    cbAllot = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Losování"), dialog), "cbAllot");
    cbAllotCnt = quizUiNamed(new QComboBox(dialog), "cbAllotCnt");
    // Starts disabled although cbAllot beside it can be clicked, so the list stays locked until
    // other code enables it.
    cbAllotCnt->setEnabled(false);
    // The box and its list share one grid cell area without a gap, so they read as one control.
    auto *allot = new QHBoxLayout;
    allot->setSpacing(0);
    allot->addWidget(cbAllot);
    allot->addWidget(cbAllotCnt);
    form->addWidget(label_4, 1, 0);
    form->addWidget(hdrText, 1, 1);
    form->addWidget(selHdrFont, 1, 2);
    form->addWidget(selHdrCol, 1, 3);
    // Starts at column 5 and spans four columns, which is the width of the four check boxes above.
    // Column 4 stays empty here, since this row's colour button is in column 3.
    form->addLayout(allot, 1, 5, 1, 4);

    label_19 = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Úkol:"), dialog), "label_19");
    label_19->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    todoText = quizUiNamed(new QLineEdit(dialog), "todoText");
    todoText->setToolTip(Tmpl11Dialog::tr("Úkol zobrazený pod napisem"));
    selTodoFont = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Písmo"), dialog), "selTodoFont");
    selTodoFont->setToolTip(Tmpl11Dialog::tr("Písmo úkolu"));
    selTodoCol = quizUiColorButton(dialog, "selTodoCol");
    cbTwoPlayers = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("2 hráči"), dialog), "cbTwoPlayers");
    cbTwoPlayers->setEnabled(false);
    form->addWidget(label_19, 2, 0);
    form->addWidget(todoText, 2, 1);
    form->addWidget(selTodoFont, 2, 2);
    form->addWidget(selTodoCol, 2, 3);
    // Same span as the allot pair one row up, so both line up under the check boxes.
    form->addWidget(cbTwoPlayers, 2, 5, 1, 4);
    verticalLayout->addLayout(form);

    auto *options = new QHBoxLayout;
    label_6 = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Náhodné:"), dialog), "label_6");
    cbRandQuest = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Otázky"), dialog), "cbRandQuest");
    cbRandAnsw = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Odpovědi"), dialog), "cbRandAnsw");
    label_3 = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Hodnocení:"), dialog), "label_3");
    cbPointsEval = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Body"), dialog), "cbPointsEval");
    cbTextEval = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Slovní"), dialog), "cbTextEval");
    label = quizUiNamed(new QLabel(Tmpl11Dialog::tr("Mód:"), dialog), "label");
    modeES5SpinBox = quizUiNamed(new QSpinBox(dialog), "modeES5SpinBox");
    // A new spin box holds 0, so setting the range already lifts it to 1. The next line states the
    // start value openly.
    modeES5SpinBox->setRange(1, 6);
    modeES5SpinBox->setValue(1);
    // These five start disabled while their labels stay normal. The explicit list type is needed
    // because check boxes and a spin box have no common type the compiler could deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{cbRandQuest, cbRandAnsw, cbPointsEval, cbTextEval,
                                                       modeES5SpinBox})
        w->setEnabled(false);
    options->addWidget(quizUiVerticalLine(dialog));
    options->addWidget(label_6);
    options->addWidget(cbRandQuest);
    options->addWidget(cbRandAnsw);
    options->addWidget(quizUiVerticalLine(dialog));
    options->addWidget(label_3);
    options->addWidget(cbPointsEval);
    options->addWidget(cbTextEval);
    options->addWidget(quizUiVerticalLine(dialog));
    // Takes the spare width, so the mode label and its spin box stay at the right edge.
    options->addStretch();
    options->addWidget(label);
    options->addWidget(modeES5SpinBox);
    verticalLayout->addLayout(options);

    // Has no model yet. Of the parts of the outer layout it is the one that grows with the
    // dialog's height.
    tableView = quizUiNamed(new QTableView(dialog), "tableView");
    tableView->setShowGrid(false);
    verticalLayout->addWidget(tableView);

    auto *buttons = new QHBoxLayout;
    newQuestButton = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Nová otázka"), dialog), "newQuestButton");
    selAllFonts = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Písmo"), dialog), "selAllFonts");
    selAllFonts->setToolTip(Tmpl11Dialog::tr("Nastaví stejný font pro všechny otázky/odpovědi"));
    cbTitlePage = quizUiNamed(new QCheckBox(Tmpl11Dialog::tr("Titulní strana"), dialog), "cbTitlePage");
    cbTitlePage->setToolTip(
        Tmpl11Dialog::tr("NELZE VRÁTIT! Aktivuje obrazovku s výběrem otázek v určených kategoriích"));
    butConfig = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Konfigurovat"), dialog), "butConfig");
    butConfig->setToolTip(Tmpl11Dialog::tr("Konfigurace titulní strany"));
    // Matches cbTitlePage, which starts unchecked.
    butConfig->setEnabled(false);
    keybButton = quizUiNamed(new QToolButton(dialog), "keybButton");
    prevButton = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("Náhled"), dialog), "prevButton");
    prevButton->setToolTip(Tmpl11Dialog::tr("Náhled v prohlížeči"));
    saveButton = quizUiNamed(new QPushButton(Tmpl11Dialog::tr("OK"), dialog), "saveButton");
    buttons->addWidget(newQuestButton);
    buttons->addWidget(selAllFonts);
    buttons->addStretch();
    buttons->addWidget(cbTitlePage);
    buttons->addWidget(butConfig);
    // Two stretches here against one on the left divide the spare width in three, so the gap to
    // the right of butConfig is twice the gap before cbTitlePage.
    buttons->addStretch();
    buttons->addStretch();
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    verticalLayout->addLayout(buttons);
}

} // namespace vq
