/*
 * Walks the application's top-level widgets, passes over the hidden ones and joins a short
 * description of the others, or gives "none".
 */
#include "ShownWindows.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace vqtest {

QString shownWindows(const QWidget *marked)
{
    QStringList shown;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        static const char *const modality[] = {"", " window-modal", " application-modal"};
        // The modality serves as index: 0 adds nothing, 1 is window-modal, 2 application-modal;
        // the bound keeps it inside the array.
        QString text = QStringLiteral("%1 \"%2\"%3")
                           .arg(QLatin1String(window->metaObject()->className()), window->windowTitle(),
                                QLatin1String(modality[qBound(0, int(window->windowModality()), 2)]));
        if (window == marked)
            text += QStringLiteral(" (this)");
        shown << text;
    }
    return shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", "));
}

} // namespace vqtest
