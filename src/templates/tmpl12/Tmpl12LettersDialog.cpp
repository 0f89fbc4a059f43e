/*
 * Turns a word with plus signs into a column of check boxes and back again. The constructor parses
 * the word into boxes in reading order, a tick standing for a plus sign, and letters() joins them
 * again. The caller reads the result after the dialog has been accepted.
 */
#include "templates/tmpl12/Tmpl12LettersDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vq {

Tmpl12LettersDialog::Tmpl12LettersDialog(const QString &word, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl12cfg.html#quest"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Tmpl12LettersDialog"));
    resize(200, 400);
    setWindowTitle(QCoreApplication::translate("Tmpl12LettersDialog", "Předvyplněná písmena"));
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollArea->setWidget(contents);
    horizontalLayout->addWidget(scrollArea);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *letterLayout = new QVBoxLayout(contents);
    bool marked = false;
    QChar previous;
    // A plus sign makes no box but ticks the next one. "+CHATA" gives a ticked C; the H then turns
    // that box into a locked CH, and A, T and A follow unticked.
    for (const QChar c : word) {
        if (c == QLatin1Char('+')) {
            marked = true;
            // Forgetting the previous letter keeps "C+H" as two boxes, since the H has a mark of
            // its own.
            previous = QChar();
            continue;
        }
        if (c == QLatin1Char('H') && previous == QLatin1Char('C') && !boxes.isEmpty()) {
            boxes.last()->setText(QStringLiteral("CH"));
            // Locks the box in the state it has, so a CH keeps the tick it came with.
            boxes.last()->setEnabled(false);
            previous = QChar();
            continue;
        }
        auto *box = new QCheckBox(QString(c));
        box->setChecked(marked);
        boxes.append(box);
        letterLayout->addWidget(box);
        marked = false;
        previous = c;
    }
    letterLayout->addStretch(1);
}

// Locked boxes count like the others, so a ticked CH comes back as "+CH". The boxes live as long
// as the dialog object, so this also works once it has closed.
QString Tmpl12LettersDialog::letters() const
{
    QString word;
    for (const QCheckBox *box : boxes) {
        if (box->isChecked())
            word += QLatin1Char('+');
        word += box->text();
    }
    return word;
}

bool Tmpl12LettersDialog::event(QEvent *event)
{
    // The help context sees each event first; the dialog then handles it as usual.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_Tmpl12LettersDialog.cpp"
