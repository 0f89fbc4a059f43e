#ifndef VQTEST_CONTEXTTRANSLATOR_H
#define VQTEST_CONTEXTTRANSLATOR_H

#include <QTranslator>

namespace vqtest {

// While it lives, every text the program translates comes out as its
// translation context, "/" and the Czech text, so a test reads which
// context a window's texts are looked up in (and that they are looked up
// at all: an untranslated text shows no context).
class ContextTranslator : public QTranslator
{
public:
    ContextTranslator();
    ~ContextTranslator() override;
    ContextTranslator(const ContextTranslator &) = delete;
    ContextTranslator &operator=(const ContextTranslator &) = delete;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override;
};

} // namespace vqtest

#endif
