#ifndef VQ_SHARESETTINGS_H
#define VQ_SHARESETTINGS_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

namespace Ui {
class ShareSettings;
}

namespace vq {

// Whether the other users of the open title may use the objects the current
// user created in it (the user's layer).
class ShareSettings : public QDialog
{
    Q_OBJECT

public:
    explicit ShareSettings(QWidget *parent = nullptr);
    ~ShareSettings() override;

    bool isShared() const;
    void setShared(bool shared);

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    Ui::ShareSettings *ui = nullptr;
    HelpContext help{QStringLiteral("pages/usermenu.html#share")};
};

} // namespace vq

#endif
