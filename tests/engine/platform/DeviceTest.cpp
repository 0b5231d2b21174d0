// The headless message box and open-URL call: logged and recorded.
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using eng::Device;

// Device keeps its records behind static calls, so they outlive a single test. Clearing them both
// before and after each one keeps boxes and links made elsewhere out of the counts checked here.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { Device::clearRecords(); }
    void TearDown() override { Device::clearRecords(); }
};

TEST_F(DeviceTest, MessageBoxesAreLoggedAndRecorded) {
    testing_support::LogCapture log;
    Device::showMessageBox("Connected as", "Ada");
    Device::showMessageBox("Connected as", "Grace");
    ASSERT_EQ(Device::messageBoxes().size(), 2u);
    EXPECT_EQ(Device::messageBoxes()[0].title, "Connected as");
    EXPECT_EQ(Device::messageBoxes()[1].text, "Grace");
    EXPECT_TRUE(log.contains("MessageBox: Connected as: Ada"));
}

TEST_F(DeviceTest, OpenedLinksAreRecordedAndAnEmptyOneIsNotHandedOver) {
    testing_support::LogCapture log;
    EXPECT_TRUE(Device::openUrl("https://example.invalid/page"));
    EXPECT_FALSE(Device::openUrl(""));
    // The refused empty link still gets an entry, so two items are expected, in call order, the
    // second one empty.
    EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"https://example.invalid/page", ""}));
    EXPECT_TRUE(log.contains("OpenURL: https://example.invalid/page"));
}

}  // namespace
