// Tweets and the Twitter login crossing into the Java stand-in, and the natives that end them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "JavaPlatform.h"
#include "engine/base/AutoreleasePool.h"
#include "jni/vexa/twitter/TwitterAndroid.h"
#include "support/LogCapture.h"
#include "vexa/twitter/TwitterTools.h"

namespace {

using jni_testing::JniTest;
using testing_support::LogCapture;
using vexa::jni::TwitterAndroid;
using vexa::twitter::TwitterTools;
using Calls = std::vector<std::string>;

// What a login completion saw, copied while it ran.
struct LoginAnswer {
    // Name and id are string copies because the user object may be gone by the time a test
    // compares the answers.
    int result;
    std::string name;
    std::string id;
    // EXPECT_EQ on vectors of answers needs this operator.
    bool operator==(const LoginAnswer& other) const {
        return result == other.result && name == other.name && id == other.id;
    }
};

// Each test starts with both completion slots empty and with an autorelease pool that catches the
// users made for login answers.
class TwitterTest : public JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        // The slots are static and outlast a test. A completion left by an earlier test would make
        // the next call look like a second pending one, and would refer to local variables that no
        // longer exist.
        TwitterAndroid::_currentCallback = nullptr;
        TwitterAndroid::_currentLoginCallback = nullptr;
    }

    // The completion holds a reference, so the vector must outlive any answer that can still
    // arrive.
    static std::function<void(int)> recordInto(std::vector<int>& results) {
        return [&results](int result) { results.push_back(result); };
    }

    // Only for logins that are expected to bring a user: a null user fails the test here and
    // records nothing. The rejected login below therefore uses its own lambda.
    static std::function<void(int, TwitterUser*)> recordInto(std::vector<LoginAnswer>& answers) {
        return [&answers](int result, TwitterUser* user) {
            ASSERT_NE(user, nullptr);
            answers.push_back({result, user->name, user->id});
        };
    }

    // As a member, the pool spans the whole test body, and it is destroyed before the JniTest
    // base.
    eng::AutoreleasePool::Scope pool_;
};

TEST_F(TwitterTest, EachOperationCallsItsPlatformMethodWithItsArguments) {
    struct Case {
        const char* name;
        std::function<void()> action;
        // The expected text puts each string in quotes and escapes quotes inside it, so says
        // "Kenya ✈" is recorded as says \"Kenya ✈\".
        const char* call;
    };
    const Case cases[] = {
        {"share",
         [] {
             TwitterTools::tweet("I sailed to Athens, Greece!", "twitter_share_image.png", nullptr);
         },
         R"(com/vexa/twitter/Twitter.tweet("I sailed to Athens, Greece!", "twitter_share_image.png"))"},
        {"quotes and accents",
         [] { TwitterTools::tweet(R"(Zoë says "Kenya ✈")", "a b.png", nullptr); },
         R"(com/vexa/twitter/Twitter.tweet("Zoë says \"Kenya ✈\"", "a b.png"))"},
        {"empty texts", [] { TwitterTools::tweet("", "", nullptr); },
         R"(com/vexa/twitter/Twitter.tweet("", ""))"},
        {"login", [] { TwitterTools::login(nullptr); }, "com/vexa/twitter/Twitter.login()"},
    };
    for (const Case& c : cases) {
        // Without the reset, the calls of earlier cases would still be in the list that is
        // compared with a single entry.
        platform().reset();
        c.action();
        EXPECT_EQ(platform().recordedCalls(), Calls{c.call}) << c.name;
    }
}

TEST_F(TwitterTest, TweetAnswerRunsTheCompletionOnceWithTheResultUnchanged) {
    // Zero, a positive and a negative code show that the number is passed on and not turned into a
    // success flag.
    for (const int code : {0, 1, -3}) {
        std::vector<int> results;
        TwitterTools::tweet("text", "twitter_share_image.png", recordInto(results));
        platform().answerTweet(code);
        platform().answerTweet(99);  // a second answer finds the slot empty
        // For code 1 the list must be {1}. If the second answer still reached the completion, it
        // would be {1, 99}.
        EXPECT_EQ(results, std::vector<int>{code}) << code;
        EXPECT_FALSE(TwitterAndroid::_currentCallback);
    }
}

TEST_F(TwitterTest, LoginAnswerHandsAUserWhateverTheResult) {
    const LoginAnswer cases[] = {
        {0, "Zoë Traveller", "1234567890"},
        {1, "", ""},
        {-1, "someone", "42"},
    };
    // The case with empty texts still expects a user, one whose name and id are empty.
    for (const LoginAnswer& answer : cases) {
        std::vector<LoginAnswer> answers;
        TwitterTools::login(recordInto(answers));
        // The platform takes name, id, result, while LoginAnswer lists the result first.
        platform().answerLogin(answer.name, answer.id, answer.result);
        platform().answerLogin("late", "7", 0);  // a second answer finds the slot empty
        EXPECT_EQ(answers, std::vector<LoginAnswer>{answer}) << answer.result;
        EXPECT_FALSE(TwitterAndroid::_currentLoginCallback);
    }
}

