#ifndef VQ_DROPFIELD_H
#define VQ_DROPFIELD_H

#include "titledb/FileItem.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class QWebPage;

namespace Ui {
class DropField;
}

namespace vq {

class ImageItem;

// The generator "Drop pole": a drop field made from up to five text items
// of the active page, one of them the correct answer. It writes an
// empty-box picture, a green (correct) or red copy of every chosen text
// hidden at the picture's corner, a hidden script item and a drop region
// over the picture that runs it. The dialog is kept by the main window and
// shows the ids typed last.
class DropField : public QDialog
{
    Q_OBJECT

public:
    // One text item taken into the field: its id and place, and the id of
    // its coloured copy.
    struct Entry {
        int textId = -1;
        int left = 0;
        int top = 0;
        int copyId = -1;
    };

    explicit DropField(QWidget *parent = nullptr);
    ~DropField() override;

    // The drop script over the entries; correct is the index of the right
    // answer's entry, pictureId the drop field's picture item.
    static QString dropScript(const QList<Entry> &entries, int correct, int pictureId);

    // Row r (0 to 4) after its id was typed again: its state, preview and
    // colour.
    void updateRow(int row);

public slots:
    void slot_enableButGen();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void onIdTextChanged();
    void on_butGen_clicked();
    void on_butCancel_clicked();

private:
    // The generation's steps; each returns false when it stopped, with the
    // reason kept for the user. What they wrote is taken back by the caller.
    bool generate(ImageItem *&picture);
    bool largestTextSize(int &width, int &height) const;
    bool insertTextCopies(const ImageItem *picture, QList<Entry> &entries, int &correct);
    // The HTML with the background of its body in the colour.
    QString colouredHtml(const QString &html, const QString &colour);
    void error(const QString &text);
    QString stopMessage;

    Ui::DropField *ui;
    QList<QRadioButton *> correctButtons;
    QList<QLineEdit *> idEdits;
    QList<int> rowStates;
    // Per row the index of its text item in pageTextItems, -1 for none;
    // meaningful while the row's state is 1.
    QList<int> rowItems;
    QList<QLabel *> previewLabels;
    QList<FileItem> pageTextItems;
    // Turns item HTML into plain text and edits it; it runs nothing and
    // loads nothing.
    QWebPage *htmlPage;
    QColor defaultTextColor;
    HelpContext help;
};

} // namespace vq

#endif
