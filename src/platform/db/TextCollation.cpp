#include "platform/db/TextCollation.h"

#include <cstring>

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <QString>

#include "platform/db/DbError.h"

namespace vesk::db {

namespace {

bool isPlainAscii(const unsigned char* text, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        const unsigned char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// Two texts of ASCII letters and digits alone (most codes: types, statuses, units) compare in the
// root order at secondary strength as their bytes do with the letters folded to one case: digits
// before letters, a text before the longer texts it begins. Anything else (a space, a hyphen, an
// accent) is ICU's to weigh.
int comparePlainAscii(const unsigned char* left, int leftBytes, const unsigned char* right, int rightBytes)
{
    const int common = leftBytes < rightBytes ? leftBytes : rightBytes;
    for (int i = 0; i < common; ++i) {
        unsigned char l = left[i];
        unsigned char r = right[i];
        if (l >= 'A' && l <= 'Z')
            l += 'a' - 'A';
        if (r >= 'A' && r <= 'Z')
            r += 'a' - 'A';
        if (l != r)
            return l < r ? -1 : 1;
    }
    return leftBytes == rightBytes ? 0 : (leftBytes < rightBytes ? -1 : 1);
}

int compare(void* collator, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const auto* leftText = static_cast<const unsigned char*>(left);
    const auto* rightText = static_cast<const unsigned char*>(right);
    if (isPlainAscii(leftText, leftBytes) && isPlainAscii(rightText, rightBytes))
        return comparePlainAscii(leftText, leftBytes, rightText, rightBytes);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(static_cast<const UCollator*>(collator), static_cast<const char*>(left), leftBytes,
                         static_cast<const char*>(right), rightBytes, &status);
    if (U_FAILURE(status)) {
        // Not valid UTF-8: SQLite only stores what it was given, so fall back to the bytes.
        const int common = leftBytes < rightBytes ? leftBytes : rightBytes;
        const int bytes = memcmp(left, right, size_t(common));
        return bytes != 0 ? bytes : leftBytes - rightBytes;
    }
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

// SQLite's built-in NOCASE: the bytes compared with ASCII letters folded to lower case, then the lengths.
int compareAsSqlitesNoCase(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const int order = sqlite3_strnicmp(static_cast<const char*>(left), static_cast<const char*>(right),
                                       leftBytes < rightBytes ? leftBytes : rightBytes);
    return order != 0 ? order : leftBytes - rightBytes;
}

void release(void* collator)
{
    ucol_close(static_cast<UCollator*>(collator));
}

} // namespace

QString collateText()
{
    return QStringLiteral(" COLLATE ") + QLatin1String(TextCollationName);
}

void registerTextCollation(sqlite3* connection)
{
    for (const char* name : {TextCollationName, "NOCASE"}) {
        // A collator of its own for each name: the connection releases each when it closes.
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open("", &status);
        if (U_SUCCESS(status))
            ucol_setStrength(collator, UCOL_SECONDARY);
        if (U_FAILURE(status)) {
            ucol_close(collator);
            throw DbError(dberr::InvalidArgument, QStringLiteral("The text collation could not be opened: %1")
                                                      .arg(QString::fromLatin1(u_errorName(status))));
        }
        const int rc = sqlite3_create_collation_v2(connection, name, SQLITE_UTF8, collator, compare, release);
        if (rc != SQLITE_OK) {
            // Unlike its other calls, SQLite leaves the data to the caller when this one fails.
            ucol_close(collator);
            throw DbError(dberr::InvalidArgument,
                          QStringLiteral("The text collation could not be registered: %1")
                              .arg(QString::fromUtf8(sqlite3_errmsg(connection))));
        }
    }
}

void registerSqlitesNoCase(sqlite3* connection)
{
    const int rc = sqlite3_create_collation_v2(connection, "NOCASE", SQLITE_UTF8, nullptr,
                                               compareAsSqlitesNoCase, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(dberr::InvalidArgument, QStringLiteral("The text collation could not be registered: %1")
                                                  .arg(QString::fromUtf8(sqlite3_errmsg(connection))));
}

} // namespace vesk::db
