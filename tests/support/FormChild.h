#ifndef VQTEST_FORMCHILD_H
#define VQTEST_FORMCHILD_H

#include <QObject>
#include <QString>

namespace vqtest {

// A widget of a dialog's form by its object name; the test ends at once
// when the form has none, as nothing after it could pass.
template <class T>
T *formChild(QObject *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("%s has no %s", qPrintable(dialog->objectName()), name);
    return widget;
}

} // namespace vqtest

#endif
