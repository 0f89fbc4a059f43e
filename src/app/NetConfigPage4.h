#ifndef VQ_NETCONFIGPAGE4_H
#define VQ_NETCONFIGPAGE4_H

#include <QWizardPage>

class QCheckBox;
class QLabel;

namespace vq {

// Step 4, only when the data storage file does not name the documents
// subfolder: offer to set it.
class NetConfigPage4 : public QWizardPage
{
    Q_OBJECT

public:
    explicit NetConfigPage4(QWidget *parent = nullptr);
    ~NetConfigPage4() override;

    // "vq_data.txt" in the application folder.
    static QString dataStorageFilePath();
    // Reads the storage setting (the first line that is no comment and not
    // blank, trimmed) and keeps it; true when it is not "=" (the documents
    // subfolder), also when the file cannot be read.
    bool readDataStorage();
    QString storage() const { return storageValue; }
    bool setDocumentsStorage() const;

public slots:
    void slot_cbChecked(bool checked);

private:
    QCheckBox *storageBox = nullptr;
    QLabel *infoLabel = nullptr;
    QString storageValue;
};

} // namespace vq

#endif
