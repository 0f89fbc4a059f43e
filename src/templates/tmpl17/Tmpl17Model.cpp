/*
 * Holds the choices of one gap together with their shared style, presents them as a four-column
 * table and writes them as XML. The list is changed directly from outside, so whoever adds or
 * removes a choice must call announceLayoutChange afterwards. rightRow is an index into that list
 * and has to be adjusted along with it.
 */
#include "templates/tmpl17/Tmpl17Model.h"

#include "templates/common/HtmlToConfigMarkup.h"
#include "templates/tmpl17/Tmpl17Choice.h"

namespace vq {

namespace {

QString tmpl17ModelEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

Tmpl17Model::Tmpl17Model(QObject *parent)
    : QAbstractTableModel(parent), bgColor(QStringLiteral("#ffff40")), font(QStringLiteral("Arial"), 40)
{
}

Tmpl17Model::~Tmpl17Model()
{
    // The list holds bare pointers, so the model owns its choices and a removed one must be
    // deleted by its remover.
    qDeleteAll(choiceList);
}

int Tmpl17Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : choiceList.size();
}

int Tmpl17Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant Tmpl17Model::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= choiceList.size())
        return QVariant();
    // With three choices the cells read × 1, × 2 and × 3; a single one shows a plain 1, as it
    // cannot be deleted. Columns 2 and 3 return nothing because the gap editor covers them with
    // widgets.
    if (index.column() == 0) {
        if (choiceList.size() == 1)
            return QStringLiteral("1");
        return QString(QStringLiteral("\u00D7 ") + QString::number(index.row() + 1));
    }
    if (index.column() == 1)
        return index.row() == rightRow;
    return QVariant();
}

QVariant Tmpl17Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 1: return tr("OK");
    case 2: return tr("Hodnota");
    case 3: return tr("Obrázek");
    default: return QVariant();
    }
}

void Tmpl17Model::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void Tmpl17Model::announceRightChange()
{
    // An empty list would give a last row of -1 and so an invalid index.
    if (!choiceList.isEmpty())
        emit dataChanged(index(0, 1), index(choiceList.size() - 1, 1));
}

QString Tmpl17Model::choicesXml() const
{
    // A rightRow outside the list yields an empty value rather than an invalid access.
    const QString right = rightRow >= 0 && rightRow < choiceList.size() ? choiceList.at(rightRow)->value : QString();
    const QColor background = bgColor.isValid() ? bgColor : QColor(0, 0, 0);
    // All values go into one arg call, which fills the places in a single pass, so a %2 inside a
    // choice's text stays as typed. An untouched style gives background #ffff40, size 40 and an
    // empty animation.
    QString xml = QStringLiteral("<choices for=\"%1\" animation=\"%2\" image=\"\" color=\"#000000\" "
                                 "background=\"%3\" font=\"%4\" size=\"%5\">\n")
                      .arg(htmlToConfigMarkup(right, false),
                           animation >= 1 ? QString::number(animation) : QString(), background.name(),
                           tmpl17ModelEscaped(font.family()), QString::number(font.pointSize()));
    for (const Tmpl17Choice *choice : choiceList) {
        // The picture path alone decides the type; an image choice still carries its text value.
        if (choice->picturePath().isEmpty())
            xml += QStringLiteral("<choice type=\"text\" value=\"%1\"/>\n").arg(htmlToConfigMarkup(choice->value, false));
        else
            xml += QStringLiteral("<choice type=\"image\" src=\"%1\" value=\"%2\"/>\n")
                       .arg(tmpl17ModelEscaped(choice->picturePath()), htmlToConfigMarkup(choice->value, false));
    }
    xml += QStringLiteral("</choices>");
    return xml;
}

} // namespace vq

#include "moc_Tmpl17Model.cpp"
