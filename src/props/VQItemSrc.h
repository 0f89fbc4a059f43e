#ifndef VQ_VQITEMSRC_H
#define VQ_VQITEMSRC_H

#include <QObject>
#include <QString>

#include <climits>

class QAbstractButton;
class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;

namespace vq {

// The target widgets of the two title-link dialogs: the source field, the
// file choice, the button that shows the target's folder, the list of the
// target title's pages and the box that makes the link replace the open
// title. It splits a stored source "path#page" into path and page, lists the
// pages of the title the field names, keeps the chosen page across edits of
// the field and builds the link's source and option text.
class VQItemSrc : public QObject
{
    Q_OBJECT

public:
    // No page chosen.
    static constexpr int noPage = INT_MIN;

    VQItemSrc(QLineEdit *src, QAbstractButton *selSrc, QAbstractButton *butFolder, QComboBox *cbPage,
              QAbstractButton *cbOpenReplace, QString source, const QString &options, QDialog *dialog);

    // The source ("path", with "#" and the page number when a page of the
    // listed title is chosen) and the option text with the page's sync id and
    // the replace entry as the widgets say.
    void getSource(QString &source, QString &options);
    // Takes the page number and sync id from the page list when it is
    // enabled.
    void readPageChoice();

    // The title file a link source names, when it may be listed: a regular
    // file named "*.vq" inside the documents folders; empty otherwise.
    static QString listableTitle(const QString &source);

public slots:
    void slot_src_textChanged(const QString &text);
    void slot_selSrc_clicked();
    void slot_butFolder_clicked();

private:
    QLineEdit *srcField;
    QAbstractButton *folderButton;
    QComboBox *pageList;
    QAbstractButton *openReplaceBox;
    QDialog *dialog;
    QString targetFolder;
    QString optionText;
    QString listedSource;
    QString pageSyncId;
    int pageNumber = noPage;
};

} // namespace vq

#endif
