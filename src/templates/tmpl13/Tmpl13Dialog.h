#ifndef VQ_TMPL13DIALOG_H
#define VQ_TMPL13DIALOG_H

#include "templates/frame/ConfigDialogFrame.h"
#include "templates/tmpl13/Tmpl13ImageLists.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QXmlStreamReader;

namespace vq {

// The configurator of template 13: pictures hidden under a grid of cards,
// each with the description shown once it is uncovered.
class Tmpl13Dialog : public ConfigDialogFrame
{
    Q_OBJECT
public:
    Tmpl13Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl13Dialog() override;

    bool toXml(QString &xml) override;
    bool readConfig() override;
    // Reads the image element the reader stands on, its text included.
    bool readImage(QXmlStreamReader &reader);

public slots:
    void on_selTaskFont_clicked();
    void on_selTaskCol_clicked();
    void on_selSoundOK_clicked();
    void on_clearSoundOK_clicked();
    void on_selRevImg_clicked();
    void on_clearRevImg_clicked();
    void on_butAdd_clicked();
    void on_butRemove_clicked();
    void on_listWidgetImages_itemSelectionChanged();
    void on_listWidgetTexts_itemSelectionChanged();
    void on_listWidgetTexts_itemDoubleClicked(QListWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

    // The pictures are list rows, not rows of the frame's table.
    int rowCount() const override { return 0; }
    void swapRows(int, int) override {}
    void removeRowItem(int) override {}
    void setRowWidgets(int) override {}
    void announceLayoutChange() override {}
    const char *rowProperty() const override;
    // Without a picture there is nothing to uncover: named, kept open.
    bool confirmSave() override;

private:
    void buildForm();
    void initCombos();
    void setPartsV(int count);
    void setPartsH(int count);
    Tmpl13ImageLists imageLists;
    QLabel *label_2 = nullptr;
    QLineEdit *revImg = nullptr;
    QPushButton *selRevImg = nullptr;
    QPushButton *clearRevImg = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_12 = nullptr;
    QListWidget *listWidgetImages = nullptr;
    QListWidget *listWidgetTexts = nullptr;
    QPushButton *butAdd = nullptr;
    QPushButton *butRemove = nullptr;
    QLabel *label_7 = nullptr;
    QComboBox *xDivideCBox = nullptr;
    QLabel *label_8 = nullptr;
    QComboBox *yDivideCBox = nullptr;
    QLabel *label_9 = nullptr;
    QComboBox *numberingCBox = nullptr;
    QCheckBox *checkBoxCollate = nullptr;
};

} // namespace vq

#endif
