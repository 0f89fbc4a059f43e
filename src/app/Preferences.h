#ifndef VQ_PREFERENCES_H
#define VQ_PREFERENCES_H

#include "app/PrefStore.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QPalette>
#include <QString>

class QCheckBox;
class QCloseEvent;
class QKeyEvent;

namespace Ui {
class Preferences;
}

namespace vq {

class VarnelFile;

// "Předvolby": the user's preferences, the proxy and the entries of the user
// preference string on six tabs. Nothing is written while it is open; OK (or
// Yes to the save question) writes what changed and makes the program follow
// (PreferencesSave.cpp). Without an open title the title's quick-launch
// preferences and the page-scale question are left out.
class Preferences : public QDialog
{
    Q_OBJECT

public:
    // One entry of the user preference string shown by a check box, with the
    // state it showed when the dialog opened.
    struct UserPrefCheck {
        QString name;
        QCheckBox *box = nullptr;
        bool shownAtOpening = false;
    };

    explicit Preferences(QWidget *parent);
    ~Preferences() override;

    bool hasChanges() const;
    // Asks whether to save when something changed; false keeps the dialog open.
    bool maybeSave();
    // Writes what changed; false (nothing written) when a value has to be
    // corrected or the user cancelled.
    bool save();

    // The help page of the tab shown.
    QString currentHelpPage() const;

public slots:
    int exec() override;

    void on_butOK_clicked();
    void on_cbSearchDontShowGuidepost_stateChanged(int state);
    void langChanged(int index);
    void tabletOptChanged(int state);
    void on_rbEraserModeFreehand_clicked(bool checked);
    void on_rbEraserModeAll_clicked(bool checked);
    void on_cbProxyEnabled_stateChanged(int state);
    void on_cbProxyShowPasswd_stateChanged(int state);
    void on_proxyPort_textEdited(const QString &text);
    void on_selectLocalDocRootMirror_clicked();
    void on_clearLocalDocRootMirror_clicked();
    void on_butSetScale_clicked();
    void searchSelToggled();
    void on_btnNetConfig_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::Preferences *ui = nullptr;

    // The open title, or none while only the placeholder is shown.
    static VarnelFile *titleForPreferences();
    // A port text as a decimal number of at most 65535.
    static bool readPort(const QString &text, quint16 &port);

    // Filling (Preferences.cpp).
    void addQuickLaunchCheck(VarnelFile *title, const QString &wrapped, const QString &name, QCheckBox *box);
    void fillFlagBoxes();
    void fillUserPrefChecks(VarnelFile *title, const QString &wrapped);
    void fillTools();
    void fillViewToggles(const QString &wrapped);
    void fillLanguages();
    void fillOther();
    void fillProxy();
    void fillPlayersAndScale();
    void fillAutoSave();
    void fillTabletMode();

    // What the widgets show.
    bool flagShown(int n) const;
    int tabletToolsSize() const;
    int toolTipsMode() const;
    QString videoApp() const;
    QString icPlayer() const;
    int autoSavePeriod() const;
    bool panelPosOn() const;
    int audioAppShown() const;       // -1 when no button is checked
    int rulerLineTypeShown() const;  // -1 when no button is checked
    QString scaleShown() const;
    bool scaleChanged() const;
    bool proxyChanged() const;
    bool userPrefChanged() const;
    bool typedValuesChanged() const;

    // The parts of saving (PreferencesSave.cpp).
    bool checkProxy(bool &changed, quint16 &port);
    bool checkScale();
    bool askPageScales(VarnelFile *title, QList<int> &pageIds);
    bool saveUserPref(VarnelFile *title);
    bool saveFlags();
    void saveTypedValues(bool &toolSizeChanged, bool &measuresChanged);
    void saveLocalDocRootMirror();
    void savePlayersAndScale(VarnelFile *title, const QList<int> &pageIds, bool &measuresChanged);
    void saveCreationAndPanels(VarnelFile *title);

    HelpContext help;
    QList<UserPrefCheck> quickLaunchChecks;
    QList<UserPrefCheck> searchCheck;
    QList<UserPrefCheck> toggleChecks;
    int searchDefault = 0;
    QCheckBox *flagBoxes[PrefStore::flagCount] = {};
    QPalette portPalette;
    bool mirrorCleared = false;
    bool rememberedPanelState = false;
};

} // namespace vq

#endif
