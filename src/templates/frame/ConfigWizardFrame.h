#ifndef VQ_CONFIGWIZARDFRAME_H
#define VQ_CONFIGWIZARDFRAME_H

#include <QDir>
#include <QWizard>

namespace vq {

// The frame of the template wizards: the exercise folder and files, the
// page flow that passes the optional page over with the basic options, and
// Finish, which writes the configuration file whole and may hand over to
// the template's configurator. A file that cannot be written keeps the
// wizard open on its last page; Finish tries again.
class ConfigWizardFrame : public QWizard
{
    Q_OBJECT
public:
    ConfigWizardFrame(const QDir &folder, const QString &pageFile, const QString &configFileName, QWidget *parent);

    // The whole file into xml; false when it cannot be built. Wizards that
    // write their file in their own way leave it false.
    virtual bool toXml(QString &xml);
    // Writes the file whole from toXml; false (after a message) when it was
    // not written.
    bool saveConfig();
    // Writes the configuration file; false (after a message) when it was not
    // written. By default saveConfig().
    virtual bool writeConfigFile();

    const QDir &exerciseFolder() const { return exerciseDir; }
    const QString &configFilePath() const { return configPath; }

public slots:
    void accept() override;

protected:
    // The template's configurator on the written file, run and deleted.
    virtual QDialog *makeConfigurator() = 0;
    // The page flow of the five-page wizards: after the content page the
    // last page when "showAll" is off, otherwise the next page.
    int nextIdSkippingOptional(int contentPage, int lastPage) const;
    // For the Next and Back hooks, which run after QWizard's own handling of
    // the click: the page the click left, or -1 when it turned no page (a
    // Next the page refused). Read once per click.
    int takeEnteredFrom();
    void showEvent(QShowEvent *event) override;

    QDir exerciseDir;
    QString configPath;
    QString pageFile;

private:
    // At least 600 pixels, and as wide as the current page needs.
    void fitMinimumWidth();
    void notePageChange(int id);

    int shownId = -1;
    int enteredFrom = -1;
};

} // namespace vq

#endif
