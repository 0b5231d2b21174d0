// The Graph object subclasses: users, scores, app requests, share parameters and actions.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "support/LogCapture.h"
#include "vexa/facebook/GraphRequest.h"
#include "vexa/facebook/GraphScore.h"
#include "vexa/facebook/GraphUser.h"
#include "vexa/facebook/OpenGraphAction.h"
#include "vexa/facebook/OpenGraphActionShareDialogParams.h"
#include "vexa/facebook/ShareDialogParams.h"

namespace {

using eng::Variant;
using eng::VariantList;
using eng::VariantMap;
using namespace vexa::facebook;

// Checks how the typed Graph objects read and write the value they hold. Each test fills an object
// through `create`, `init` or a setter, then reads it back through the typed getters or as a raw
// value, so both the conversion and the stored form are pinned down. Getters for nested objects
// return null when their key is absent, and text getters return "". The pool in the fixture has to
// be open before objects are created, since the `create` functions hand theirs to it.
class GraphObjectKindsTest : public ::testing::Test {
  protected:
    eng::AutoreleasePool::Scope pool;
};

// Compared with literal texts, so changing a constant fails here. The same texts are keys in Graph
// answers and in saved profiles, where a changed name would no longer match.
TEST_F(GraphObjectKindsTest, UserKeysAreTheGraphNames) {
    EXPECT_STREQ(GraphUser::ID, "id");
    EXPECT_STREQ(GraphUser::NAME, "name");
    EXPECT_STREQ(GraphUser::FIRST_NAME, "first_name");
    EXPECT_STREQ(GraphUser::LAST_NAME, "last_name");
    EXPECT_STREQ(GraphUser::SCORE, "score");
    EXPECT_STREQ(GraphUser::INSTALLED, "installed");
}

TEST_F(GraphObjectKindsTest, UserGivesItsIdAndName) {
    GraphUser* user = GraphUser::create(VariantMap{{"id", "12"}, {"name", "Ann"}});
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(user));
    EXPECT_EQ(user->getId(), "12");
    EXPECT_EQ(user->getName(), "Ann");
    // A missing name is not an error: it reads as "", the same as an empty one.
    EXPECT_EQ(GraphUser::create(VariantMap{{"id", "12"}})->getName(), "");
}

// Only the presence of "user" decides between an object and null, not its type. The text "7" still
// gives a user, one that holds a scalar and has no keys to read.
TEST_F(GraphObjectKindsTest, ScoreGivesItsUserOrNull) {
    GraphScore withUser;
    withUser.init(VariantMap{{"user", VariantMap{{"id", "7"}, {"name", "Ann"}}}});
    GraphUser* user = withUser.getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getName(), "Ann");

    GraphScore withoutUser;
    withoutUser.init(VariantMap{{"score", 3}});
    EXPECT_EQ(withoutUser.getUser(), nullptr);

    GraphScore textUser;
    textUser.init(VariantMap{{"user", "7"}});
    GraphUser* fromText = textUser.getUser();
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->getValue(), Variant("7"));
    testing_support::LogCapture log;
    // Reading a key from a held text reports an assertion and falls back to "", so the caller gets
    // a usable value and the log shows the mistake.
    EXPECT_EQ(fromText->getId(), "");
    EXPECT_TRUE(log.contains("Assert failed: Fix me id"));
}

// Scores arrive as numbers from Facebook's answers and as text from the saved file, so 1500 and
// "1500" must read the same.
TEST_F(GraphObjectKindsTest, ScoreReadsTextAndIntegerAlike) {
    for (const Variant& score : {Variant("1500"), Variant(1500)}) {
        SCOPED_TRACE(score.asString());
        GraphScore entry;
        entry.init(VariantMap{{"score", score}});
        EXPECT_EQ(entry.getScore(), 1500);
    }
    // An object without a score also gives 0, so the result alone cannot tell "no score" from a
    // score of zero.
    EXPECT_EQ(GraphScore().getScore(), 0);
}

