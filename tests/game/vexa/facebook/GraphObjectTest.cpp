// Graph objects: the held value, path reads and writes, and the conversions to subclasses.
#include "vexa/facebook/GraphObject.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "support/LogCapture.h"
#include "vexa/facebook/GraphUser.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using vexa::facebook::GraphObject;
using vexa::facebook::GraphUser;

// Checks the base object that wraps one variant value: how it is created, read and written by
// path, and turned into other object types. The rule that runs through the tests is copying:
// `init`, `getProperty`, `getPropertyAsList` and `castTo` each give an object its own value, so
// changing one side never shows on the other. Ownership differs: objects from the create
// functions, `getProperty` and `castTo` belong to the autorelease pool, while list elements belong
// to their vector. Misuse is logged as a failed assertion and the call still returns.
class GraphObjectTest : public ::testing::Test {
  protected:
    eng::AutoreleasePool::Scope pool;
};

TEST_F(GraphObjectTest, StartsAsAnEmptyMapAndInitTakesACopy) {
    GraphObject object;
    EXPECT_EQ(object.getValue(), Variant(VariantMap{}));

    Variant source = VariantMap{{"id", "12"}};
    EXPECT_TRUE(object.init(source));
    // Changes the source after `init`. If the object shared the map, the next read would give
    // "changed" and not "12".
    source.asMap()["id"] = "changed";
    EXPECT_EQ(object.getString("id"), "12");
    // A second `init` replaces the value, and it need not be a map: text is accepted as well.
    EXPECT_TRUE(object.init("text"));
    EXPECT_EQ(object.getValue(), Variant("text"));
}

TEST_F(GraphObjectTest, CreateFunctionsHandTheirObjectToThePool) {
    GraphObject* object = GraphObject::create(VariantMap{{"a", 1}});
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(object));
    // The one reference is the pool's, so a caller that needs the object beyond the pool's life
    // has to retain it.
    EXPECT_EQ(object->referenceCount(), 1u);
    EXPECT_EQ(object->getInt("a"), 1);

    GraphObject* post = GraphObject::createForPost();
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(post));
    // The object for posting is not empty: it starts with this marker key, and later writes join
    // it.
    EXPECT_EQ(post->getValue(), Variant(VariantMap{{"fbsdk:create_object", 1}}));
}

// A slash steps into a nested map. The first write to "user/id" creates "user", and the following
// writes add to it.
TEST_F(GraphObjectTest, ReadsAndWritesFollowThePathRules) {
    GraphObject object;
    object.set("user/id", std::string("12"));
    // A long is stored as the text "1500", while the int 3 below stays an integer. `getLong` and
    // `getDouble` convert the text back, so callers see the difference only in the raw value.
    object.set("user/score", 1500L);
    object.set("user/installed", true);
    object.set("user/level", 3);
    object.set("user/name", "Ann");
    object.set("tags", Variant(VariantList{"a"}));
    EXPECT_EQ(object.getValue(), Variant(VariantMap{{"user", VariantMap{{"id", "12"},
                                                                        {"score", "1500"},
                                                                        {"installed", true},
                                                                        {"level", 3},
                                                                        {"name", "Ann"}}},
                                                    {"tags", VariantList{"a"}}}));
    EXPECT_EQ(object.getLong("user/score"), 1500);
    EXPECT_TRUE(object.getBool("user/installed"));
    EXPECT_EQ(object.getInt("user/level"), 3);
    EXPECT_FLOAT_EQ(object.getFloat("user/level"), 3.0f);
    EXPECT_DOUBLE_EQ(object.getDouble("user/score"), 1500.0);
    EXPECT_EQ(object.get("user/name"), Variant("Ann"));
    // Compares addresses: both overloads return a reference to the held value itself, not a copy.
    EXPECT_EQ(&object.getValue(), &const_cast<const GraphObject&>(object).getValue());

    EXPECT_TRUE(object.hasProperty("user/id"));
    EXPECT_FALSE(object.hasProperty("user/email"));
    object.clear("user/id");
    EXPECT_FALSE(object.hasProperty("user/id"));
    // After `clear`, reading the path gives "" as for a key never set; `hasProperty` is what tells
    // absent from empty.
    EXPECT_EQ(object.getString("user/id"), "");
}

// A path needs a map to write into. The held text is neither replaced nor turned into a map, so
// the write is lost and the log line is the only sign of it.
TEST_F(GraphObjectTest, AWriteOnAnObjectHoldingAScalarIsReported) {
    GraphObject object;
    object.init("text");
    testing_support::LogCapture log;
    object.set("a", 1);
    EXPECT_EQ(object.getValue(), Variant("text"));
    EXPECT_TRUE(log.contains("Assert failed: Fix me - data must be a MAP"));
}

