/*
 * Fills in a template-2 configurator from code: sets the two texts, adds one place with a right
 * and a wrong option, links the sentence to it, then saves or rejects.
 */
#include "Tmpl2Author.h"

#include "templates/tmpl2/Tmpl2Dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace vqtest {

int answerTmpl2Configurator(QWidget *widget, const QString &header, const QString &task, bool accept)
{
    auto *dialog = qobject_cast<vq::Tmpl2Dialog *>(widget);
    if (!dialog)
        return -1;
    dialog->findChild<QLineEdit *>(QStringLiteral("hdrText"))->setText(header);
    dialog->findChild<QLineEdit *>(QStringLiteral("todoText"))->setText(task);
    auto place = std::make_unique<vq::Tmpl2Place>();
    for (const char *text : {"pes", "kos"}) {
        auto option = std::make_unique<vq::Tmpl2Option>();
        option->text = QString::fromLatin1(text);
        option->correct = option->text == QLatin1String("pes");
        place->push_back(std::move(option));
    }
    // The link's href is the index of the new place, so it is taken before push_back: with no
    // places yet it is 0, and the place lands at index 0.
    const int number = int(dialog->places.size());
    dialog->places.push_back(std::move(place));
    dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"))
        ->setHtml(QStringLiteral("<p>Ten <a href=\"%1\">pes</a> štěká.</p>").arg(number));
    if (accept)
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    else
        dialog->reject();
    return dialog->result();
}

} // namespace vqtest
