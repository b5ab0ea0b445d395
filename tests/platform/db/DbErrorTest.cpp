/*
 * Checks that a DbError built from an error code yields the matching number and text, keeps the
 * statement it was given, and can be caught as vesk::RuntimeError, so a handler needs no database
 * type.
 */
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk::db;

TEST(DbError, CarriesNumberTextAndStatement)
{
    const DbError error = DbError::of(dberr::DuplicateKey, QStringLiteral("INSERT INTO x VALUES (1)"));
    EXPECT_EQ(error.number(), 3022);
    EXPECT_TRUE(
        error.description().startsWith(u"The changes you requested to the table were not successful"));
    EXPECT_EQ(error.statement(), QStringLiteral("INSERT INTO x VALUES (1)"));
    try {
        throw DbError::of(dberr::NoCurrentRecord);
    } catch (const vesk::RuntimeError& caught) {
        EXPECT_EQ(caught.number(), 3021);
        EXPECT_EQ(caught.description(), QStringLiteral("No current record."));
    }
}

} // namespace
