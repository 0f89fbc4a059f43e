#ifndef VQ_PAGEPROP_H
#define VQ_PAGEPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

namespace Ui {
class PageProp;
}

namespace vq {

class FilePage;

// "Vlastnosti stránky": the name and exercise type, category, background
// grid, icon, scale with unit and decimals, size and the exercise and hidden
// flags of one page of the open title. Unlike the item dialogs it writes the
// changed values itself, through the title's page setters, when OK is
// pressed; the callers read nothing back.
class PageProp : public QDialog
{
    Q_OBJECT

public:
    explicit PageProp(int pageId);
    ~PageProp() override;

    // The 64 x 64 page icon of a picture: scaled to fit, centred on a
    // transparent ground.
    static QPixmap iconPixmap(const QPixmap &picture);

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private slots:
    void on_name_textChanged(const QString &text);
    void on_butExcType_clicked();
    void on_butSelectIcon_clicked();
    void on_butSetScale_clicked();
    void on_exc_toggled(bool checked);
    void on_butCancel_clicked();
    void on_butOK_clicked();
    void on_cbGrid_currentIndexChanged(int index);
    void slot_enabButOK();

private:
    void showPage(const FilePage &page);
    void showGrid(const FilePage &page);
    void disableMissingPage();
    // Each writes its value when it differs from the stored page; true when
    // a setter was called.
    bool writeName(const FilePage &page);
    bool writeCategory(const FilePage &page, bool &panel);
    bool writeGrid(const FilePage &page);
    bool writeScaleUnit(const FilePage &page);
    bool writeSize(const FilePage &page);

    Ui::PageProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#pageprop")};
    int pageId = -1;
    bool iconChanged = false;
    QColor scaleTextColor;
    int defaultWidth = -1;
    int defaultHeight = -1;
};

} // namespace vq

#endif
