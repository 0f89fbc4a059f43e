#ifndef VQ_TMPL13WIZARDPAGEIMAGES_H
#define VQ_TMPL13WIZARDPAGEIMAGES_H

#include "templates/tmpl13/Tmpl13ImageLists.h"

#include <QDir>
#include <QWizardPage>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vq {

// The pictures to uncover, each with its description, and the card grid.
class Tmpl13WizardPageImages : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl13WizardPageImages(const QDir &folder, QWidget *parent = nullptr);

    // What the exercise lacks to be played (a picture); empty when nothing.
    QString missingContent() const;
    bool validatePage() override;

    void setPartsV(int count);
    void setPartsH(int count);

    QDir exerciseDir;
    QString pictureDialogTitle;
    QString pictureFilter;
    QListWidget *images = nullptr;
    QListWidget *texts = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnRemove = nullptr;
    QComboBox *cbPartsV = nullptr;
    QComboBox *cbPartsH = nullptr;

public slots:
    void on_btnAdd_clicked();
    void on_btnRemove_clicked();
    void on_images_itemSelectionChanged();
    void on_texts_itemSelectionChanged();

private:
    Tmpl13ImageLists imageLists;
};

} // namespace vq

#endif