TEST_F(GraphObjectTest, GetPropertyCopiesTheValueAtThePathWhateverItsType) {
    GraphObject* object =
        GraphObject::create(VariantMap{{"data", VariantMap{{"x", 1}}}, {"text", "t"}});
    // Null means that nothing is at the path. A value of an unexpected type still gives an object,
    // as "text" shows at the end.
    EXPECT_EQ(object->getProperty<GraphObject>("missing"), nullptr);

    GraphObject* data = object->getProperty<GraphObject>("data");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(data));
    // Writes 2 into the copy; the original still reads 1. To change the original, write through
    // its own path, "data/x".
    data->set("x", 2);
    EXPECT_EQ(object->getInt("data/x"), 1);

    GraphUser* text = object->getProperty<GraphUser>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getValue(), Variant("t"));
}

TEST_F(GraphObjectTest, GetPropertyAsListMakesOneObjectPerArrayElement) {
    // Taken before anything is created, so the last count can tell exactly which objects are still
    // alive.
    const long before = eng::Object::liveCount();
    {
        GraphObject* object = GraphObject::create(
            VariantMap{{"data", VariantList{VariantMap{{"id", "1"}}, VariantMap{{"id", "2"}}}}});
        // Taken after `create` has added its object, so an equal size later means that the list
        // elements bypassed the pool.
        const std::size_t pooled = eng::AutoreleasePool::current().size();
        eng::RefVector<GraphUser> users = object->getPropertyAsList<GraphUser>("data");
        ASSERT_EQ(users.size(), 2u);
        EXPECT_EQ(users.at(0)->getId(), "1");
        EXPECT_EQ(users.at(1)->getId(), "2");
        // The vector holds the only reference: nothing went to the pool.
        EXPECT_EQ(users.at(0)->referenceCount(), 1u);
        EXPECT_EQ(eng::AutoreleasePool::current().size(), pooled);

        users.at(0)->set("id", "changed");
        // The element is a copy, so the source array keeps "1", and the second element is not
        // affected either.
        EXPECT_EQ(object->getValue().asMap().at("data").asList()[0],
                  Variant(VariantMap{{"id", "1"}}));
        EXPECT_EQ(users.at(1)->getId(), "2");
        // Dropping the vector's references destroys both users at once, without waiting for the
        // pool. The count falls back to `before` plus the one source object.
        users.clear();
        EXPECT_EQ(eng::Object::liveCount(), before + 1);  // the pooled object only
    }
}

// There is no wrapping of single values: a map gives an empty list, not a list of one. Null, text,
// an empty array and a missing key give the same result, so callers can loop without checking
// first.
TEST_F(GraphObjectTest, GetPropertyAsListOfAnythingButAnArrayIsEmpty) {
    GraphObject* object = GraphObject::create(VariantMap{{"map", VariantMap{{"id", "1"}}},
                                                         {"text", "t"},
                                                         {"null", Variant()},
                                                         {"empty", VariantList{}}});
    for (const char* path : {"map", "text", "null", "empty", "missing"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(object->getPropertyAsList<GraphUser>(path).empty());
    }
    GraphObject* empty = GraphObject::create(VariantMap{});
    EXPECT_TRUE(empty->getPropertyAsList<GraphUser>("data").empty());
}

// Despite its name this is no pointer cast: it builds a new object of the target type from a copy
// of the value. Renaming the user to "Bob" therefore leaves "Ann" in the source.
TEST_F(GraphObjectTest, CastToCopiesTheWholeValueAndLeavesTheSource) {
    GraphObject* source = GraphObject::create(VariantMap{{"id", "12"}, {"name", "Ann"}});
    GraphUser* user = GraphObject::castTo<GraphObject, GraphUser>(source);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(user));
    EXPECT_EQ(user->getName(), "Ann");
    user->set("name", "Bob");
    EXPECT_EQ(source->getValue(), Variant(VariantMap{{"id", "12"}, {"name", "Ann"}}));
}

TEST_F(GraphObjectTest, CastToOfNullIsReportedAndGivesNull) {
    testing_support::LogCapture log;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((GraphObject::castTo<GraphObject, GraphUser>(nullptr)), nullptr);
    EXPECT_TRUE(log.contains("Assert failed: GraphObject::castTo - null object"));
}

}  // namespace
