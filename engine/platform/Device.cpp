// Headless message boxes and opened links: a log line and a record each.
#include "engine/platform/Device.h"

#include "engine/base/Log.h"

namespace eng {
namespace {

// Stands in for the platform's dialogs and link handling by logging each call and appending it to
// one shared set of records, created on first use. The accessors return references to the live
// lists, so later calls and clearRecords() change what a holder sees.
struct Records {
    std::vector<Device::MessageBox> messageBoxes;
    std::vector<std::string> urls;
};

Records& records() {
    static Records instance;
    return instance;
}

}  // namespace

void Device::showMessageBox(const std::string& title, const std::string& text) {
    log("MessageBox: %s: %s", title.c_str(), text.c_str());
    records().messageBoxes.push_back({title, text});
}

bool Device::openUrl(const std::string& url) {
    log("OpenURL: %s", url.c_str());
    records().urls.push_back(url);
    // The empty link was already logged and recorded above.
    return !url.empty();
}

const std::vector<Device::MessageBox>& Device::messageBoxes() {
    return records().messageBoxes;
}

const std::vector<std::string>& Device::openedUrls() {
    return records().urls;
}

void Device::clearRecords() {
    records().messageBoxes.clear();
    records().urls.clear();
}

}  // namespace eng
