#ifndef VQ_WIZARDPAGEOPTIONAL_H
#define VQ_WIZARDPAGEOPTIONAL_H

#include <QColor>
#include <QDir>
#include <QWizardPage>

class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QPushButton;

namespace vq {

// The optional page of a template wizard, passed over with the basic
// options: the background picture and colour, a second picture row of the
// template's and the template's extras below.
class WizardPageOptional : public QWizardPage
{
    Q_OBJECT
public:
    WizardPageOptional(const QDir &folder, const QString &subTitle, const QPixmap &picture,
                       QWidget *parent = nullptr);

    QLineEdit *leBg = nullptr;
    QColor bgColor;
    QLineEdit *leSecond = nullptr;
    QColor secondColor;
    QDir exerciseDir;
    QPushButton *btnBgLoad = nullptr;
    QPushButton *btnBgCol = nullptr;
    QPushButton *btnSecondLoad = nullptr;
    QPushButton *btnSecondCol = nullptr;
    QString pictureDialogTitle;
    QString pictureFilter;

public slots:
    void on_btnBgLoad_clicked();
    void on_btnBgCol_clicked();

protected:
    // The form the rows go into, for the template's rows.
    QFormLayout *form() const { return rows; }
    // Puts a widget below the form.
    void addBelowForm(QWidget *widget);
    // Adds the second picture row: its line edit (empty), "Vyber", reset
    // and colour button (white), named by the stem ("Crop": "leCrop",
    // "btnCropLoad", "btnCropCol").
    void addSecondPictureRow(const QString &label, const QString &stem);
    // An open-file dialog for a picture, brought into the exercise folder
    // and set into the field; a cancelled dialog changes nothing.
    void choosePicture(QLineEdit *field, const QString &title, const QString &filter);
    // A colour chooser on the colour; a valid choice is stored and shown.
    void chooseColor(QColor &color, QPushButton *button, const QString &title);

private:
    QVBoxLayout *column = nullptr;
    QFormLayout *rows = nullptr;
};

} // namespace vq

#endif
