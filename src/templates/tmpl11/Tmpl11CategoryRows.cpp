/*
 * Turns the named rows into a list in row order, then checks that list as a whole. The first
 * failure shows one message and returns an empty list, which cannot be mistaken for success
 * because a good result has at least two entries.
 */
#include "templates/tmpl11/Tmpl11CategoryRows.h"

#include "app/Prompts.h"
#include "templates/common/FileSelectValue.h"
#include "templates/tmpl11/Tmpl11TitPg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace vq {

namespace {

QString categoryRowsTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl11TitPg", text);
}

} // namespace

QList<Tmpl11Category> tmpl11CategoriesOfRows(QWidget *parent, QLineEdit *const names[], QLineEdit *const sizes[],
                                             const FileSelectValue cards[])
{
    QList<Tmpl11Category> list;
    for (int k = 0; k < tmpl11MaxCategories; ++k) {
        const QString name = names[k]->text();
        // Skipped before its size is looked at, so a bad size beside an empty name raises no
        // message. Later rows move up: names in rows 0 and 3 become categories 0 and 1.
        if (name.isEmpty())
            continue;
        const QString size = sizes[k]->text().trimmed();
        if (!Tmpl11TitPg::isValidFontSize(size)) {
            prompts::critical(parent, categoryRowsTr("Neplatná velikost písma"),
                              categoryRowsTr("Velikost písma \"%1\" není platné číslo.").arg(size),
                              QMessageBox::Ok);
            return {};
        }
        list.append({name, size, cards[k].path});
    }
    if (list.size() < 2) {
        prompts::critical(parent, categoryRowsTr("Málo kategorií"),
                          categoryRowsTr("Zadejte prosím nejméně 2 kategorie."), QMessageBox::Ok);
        return {};
    }
    // Each pair is compared once. Names are compared exactly as typed, with case and blanks
    // counting.
    for (int i = 0; i < list.size(); ++i) {
        for (int j = i + 1; j < list.size(); ++j) {
            if (list.at(i).name == list.at(j).name) {
                prompts::critical(parent, categoryRowsTr("Duplicitní kategorie"),
                                  categoryRowsTr("Stejná kategorie nemůže být ve více řádcích."), QMessageBox::Ok);
                return {};
            }
        }
    }
    return list;
}

} // namespace vq
