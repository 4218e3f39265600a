#pragma once

#include <QString>

// The office suites found on this computer, which decide the template kinds that can be made
// and the templates that count as usable. Microsoft versions are major versions, -1 when not
// found; versions above 11 handle the ".dotx" and ".xltx" formats.
struct officeSuites
{
    int wordVer = -1;
    int excelVer = -1;
    int outlookVer = -1;
    // A suite of the OpenOffice family, and whether it is LibreOffice.
    bool ooInstalled = false;
    bool libreOffice = false;
};

// Finds LibreOffice or OpenOffice by "soffice" on the PATH and the text of its "--version".
class officeDetection
{
public:
    // What the version text tells; nothing when it names neither suite.
    static officeSuites FromVersionText(const QString &text);
    // Runs "soffice --version" and waits for it: call it off the GUI thread.
    static officeSuites Detect();
    // The program looked for on the PATH ("soffice"); set it before any check starts.
    static void SetProgram(const QString &name);
};
