#ifndef VQ_DELTITLE_H
#define VQ_DELTITLE_H

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;

namespace vq {

// Asks how much of an installed title to remove. The whole title is only
// handed back (deleteWhole) for the caller to confirm and delete; the three
// partial choices remove the downloadable media of a published title here,
// and only there can a later download bring them back.
class DelTitle : public QDialog
{
    Q_OBJECT

public:
    DelTitle(const QString &titlePath, QWidget *parent);

    bool deleteWhole = false;

    QRadioButton *rbDelVQ;
    QRadioButton *rbKeepBase;
    QRadioButton *rbDelBase;
    QRadioButton *rbDelVideo;
    QPushButton *butCancel;
    QPushButton *butOK;

private slots:
    void on_butOK_clicked();

private:

    QString titlePath;
    bool insideHome;
};

} // namespace vq

#endif
