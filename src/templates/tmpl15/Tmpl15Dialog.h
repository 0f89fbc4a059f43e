#ifndef VQ_TMPL15DIALOG_H
#define VQ_TMPL15DIALOG_H

#include "templates/frame/ConfigDialogFrame.h"

class QModelIndex;
class QRadioButton;
class QSpinBox;
class QXmlStreamReader;

namespace vq {

class Tmpl15AnswerTable;
class Tmpl15DialogSpinBox;

// The configurator of template 15: a number line from a start to an end at
// a step, with the points or intervals the pupil is to mark.
class Tmpl15Dialog : public ConfigDialogFrame
{
    Q_OBJECT
public:
    Tmpl15Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl15Dialog() override;

    bool toXml(QString &xml) override;
    // Reports a file it cannot write in a critical box.
    bool saveConfig() override;
    bool readConfig() override;

    void addAnswer(int start, int end);
    bool isConfigValid() const;
    Tmpl15AnswerTable *answers() const { return table; }

public slots:
    // The background picture; one that cannot be imported is reported.
    void chooseBackground();
    void on_newButton_clicked();
    void on_spinBoxStep_valueChanged(int step);
    void on_cbIntervals_toggled(bool checked);
    void on_tableView_clicked(const QModelIndex &index);
    void slot_globalIntervalChanged();
    void slot_vsbRangeChanged();
    void updateButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // The answers are the number line's own table rows.
    int rowCount() const override { return 0; }
    void swapRows(int, int) override {}
    void removeRowItem(int) override {}
    void setRowWidgets(int) override {}
    void announceLayoutChange() override {}
    const char *rowProperty() const override;

private:
    void buildForm();
    bool readSolution(QXmlStreamReader &reader);

    bool shown = false;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *spinBoxFrom = nullptr;
    QLabel *label_3 = nullptr;
    Tmpl15DialogSpinBox *toBox = nullptr;
    QLabel *label_4b = nullptr;
    QSpinBox *spinBoxStep = nullptr;
    QRadioButton *cbPoints = nullptr;
    QRadioButton *cbIntervals = nullptr;
    QPushButton *newButton = nullptr;
    Tmpl15AnswerTable *table = nullptr;
};

} // namespace vq

#endif
