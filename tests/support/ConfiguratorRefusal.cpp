/*
 * Compares what is on screen after OK with the expected refusal and puts any difference into
 * words. The expectation is gathered by the chainable after() and onTab(); mismatch() then reads
 * the answerer, the dialog, the file system and the tabs as they are at that moment, so it belongs
 * after the press of OK. The answerer, the dialog and the tab widget are referred to, not owned,
 * and must outlive this object.
 */
#include "ConfiguratorRefusal.h"

#include "ModalAnswerer.h"

#include <QDialog>
#include <QFileInfo>
#include <QTabWidget>

namespace vqtest {

ConfiguratorRefusal::ConfiguratorRefusal(const ModalAnswerer &answers, const QDialog &dialog, const QString &configFile)
    : answers(answers), dialog(dialog), configFile(configFile)
{
}

ConfiguratorRefusal &ConfiguratorRefusal::after(int shown)
{
    shownBefore = shown;
    return *this;
}

ConfiguratorRefusal &ConfiguratorRefusal::onTab(const QTabWidget *tabWidget, int index)
{
    tabs = tabWidget;
    tabIndex = index;
    // Decides which of tabIndex and tabText counts, so the later of two onTab() calls wins.
    byText = false;
    return *this;
}

ConfiguratorRefusal &ConfiguratorRefusal::onTab(const QTabWidget *tabWidget, const QString &text)
{
    tabs = tabWidget;
    tabText = text;
    byText = true;
    return *this;
}

QString ConfiguratorRefusal::mismatch(const QString &text) const
{
    if (holds(text))
        return QString();
    QString expected = QStringLiteral("OK was to be refused with \"Chyba\": \"%1\"").arg(text);
    if (tabs && byText)
        expected += QStringLiteral(" on tab \"%1\"").arg(tabText);
    else if (tabs && tabIndex >= 0)
        expected += QStringLiteral(" on tab %1").arg(tabIndex);
    // Each part is formatted before it is joined, so a "%1" inside the expected text is not filled
    // in by a later arg().
    return expected + QStringLiteral("; seen ") + seen();
}

bool ConfiguratorRefusal::holds(const QString &text) const
{
    // The count must match exactly: after(2) wants three messages, and two or four fail. It is
    // tested first, so last() isn't asked when nothing was shown.
    return answers.shown().size() == shownBefore + 1 && answers.last().title == QLatin1String("Chyba")
           && answers.last().text == text && dialog.isVisible() && dialog.result() != QDialog::Accepted
           && !QFileInfo::exists(configFile) && tabHolds();
}

bool ConfiguratorRefusal::tabHolds() const
{
    if (!tabs)
        return true;
    if (byText)
        return tabs->tabText(tabs->currentIndex()) == tabText;
    return tabIndex < 0 || tabs->currentIndex() == tabIndex;
}

QString ConfiguratorRefusal::seen() const
{
    const int messages = int(answers.shown().size());
    QString what = QStringLiteral("%1 message(s)").arg(messages);
    if (shownBefore > 0)
        what += QStringLiteral(" (%1 expected before OK)").arg(shownBefore);
    // The two-string arg() replaces both markers in one pass, so a "%2" in the title stays as it
    // is.
    if (messages > 0)
        what += QStringLiteral(", the last \"%1\": \"%2\"").arg(answers.last().title, answers.last().text);
    what += dialog.isVisible() ? QStringLiteral(", the dialog open") : QStringLiteral(", the dialog closed");
    if (dialog.result() == QDialog::Accepted)
        what += QStringLiteral(" and accepted");
    if (QFileInfo::exists(configFile))
        what += QStringLiteral(", %1 written").arg(configFile);
    if (tabs) {
        const int tab = tabs->currentIndex();
        what += QStringLiteral(", tab %1 \"%2\" shown").arg(tab).arg(tabs->tabText(tab));
    }
    return what;
}

} // namespace vqtest
