/*
 * Builds the opening page, which only informs, and the helper that gives a page its text label and
 * layout.
 */
#include "app/NetConfigPage1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

QVBoxLayout *netConfigPageLayout(QWizardPage *page, const QStringList &paragraphs)
{
    QString html;
    // Paragraphs go in unescaped, so a text containing < or & is read as markup and must be
    // written as HTML.
    for (const QString &paragraph : paragraphs)
        html += QStringLiteral("<p style=\"margin: 5px 0\">") + paragraph + QStringLiteral("</p>");
    auto *label = new QLabel(html, page);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Constructing the layout with the page installs it there, and a widget takes only one layout:
    // call this once per page and add further rows to the returned layout, as NetConfigPage2 does.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label);
    return layout;
}

NetConfigPage1::NetConfigPage1(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(QCoreApplication::translate("QWizardPage", "1. krok"));
    setSubTitle(QCoreApplication::translate("QWizardPage", "Obecné informace pro síťové jednotky"));
    // The page keeps no pointer to the label, since nothing is read back from it.
    netConfigPageLayout(this, {QCoreApplication::translate(
                                  "QWizardPage",
                                  "Při spouštění aplikace VQ ze síťového disku doporučujeme nastavit práva na "
                                  "tituly pro stanice jen pro čtení. V opačném případě hrozí poškození titulu. "
                                  "Instalaci titulu z Katalogu pak musí provádět administrátor, který má jako "
                                  "jediný právo k zápisu. Je třeba stahovat plné verze titulů.")});
}

NetConfigPage1::~NetConfigPage1() = default;

} // namespace vq
