#ifndef VQ_HELPASSISTANT_H
#define VQ_HELPASSISTANT_H

#include <QString>

class QProcess;

namespace vq {

// The external help viewer ("assistant", found on the search path, with the
// collection help/vq.qhc beside the application folder), started on first
// use and driven by its remote-control commands on its standard input. The
// main window owns one.
class HelpAssistant
{
public:
    HelpAssistant();
    // Ends a running viewer, waiting up to 3000 ms.
    ~HelpAssistant();
    HelpAssistant(const HelpAssistant &) = delete;
    HelpAssistant &operator=(const HelpAssistant &) = delete;

    // True when the viewer runs afterwards; a viewer that cannot be started
    // is reported in an error box and tried again next time.
    bool startAssistant();
    // Starts the viewer when it does not run, then shows the page (a path in
    // the collection, with an optional anchor).
    void showHelpPage(const QString &page);
    bool isRunning() const;

    // The namespace the help collection declares.
    static QString helpNamespace();
    static QString collectionPath();

private:
    QProcess *process = nullptr;
};

} // namespace vq

#endif
