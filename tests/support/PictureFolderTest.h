// An engine fixture whose resource root is a temporary folder of test pictures and sheets.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace testing_support {

// Each test starts with empty texture and sprite-frame caches and a resource root of its own
// (no search paths); afterwards both caches are destroyed and the lookup settings restored.
class PictureFolderTest : public EngineTest {
  protected:
    using FrameRects = std::map<std::string, std::vector<int>>;  // name -> x, y, width, height

    void SetUp() override;
    void TearDown() override;

    // root.path() + name.
    std::string file(const std::string& name) const { return root.file(name); }
    // Writes an RGBA picture of testPixel() at `name` under the root, making its folders.
    void writePng(const std::string& name, int width, int height);
    // Writes `bytes` at `name` under the root, making its folders.
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Writes a sheet plist with these frames, and a "texture" entry when `texture` is not "".
    void writeSheet(const std::string& name, const FrameRects& frames,
                    const std::string& texture = "");

    // Steps frames until `done()` holds; fails the test after about ten seconds of waiting for
    // the loading thread (a safety net, not a measure).
    template <class Predicate>
    void stepUntil(Predicate done) {
        for (int i = 0; i < kMaxWaits && !done(); ++i) {
            step();
            if (!done()) {
                pause();
            }
        }
        ASSERT_TRUE(done()) << "the loading thread did not finish";
    }

    TempDir root;

  private:
    static constexpr int kMaxWaits = 10000;
    static void pause();
    void makeFolderFor(const std::string& name);

    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace testing_support