TEST_F(TwitterTest, UserOutlivesTheNativeUntilThePoolDrains) {
    // Counts are compared with this baseline because other engine objects may already be alive.
    const long before = eng::Object::liveCount();
    {
        // This inner pool is the current one when the user is made, so closing the block releases
        // the user without waiting for the fixture's pool.
        eng::AutoreleasePool::Scope frame;
        // A plain pointer that owns nothing. It may be used only until the block ends.
        TwitterUser* kept = nullptr;
        TwitterTools::login([&kept](int, TwitterUser* user) { kept = user; });
        platform().answerLogin("Ann", "99", 0);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->name, "Ann");
        EXPECT_EQ(kept->id, "99");
        // The completion has already returned, so the one extra object is alive only through the
        // pool.
        EXPECT_EQ(eng::Object::liveCount(), before + 1);
    }
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(TwitterTest, UserHoldsItsOwnCopiesOfTheTexts) {
    // Arrays, not pointers to literals, because the test overwrites them after the user is made.
    char id[] = "1234567890";
    char name[] = "Zoë Traveller";
    TwitterUser* user = TwitterUser::createWithIdAndName(id, name);
    // Leaving out the last byte keeps the terminating zero, so the buffer becomes ten x characters
    // and is still a valid string. A user that had kept the pointer would show them.
    std::memset(id, 'x', sizeof id - 1);
    std::memset(name, 'y', sizeof name - 1);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->id, "1234567890");
    EXPECT_EQ(user->name, "Zoë Traveller");

    // Null texts still give a user, with empty strings in place of the nulls.
    TwitterUser* nameless = TwitterUser::createWithIdAndName(nullptr, nullptr);
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->id, "");
    EXPECT_EQ(nameless->name, "");
}

// One kind of operation, with the Java call it records and the line logged when it is started
// while another is pending.
struct PendingCase {
    const char* name;
    // Starts the operation with a completion that appends its result to `results`.
    std::function<void(std::vector<int>& results)> start;
    std::function<void(jni_testing::JavaPlatform&)> answer;
    const char* call;
    const char* bugLine;
};

// There is one slot for each kind of operation, so a second start replaces the first completion,
// which then never runs.
TEST_F(TwitterTest, SecondCallWhilePendingLogsAPossibleBugAndTakesTheAnswer) {
    const PendingCase cases[] = {
        {"tweet",
         [](std::vector<int>& results) {
             TwitterTools::tweet("t", "p.png",
                                 [&results](int result) { results.push_back(result); });
         },
         [](jni_testing::JavaPlatform& platform) { platform.answerTweet(5); },
         R"(com/vexa/twitter/Twitter.tweet("t", "p.png"))", "TwitterAndroid::tweet - possible bug"},
        {"login",
         [](std::vector<int>& results) {
             TwitterTools::login(
                 [&results](int result, TwitterUser*) { results.push_back(result); });
         },
         [](jni_testing::JavaPlatform& platform) { platform.answerLogin("n", "i", 5); },
         "com/vexa/twitter/Twitter.login()", "TwitterAndroid::login - possible bug"},
    };
    for (const PendingCase& c : cases) {
        platform().reset();
        // A new capture for each case, so that the exact comparison of lines below sees only this
        // case's warning.
        LogCapture capture;
        std::vector<int> first;
        std::vector<int> second;
        c.start(first);
        EXPECT_EQ(capture.count("possible bug"), 0) << c.name;
        c.start(second);
        EXPECT_EQ(capture.lines(), Calls{c.bugLine}) << c.name;
        // The warning does not stop the second call: both reach Java. The outer parentheses keep
        // the macro from splitting its argument at the comma inside the braces.
        EXPECT_EQ(platform().recordedCalls(), (Calls{c.call, c.call})) << c.name;

        // One answer, 5, goes to the second completion only: first stays empty and second becomes
        // {5}.
        c.answer(platform());
        EXPECT_TRUE(first.empty()) << c.name;
        EXPECT_EQ(second, std::vector<int>{5}) << c.name;
    }
}

