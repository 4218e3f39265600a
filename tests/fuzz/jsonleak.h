#pragma once

// Qt 5.15's JSON parser loses the value of a key that an object repeats when that value is an
// object or an array: a leak inside Qt that any input can cause. The targets whose code parses
// JSON include this header once: it stands in for the parser, calls Qt's own and leaves what
// that allocates out of the leak check. A suppression would need the slow unwinder through
// Qt's frames on every allocation, which costs most of a run's speed.
#include <QJsonDocument>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

QJsonDocument QJsonDocument::fromJson(const QByteArray &json, QJsonParseError *error)
{
    using parser = QJsonDocument (*)(const QByteArray &, QJsonParseError *);
    static const auto qtParser = reinterpret_cast<parser>(
        dlsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError"));
    if (!qtParser)
        std::abort();
    __lsan::ScopedDisabler unchecked;
    return qtParser(json, error);
}
