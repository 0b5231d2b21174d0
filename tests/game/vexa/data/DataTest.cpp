// The data tree over its property-list file, and the path builder.
#include "vexa/data/Data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/PropertyList.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "vexa/data/PathBuilder.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using vexa::data::Data;
using vexa::data::PathBuilder;

// Data is released, not deleted: owners hold their one reference.
struct Released {
    // Checks Data, a tree of values reached by slash-separated paths and saved as a property list,
    // and PathBuilder, which joins the pieces of such paths. Values go in through the typed
    // setters and come back through get() or a typed getter, while saved files are read with
    // PropertyList directly, so that the file is judged apart from the tree. Data is reference
    // counted, so DataPtr gives up its reference with release() instead of deleting.
    void operator()(Data* data) const { data->release(); }
};
using DataPtr = std::unique_ptr<Data, Released>;

class DataTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name) const { return folder_.file(name); }

    testing_support::TempDir folder_;
};

TEST_F(DataTest, MissingFileStartsEmptyWithoutComplaintAndSavingCreatesIt) {
    testing_support::LogCapture log;
    // A path without a file is a normal start: the tree is empty and nothing is logged. The file
    // appears with the first save().
    DataPtr data(new Data(VariantMap(), file("facebook.plist")));
    EXPECT_EQ(data->get("anything"), Variant());
    EXPECT_TRUE(log.lines().empty());

    data->set("__user_id__", "42");
    data->save();
    EXPECT_EQ(eng::PropertyList::read(file("facebook.plist")), (VariantMap{{"__user_id__", "42"}}));
}

TEST_F(DataTest, EachConstructorStartsFromItsSource) {
    const VariantMap stored = {{"__profiles__", VariantMap{{"7", VariantMap{{"name", "Ann"}}}}}};
    ASSERT_TRUE(eng::PropertyList::write(stored, file("stored.plist")));
    const VariantMap given = {{"given", 1}};

    // The temporary DataPtr lives to the end of the statement, so the tree is still there while
    // its value is compared.
    EXPECT_EQ(DataPtr(new Data())->get("given"), Variant());
    EXPECT_EQ(DataPtr(new Data(given))->get("given"), Variant(1));
    EXPECT_EQ(DataPtr(new Data(file("stored.plist")))->getString("__profiles__/7/name"), "Ann");
    // The map does not count: the file when present, otherwise nothing.
    DataPtr bound(new Data(given, file("stored.plist")));
    EXPECT_EQ(bound->getString("__profiles__/7/name"), "Ann");
    EXPECT_EQ(bound->get("given"), Variant());
    EXPECT_EQ(DataPtr(new Data(given, file("missing.plist")))->get("given"), Variant());
    EXPECT_EQ(bound->getPath(), file("stored.plist"));
}

TEST_F(DataTest, TypedWritesReadBackAndNumbersBeyondIntegersAreText) {
    DataPtr data(new Data());
    data->set("a/int", 5);
    // This is more than a 32-bit integer can hold (2147483647), and it is kept as text; getLong
    // turns it back into a number.
    data->set("a/long", 4200000000L);
    data->set("a/float", 2.5f);
    data->set("a/double", 0.25);
    data->set("a/bool", true);
    data->set("a/text", std::string("Zoë"));
    data->set("a/literal", "installed");
    data->set("a/value", Variant(VariantList{1, "two"}));

    EXPECT_EQ(data->getInt("a/int"), 5);
    EXPECT_EQ(data->get("a/long"), Variant("4200000000"));
    EXPECT_EQ(data->getLong("a/long"), 4200000000L);
    // A float is written with seven decimals, so get() gives this exact text, while getFloat gives
    // the number.
    EXPECT_EQ(data->get("a/float"), Variant("2.5000000"));
    EXPECT_FLOAT_EQ(data->getFloat("a/float"), 2.5f);
    EXPECT_DOUBLE_EQ(data->getDouble("a/double"), 0.25);
    EXPECT_EQ(data->get("a/bool"), Variant(true));
    EXPECT_EQ(data->getString("a/text"), "Zoë");
    EXPECT_EQ(data->get("a/literal"), Variant("installed"));  // a literal is no bool
    EXPECT_EQ(data->get("a/value"), Variant(VariantList{1, "two"}));
    // A missing value reads as 0 or as empty text, also when the parent is missing, so a caller
    // cannot tell it from a stored 0 through these getters.
    EXPECT_EQ(data->getLong("a/missing"), 0);
    EXPECT_EQ(data->getString("missing/deeper"), "");
}

TEST_F(DataTest, GetGivesTheTreeItselfAndClearRemovesOneKey) {
    DataPtr data(new Data());
    data->set("__profiles__/7/name", "Ann");
    data->set("__profiles__/8/name", "Bo");
    // get() refers to the stored value, so a key added through it becomes part of the tree without
    // a set().
    data->get("__profiles__/7").asMap()["score"] = "15";
    EXPECT_EQ(data->getLong("__profiles__/7/score"), 15);

    data->clear("__profiles__/7");
    // Clearing an absent key, or one below an absent parent, leaves the other profiles alone.
    data->clear("__profiles__/9");
    data->clear("nothing/here");
    EXPECT_EQ(data->get("__profiles__"), Variant(VariantMap{{"8", VariantMap{{"name", "Bo"}}}}));
}

TEST_F(DataTest, SaveWritesTheTreeToItsOwnFileOrAnother) {
    DataPtr data(new Data(file("facebook.plist")));
    data->set("__profiles__/7/installed", true);
    // The type decides and not the size: a long is stored as text even when it would fit an int,
    // hence "500" below.
    data->set("__dirty_score__", 500L);
    // Saving to another file does not rebind the tree; the plain save() further down still writes
    // to facebook.plist.
    data->save(file("copy.plist"));

    const VariantMap expected = {
        {"__dirty_score__", "500"},
        {"__profiles__", VariantMap{{"7", VariantMap{{"installed", true}}}}},
    };
    EXPECT_EQ(eng::PropertyList::read(file("copy.plist")), expected);
    data->save();
    EXPECT_EQ(eng::PropertyList::read(file("facebook.plist")), expected);
}

TEST_F(DataTest, PrintShowsThePathAndTheTree) {
    DataPtr data(new Data(file("facebook.plist")));
    data->set("__user_id__", "42");
    testing::internal::CaptureStdout();
    data->print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Data at " + file("facebook.plist") + ":\n{\"__user_id__\":\"42\"}\n");
}

TEST(PathBuilderTest, AppendsWithTheSeparatorOfTheMoment) {
    // The builders are not released by hand; they come from create() and rely on an open pool.
    eng::AutoreleasePool::Scope pool;
    PathBuilder* builder = PathBuilder::create("a");
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->append("b")->build(), "a/b");
    // The new separator applies from the next append on, so the slash already in "a/b" stays.
    // build() does not reset the builder either, which goes on from "a/b".
    EXPECT_EQ(builder->setSeprator(".")->append("c")->build(), "a/b.c");
    // An empty start still gets a separator before the first piece, which gives a leading slash.
    EXPECT_EQ(PathBuilder::create("")->append("x")->build(), "/x");
}

}  // namespace
