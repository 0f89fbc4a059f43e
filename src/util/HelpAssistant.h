#ifndef VQ_HELPASSISTANT_H
#define VQ_HELPASSISTANT_H

#include <QString>

class QProcess;

namespace vq {

// The external help viewer ("assistant" with the collection help/vq.qhc
// beside the application folder), started on first use and driven by its
// remote-control commands. The main window owns one.
class HelpAssistant
{
public:
    HelpAssistant();
    // Ends a running viewer, waiting up to 3000 ms.
    ~HelpAssistant();
    HelpAssistant(const HelpAssistant &) = delete;
    HelpAssistant &operator=(const HelpAssistant &) = delete;

    // Starts the viewer when it does not run, then shows the page.
    bool showHelpPage(const QString &page);
    bool isRunning() const;

private:
    bool startViewer();

    QProcess *process = nullptr;
};

} // namespace vq

#endif
