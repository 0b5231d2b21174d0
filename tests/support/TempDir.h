// A temporary folder for a test, and a writable folder for the engine's storage pointed at one.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A fresh folder in $TMPDIR (or /tmp), removed with everything in it when this is destroyed.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending with "/".
    const std::string& path() const { return path_; }
    // path() + name.
    std::string file(const std::string& name) const { return path_ + name; }

  private:
    std::string path_;
};

// While it lives, the engine's writable folder is a fresh temporary folder and the key-value
// store starts from it empty; afterwards the store is dropped (without flushing) and the writable
// folder goes back to the default. Use one at a time.
class ScopedWritableFolder {
  public:
    ScopedWritableFolder();
    ~ScopedWritableFolder();
    ScopedWritableFolder(const ScopedWritableFolder&) = delete;
    ScopedWritableFolder& operator=(const ScopedWritableFolder&) = delete;

    const TempDir& folder() const { return folder_; }

  private:
    TempDir folder_;
};

// A test fixture whose tests each run with their own temporary writable folder.
class WritableFolderTest : public ::testing::Test {
  protected:
    ScopedWritableFolder writable_;
};

}  // namespace testing_support
