#ifndef VQ_TMPL12DIALOG_H
#define VQ_TMPL12DIALOG_H

#include "templates/frame/ConfigDialogFrame.h"
#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QFont>
#include <QList>

class QComboBox;

namespace vq {

class Tmpl12DialogModel;

// The configurator of template 12: a crossword whose words each give one
// letter of a secret word, with clues, pictures and pre-filled letters.
class Tmpl12Dialog : public ConfigDialogFrame
{
    Q_OBJECT
public:
    Tmpl12Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl12Dialog() override;

    bool toXml(QString &xml) override;
    bool readConfig() override;

    const QList<Tmpl12WordRec *> &wordList() const { return words; }

public slots:
    void on_addWordButton_clicked();
    void on_selHintFont_clicked();
    void rowButLetters();
    void wordChanged();
    void slot_vsbRangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    int rowCount() const override;
    void swapRows(int first, int second) override;
    void removeRowItem(int row) override;
    void setRowWidgets(int row) override;
    void announceLayoutChange() override;
    const char *rowProperty() const override;
    // A crossword without a word, or with a word the pupil cannot solve, is
    // named and kept open.
    bool confirmSave() override;

private:
    void initWordsTable();
    void fillHelpDelays();
    void setHelpDelayIndex(int index);

    static QSize lastSize;
    static QByteArray headerState;

    QList<Tmpl12WordRec *> words;
    Tmpl12DialogModel *model = nullptr;
    QFont hintFont;
    QString hintXml;
    QPushButton *selHintFont = nullptr;
    QLabel *label = nullptr;
    QComboBox *helpDelayCBox = nullptr;
    QPushButton *addWordButton = nullptr;
};

} // namespace vq

#endif
