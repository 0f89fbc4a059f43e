#ifndef VQ_CREATENOTE_H
#define VQ_CREATENOTE_H

#include <QDialog>
#include <QPoint>

class QLineEdit;
class QPushButton;

namespace vq {

// "Nový odkaz na serveru": a web link that a logged-in user records on the
// active page in the web service, with its name, address and an optional
// preview picture from the title's folder, at a point of the page. The page
// scene runs it modally and deletes it afterwards.
class CreateNote : public QDialog
{
    Q_OBJECT

public:
    // pos: the page point in scene pixels the link is placed at.
    CreateNote(const QPoint &pos, QWidget *parent = nullptr);
    ~CreateNote() override;

    QPoint position() const { return pos; }

    // The message shown for a negative answer of the web service.
    static QString serviceErrorText(int code);

private slots:
    // Lets the user choose the preview picture below the title folder.
    void on_butSelect_clicked();
    // Records the link in the web service; the dialog stays open.
    void on_butOK_clicked();

public:

    QLineEdit *leName = nullptr;
    QLineEdit *leSrc = nullptr;
    QLineEdit *leImg = nullptr;
    QPushButton *butSelect = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

private:
    const QPoint pos;
};

} // namespace vq

#endif
