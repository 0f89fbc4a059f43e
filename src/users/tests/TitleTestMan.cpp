/*
 * Puts the test list and the question bank into two tabs of one dialog.
 */
#include "users/tests/TitleTestMan.h"

#include "users/tests/QuestManWidget.h"
#include "users/tests/TitleTestManWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {

TitleTestMan::TitleTestMan(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TitleTestMan"));
    resize(800, 515);
    setWindowTitle(tr("Testy v titulu"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    // The list gets this dialog as its owner, to close it or switch its tabs.
    testList = new TitleTestManWidget(this);
    questionBank = new QuestManWidget(this);
    // The order matters: the test list switches to index 1 to reach the question bank.
    tabs->addTab(testList, tr("Správce testů"));
    tabs->addTab(questionBank, tr("Testovací otázky"));
}

TitleTestMan::~TitleTestMan() = default;

} // namespace vq

#include "moc_TitleTestMan.cpp"
