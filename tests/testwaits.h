// Included before every test program's own code (through the shared precompiled header or
// on the command line).
#pragma once

#include <QtTest/qtestcase.h>

// What a test waits for can take many times its quiet time on a busy two-core machine under
// the sanitizers; Qt's five seconds then refuse good work at random. The limit only catches
// what never comes, so it is generous; an explicit limit in a test still holds.
#define TIRN_TRY_MS 30000

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), TIRN_TRY_MS)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), TIRN_TRY_MS)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, TIRN_TRY_MS)
