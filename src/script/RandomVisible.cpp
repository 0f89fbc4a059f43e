/*
 * Turns ids typed as free text into a page script that reveals hidden items one at a time in
 * random order. The text handler keeps the parsed list in ids, and the click builds the script
 * from that list without reading the text again.
 */
#include "script/RandomVisible.h"
#include "ui_RandomVisible.h"

#include "app/FloatKeyboard.h"
#include "mainwindow/MainWindow.h"

#include <QRegularExpression>

namespace vq {

QList<int> idsInText(const QString &text)
{
    // The word boundaries take a run of digits only when no letter, digit or underscore touches
    // it: "12, 7 a5 x 30" gives 12, 7 and 30. A minus sign is not part of the match, so "-4" gives
    // 4. Order and duplicates are kept.
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    QList<int> found;
    QRegularExpressionMatchIterator it = number.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(0).toInt());
    return found;
}

RandomVisible::RandomVisible(MainWindow *window, QWidget *parent)
    : QDialog(parent)
    , help(QStringLiteral("pages/insgen.html#randomvisible"))
    , window(window)
    , ui(new Ui::RandomVisible)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
}

RandomVisible::~RandomVisible()
{
    delete ui;
}

bool RandomVisible::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

QString RandomVisible::script(const QList<int> &ids)
{
    QStringList numbers;
    for (int id : ids)
        numbers.append(QString::number(id));
    // For ids 3 and 8 the list line reads "var idMap = new Array(3, 8);". The script remembers
    // nothing between runs but asks for the visibility each time: with 3 visible and 8 hidden,
    // _invisibleIds holds just 8, the random index is 0 and item 8 is shown. The next run finds
    // none hidden and returns 0. The last line calls the function, so a run reveals at most one
    // item.
    return QStringLiteral("/** Vygenerovany skript (Verze 2) pro odkryvani skrytych polozek po jedne.\n"
                          " * Funkce show_random() vybere nahodnou polozku z pole z parametru\n"
                          " * a zobrazi ji. Vrati 0, pokud jsou vsechny uz odkryte.\n"
                          " * Pokud nejaka byla prave odkryta, tak vrati 1.\n"
                          " * \n"
                          " * Pro funkcnost skriptu je treba vyplnit nasledujici pole (idMap)\n"
                          " * hodnotami ID polozek, ktere chcete odkryvat.\n"
                          " */\n"
                          "var idMap = ")
        + QStringLiteral("new Array(") + numbers.join(QStringLiteral(", ")) + QStringLiteral(");")
        + QStringLiteral("\n\n"
                         "/** Zobrazi nahodnou skrytou polozku ze seznamu.\n"
                         " * @return pokud jsou vsechny polozky uz videt, vrati 0. Jinak vrati 1.\n"
                         " */\n"
                         "function show_random(_idMap)\n"
                         "{\n"
                         "    var _invisibleIds = new Array();\n"
                         "    for (var _i=0; _i<_idMap.length; _i+=1) {\n"
                         "        var _id = _idMap[_i];\n"
                         "        if(!q.isVisible(_id)) {\n"
                         "            _invisibleIds.push(_id);\n"
                         "        }\n"
                         "    }\n"
                         "    // pokud jsou vsechny viditelne, vratime nulu\n"
                         "    if(_invisibleIds.length == 0) {\n"
                         "        return 0;\n"
                         "    }\n"
                         "    // vybereme nahodnou polozku ze zbyvajicich neviditelnych\n"
                         "    var _rn = Math.floor(Math.random()*_invisibleIds.length);\n"
                         "    q.show(_invisibleIds[_rn]);\n"
                         "    return 1;\n"
                         "}\n"
                         "show_random(idMap);\n");
}

void RandomVisible::on_idTextEdit_textChanged()
{
    // Parsed at each change, so the click finds the list of the current text; a text without a
    // number empties it and disables the button.
    ids = idsInText(ui->idTextEdit->toPlainText());
    ui->generateButton->setEnabled(!ids.isEmpty());
}

void RandomVisible::on_generateButton_clicked()
{
    if (window)
        window->insertScriptItem(script(ids), true);
    accept();
}

} // namespace vq

#include "moc_RandomVisible.cpp"
