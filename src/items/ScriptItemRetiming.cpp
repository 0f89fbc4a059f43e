/*
 * Changes the pace of a script by giving its setTimeout delays a common divisor. chngSpeed reads
 * the stored text, has scanTimeoutDelays find the present divisor and the places to rewrite, asks
 * for a new one and lets retimedScript apply it. The positions fit only the exact text that was
 * scanned, so src must not change between scanning and rewriting.
 */
#include "items/ScriptItem.h"

#include "editors/CodeEdit.h"
#include "games/shield/ShieldCfg.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "util/Markup.h"

#include <QMessageBox>
#include <QRegularExpression>

#include <limits>

namespace vq {

namespace {

// A delay as written: a plain number once blanks are trimmed.
bool readsAsNumber(const QString &text, double *value = nullptr)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (value)
        *value = number;
    return ok;
}

// The count of blanks directly before pos.
int blanksBefore(const QString &text, int pos)
{
    int n = 0;
    while (pos - n - 1 >= 0 && text.at(pos - n - 1).isSpace())
        ++n;
    return n;
}

} // namespace

double ScriptItem::scanTimeoutDelays(const QString &script, QMap<int, int> *edits)
{
    QString copy = script;
    // Positions found in the stripped copy are used on script below, so this relies on
    // stripComments keeping every character's position.
    stripComments(copy);
    double factor = 0;
    static const QRegularExpression call(QStringLiteral("\\bsetTimeout\\s*[(]"));
    QRegularExpressionMatchIterator matches = call.globalMatch(copy);
    while (matches.hasNext()) {
        const int p = matches.next().capturedEnd();
        const int d = indexOfDelimiter(copy, p);
        if (d < 0 || d >= copy.size() || copy.at(d) != QLatin1Char(','))
            continue;
        const int e = d + 1;
        const int f = indexOfDelimiter(copy, e);
        if (f < 0)
            continue;
        const QString delay = script.mid(e, f - e);
        const int g = delay.indexOf(QLatin1Char('/'));
        if (g < 0) {
            // Plain delays count only while no divisor was found.
            if ((factor == 0 || factor == 1) && (edits || factor == 0) && readsAsNumber(delay)) {
                factor = 1;
                if (edits)
                    edits->insert(f, 0);
            }
            continue;
        }
        // A divisor of 1 is passed over too, because a factor of 1 stands for delays without a
        // divisor.
        double divisor = 0;
        if (!readsAsNumber(delay.left(g)) || !readsAsNumber(delay.mid(g + 1), &divisor) || divisor <= 0
            || divisor == 1)
            continue;
        if (factor == 0 || factor == 1) {
            // The first real divisor drops the plain delays noted so far; from then on only
            // divided delays are noted.
            if (edits)
                edits->clear();
            factor = divisor;
        } else if (factor != divisor) {
            // Delays with different divisors cannot be retimed together.
            return 0;
        }
        // For "setTimeout(f, 500 / 2)" the delay is " 500 / 2" with g = 5, so the "/" is noted
        // with length 8 - 5 = 3.
        if (edits)
            edits->insert(e + g, (f - e) - g);
    }
    return factor;
}

QString ScriptItem::retimedScript(const QString &script, const QMap<int, int> &edits, double factor)
{
    QString text = script;
    const QString spaced = QLatin1Char(' ') + QString::number(factor, 'g', 6);
    const QString divisor = QStringLiteral(" /") + spaced;
    // From the end backwards, so that every rewrite leaves the earlier
    // positions where they were.
    for (auto entry = edits.constEnd(); entry != edits.constBegin();) {
        --entry;
        const int q = entry.key();
        const int length = entry.value();
        // With factor 4, "500 / 2" becomes "500 / 4" and a plain "500" becomes "500 / 4" too;
        // factor 1 cuts "500 / 2" back to "500".
        if (factor != 1) {
            if (length > 0) {
                text.replace(q + 1, length - 1, spaced);
            } else {
                const int n = blanksBefore(text, q);
                text.replace(q - n, n, divisor);
            }
        } else {
            const int n = blanksBefore(text, q);
            text.remove(q - n, n + length);
        }
    }
    return text;
}

void ScriptItem::chngSpeed()
{
    src = VarnelFile::getItem(id).src;
    QMap<int, int> edits;
    const double factor = scanTimeoutDelays(src, &edits);
    // edits can hold entries even when the scan gives 0 because of differing divisors, so the
    // factor is tested before they are used.
    if (factor <= 0) {
        prompts::warning(nullptr, tr("Nelze provést"), tr("V tomto skriptu nelze změnu provést."),
                         QMessageBox::Ok);
        return;
    }
    bool ok = false;
    const double wanted = prompts::getDouble(nullptr, tr("Zrychlení skriptu"),
                                             tr("Tolikanásobně je skript zrychlen:"), factor, 0.001,
                                             std::numeric_limits<double>::max(), 3, &ok);
    if (!ok || wanted == factor)
        return;
    // The open windows hold the old text; they go before it is rewritten.
    delete codeEdit;
    codeEdit = nullptr;
    delete shieldCfg;
    shieldCfg = nullptr;
    src = retimedScript(src, edits, wanted);
    if (openTitle)
        openTitle->setItemSrc(id, home ? 1 : 0, src);
}

} // namespace vq
