#pragma once

// Unicode-aware SQL functions for the bundled SQLite: lower, upper, fold, title, unaccent,
// unicode_version, like (two and three arguments) and the collation "NOCASE" for UTF-8 and
// UTF-16 text. The stock versions only know ASCII letters.

// Registers the functions as an automatic extension: every connection opened afterwards gets
// them. Returns the SQLite result code.
int sqlite3_unicode_load();

// Empties SQLite's list of automatic extensions for the whole process; connections already
// open keep their functions.
void sqlite3_unicode_free();
