// The picture-folder fixture: a temporary resource root and fresh caches per test.
#include "support/PictureFolderTest.h"

#include <chrono>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/base/Variant.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "support/TestPng.h"

namespace testing_support {

void PictureFolderTest::SetUp() {
    EngineTest::SetUp();
    eng::Files& files = eng::Files::instance();
    // Files is one instance shared by the whole process, so the old root and search paths are kept
    // here before they are replaced; TearDown puts them back for the next test.
    savedRoot_ = files.resourceRoot();
    savedPaths_ = files.searchPaths();
    files.setResourceRoot(root.path());
    files.setSearchPaths({});
}

void PictureFolderTest::TearDown() {
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    eng::MainThread::drain();  // dropped completions let go of what they held
    eng::Files::instance().setResourceRoot(savedRoot_);
    eng::Files::instance().setSearchPaths(savedPaths_);
    EngineTest::TearDown();
}

void PictureFolderTest::writePng(const std::string& name, int width, int height) {
    makeFolderFor(name);
    ASSERT_TRUE(writeTestPng(file(name), width, height)) << name;
}

void PictureFolderTest::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    makeFolderFor(name);
    ASSERT_TRUE(writeTestFile(file(name), bytes)) << name;
}

void PictureFolderTest::writeSheet(const std::string& name, const FrameRects& frames,
                                   const std::string& texture) {
    eng::VariantMap frameMap;
    for (const auto& [frameName, rect] : frames) {
        eng::VariantMap fields;
        const char* keys[] = {"x", "y", "width", "height"};
        // Takes at most four values, in key order, and leaves out the keys a short rect has no
        // value for: {0, 0, 32} writes x, y and width but no height.
        for (std::size_t i = 0; i < rect.size() && i < 4; ++i) {
            fields[keys[i]] = rect[i];
        }
        frameMap[frameName] = fields;
    }
    eng::VariantMap sheet{{"frames", frameMap}};
    if (!texture.empty()) {
        sheet["texture"] = texture;
    }
    makeFolderFor(name);
    ASSERT_TRUE(eng::PropertyList::write(sheet, file(name))) << name;
}

void PictureFolderTest::makeFolderFor(const std::string& name) {
    // Cuts at the last slash, so "sheets/a/b.png" asks for the folder "sheets/a". A name without a
    // slash lies in the root itself and needs no folder.
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        // A failed assertion returns from this helper only; the calling writer still goes on to
        // its own write and assertion.
        ASSERT_TRUE(eng::Files::instance().createDirectory(file(name.substr(0, slash))));
    }
}

void PictureFolderTest::pause() {
    // Sleeps in real time because the loading thread does not follow the stepped frames; kMaxWaits
    // sleeps of 1 ms make up stepUntil's ten seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace testing_support
