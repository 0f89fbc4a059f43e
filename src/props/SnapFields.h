#ifndef VQ_SNAPFIELDS_H
#define VQ_SNAPFIELDS_H

#include <QString>
#include <QWidget>

namespace vq {

// The snapping fields the item and the rectangle property dialogs share:
// the mark, the target, and for the accepting and the revoking rule an
// action and a script id. Ui is the dialog's form; it names the fields
// alike in both.
class SnapFields
{
public:
    // The action number of a stored rule "action[:script]".
    static int ruleAction(const QString &rule);
    // Its script part, empty when there is none.
    static QString ruleScript(const QString &rule);
    // A typed script id: the number, or -1 when it is none.
    static int scriptId(const QString &text);

    // Fills the fields from a row's values and shows the mark and target.
    template <class Ui>
    static void set(Ui *ui, int mark, int target, const QString &accept, const QString &revoke)
    {
        ui->snapMark->setValue(mark);
        ui->snapMarkLabel->show();
        ui->snapMark->show();
        ui->snapTarget->setCurrentIndex(target);
        ui->snapTargetLabel->show();
        ui->snapTarget->show();
        ui->snapAccept->setCurrentIndex(ruleAction(accept) - 1);
        ui->snapRevoke->setCurrentIndex(ruleAction(revoke) - 1);
        ui->snapAcceptScriptId->setText(ruleScript(accept));
        ui->snapRevokeScriptId->setText(ruleScript(revoke));
    }

    template <class Ui>
    static void get(const Ui *ui, int &mark, int &target, int &accept, int &revoke, int &acceptScript,
                    int &revokeScript)
    {
        mark = ui->snapMark->value();
        target = ui->snapTarget->currentIndex();
        accept = ui->snapAccept->currentIndex() + 1;
        revoke = ui->snapRevoke->currentIndex() + 1;
        acceptScript = scriptId(ui->snapAcceptScriptId->text());
        revokeScript = scriptId(ui->snapRevokeScriptId->text());
    }

    // All the fields hidden, the mark's too, until a row's values come.
    template <class Ui>
    static void hide(Ui *ui)
    {
        ui->snapMarkLabel->hide();
        ui->snapMark->hide();
        showRules(ui, false);
    }

    // The target and the rules are shown only for a mark.
    template <class Ui>
    static void showRules(Ui *ui, bool shown)
    {
        for (QWidget *widget : {static_cast<QWidget *>(ui->snapTargetLabel), static_cast<QWidget *>(ui->snapTarget),
                                static_cast<QWidget *>(ui->snapAcceptLabel), static_cast<QWidget *>(ui->snapAccept),
                                static_cast<QWidget *>(ui->snapAcceptScriptIdLabel),
                                static_cast<QWidget *>(ui->snapAcceptScriptId),
                                static_cast<QWidget *>(ui->snapRevokeLabel), static_cast<QWidget *>(ui->snapRevoke),
                                static_cast<QWidget *>(ui->snapRevokeScriptIdLabel),
                                static_cast<QWidget *>(ui->snapRevokeScriptId)})
            widget->setVisible(shown);
    }
};

} // namespace vq

#endif
