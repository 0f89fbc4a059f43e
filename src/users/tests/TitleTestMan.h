#ifndef VQ_TITLETESTMAN_H
#define VQ_TITLETESTMAN_H

#include <QDialog>

class QTabWidget;

namespace vq {

class QuestManWidget;
class TitleTestManWidget;

// "Testy v titulu": the tests of the open title (tab "Správce testů") and
// its question bank (tab "Testovací otázky").
class TitleTestMan : public QDialog
{
    Q_OBJECT

public:
    explicit TitleTestMan(QWidget *parent = nullptr);
    ~TitleTestMan() override;

    QTabWidget *tabWidget() const { return tabs; }
    TitleTestManWidget *testsTab() const { return testList; }

private:
    QTabWidget *tabs = nullptr;
    TitleTestManWidget *testList = nullptr;
    QuestManWidget *questionBank = nullptr;
};

} // namespace vq

#endif