// "data" may be a dictionary or plain text, and each form has its getter. A dictionary read as
// text gives "" and not a rendering of its content; text such as "{x}" comes back unparsed.
TEST_F(GraphObjectKindsTest, RequestGivesItsIdAndData) {
    GraphRequest* request =
        GraphRequest::create(VariantMap{{"id", "r1"}, {"data", VariantMap{{"coins", 5}}}});
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getId(), "r1");
    EXPECT_EQ(request->getDataString(), "");
    GraphObject* data = request->getDataObject();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("coins"), 5);

    GraphRequest* textData = GraphRequest::create(VariantMap{{"id", "r2"}, {"data", "{x}"}});
    EXPECT_EQ(textData->getDataString(), "{x}");
    EXPECT_EQ(GraphRequest::create(VariantMap{})->getDataObject(), nullptr);
}

// The whole map is compared, so an unset key must be absent and not stored as "". The getter hides
// that difference: `getDescription` gives "" for a key that was never set.
TEST_F(GraphObjectKindsTest, ShareParamsHoldOnlyTheKeysSet) {
    ShareDialogParams* params = ShareDialogParams::create();
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(params));
    params->setLink("https://l");
    EXPECT_EQ(params->getValue(), Variant(VariantMap{{"link", "https://l"}}));
    EXPECT_EQ(params->getLink(), "https://l");
    EXPECT_EQ(params->getDescription(), "");

    params->setName("n");
    params->setCaption("c");
    params->setDescription("d");
    params->setPicture("p");
    EXPECT_EQ(params->getValue(), Variant(VariantMap{{"link", "https://l"},
                                                     {"name", "n"},
                                                     {"caption", "c"},
                                                     {"description", "d"},
                                                     {"picture", "p"}}));
}

TEST_F(GraphObjectKindsTest, FriendsAreStoredAsAnArrayOfTexts) {
    ShareDialogParams* params = ShareDialogParams::create();
    EXPECT_TRUE(params->getFriends().empty());
    params->setFriends({"1", "2"});
    EXPECT_EQ(params->get("friends"), Variant(VariantList{"1", "2"}));
    EXPECT_EQ(params->getFriends(), (std::list<std::string>{"1", "2"}));
    // An empty list is stored as an empty array; the key is not removed. Read through
    // `getFriends`, it looks the same as a key never set.
    params->setFriends({});
    EXPECT_EQ(params->get("friends"), Variant(VariantList{}));
    EXPECT_TRUE(params->getFriends().empty());

    // Elements that are not text are converted one by one: 7 becomes "7" and true becomes "true".
    params->set("friends", Variant(VariantList{7, true}));
    EXPECT_EQ(params->getFriends(), (std::list<std::string>{"7", "true"}));
    // Text is not split at commas: anything stored here has to be an array to give friends.
    params->set("friends", "1,2");
    EXPECT_TRUE(params->getFriends().empty());
}

// The second `setTags` replaces the first list: the result is "c" alone, not "a", "b", "c".
TEST_F(GraphObjectKindsTest, ActionTagsAreStoredAsAnArrayOfTexts) {
    OpenGraphAction action;
    EXPECT_TRUE(action.getTags().empty());
    action.setTags({"a", "b"});
    EXPECT_EQ(action.get("tags"), Variant(VariantList{"a", "b"}));
    action.setTags({"c"});
    EXPECT_EQ(action.getTags(), (std::vector<std::string>{"c"}));
}

TEST_F(GraphObjectKindsTest, OpenGraphShareParamsGiveTheirAction) {
    OpenGraphActionShareDialogParams params;
    EXPECT_EQ(params.getAction(), nullptr);
    // Set through the generic path call, as a plain dictionary; `getAction` then wraps that
    // dictionary in an action object whose own getters work on it.
    params.set("action", Variant(VariantMap{{"tags", VariantList{"x"}}}));
    OpenGraphAction* action = params.getAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTags(), (std::vector<std::string>{"x"}));
}

}  // namespace
