// The configuration file the memory-card wizard writes: the configurator's
// layout of "tmpl7_sample.xml" with the wizard's own places of the help
// panel and buttons, its seven boards and its fixed help text.
#include "templates/tmpl7/Tmpl7Wizard.h"

#include "templates/tmpl7/Tmpl7ConfigBlocks.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl7/Tmpl7WizardPageName.h"
#include "templates/tmpl7/Tmpl7WizardPageOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vq {

namespace {

QString tmpl7WizardColor(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

QString tmpl7WizardText(const QString &text)
{
    return text.toHtmlEscaped();
}

Tmpl7HelpLayout tmpl7WizardHelpLayout()
{
    Tmpl7HelpLayout layout;
    layout.helpLeft = 823;
    layout.helpWidth = 200;
    layout.helpButtonLeft = 980;
    layout.newButtonLeft = 824;
    layout.soundButtonLeft = 876;
    layout.configButtonLeft = 928;
    return layout;
}

} // namespace

QString Tmpl7Wizard::configXml() const
{
    QString s = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "\n"
        "<!-- konf. xml pro flash sablonu c. 7 - pexeso -->\n"
        "<template\n"
        "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "    xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/Pelmo/tmpl7.xsd\">\n"
        "\n\n");
    s += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\""
                        " color=\"%2\" mode=\"%3\">\n\n")
             .arg(tmpl7WizardText(pageOptional->leBg->text()), tmpl7WizardColor(pageOptional->bgColor),
                  pageOptional->cbInverse->isChecked() ? QStringLiteral("inverse") : QString());
    s += QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                        " size=\"%3\">%4</header>\n\n")
             .arg(tmpl7WizardColor(pageName->nameColor), tmpl7WizardText(pageName->nameFont.family()),
                  QString::number(pageName->nameFont.pointSize()), tmpl7WizardText(pageName->leName->text()));
    s += QStringLiteral("<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                        " size=\"%3\" background=\"#ffffff\">%4</todo>\n\n")
             .arg(tmpl7WizardColor(pageName->taskColor), tmpl7WizardText(pageName->taskFont.family()),
                  QString::number(pageName->taskFont.pointSize()), tmpl7WizardText(pageName->leTask->text()));
    s += tmpl7HelpBlock(tmpl7WizardHelpLayout(), QStringLiteral("Otáčejte dvojice karet (pexes), které k sobě patří."));
    s += QStringLiteral("<play_area left=\"10\" top=\"100\" width=\"700\" height=\"600\" delay=\"1\""
                        " space=\"5\" mark_alpha=\"50\">\n");
    const QComboBox *boards = pageOptional->cbBoard;
    for (int i = 0; i < boards->count(); ++i) {
        const QString entry = boards->itemText(i);
        const int x = entry.indexOf(QLatin1Char('x'));
        const QString vcount = (x < 0 ? entry : entry.left(x)).trimmed();
        const QString hcount = (x < 0 ? QString() : entry.mid(x + 1)).trimmed();
        s += QStringLiteral("<option vcount=\"%1\" hcount=\"%2\"%3 />\n")
                 .arg(vcount, hcount, i == boards->currentIndex() ? QStringLiteral(" def=\"true\"") : QString());
    }
    s += QStringLiteral("</play_area>\n\n\n");
    s += QStringLiteral("<pairs background=\"%1\" color=\"%2\" item_width=\"320\" item_height=\"320\">\n\n")
             .arg(tmpl7WizardText(pageOptional->leSecond->text()), tmpl7WizardColor(pageOptional->secondColor));
    for (const Tmpl7Pair *pair = pageImages->pairs; pair; pair = pair->next) {
        s += QStringLiteral("<pair>\n");
        s += tmpl7ItemLine(pair->first);
        s += tmpl7ItemLine(pair->second);
        s += QStringLiteral("</pair>\n\n");
    }
    s += QStringLiteral("</pairs>\n\n\n\n");
    s += QStringLiteral("</workspace>\n\n");
    s += QStringLiteral("</template>\n");
    return s;
}

} // namespace vq