TEST_F(TwitterTest, ACallThePlatformRejectsEndsAtOnceWithAnError) {
    // Each records the result it got, and for a login whether it got a user.
    std::vector<std::string> results;
    LogCapture capture;
    // The failure is used up by one call, so it is set again before the login.
    platform().failNextCall("no account");
    // No answer is sent in this part. The completion runs with -1 during the call itself, before
    // tweet returns.
    TwitterTools::tweet("t", "p.png",
                        [&results](int result) { results.push_back(std::to_string(result)); });
    platform().failNextCall("no account");
    // A rejected login passes a null user, unlike an answered one, so a completion has to check
    // the pointer before using it.
    TwitterTools::login([&results](int result, TwitterUser* user) {
        results.push_back(std::to_string(result) + (user ? " with a user" : " without user"));
    });
    EXPECT_EQ(results, (std::vector<std::string>{"-1", "-1 without user"}));
    EXPECT_FALSE(TwitterAndroid::_currentCallback);
    EXPECT_FALSE(TwitterAndroid::_currentLoginCallback);
    EXPECT_EQ(capture.count("Java exception: java.lang.IllegalStateException: no account"), 2);

    // The next calls are no second pending ones and take their answers.
    std::vector<int> tweets;
    std::vector<LoginAnswer> logins;
    TwitterTools::tweet("t", "p.png", recordInto(tweets));
    TwitterTools::login(recordInto(logins));
    platform().answerTweet(0);
    platform().answerLogin("Ann", "99", 0);
    // Had the rejected calls left their completions in the slots, these two would have logged the
    // warning.
    EXPECT_FALSE(capture.contains("possible bug"));
    EXPECT_EQ(tweets, std::vector<int>{0});
    EXPECT_EQ(logins, (std::vector<LoginAnswer>{{0, "Ann", "99"}}));
}

TEST_F(TwitterTest, AnswersWithoutAPendingCompletionDoNothing) {
    const long before = eng::Object::liveCount();
    LogCapture capture;
    platform().answerTweet(0);
    platform().answerLogin("nobody", "0", 0);
    // An empty completion is no pending one: its answer runs nothing either.
    TwitterTools::tweet("t", "p.png", nullptr);
    // The tweet before it and this login leave their slots empty, so the answers that follow find
    // nothing to run.
    TwitterTools::login(nullptr);
    platform().answerTweet(0);
    platform().answerLogin("nobody", "0", 0);

    EXPECT_EQ(eng::Object::liveCount(), before);  // no user was made
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(TwitterAndroid::_currentCallback);
    EXPECT_FALSE(TwitterAndroid::_currentLoginCallback);
}

TEST_F(TwitterTest, TweetAndLoginArePendingIndependently) {
    std::vector<int> tweets;
    std::vector<LoginAnswer> logins;
    TwitterTools::tweet("t", "p.png", recordInto(tweets));
    TwitterTools::login(recordInto(logins));
    // Answering in the reverse order of the calls shows that the login answer leaves the waiting
    // tweet alone.
    platform().answerLogin("Ann", "99", 0);
    EXPECT_TRUE(tweets.empty());
    platform().answerTweet(2);
    EXPECT_EQ(tweets, std::vector<int>{2});
    EXPECT_EQ(logins, (std::vector<LoginAnswer>{{0, "Ann", "99"}}));
}

TEST_F(TwitterTest, CompletionMayStartTheNextCall) {
    LogCapture capture;
    std::vector<std::string> runs;
    // Captures big enough to live on the heap, so that freeing them while they run would show.
    const std::string first = "the first tweet's completion, still whole after the next began";
    // The string is captured by value, so it lives inside the completion. The bridge must take the
    // completion out of its slot before running it: otherwise the nested tweet would overwrite the
    // closure that is running, and emptying the slot afterwards would lose the new one.
    TwitterTools::tweet("one", "p.png", [&runs, first](int) {
        TwitterTools::tweet("two", "p.png", [&runs](int) { runs.push_back("second"); });
        // Read after the nested call on purpose, since that is when a destroyed closure would
        // show.
        runs.push_back(first);
    });
    const std::string login = "the first login's completion, still whole after the next began";
    TwitterTools::login([&runs, login](int, TwitterUser*) {
        TwitterTools::login([&runs](int, TwitterUser*) { runs.push_back("second login"); });
        runs.push_back(login);
    });

    platform().answerTweet(0);
    platform().answerLogin("n", "i", 0);
    EXPECT_TRUE(TwitterAndroid::_currentCallback);  // the next tweet waits for its answer
    EXPECT_TRUE(TwitterAndroid::_currentLoginCallback);
    platform().answerTweet(0);
    platform().answerLogin("n", "i", 0);

    // The first pair of answers adds the two long texts and starts the nested calls. The second
    // pair adds "second" and then "second login".
    EXPECT_EQ(runs, (std::vector<std::string>{first, login, "second", "second login"}));
    EXPECT_EQ(capture.count("possible bug"), 0);
}

}  // namespace
