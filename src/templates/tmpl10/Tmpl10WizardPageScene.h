#ifndef VQ_TMPL10WIZARDPAGESCENE_H
#define VQ_TMPL10WIZARDPAGESCENE_H

#include "templates/tmpl10/Tmpl10Parent.h"

#include <QDir>
#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl10SceneEditor;
class Tmpl10Wizard;

// "Scéna": the wizard's page of the scene editor. The background and the
// mode come from the wizard's optional page; the paths and pictures stay
// while the author goes back and forth.
class Tmpl10WizardPageScene : public QWizardPage, public Tmpl10Parent
{
    Q_OBJECT
public:
    explicit Tmpl10WizardPageScene(Tmpl10Wizard *wizard, QWidget *parent = nullptr);
    ~Tmpl10WizardPageScene() override;

    // The mode the scene's pictures are edited for.
    QString mode() override;

    // Paints the wizard's background colour and picture into the scene.
    void repaintBackground();

    // What the scene lacks to be played to its end; empty when nothing.
    QString missingContent();
    bool validatePage() override;

    Tmpl10Wizard *wizard;
    QDir exerciseDir;
    QPushButton *btnNewPath = nullptr;
    QPushButton *btnNewImage = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnZoomOut = nullptr;
    QPushButton *btnZoomIn = nullptr;
    QPushButton *btnHand = nullptr;

public slots:
    void on_butZoomPlus_clicked() override;
    void on_butZoomMinus_clicked() override;
    void on_btnNewPath_clicked();
    void on_btnNewImage_clicked();
    void on_btnDelete_clicked();
    void on_btnHand_clicked();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace vq

#endif
