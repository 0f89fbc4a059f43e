#ifndef VQ_CONFIGWIZARDFRAME_H
#define VQ_CONFIGWIZARDFRAME_H

#include <QDir>
#include <QWizard>

namespace vq {

// The frame of the template wizards: the exercise folder and files, and
// Finish, which writes the configuration file whole and may hand over to
// the template's configurator.
class ConfigWizardFrame : public QWizard
{
    Q_OBJECT
public:
    ConfigWizardFrame(const QDir &folder, const QString &pageFile, const QString &configFileName, QWidget *parent);

    // The whole file into xml; false when it cannot be built.
    virtual bool toXml(QString &xml) = 0;
    // Writes the file whole; false (after a message) when it was not written.
    bool saveConfig();

public slots:
    void accept() override;

protected:
    // The template's configurator on the written file, run and deleted.
    virtual QDialog *makeConfigurator() = 0;

    QDir exerciseDir;
    QString configPath;
    QString pageFile;
};

} // namespace vq

#endif
