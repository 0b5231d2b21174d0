// Result rows and results: typed readers over text values, lookups by exact name and index.
#include "model/DatabaseRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "model/DatabaseResult.h"

namespace {

class DatabaseRowTest : public ::testing::Test {
  protected:
    // Opened before each test body and closed after it, so the rows and results that the `create`
    // calls return, which no test here releases, stay usable for the whole test.
    eng::AutoreleasePool::Scope pool;
};

TEST_F(DatabaseRowTest, ReadsTextAsTheCLibraryDoes) {
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        double asDouble;
    };
    // Number readers take the longest numeric start of the text and give 0 when there is none, so
    // "12abc" reads 12 and "abc" reads 0. The bool follows the int reading, not the double: "0.5"
    // is false although its double is not zero. Values beyond the int range stop at its ends, so
    // 99999999999 becomes 2147483647, while the double keeps the full number.
    const Case cases[] = {
        {"42", 42, true, 42.0},
        {"12abc", 12, true, 12.0},
        {"-7", -7, true, -7.0},
        {"2.75", 2, true, 2.75},
        {"0.5", 0, false, 0.5},
        {"abc", 0, false, 0.0},
        {"", 0, false, 0.0},
        {"  9", 9, true, 9.0},
        {"99999999999", 2147483647, true, 99999999999.0},
        {"-99999999999", -2147483647 - 1, true, -99999999999.0},
    };
    for (const Case& c : cases) {
        DatabaseRow* row = DatabaseRow::create({c.text}, {"value"});
        EXPECT_EQ(row->intForColumn("value"), c.asInt) << c.text;
        EXPECT_EQ(row->intForColumnAtIndex(0), c.asInt) << c.text;
        EXPECT_EQ(row->boolForColumn("value"), c.asBool) << c.text;
        EXPECT_DOUBLE_EQ(row->doubleForColumn("value"), c.asDouble) << c.text;
        // The text comes back unchanged whatever the number readers made of it, including the
        // leading blanks of "  9".
        EXPECT_STREQ(row->stringForColumn("value"), c.text);
        EXPECT_STREQ(row->dataForColumnAtIndex(0), c.text);
    }
}

TEST_F(DatabaseRowTest, FindsColumnsByExactNameAndGivesNothingForUnknownOnes) {
    // The name "level" appears twice on purpose: a lookup by name gives the first match, index 0,
    // so the third value can be reached by index only.
    DatabaseRow* row = DatabaseRow::create({"1", "2", "3"}, {"level", "cost", "level"});
    EXPECT_EQ(row->indexForName("level"), 0);
    EXPECT_EQ(row->indexForName("cost"), 1);
    EXPECT_EQ(row->indexForName("Level"), -1);
    EXPECT_EQ(row->indexForName(nullptr), -1);
    EXPECT_EQ(row->intForColumn("missing"), 0);
    EXPECT_FALSE(row->boolForColumn("missing"));
    EXPECT_EQ(row->doubleForColumn("missing"), 0.0);
    // A missing text is null, not "", which lets a caller tell an unknown column from an empty
    // one.
    EXPECT_EQ(row->stringForColumn("missing"), nullptr);
    EXPECT_EQ(row->dataForColumn("missing"), nullptr);
    // With three columns the valid indexes are 0 to 2, so 3 and -1 probe just past both ends.
    EXPECT_EQ(row->stringForColumnAtIndex(3), nullptr);
    EXPECT_EQ(row->stringForColumnAtIndex(-1), nullptr);
}

TEST_F(DatabaseRowTest, RowsAndResultsKeepCopiesOfTheirTexts) {
    std::string value = "7";
    std::string name = "level";
    // The second value is null although its column exists. It reads back as "" below, unlike the
    // null given for an unknown column.
    DatabaseRow* row = DatabaseRow::create({value.c_str(), nullptr}, {name.c_str(), "cost"});
    std::string message = "no such table";
    DatabaseResult* result =
        DatabaseResult::create(1, message.c_str(), {name.c_str()}, {"INTEGER"}, {row});
    // Overwriting the source strings after creation would show through if the row or result had
    // kept only their pointers.
    value = "8";
    name = "other";
    message = "changed";
    EXPECT_EQ(row->intForColumn("level"), 7);
    EXPECT_STREQ(row->stringForColumn("cost"), "");
    EXPECT_STREQ(result->getErrorMessage(), "no such table");
    EXPECT_STREQ(result->getColumnNames().at(0), "level");
    EXPECT_EQ(result->count(), 1);
    EXPECT_EQ(result->rowAtIndex(0), row);
    EXPECT_EQ(result->rowAtIndex(1), nullptr);
    // An error message is not treated like a row value: null stays null here and does not become
    // "".
    EXPECT_EQ(DatabaseResult::create(0, nullptr)->getErrorMessage(), nullptr);
}

}  // namespace
