#ifndef VQ_ITEMSNAPMARK_H
#define VQ_ITEMSNAPMARK_H

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Ui {
class ItemSnapMark;
}

namespace vq {

class FileItem;

// "Vlastnosti položky - značka": the snapping fields of several items at
// once. It shows what the items have in common and, on OK, writes the shown
// values into every record and into the open title.
class ItemSnapMark : public QDialog
{
    Q_OBJECT

public:
    explicit ItemSnapMark(const QList<FileItem *> &items);
    ~ItemSnapMark() override;

    // The fields shown in common: mark (0 when the items differ), target,
    // action number and script id of each rule.
    struct Common {
        int mark = 0;
        int target = 0;
        int acceptAction = 2;
        QString acceptId;
        int revokeAction = 1;
        QString revokeId;
    };
    static Common commonValues(const QList<FileItem *> &items);
    // The rule text of an action number and a typed script id: "2", "2:57";
    // an id that is not a number of 0 or more is dropped.
    static QString ruleText(int action, const QString &scriptId);

    // The fields of the form, for filling the dialog in code.
    QSpinBox *snapMark = nullptr;
    QComboBox *snapTarget = nullptr;
    QComboBox *snapAccept = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;

public slots:
    void on_butOK_clicked();

private:
    Ui::ItemSnapMark *ui;
    QList<FileItem *> items;
};

} // namespace vq

#endif
