#pragma once

#include <QString>
#include <QTest>

// The rows "fixture" (a file of this folder) and "codec" (the encoding the user chooses) of the
// tests that read the CSV files of other programs.
inline void addOtherProgramRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("codec");

    QTest::newRow("Python csv, CR LF") << "python_crlf.csv"
                                       << "UTF-8";
    QTest::newRow("Python csv, no final line end") << "python_noend.csv"
                                                   << "UTF-8";
    QTest::newRow("Python csv, byte-order mark") << "python_bom.csv"
                                                 << "UTF-8";
    QTest::newRow("Python csv, byte-order mark, other encoding asked") << "python_bom.csv"
                                                                       << "Windows-1251";
    QTest::newRow("Python csv, Windows-1251") << "python_cp1251.csv"
                                              << "Windows-1251";
    QTest::newRow("LibreOffice") << "libreoffice.csv"
                                 << "UTF-8";
    QTest::newRow("LibreOffice, no final line end") << "libreoffice_noend.csv"
                                                    << "UTF-8";
    QTest::newRow("LibreOffice, every text quoted") << "libreoffice_quoted.csv"
                                                    << "UTF-8";
    QTest::newRow("LibreOffice, every text quoted, no final line end")
        << "libreoffice_quoted_noend.csv"
        << "UTF-8";
}
