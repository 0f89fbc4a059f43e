#ifndef VQ_NETCONFIG_H
#define VQ_NETCONFIG_H

#include <QWizard>

namespace vq {

class NetConfigPage2;
class NetConfigPage2a;
class NetConfigPage3;
class NetConfigPage4;

// The wizard that sets up an installation on a network drive: where videos
// are decoded, whether station users may make content (keys of vq.ini) and,
// when needed, the data storage file beside the program.
class NetConfig : public QWizard
{
    Q_OBJECT

public:
    explicit NetConfig(QWidget *parent = nullptr);
    ~NetConfig() override;

    // The address the data storage file points to for help.
    static QString localNetworkHelpAddress();
    // The data storage file's contents naming the documents subfolder.
    static QByteArray documentsStorageContents();

    NetConfigPage4 *storagePage() const { return page4; }

    // From page 2 with a folder the home question is skipped.
    int nextId() const override;

public slots:
    void accept() override;

private:
    void writeIniKey(const QString &key, const QString &comment, const QString &value);
    void writeDocumentsStorage();

    NetConfigPage2 *page2 = nullptr;
    NetConfigPage2a *page2a = nullptr;
    NetConfigPage3 *page3 = nullptr;
    NetConfigPage4 *page4 = nullptr;
};

} // namespace vq

#endif
