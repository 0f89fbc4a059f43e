#ifndef VQTEST_CONFIGURATORREFUSAL_H
#define VQTEST_CONFIGURATORREFUSAL_H

#include <QString>
#include <QtTest>

class QDialog;
class QTabWidget;

namespace vqtest {

class ModalAnswerer;

// What a configurator shows when its OK refuses what the author made: one
// message more than before OK, titled "Chyba", with the refusal's text; the
// dialog stays open and not accepted, its file not written, and where a tab
// is named it shows that tab.
class ConfiguratorRefusal
{
public:
    ConfiguratorRefusal(const ModalAnswerer &answers, const QDialog &dialog, const QString &configFile);

    // The messages shown already when OK was pressed (the refusal is the one after them).
    ConfiguratorRefusal &after(int shownBefore);
    // The tab the refusal switches to, by its index (a negative one: whichever) or its text.
    ConfiguratorRefusal &onTab(const QTabWidget *tabs, int index);
    ConfiguratorRefusal &onTab(const QTabWidget *tabs, const QString &text);

    // What was seen, where it is not the refusal with this text; empty where it is.
    QString mismatch(const QString &text) const;

private:
    bool holds(const QString &text) const;
    bool tabHolds() const;
    QString seen() const;

    const ModalAnswerer &answers;
    const QDialog &dialog;
    QString configFile;
    int shownBefore = 0;
    const QTabWidget *tabs = nullptr;
    int tabIndex = -1;
    QString tabText;
    bool byText = false;
};

} // namespace vqtest

// Fails the test, saying what was seen, unless the configurator refused its
// OK with the text as the ConfiguratorRefusal describes.
#define VQ_VERIFY_REFUSED(refusal, text)                                                            \
    do {                                                                                            \
        const QString vqRefusalSeen = (refusal).mismatch(text);                                     \
        if (!vqRefusalSeen.isEmpty())                                                               \
            QFAIL(qPrintable(vqRefusalSeen));                                                       \
    } while (false)

#endif
