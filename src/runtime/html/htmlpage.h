#pragma once

#include <QString>

// The rules of an HTML form's links and of its pictures' names, apart from any widget.
namespace htmlPage {
// A link that leaves the program for the desktop's handler; any other link text names an
// object or form. The scheme is compared case-sensitively, so "HTTPS://x" names an element.
bool IsOutsideLink(const QString &link);
// The name a picture is looked up by in the project's resource folder: the last path
// component of "src"; empty when it names no file ("", ".", "..", a trailing slash).
QString ResourceName(const QString &source);
} // namespace htmlPage
