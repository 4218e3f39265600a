#pragma once

// Unicode-aware SQL functions for the bundled SQLite: lower, upper, fold, title, unaccent,
// unicode_version, like (two and three arguments) and the collation "NOCASE" for UTF-8 and
// UTF-16 text. The stock versions only know ASCII letters.

#include <QVarLengthArray>

// Registers the functions as an automatic extension: every connection opened afterwards gets
// them. Returns the SQLite result code.
int sqlite3_unicode_load();

// Empties SQLite's list of automatic extensions for the whole process; connections already
// open keep their functions.
void sqlite3_unicode_free();

// UTF-16 code units of text a collation of this program compares, held on the stack when short.
using utf16Buffer = QVarLengthArray<ushort, 256>;

// Translates UTF-8 to UTF-16 exactly as SQLite does before it calls a UTF-16 function or
// collation, malformed bytes included, so that a UTF-8 version gives the same answers.
void sqliteUtf8ToUtf16(const void *text, int bytes, utf16Buffer *out);
