#ifndef VQ_TMPL11TITPG_H
#define VQ_TMPL11TITPG_H

#include "templates/common/FileSelectValue.h"
#include "templates/tmpl11/Tmpl11Category.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QPalette>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vq {

// The title page of a quiz: up to five point categories with a card font
// size and picture each, the picture of cards without one and the colour of
// the card texts. The rows are checked only on OK.
class Tmpl11TitPg : public QDialog
{
    Q_OBJECT

public:
    Tmpl11TitPg(const QList<Tmpl11Category> &categories, const QString &cardImage, const QColor &cardTextColor,
                const QString &imageCaption, const QString &imageFilter, const QDir &exerciseDir,
                QWidget *parent);
    ~Tmpl11TitPg() override;

    // The named rows in order; empty after a message about them.
    QList<Tmpl11Category> categories();
    QString cardImage() const { return defaultCard.path; }
    QColor cardTextColor() const { return textColor; }
    void setCardTextColor(const QColor &c);
    static bool isValidFontSize(const QString &s);

    struct Ui {
        QVBoxLayout *verticalLayout = nullptr;
        QGridLayout *gridLayout = nullptr;
        QLabel *label = nullptr;
        QLabel *label_5 = nullptr;
        QLabel *label_4 = nullptr;
        QLineEdit *cat[5] = {};
        QLineEdit *fontSize[5] = {};
        QHBoxLayout *cardBgRow[5] = {};
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *label_2 = nullptr;
        QHBoxLayout *cardBg = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QLabel *label_3 = nullptr;
        QPushButton *butCardTextColor = nullptr;
        QPushButton *butCancel = nullptr;
        QPushButton *butOK = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

public slots:
    void slot_fontSize_textChanged();
    void on_butCardTextColor_clicked();
    void on_butOK_clicked();

private:
    FileSelectValue defaultCard;
    QColor textColor;
    QLineEdit *nameEdits[5] = {};
    QLineEdit *sizeEdits[5] = {};
    FileSelectValue cards[5];
    QPalette validPalette;
    QPalette invalidPalette;
};

} // namespace vq

#endif
