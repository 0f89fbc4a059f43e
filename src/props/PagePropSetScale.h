#ifndef VQ_PAGEPROPSETSCALE_H
#define VQ_PAGEPROPSETSCALE_H

#include <QDialog>
#include <QString>

namespace Ui {
class PagePropSetScale;
}

namespace vq {

// "Nastavení měřítka": a page scale a:b derived from a line item of the open
// title and the real length it stands for, as an exact whole-number ratio.
// Reads the line, writes nothing; the caller takes scale() after Accepted.
class PagePropSetScale : public QDialog
{
    Q_OBJECT

public:
    explicit PagePropSetScale(QWidget *parent);
    ~PagePropSetScale() override;

    QString scale() const { return scaleText; }

    // The scale text of a line of that extent (scene units) standing for the
    // length; empty with the message text in error when there is none.
    static QString scaleForLine(int width, int height, double length, QString &error);

    Ui::PagePropSetScale *ui = nullptr;

public slots:
    void slot_enable();
    void on_butCancel_clicked();
    void on_butSet_clicked();

private:
    QString scaleText;
};

} // namespace vq

#endif
